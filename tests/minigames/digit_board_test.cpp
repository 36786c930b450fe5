// The counter board of the stage games: one big digit up to 9, the first two
// small digits from 10 on, negatives and 0 as a small 0 in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/marn_number.h"
#include "resources/plain_pic.h"
#include "support/stage_game_fixtures.h"
#include "support/temp_dir.h"

namespace {

// Offsets from the board's top left corner, not target coordinates: with the board at (20, 30), a
// probe at {10, 20} reads target pixel (30, 50).
struct BoardProbe {
  int32_t dx, dy;
  uint16_t colour;
};

}  // namespace

TEST(DigitBoard, DrawsValuesAsTheBoardShowsThem) {
  vdtest::TempDir dir;
  dir.WriteFile("pic\\MarnGame.mrg", vdtest::DigitBoardArchive());
  TMarn_Number board;
  board.X = 20;
  board.Y = 30;
  const uint16_t kBoard = vdtest::kBoardColour;
  // Adding the digit to a base colour lets one pixel tell both the size and the value drawn, so
  // small(5) cannot pass for small(2).
  auto small = [](int d) { return static_cast<uint16_t>(vdtest::kSmallDigitColour + d); };
  auto big = [](int d) { return static_cast<uint16_t>(vdtest::kBigDigitColour + d); };
  struct Row {
    int32_t value;
    std::vector<BoardProbe> probes;
  };
  // Probes sit on both sides of the edges: for 25 the first digit still holds column 28, the
  // second spans 29 to 52, and column 53 is board again.
  const std::vector<Row> rows = {
      // The board's 60 x 60 corner only; a small 0 centred at x + 18.
      {0, {{2, 2, kBoard}, {62, 2, 0}, {10, 20, kBoard}, {20, 20, small(0)}, {41, 20, small(0)}, {43, 20, kBoard}}},
      {7, {{6, 6, big(7)}, {53, 53, big(7)}, {55, 30, kBoard}, {5, 30, kBoard}}},
      {9, {{30, 30, big(9)}}},
      {10, {{10, 20, small(1)}, {35, 20, small(0)}}},
      {25, {{6, 6, small(2)}, {28, 53, small(2)}, {29, 6, small(5)}, {52, 53, small(5)}, {53, 20, kBoard}}},
      {250, {{10, 20, small(2)}, {35, 20, small(5)}, {54, 20, kBoard}}},
      {-3, {{20, 20, small(0)}, {10, 20, kBoard}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    // A new zeroed target for each value keeps earlier digits from satisfying a probe; the {62, 2,
    // 0} probe also needs the zero fill.
    Tvr_PlainPic target(120, 120);
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 120; ++x) target.Row(y)[x] = 0;
    board.Draw(r.value, target);
    for (const BoardProbe& p : r.probes)
      EXPECT_EQ(target.PixelAt(20 + p.dx, 30 + p.dy), p.colour) << "at +" << p.dx << ", +" << p.dy;
  }
}

TEST(DigitBoard, MissingSheetsDrawNothing) {
  vdtest::TempDir dir;
  TMarn_Number board;
  Tvr_PlainPic target(120, 120);
  // A non-zero fill tells an untouched pixel from one cleared to 0.
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 120; ++x) target.Row(y)[x] = 7;
  board.Draw(42, target);
  EXPECT_EQ(target.PixelAt(100, 70), 7);
}
