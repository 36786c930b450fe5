#pragma once
// The call records of stand-in objects ("Name arg ..."): a record keeps only
// the most recent calls, so a long session never makes it grow.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vd {

inline constexpr size_t kRecordedCallLimit = 64;

// Appends Line, dropping the oldest entries beyond kRecordedCallLimit.
inline void RecordCall(std::vector<std::string>& Calls, std::string Line) {
  if (Calls.size() >= kRecordedCallLimit)
    Calls.erase(Calls.begin(), Calls.begin() + static_cast<std::ptrdiff_t>(Calls.size() - kRecordedCallLimit + 1));
  Calls.push_back(std::move(Line));
}

}  // namespace vd
