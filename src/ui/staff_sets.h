#pragma once
// The operator's staff ids that, together with the server-set game-master
// flag, enable the game-master hot keys and the special screenshot folder.
// They come from the settings (setting\Setting.ini, section "GmStaff", keys
// A, A1, A2, B, C, D, E, F; each a list like "71-80,95"), never from the code:
// without the section no staff key works. G: the battle's game-master keys
// (Insert, Pause, Ctrl+Z).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TStaffSet {
  std::vector<std::pair<int32_t, int32_t>> Ranges;
  bool Contains(int32_t Id) const;
  // "71-80, 95": ranges and single ids, separated by commas; bad parts are skipped.
  static TStaffSet Parse(const std::string& Text);
};

struct TStaffSets {
  TStaffSet A, A1, A2, B, C, D, E, F, G;
  // Reads the sets from the settings file; missing keys give empty sets.
  void Load();
};
