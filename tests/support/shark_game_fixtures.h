#pragma once
// The pictures of the shark games in "pic\PellGame.mrg": the training's
// shoal, bombs and sharks, the catch game's catcher and falling items, the
// race's gate, end balls, backgrounds and branches, and the countdown
// digits. Each picture is in a colour of its own (strips: frame k in
// colour + k), so that a test reads back what was drawn where.
//
//   vdtest::WriteSharkGameArchive(dir);
//   vdtest::WriteSharkGameArchive(dir, /*FullSize=*/true);  // benchmarks
#include <cstdint>
#include <functional>
#include <string>

namespace vdtest {

class TempDir;

struct SharkColours {
  static constexpr uint16_t kFrame = 0x1111;   // "F_S_BF": its 12-pixel rim
  static constexpr uint16_t kShoal = 0x2220;   // "F_S_Shoal", frames + 0..2
  static constexpr uint16_t kBomb = 0x3333;    // "f_S_Bomb"
  static constexpr uint16_t kGetBack = 0x4444;
  static constexpr uint16_t kCatcher = 0x5550;  // "A_S_Get", frames + 0..7
  static constexpr uint16_t kItem = 0x6660;     // "F_S_Leg".."F_S_BombB": + kind
  static constexpr uint16_t kGate = 0x7770;
  static constexpr uint16_t kBall = 0x8880;
  static constexpr uint16_t kThreshold = 0x9990;
  static constexpr uint16_t kDeep = 0xAAA0;
  static constexpr uint16_t kDestination = 0xBBB0;
  static constexpr uint16_t kBranch = 0xCCC0;  // + 1..3
};

// Frame Frame (0..7) of the shark strip of colour 1..4.
inline uint16_t SharkStripColour(int32_t Colour, int32_t Frame) {
  return static_cast<uint16_t>(0x0800 * Colour + Frame + 1);
}

// Writes "pic\PellGame.mrg" into Dir. The frame, the shoal, the catch
// game's back and the race backgrounds are 630 x 470 only with FullSize;
// else small stand-ins (the games draw them clipped).
void WriteSharkGameArchive(const TempDir& Dir, bool FullSize = false);

}  // namespace vdtest
