#pragma once
// Line splitting for the client's text lists, as a line-by-line reader sees
// them: lines end in CR LF, LF or CR, and a last line without an end counts.
#include <string_view>
#include <vector>

inline std::vector<std::string_view> SplitTextLines(std::string_view data) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '\r' && data[i] != '\n') continue;
    lines.push_back(data.substr(start, i - start));
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < data.size()) lines.push_back(data.substr(start));
  return lines;
}
