#pragma once
// The names of the eight headquarters cities, by number 1..8.
//
// The eight city names are game data the client does not carry: every entry
// is empty, and the workshop shows the headquarters map's name instead.
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kHeadquartersCount = 8;

// The name of headquarters N (1..8); empty for any other number.
inline const std::string& HeadquartersNames(int32_t N) {
  static const std::array<std::string, kHeadquartersCount> kNames{};
  static const std::string kNone;
  return N >= 1 && N <= kHeadquartersCount ? kNames[static_cast<size_t>(N - 1)] : kNone;
}
