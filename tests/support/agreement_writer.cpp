/*
 * Stores the lines as a scrambled text list under the name of the chosen edition.
 */
#include "support/agreement_writer.h"

#include "support/text_store.h"

namespace vdtest {

void WriteAgreement(const TempDir& dir, const std::vector<std::string>& gbkLines, bool gatEdition) {
  dir.WriteFile(gatEdition ? "agrees_gat.dat" : "agrees.dat", ScrambledTextList(gbkLines));
}

}  // namespace vdtest
