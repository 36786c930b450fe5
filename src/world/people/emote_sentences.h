#pragma once
// The sentences of the 28 emotes (0..27), nine columns each: 0 the own man
// acts alone; 1 another man acts alone (after his name); 2 and 3 the own man
// acts on another (around the target's name); 4 and 5 another man acts on a
// third; 6 another man acts on the own man; 7 the own man on himself; 8
// another man on himself. Rows 0..25 are the emotes of the command panel
// (angry, blush, farewell, applause, cry, faint, greet, dance, beckon, leer,
// kick, seek a boyfriend, seek a girlfriend, insult, pout, vomit, pain, shy,
// sigh, snigger, sob, gaze, laugh, glare, sleep, congratulate), row 27 the
// master greeting. Row 26 has no sentences, nor do the empty columns of rows
// 0 and 27: an emote whose columns are empty writes no sentence.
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
