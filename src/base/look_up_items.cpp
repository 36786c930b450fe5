/*
 * Reads the whole history file into memory and cuts it at each line feed, dropping one trailing
 * carriage return per line; blank lines stay as empty entries.
 */
#include "base/look_up_items.h"

#include "base/data_root.h"
#include "platform/files.h"
#include "platform/gbk_text.h"

std::string LookUpItemPath() {
  return PrlFolder() + "LookUpItem.txt";
}

std::vector<std::string> ReadLookUpItems() {
  std::vector<std::string> lines;
  std::string data;
  const std::string path = LookUpItemPath();
  if (!platform::FileExists(path) || !platform::ReadFile(path, data)) return lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, vd::GbkCutPoint(line, kLookUpLineBytes)));
    // A final line feed leaves start at data.size(), so no extra empty entry follows it.
    start = end + 1;
  }
  return lines;
}
