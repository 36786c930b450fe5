#pragma once
// The calls that stand-in followers and companions record until their own
// movement is built: the most recent ones only, so that a long session does
// not grow the list without end.
#include <string>
#include <utility>
#include <vector>

inline void RecordPeopleCall(std::vector<std::string>& Calls, std::string Call) {
  constexpr size_t kKeep = 32;
  if (Calls.size() >= kKeep) Calls.erase(Calls.begin());
  Calls.push_back(std::move(Call));
}
