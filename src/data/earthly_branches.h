#pragma once
// The twelve earthly branches 子 .. 亥 (GBK), which name the double-hours of
// the game clock in every calendar text.
#include <array>
#include <string>

// Index 0..11 of the double-hour.
const std::array<std::string, 12>& DoubleHourNames();
