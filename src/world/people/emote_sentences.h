#pragma once
// The sentences of the 28 emotes (0..27), nine columns each: 0 the own man
// acts alone; 1 another man acts alone (after his name); 2 and 3 the own man
// acts on another (around the target's name); 4 and 5 another man acts on a
// third; 6 another man acts on the own man; 7 the own man on himself; 8
// another man on himself. Row 0 (angry) and row 27 (the master greeting) hold
// the game's texts; the other rows stay empty until the game's texts are
// supplied, and an emote whose columns are empty writes no sentence.
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kEmoteCount = 28;
constexpr int32_t kEmoteColumns = 9;
// GBK texts.
const std::array<std::array<std::string, kEmoteColumns>, kEmoteCount>& EmoteSentences();
// The picture-cache name of emote N: "fce00" and the digit N + 1 for N up
// to 8, "fce0" and the two digits of N + 1 from 9 on.
std::string EmotePictureName(int32_t N);
