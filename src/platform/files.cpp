/*
 * Carries out file and folder work through POSIX calls and std::filesystem. Apart from the name
 * check and the two working-folder functions, the public operations first pass their paths through
 * ResolvePath, which looks at the disk on each call and caches nothing. Relative paths therefore
 * depend on the process's working folder at that moment. Failures come back as false, -1 or an
 * empty result. The whole-file writer adds its own sequence: clear old temporaries, fill and sync
 * a new one, rename it, then sync the folder.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Folds only ASCII A to Z, whatever the locale. Bytes from 0x80 up must be identical, so accented
// letters that differ in case don't match.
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
  // A hit here saves scanning the folder.
  if (::stat(exact.empty() ? "." : exact.c_str(), &st) == 0) return name;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    // readdir has no fixed order, so when two entries differ only in case and neither is the exact
    // spelling, either may win.
    if (EqualNoCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

// Works from left to right, looking up each component inside the prefix already resolved, so a
// folder's case is settled before its children are searched. With dat/npc3.dat on disk,
// "Dat\NPc3.Dat" becomes "Dat/NPc3.Dat", then out grows from "dat" to "dat/npc3.dat".
std::string ResolvePath(std::string_view gamePath) {
  std::string p(gamePath);
  std::replace(p.begin(), p.end(), '\\', '/');
  bool absolute = !p.empty() && p[0] == '/';
  std::string out = absolute ? "/" : "";
  size_t i = absolute ? 1 : 0;
  // i may equal the size, after a trailing slash or for an empty path; that pass yields an empty
  // component, which is skipped, and the loop then ends.
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    // ".." is kept rather than cancelled against the component before it: if that one is a
    // symbolic link, its parent is not the folder written to its left.
    if (comp == "..") {
      if (!out.empty() && out != "/")
        out += (out.back() == '/' ? "" : "/") + std::string("..");
      else
        out += "..";
      continue;
    }
    std::string dir = out;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string matched = MatchEntry(dir, comp);
    if (out.empty())
      out = matched;
    else if (out.back() == '/')
      out += matched;
    else
      out += "/" + matched;
  }
  if (out.empty()) out = ".";
  return out;
}

// Judges the text alone, without touching the disk. Both separators split components because
// ResolvePath treats them alike, so "a\..\b" is refused just as "a/../b" is.
bool IsSafeRelativeName(std::string_view name) {
  if (name.empty()) return false;
  // A path handed on through c_str() would end at the NUL, so the system would see a shorter name
  // than the one checked.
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

bool PathExists(std::string_view gamePath) {
  struct stat st;
  // lstat doesn't follow a final link, which is why a broken one still counts here but not in
  // FileExists.
  return ::lstat(ResolvePath(gamePath).c_str(), &st) == 0;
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
  // Only a regular file is read: a folder opens without error but has no
  // size to trust, so asking it for its bytes is refused here.
  const int fd = ::open(ResolvePath(gamePath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Asks the open descriptor, not the path, so the file checked is the file read even if the name
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Exactly the size the stat gave, then whatever the file grew by since.
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  bool ok = true;
  while (ok && got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero means the file ended early and the shorter content is accepted; a negative result is
      // a real error.
      ok = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  // got no longer changes, so this runs to the end of the file or an error, and is skipped if the
  // file came up short. With 1000 bytes at the stat and 1300 now, it appends the last 300.
  while (ok && got == static_cast<size_t>(st.st_size)) {
    char more[512];
    const ssize_t n = ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    data.append(more, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) return false;
  out.swap(data);
  return true;
}

bool ReadFileInto(std::string_view gamePath, uint8_t* buffer, size_t capacity, size_t& fileSize) {
  const int fd = ::open(ResolvePath(gamePath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Bounds every write into buffer. With capacity 100, a 250-byte file gives 100 bytes and
  // fileSize 250; a 40-byte file gives 40 and leaves the rest of buffer untouched.
  const size_t want = std::min(capacity, static_cast<size_t>(st.st_size));
  size_t got = 0;
  bool ok = true;
  while (got < want) {
    const ssize_t n = ::read(fd, buffer + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // fileSize is unchanged on failure, but buffer may already be partly overwritten.
  if (!ok) return false;
  // A file that shrank while it was read counts by what it gave.
  fileSize = got < want ? got : static_cast<size_t>(st.st_size);
  return true;
}

namespace {

constexpr std::string_view kTempMark = ".tmp";

// Writes all of data to fd, retrying short writes.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero result counts as failure, otherwise the loop could spin without progress.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the folder's entries (a finished rename) durable.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure here is not reported: the rename has already taken effect.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporaries of this writer that an earlier run left behind when it ended
// between writing and renaming: "<name>.tmp<process id>" beside the file, of
// a process that no longer runs. A live writer's temporary is left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = name + std::string(kTempMark);
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  // Names are gathered first and unlinked after closedir, so the folder isn't altered while
  // readdir walks it.
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) continue;
    std::string_view digits = entry.substr(prefix.size());
    // Nine digits at most keeps the number within pid_t: 999999999 is below 2147483647.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    if (pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests whether the process exists.
    if (pid > 0 && ::kill(pid, 0) == 0) continue;
    // An error other than ESRCH, such as EPERM for another user's process, doesn't prove it is
    // gone, so the file stays.
    if (pid > 0 && errno != ESRCH) continue;
    stale.emplace_back(entry);
  }
  ::closedir(d);
  for (const std::string& entry : stale) ::unlink((folder.empty() ? entry : folder + "/" + entry).c_str());
}

}  // namespace

bool WriteFileAtomic(std::string_view gamePath, std::string_view data, bool ownerOnly) {
  const std::string path = ResolvePath(gamePath);
  const size_t slash = path.rfind('/');
  // "dat/a.dat" gives "dat", "/a.dat" gives "/", and "a.dat" gives an empty folder, which the
  // helpers open as ".".
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  RemoveStaleTemporaries(folder, name);
  // It sits beside the target because rename can't cross file systems.
  const std::string tmp = path + std::string(kTempMark) + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0666);
  if (fd < 0) return false;
  // A temporary left behind with wider rights is narrowed before it is filled.
  if (ownerOnly && ::fchmod(fd, 0600) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  // The new bytes reach the disk before the name points at them, so a crash
  // leaves the old file or the new one, never an empty one.
  const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close comes first in the test so the descriptor is released even after a failed write, and its
  // own error also counts.
  if (::close(fd) != 0 || !written) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Replaces an existing file in one step. The result is a new file, so the old one's permissions
  // don't carry over.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool AppendFile(std::string_view gamePath, std::string_view data, bool ownerOnly) {
  // Straight to the file, no stream buffer: each call is written at once.
  const int fd =
      ::open(ResolvePath(gamePath).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, ownerOnly ? 0600 : 0666);
  if (fd < 0) return false;
  // Nothing is synced here, and a failure may leave part of data appended.
  const bool written = WriteAll(fd, data);
  return ::close(fd) == 0 && written;
}

bool CreateEmptyFile(std::string_view gamePath) {
  std::ofstream out(ResolvePath(gamePath), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

bool RenameFile(std::string_view from, std::string_view to) {
  return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool DeleteFile(std::string_view gamePath) {
  return ::unlink(ResolvePath(gamePath).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::copy_file(ResolvePath(from), ResolvePath(to), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool CreateDirectory(std::string_view gamePath) {
  std::error_code ec;
  std::string p = ResolvePath(gamePath);
  fs::create_directories(p, ec);
  // create_directories returns false when the folder already exists, so success is judged by
  // whether a folder is there now.
  return fs::is_directory(p, ec);
}

bool RemoveDirectory(std::string_view gamePath) {
  return ::rmdir(ResolvePath(gamePath).c_str()) == 0;
}

std::vector<std::string> ListDirectory(std::string_view gamePath, bool files, bool dirs) {
  std::vector<std::string> out;
  std::error_code ec;
  // An error while walking ends the loop, and the names found so far are returned.
  for (fs::directory_iterator it(ResolvePath(gamePath), ec), end; !ec && it != end; it.increment(ec)) {
    bool isDir = it->is_directory(ec);
    // Whatever isn't a folder counts as a file, broken links included; a link to a folder counts
    // as a folder.
    if ((isDir && dirs) || (!isDir && files)) out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string CurrentDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

bool SetCurrentDirectory(std::string_view path) {
  // The path is used as given, without ResolvePath, so case and backslashes are not translated.
  // The change affects the whole process and every relative path resolved later.
  return ::chdir(std::string(path).c_str()) == 0;
}

}  // namespace platform
