/*
 * Builds one picture archive in memory and writes it to the test's directory as pic\PellGame.mrg.
 * Small helpers turn a base colour into a run of frame colours, and the writer passes these to the
 * strip and sprite encoders under the names the games look up. The colours come from SharkColours
 * and SharkStripColour, which tests use to recognise what was drawn, so a colour changed here
 * alone breaks that match.
 */
#include "support/shark_game_fixtures.h"

#include <vector>

#include "support/archive_writer.h"
#include "support/board_game_fixtures.h"
#include "support/effect_writer.h"
#include "support/frame_sheet.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

// Frames(0x2220, 3) gives 0x2220, 0x2221 and 0x2222, so a pixel read back names both the picture
// and its frame.
std::vector<uint16_t> Frames(uint16_t First, int32_t Count) {
  std::vector<uint16_t> colours;
  for (int32_t k = 0; k < Count; ++k) colours.push_back(static_cast<uint16_t>(First + k));
  return colours;
}

// The frame over the games: a rim, transparent inside.
std::string FramePicture(int32_t W, int32_t H) {
  // Zero pixels are the transparent inside. At 24 x 24 the 12-pixel rims meet (x < 12 or x >= 12
  // covers every column), so the small frame is solid; at 630 x 470 an inside of 606 x 446
  // remains.
  std::vector<uint16_t> pixels(static_cast<size_t>(W) * H, 0);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if (x < 12 || y < 12 || x >= W - 12 || y >= H - 12) pixels[static_cast<size_t>(y * W + x)] = SharkColours::kFrame;
  return Pixels8(W, H, pixels);
}

}  // namespace

void WriteSharkGameArchive(const TempDir& Dir, bool FullSize) {
  using C = SharkColours;
  const int32_t backW = FullSize ? 630 : 16, backH = FullSize ? 470 : 16;
  // Three frames side by side, each backW x backH.
  const auto back = [&](uint16_t Colour) { return HorizontalStrip8(backW, backH, Frames(Colour, 3)); };
  ArchiveWriter w;
  w.Add("F_S_BF", FramePicture(FullSize ? 630 : 24, FullSize ? 470 : 24))
      .Add("F_S_Shoal", back(C::kShoal))
      .Add("f_S_Bomb", Sprite8(28, 25, C::kBomb))
      .Add("F_S_GetBack", Sprite8(backW, backH, C::kGetBack))
      .Add("A_S_Get", HorizontalStrip8(116, 136, Frames(C::kCatcher, 8)))
      .Add("F_S_Leg", Sprite8(43, 95, C::kItem + 1))
      .Add("F_S_Fish", Sprite8(26, 73, C::kItem + 2))
      .Add("F_S_Meet", Sprite8(40, 40, C::kItem + 3))
      .Add("F_S_BombB", Sprite8(42, 37, C::kItem + 4))
      .Add("A_S_Win", FrameSheet8(8, 1, 20, 20))
      .Add("A_S_Lost", FrameSheet8(1, 1, 20, 20))
      .Add("F_S_AniF", Sprite8(20, 20, C::kFrame))
      .Add("A_S_Atk", FrameSheet8(16, 1, 20, 20))
      .Add("A_S_Paling", HorizontalStrip8(148, 296, Frames(C::kGate, 8)))
      .Add("A_S_EndBall", HorizontalStrip8(62, 61, Frames(C::kBall, 8)))
      .Add("F_S_Threshold", back(C::kThreshold))
      .Add("F_S_Deep", back(C::kDeep))
      .Add("F_S_destination", back(C::kDestination))
      .Add("F_S_Branch1", Sprite8(4, 4, C::kBranch + 1))
      .Add("F_S_Branch2", Sprite8(113, 40, C::kBranch + 2))
      .Add("F_S_Branch3", Sprite8(40, 113, C::kBranch + 3))
      .Add("Str_Num", FrameSheet8(10, 1, 55, 55));
  static constexpr const char* kSharks[] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  for (int32_t c = 1; c <= 4; ++c) {
    std::vector<uint16_t> strip;
    // Colour 1 runs from 0x0801 to 0x0808 and colour 4 from 0x2001 to 0x2008, so no two sharks
    // share a frame colour.
    for (int32_t k = 0; k < 8; ++k) strip.push_back(SharkStripColour(c, k));
    w.Add(kSharks[c - 1], HorizontalStrip8(123, 50, strip));
    w.Add(std::string(kSharks[c - 1]) + "J", FrameSheet8(16, 1, 40, 40));
  }
  Dir.WriteFile("pic\\PellGame.mrg", w.Build());
}

}  // namespace vdtest
