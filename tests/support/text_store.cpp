/*
 * Writes word and conversion lists in the scrambled form the client reads, and reads back the logs
 * it leaves, all inside a test's TempDir. The writers share one scrambling routine, and both log
 * readers share one search that differs only in the file name prefix.
 */
#include "support/text_store.h"

#include <filesystem>

#include "resources/store_keys.h"

namespace vdtest {

std::string ScrambledTextList(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    // Only the text is xored, byte for byte, so a line keeps its length and the line ends stay
    // readable.
    for (char c : line) out.push_back(static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kTextListKey));
    out += "\r\n";
  }
  return out;
}

void WriteFontArList(const TempDir& dir, const std::vector<std::string>& lines) {
  dir.WriteFile("dat\\FontAr.dat", ScrambledTextList(lines));
}

void WriteFontArBig5List(const TempDir& dir, const std::vector<std::string>& lines) {
  dir.WriteFile("dat\\FontAr_BIG5.dat", ScrambledTextList(lines));
}

void WriteDirtyWordList(const TempDir& dir, const std::vector<std::string>& words) {
  dir.WriteFile("Dat\\DirtyWord.Dat", ScrambledTextList(words));
}

namespace {

std::vector<std::string> NewestLogLines(const TempDir& dir, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::string newest;
  std::error_code ec;
  // The error code makes a missing log folder an empty listing instead of an exception.
  for (const auto& e : fs::directory_iterator(fs::path(dir.Path()) / "log", ec)) {
    std::string name = e.path().filename().string();
    // Newest means the greatest name in string order; file times are not looked at.
    if (name.rfind(prefix, 0) == 0 && name > newest) newest = name;
  }
  std::vector<std::string> lines;
  if (newest.empty()) return lines;
  std::string data = dir.ReadFile("log/" + newest);
  size_t start = 0;
  // Only text closed by CR LF counts as a line: "a\r\nb" yields just "a".
  for (size_t p; (p = data.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(data.substr(start, p - start));
  return lines;
}

}  // namespace

std::vector<std::string> ErrorLogLines(const TempDir& dir) {
  return NewestLogLines(dir, "ErrorLog_");
}

std::vector<std::string> WarningLogLines(const TempDir& dir) {
  return NewestLogLines(dir, "WarningLog_");
}

}  // namespace vdtest
