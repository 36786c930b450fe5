#pragma once
// Fixtures of the dice tables: the JPEG backgrounds inside
// "pic\GambleBG.mrg" and "pic\GambleB2.mrg" and one-colour sprites for every
// entry of "pic\Gamble1.mrg" and "pic\Gamble2.mrg", under both the
// simplified and the traditional names.
//
//   vdtest::WriteDiceArchives(demo.DataDir);
#include <cstdint>
#include <string>

namespace vdtest {

struct DiceFixtureColours {
  static constexpr uint16_t kChip = 0xF800;
  static constexpr uint16_t kCup = 0x07E0;
  static constexpr uint16_t kFace = 0x001F;
};

// Writes the four archives below DataDir (an absolute folder with a trailing '/').
void WriteDiceArchives(const std::string& DataDir);

}  // namespace vdtest
