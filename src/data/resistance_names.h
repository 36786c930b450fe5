#pragma once
// The five resistances a character raises with special-skill points, in the
// order of its special-skill values: 抗流血, 抗混乱, 抗麻痹, 抗内伤, 抗一般毒.
// The character sheet, its weapon page, the point exchange and the card
// bonuses name them from here.
#include <cstdint>
#include <string>

inline constexpr int32_t kResistanceCount = 5;

// The name of resistance N (1..5), GBK; empty outside.
const std::string& ResistanceName(int32_t N);
