#pragma once
// The ready-made texts of the sky-lantern window: the themes and the classic
// wishes, in list order.
#include <array>
#include <string>

inline constexpr int kAirLightThemeCount = 26;
inline constexpr int kAirLightWishCount = 102;

const std::array<std::string, kAirLightThemeCount>& AirLightThemeTable();
const std::array<std::string, kAirLightWishCount>& AirLightWishTable();
