/*
 * Gives a test its own uniquely named folder below the system's temporary directory and deletes it
 * with its contents at the end. On request it also redirects the working directory and the two
 * root globals, which affect the whole process, and restores them before the folder goes.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"
#include "base/data_root.h"

namespace vdtest {

namespace fs = std::filesystem;

TempDir::TempDir(bool chdir) : chdir_(chdir) {
  std::string tmpl = (fs::temp_directory_path() / "vardelin-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so tmpl holds the real name only after this
  // call.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
  if (chdir_) {
    oldCwd_ = platform::CurrentDirectory();
    oldDataRoot_ = DataRoot;
    oldProgramRoot_ = ProgramRoot;
    platform::SetCurrentDirectory(path_);
    DataRoot = path_;
    ProgramRoot = path_;
  }
}

TempDir::~TempDir() {
  if (chdir_) {
    platform::SetCurrentDirectory(oldCwd_);
    DataRoot = oldDataRoot_;
    ProgramRoot = oldProgramRoot_;
  }
  std::error_code ec;
  // With an error code the removal reports a file system failure without throwing, which a
  // destructor must not do.
  fs::remove_all(path_, ec);
}

// On POSIX a backslash is an ordinary name character, so "log\a.txt" has to become "log/a.txt" to
// reach a subfolder.
static std::string Posix(const std::string& p) {
  std::string s = p;
  for (auto& c : s)
    if (c == '\\') c = '/';
  return s;
}

void TempDir::WriteFile(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / Posix(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::ReadFile(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string; use Exists to tell the two apart.
  std::ifstream in(fs::path(path_) / Posix(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempDir::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / Posix(relative)); }

}  // namespace vdtest
