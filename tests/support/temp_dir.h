#pragma once
// A fresh folder for one test, removed afterwards. With chdir it also becomes
// the working folder (the program root) and DataRoot/ProgramRoot point at it.
#include <string>

namespace vdtest {

class TempDir {
public:
  explicit TempDir(bool chdir = true);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute path with a trailing '/'.
  const std::string& Path() const { return path_; }
  // Writes a file below the folder (Windows or POSIX separators), creating folders.
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

private:
  std::string path_;
  std::string oldCwd_;
  std::string oldDataRoot_, oldProgramRoot_;
  bool chdir_;
};

}  // namespace vdtest
