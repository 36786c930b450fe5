#pragma once
// The texts of the 17 timed pill effects, in one table of 51 entries: entry
// n-1 the in-effect text of effect n (1..17), entry 16+n its start text,
// entry 33+n its end text. The item use's refusals and start notices, the
// server's start and end of a boost and the timed end of an effect all read
// it. Effects 16 and 17 have no start or end text.
#include <cstdint>
#include <string>

inline constexpr int32_t kPillEffects = 17;

// Entry 0..50 (GBK); a range error outside.
const std::string& PillEffectText(int32_t Entry);
// Effect N's texts (N 1..17; a range error outside).
const std::string& PillStartText(int32_t N);
const std::string& PillEndText(int32_t N);
