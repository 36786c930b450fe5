#include "base/data_root.h"

#include <array>

#include "platform/files.h"
#include "platform/gbk_text.h"

std::string DataRoot = "./";
std::string ProgramRoot = "./";

namespace {

// The mark of the shared layout: several installations ("zudiz") beside one
// copy of the data ("share"). Matched anywhere in the path, not only as a
// whole folder name, so "ZUDIZ2" counts too.
constexpr const char* kSharedLayoutMark = "ZUDIZ";

// The data folders an older installation kept beside the program.
constexpr std::array<const char*, 11> kOldDataFolders = {"cursor", "dat",     "FightDat", "FightPic", "font", "mainpic",
                                                         "pic",    "prlfile", "rol",      "role",     "sound"};

char SeparatorOf(const std::string& folder) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder.back();
  return folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
}

}  // namespace

std::string PrlFolder() {
  return DataRoot + "prlfile\\";
}

std::string CharacterFileFolder() {
  return platform::DirectoryExists(DataRoot + "prlfile") ? PrlFolder() : DataRoot;
}

void InitDataRoots(const std::string& executableDir) {
  std::string folder = executableDir;
  char sep = SeparatorOf(folder);
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += sep;
  size_t p = vd::GbkUpper(folder).find(kSharedLayoutMark);
  if (p == std::string::npos) {
    DataRoot = folder;
    ProgramRoot = folder;
    return;
  }
  std::string base = folder.substr(0, p);
  DataRoot = base + "share" + sep;
  ProgramRoot = base + "zudiz" + sep;
}

void MoveOldDataFolders() {
  if (vd::GbkUpper(ProgramRoot).find(kSharedLayoutMark) == std::string::npos) return;
  for (const char* folder : kOldDataFolders)
    if (platform::DirectoryExists(ProgramRoot + folder)) MoveOldDataFolder(folder);
}

void MoveOldDataFolder(const std::string& Folder) {
  std::string from = ProgramRoot + Folder + "\\";
  std::string to = DataRoot + Folder + "\\";
  for (const std::string& name : platform::ListDirectory(from, true, true)) {
    // One- and two-character names stay behind (the old layout skipped them).
    // A name with a backslash would be read as a path by the resolver.
    if (name.size() < 3 || name.find('\\') != std::string::npos) continue;
    if (platform::DirectoryExists(from + name)) continue;  // subfolders are not descended into
    // A failed copy keeps the old file, so nothing is lost when the
    // destination folder does not exist.
    if (platform::CopyFile(from + name, to + name)) platform::DeleteFile(from + name);
  }
  platform::RemoveDirectory(ProgramRoot + Folder);  // only succeeds once empty
}
