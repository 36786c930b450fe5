#pragma once
// The place table of the auto-play assistant (dat\PlugIn_MoveMap.dat): group
// headings and the destinations under them, in display order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/short_string.h"

struct MoveMapRecord {
  static constexpr size_t kSize = 414;
  uint8_t GroupFlag = 0;            // 0: a place inside the last group; else a heading
  int32_t Index = 0;                // the assistant writes the record's position here
  ShortString<255> Name;            // 5
  int32_t MapId = 0;                // 261: sent as 16 bits
  int32_t X = 0;                    // 265
  int32_t Y = 0;                    // 269
  std::array<uint8_t, 141> Rest{};  // 273
};

class TPlugIn_Common {
 public:
  // The table starts with one empty record.
  TPlugIn_Common() : Records(1) {}
  // A missing file, or one shorter than its record count, shows
  // "PlugIn_MoveMap.dat Not Found", leaves the table as it was and answers false.
  bool LoadFromFile(const std::string& path);

  std::vector<MoveMapRecord> Records;
};

extern TPlugIn_Common* vr_PlugInCommon;
