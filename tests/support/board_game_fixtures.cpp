#include "support/board_game_fixtures.h"

#include <cstdio>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/temp_dir.h"

namespace vdtest {

std::string HorizontalStrip8(int32_t W, int32_t H, const std::vector<uint16_t>& Frames) {
  const int32_t width = W * static_cast<int32_t>(Frames.size());
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < width; ++x) pixels.push_back(Frames[static_cast<size_t>(x / W)]);
  return Pixels8(width, H, pixels);
}

std::string GoBoardArchive() {
  using C = GoFixtureColours;
  const std::vector<uint16_t> buttonFrames(std::begin(C::kButtonFrames), std::end(C::kButtonFrames));
  const std::string button = HorizontalStrip8(86, 48, buttonFrames);
  ArchiveWriter board;
  board.Add("BWBG1", Sprite8(537, 487, C::kBoard))
      .Add("BWBG2", Sprite8(537, 487, C::kBoard))
      .Add("ChessBg", Sprite8(440, 487, C::kBoard))
      .Add("chess015", Sprite8(47, 51, C::kMarker))
      .Add("chess1", Sprite8(8, 8, C::kStatus))
      .Add("BWSel", Sprite8(kGoMarkerSize, kGoMarkerSize, C::kMarker))
      .Add("BWChess", HorizontalStrip8(kGoStonesWidth / 2, kGoStonesHeight, {C::kBlack, C::kWhite}));
  for (const char* name : {"chess3", "chess2", "BWHand", "BWStop"})
    board.Add(name, button).Add(std::string(name) + "s", button);
  // The chess pieces: side 1's kinds in the black colour, side 2's in the
  // white one.
  for (int n = 1; n <= 14; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    board.Add(name, Sprite8(43, 47, n <= 7 ? C::kBlack : C::kWhite));
  }
  return board.Build();
}

std::string GoPanelArchive() {
  using C = GoFixtureColours;
  ArchiveWriter panels;
  // The status plate lies over the name and the score the board writes at
  // its place (the score six rows below the name): 23 rows cover both.
  // The portrait's hint shows the name, the plate's the score.
  panels.Add("F_status", Sprite8(80, 23, C::kStatus));
  for (const char* name : {"man01", "bman02", "woman01", "bwoman05"}) panels.Add(name, Sprite8(65, 64, C::kAvatar));
  return panels.Build();
}

void WriteGoArchives(const TempDir& Dir) {
  Dir.WriteFile("pic\\MarnGame4.mrg", GoBoardArchive());
  Dir.WriteFile("pic\\PellGame.mrg", GoPanelArchive());
}

}  // namespace vdtest
