/*
 * Creates the game's logs for a test and frees them at its end, reading them back from their files
 * in between. The error log is read whole each time, while the main log is read on from the offset
 * kept in read_.
 */
#include "support/log_capture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/file_log.h"

namespace vdtest {

LogCapture::LogCapture() {
  CreateLogs();
}

LogCapture::~LogCapture() {
  FreeLogs();
}

std::string LogCapture::ErrorText() const {
  if (!ErrorLog) return std::string();
  std::string path = ErrorLog->FileName();
  // Backslashes separate folders only on Windows; forward slashes work everywhere.
  for (char& c : path)
    if (c == '\\') c = '/';
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

size_t LogCapture::ErrorLineCount() const {
  const std::string text = ErrorText();
  // Counts line ends, so a last line without one is left out.
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<std::string> LogCapture::TakeMainLines() {
  std::vector<std::string> lines;
  if (!TraceLog) return lines;
  std::string path = TraceLog->FileName();
  for (char& c : path)
    if (c == '\\') c = '/';
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  size_t at = read_;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    // An unfinished line stays unread until a later call finds its line end.
    if (end == std::string::npos) break;
    std::string line = text.substr(at, end - at);
    const size_t prefix = line.find("] ");
    // "[10:15] start" becomes "start"; a line without such a prefix is kept whole.
    if (!line.empty() && line[0] == '[' && prefix != std::string::npos) line.erase(0, prefix + 2);
    lines.push_back(line);
    at = end + 2;
  }
  read_ = at;
  return lines;
}

}  // namespace vdtest
