#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Finds the entry of dir named like name without regard to case; the exact
// spelling wins when present.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  std::string exact = dir.empty() ? name : dir + "/" + name;
  struct stat st;
  if (::stat(exact.empty() ? "." : exact.c_str(), &st) == 0) return name;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    if (EqualNoCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string ResolvePath(std::string_view gamePath) {
  std::string p(gamePath);
  std::replace(p.begin(), p.end(), '\\', '/');
  bool absolute = !p.empty() && p[0] == '/';
  std::string out = absolute ? "/" : "";
  size_t i = absolute ? 1 : 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (!out.empty() && out != "/") out += (out.back() == '/' ? "" : "/") + std::string("..");
      else out += "..";
      continue;
    }
    std::string dir = out;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string matched = MatchEntry(dir, comp);
    if (out.empty()) out = matched;
    else if (out.back() == '/') out += matched;
    else out += "/" + matched;
  }
  if (out.empty()) out = ".";
  return out;
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t i = 0;
  while (i <= name.size()) {
    size_t j = name.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = name.size();
    std::string_view comp = name.substr(i, j - i);
    if (comp == ".." || comp == ".") return false;
    i = j + 1;
  }
  return true;
}

bool FileExists(std::string_view gamePath) {
  struct stat st;
  return ::stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view gamePath) {
  struct stat st;
  return ::stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(std::string_view gamePath) {
  struct stat st;
  if (::stat(ResolvePath(gamePath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool ReadFile(std::string_view gamePath, std::string& out) {
  std::ifstream in(ResolvePath(gamePath), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(out.data(), size);
  return static_cast<bool>(in) || size == 0;
}

bool WriteFileAtomic(std::string_view gamePath, std::string_view data) {
  std::string path = ResolvePath(gamePath);
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool AppendFile(std::string_view gamePath, std::string_view data) {
  std::ofstream out(ResolvePath(gamePath), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.flush();
  return static_cast<bool>(out);
}

bool CreateEmptyFile(std::string_view gamePath) {
  std::ofstream out(ResolvePath(gamePath), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

bool RenameFile(std::string_view from, std::string_view to) {
  return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool DeleteFile(std::string_view gamePath) { return ::unlink(ResolvePath(gamePath).c_str()) == 0; }

bool CopyFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::copy_file(ResolvePath(from), ResolvePath(to), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool CreateDirectory(std::string_view gamePath) {
  std::error_code ec;
  std::string p = ResolvePath(gamePath);
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

bool RemoveDirectory(std::string_view gamePath) { return ::rmdir(ResolvePath(gamePath).c_str()) == 0; }

std::vector<std::string> ListDirectory(std::string_view gamePath, bool files, bool dirs) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(ResolvePath(gamePath), ec), end; !ec && it != end; it.increment(ec)) {
    bool isDir = it->is_directory(ec);
    if ((isDir && dirs) || (!isDir && files)) out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string CurrentDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

bool SetCurrentDirectory(std::string_view path) { return ::chdir(std::string(path).c_str()) == 0; }

}  // namespace platform
