/*
 * Holds the two path roots, both set from one executable folder.
 */
#include "resources/data_root.h"

std::string DataRoot = "./";
std::string ProgramRoot = "./";

void InitDataRoots(const std::string& executableDir) {
  DataRoot = executableDir;
  ProgramRoot = executableDir;
}
