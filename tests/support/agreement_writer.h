#pragma once
// The agreement file beside the program, stored like the other scrambled
// text lists: every line xor the text-list key, ended by a plain CR LF.
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vdtest {

// Writes agrees.dat, or agrees_gat.dat for the edition of language type 2.
void WriteAgreement(const TempDir& dir, const std::vector<std::string>& gbkLines, bool gatEdition = false);

}  // namespace vdtest
