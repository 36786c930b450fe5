#pragma once
// The daily-login reward table (dat\DayLoginItem.dat): for each consecutive
// login day up to three reward items.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct DayLoginReward {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
};

struct DayLoginRecord {
  static constexpr size_t kSize = 16;
  int32_t Day = 0;  // 1 = the first consecutive day
  std::array<DayLoginReward, 3> Rewards{};
};
using DayLoginItemRecord = DayLoginRecord;

class TDayLoginItemTBManager {
 public:
  // A missing file, or one shorter than its record count, shows
  // "DayLoginItem.Dat Not Found" and answers false; the table is then unchanged.
  bool LoadFromFile(const std::string& path);
  // The first record of that day; nullptr for day 0 or a day not in the table.
  const DayLoginRecord* FindDay(int32_t day) const;
  int32_t MaxDay() const { return FMaxDay; }
  // The own character keeps the login day in the low byte and today's claim mark in the high byte.
  static void SplitWord(uint16_t value, uint8_t& low, uint8_t& high) {
    low = static_cast<uint8_t>(value & 0xFF);
    high = static_cast<uint8_t>(value >> 8);
  }

  std::vector<DayLoginRecord> Records;

 private:
  int32_t FMaxDay = 0;
};

extern TDayLoginItemTBManager* vr_DayLoginItemTBManager;
