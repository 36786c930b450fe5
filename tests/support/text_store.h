#pragma once
// Writers of the client's scrambled text lists: the conversion top-up lists
// (dat\FontAr.dat, dat\FontAr_BIG5.dat) and the dirty-word list
// (Dat\DirtyWord.Dat). Every line is stored xor the text-list key and ends
// with an unscrambled CR LF.
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vdtest {

std::string ScrambledTextList(const std::vector<std::string>& lines);

// Lines are the plain texts ("13000,A440"); either list may be left out.
void WriteFontArList(const TempDir& dir, const std::vector<std::string>& lines);
void WriteFontArBig5List(const TempDir& dir, const std::vector<std::string>& lines);
void WriteDirtyWordList(const TempDir& dir, const std::vector<std::string>& words);

// The lines of the newest error log of the folder "log" of dir (empty when none).
std::vector<std::string> ErrorLogLines(const TempDir& dir);
// The same for the newest warning log.
std::vector<std::string> WarningLogLines(const TempDir& dir);

}  // namespace vdtest
