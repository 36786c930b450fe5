#pragma once
// Lists that server messages grow one entry at a time, message after message
// (kill notes, mines laid in a battle), keep a bound, so that a long session
// or a flood of messages cannot make them grow without end. Each entry that
// does not fit is named in the error log.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/file_log.h"

namespace vd {

// Appends Value; when the list already holds Cap entries, the oldest ones go
// first so that the newest Cap remain (a history that only needs its latest
// lines).
template <class T>
void AppendKeepNewest(std::vector<T>& List, T Value, size_t Cap, const std::string& What) {
  if (Cap == 0) return;
  if (List.size() >= Cap) {
    const size_t dropped = List.size() - Cap + 1;
    List.erase(List.begin(), List.begin() + static_cast<std::ptrdiff_t>(dropped));
    WriteErrorLog(What + ": " + std::to_string(dropped) + " oldest entry dropped, " + std::to_string(Cap) + " kept");
  }
  List.push_back(std::move(Value));
}

// Appends Value unless the list already holds Cap entries; false (and a log
// line) when the entry was refused (a list whose entries others point at by
// position, where dropping old ones would shift them).
template <class T>
bool AppendBounded(std::vector<T>& List, T Value, size_t Cap, const std::string& What) {
  if (List.size() >= Cap) {
    WriteErrorLog(What + ": full at " + std::to_string(Cap) + " entries, one more refused");
    return false;
  }
  List.push_back(std::move(Value));
  return true;
}

}  // namespace vd
