/*
 * Turns the staff lists of the settings file into id ranges and tests ids against them. Load
 * replaces each set with what Parse makes of its key.
 */
#include "ui/staff_sets.h"

#include "platform/ini_file.h"

bool TStaffSet::Contains(int32_t Id) const {
  // Both ends belong to the range; overlapping ranges do no harm.
  for (auto [low, high] : Ranges)
    if (Id >= low && Id <= high) return true;
  return false;
}

TStaffSet TStaffSet::Parse(const std::string& Text) {
  TStaffSet set;
  size_t start = 0;
  while (start <= Text.size()) {
    size_t comma = Text.find(',', start);
    std::string part = Text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::erase(part, ' ');
    // The search starts at the second character, so a leading minus is a sign: "-5-3" runs from -5
    // to 3.
    size_t dash = part.find('-', 1);
    int32_t low = 0, high = 0;
    bool ok = dash == std::string::npos ? platform::ParseInteger(part, low) && (high = low, true)
                                        : platform::ParseInteger(part.substr(0, dash), low) &&
                                              platform::ParseInteger(part.substr(dash + 1), high);
    // Reversed ranges such as "80-71" are dropped, as are empty parts.
    if (ok && !part.empty() && low <= high) set.Ranges.emplace_back(low, high);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return set;
}

void TStaffSets::Load() {
  platform::IniFile ini("setting\\Setting.ini");
  auto read = [&ini](const char* key) { return TStaffSet::Parse(ini.ReadString("GmStaff", key, "")); };
  A = read("A");
  A1 = read("A1");
  A2 = read("A2");
  B = read("B");
  C = read("C");
  D = read("D");
  E = read("E");
  F = read("F");
  G = read("G");
}
