#pragma once
// Files and folders. Every data path of the game is written Windows-style
// ("Dat\NPc3.Dat") and goes through ResolvePath: backslashes become slashes and
// each component is matched without regard to case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Resolves a game path to the real path on disk. Relative paths are taken
// from the working folder (the program root). Components that do not exist
// keep their spelling, so a path can be resolved before its file is created.
std::string ResolvePath(std::string_view gamePath);

// True when a name built from server or file data may be appended to a
// folder: not absolute, no drive, no "." or ".." component, no NUL.
bool IsSafeRelativeName(std::string_view name);

bool FileExists(std::string_view gamePath);
bool DirectoryExists(std::string_view gamePath);
// Any entry by that name: a file, a folder, a link (even a broken one) or
// anything else.
bool PathExists(std::string_view gamePath);
// -1 when missing.
int64_t FileSize(std::string_view gamePath);
// False when the file cannot be read or is not a regular file (a folder of
// that name is refused, not read); out is left as it was then.
bool ReadFile(std::string_view gamePath, std::string& out);
// Reads at most `capacity` bytes of a regular file straight into `buffer`
// (no second copy of a large table); fileSize is the whole file's size, so a
// short or a long file shows. False as ReadFile.
bool ReadFileInto(std::string_view gamePath, uint8_t* buffer, size_t capacity, size_t& fileSize);
// Writes through a temporary file in the same folder ("<name>.tmp<pid>"),
// synced to disk and renamed over the old one; the folder is synced after the
// rename. Temporaries of the same file left by a process that no longer runs
// are removed first. ownerOnly: the file is readable and writable by its
// owner alone (for files that hold other people's data).
bool WriteFileAtomic(std::string_view gamePath, std::string_view data, bool ownerOnly = false);
// Appends at the end (created when missing); ownerOnly as for WriteFileAtomic.
bool AppendFile(std::string_view gamePath, std::string_view data, bool ownerOnly = false);
bool CreateEmptyFile(std::string_view gamePath);
bool RenameFile(std::string_view from, std::string_view to);
bool DeleteFile(std::string_view gamePath);
bool CopyFile(std::string_view from, std::string_view to);
bool CreateDirectory(std::string_view gamePath);  // with parents
bool RemoveDirectory(std::string_view gamePath);  // empty folders only
// Names (not paths) of the entries of a folder, sorted.
std::vector<std::string> ListDirectory(std::string_view gamePath, bool files = true, bool dirs = false);

// The working folder, and changing it.
std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

}  // namespace platform
