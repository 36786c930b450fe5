#pragma once
// The numerals "一" to "十" (GBK) the rank texts use.
#include <array>
#include <string>

inline constexpr int32_t kNumeralNames = 10;

// Index 0 is one.
const std::array<std::string, kNumeralNames>& NumeralNames();
