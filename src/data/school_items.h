#pragma once
// The school items: the weapons a school hands out to its members. The first
// six are the older school items, which bag 1 holds while the school's gear
// is out.
#include <array>
#include <cstdint>

inline constexpr std::array<uint16_t, 13> kSchoolItems = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                                          22055, 23032, 24026, 25045, 26062, 27123};
inline constexpr size_t kOldSchoolItems = 6;

bool IsSchoolItemId(uint16_t ItemId);
bool IsOldSchoolItem(uint16_t ItemId);
