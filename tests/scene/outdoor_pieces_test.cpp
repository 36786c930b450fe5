// Coast and overlay pieces over the outdoor ground: which rectangle of which
// sheet each code draws and where, probed on the back buffer against the
// coded sheets (every sheet pixel tells where it was cut from).
#include <gtest/gtest.h>

#include "outdoor_draw_fixture.h"

namespace {

using scenetest::PixelIs;
using vdtest::CodedSheetColour;
using vdtest::OutdoorMapBuilder;
namespace st = scenetest;

using OutdoorPieces = scenetest::OutdoorDrawTest;

// A cell with only an overlay (byte 3) or coast (byte 4) code on grass.
std::array<uint8_t, 5> Overlay(uint8_t code) {
  return {44, 0, 0, code, 0};
}
std::array<uint8_t, 5> Coast(uint8_t code) {
  return {44, 0, 0, 0, code};
}

TEST_F(OutdoorPieces, CoastPiecesOfBothSheetHalves) {
  OutdoorMapBuilder map(40, 30);
  map.Fill(44);
  map.SetCell(2, 2, Coast(49));   // kind 16, variant 0: rows 1488..1632 at the tile
  map.SetCell(6, 2, Coast(16));   // kind 5: rows 528..672
  map.SetCell(10, 2, Coast(8));   // kind 2, variant 1: 48 left of the tile
  map.SetCell(2, 7, Coast(84));   // kind 27, variant 2: rows 2688..2784, 96 wide
  map.SetCell(6, 7, Coast(40));   // kind 13: rows 1296..1392, 96 wide
  map.SetCell(10, 7, Coast(19));  // kind 6: nothing
  Load(StandardFiles(), map);
  Frame();
  struct Probe {
    int32_t x, y, sx, sy;
  };
  const Probe probes[] = {
      {96, 96, 0, 1488},        {96 + 143, 96 + 143, 143, 1631},
      {288, 96, 0, 528},        {288 + 143, 96 + 143, 143, 671},
      {480 - 48, 96, 144, 144}, {480 + 95, 96 + 143, 144 + 143, 287},
      {96, 336, 192, 2688},     {96 + 95, 336 + 95, 192 + 95, 2783},
      {288, 336, 0, 1296},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), CodedSheetColour(p.sx, p.sy)) << p.x << ", " << p.y;
  // The rectangles end where the table says.
  EXPECT_TRUE(PixelIs(At(96, 96 + 144), st::kGrassRgb));
  EXPECT_TRUE(PixelIs(At(96 + 96, 336 + 10), st::kGrassRgb));
  EXPECT_TRUE(PixelIs(At(480 + 10, 336 + 10), st::kGrassRgb)) << "kind 6 has no piece";
}

TEST_F(OutdoorPieces, MountainPiecesEndByTheCodeTwoRowsBelow) {
  // Code 4 (kind 1, variant 0) over code 16 (kind 5): rows 0..240 at 48 left.
  OutdoorMapBuilder over16(40, 30);
  over16.Fill(44).SetCell(4, 2, Overlay(4)).SetCell(4, 4, Overlay(16));
  Load(StandardFiles(), over16);
  Frame();
  EXPECT_EQ(At(144, 96), CodedSheetColour(0, 0));
  EXPECT_EQ(At(150, 96 + 239), CodedSheetColour(6, 239));
  EXPECT_FALSE(At(150, 96 + 240) == CodedSheetColour(6, 240));
  // The piece below: kind 5 over an empty cell, rows 864..1056 on its tile.
  EXPECT_EQ(At(192, 192), CodedSheetColour(0, 864));
  EXPECT_EQ(At(192, 192 + 191), CodedSheetColour(0, 1055));

  // Over code 7 (kind 2, G = 2): rows 0..144 only.
  OutdoorMapBuilder over7(40, 30);
  over7.Fill(44).SetCell(4, 2, Overlay(4)).SetCell(4, 4, Overlay(7));
  Load(StandardFiles(), over7);
  Frame();
  EXPECT_EQ(At(250, 96 + 143), CodedSheetColour(106, 143));
  EXPECT_TRUE(PixelIs(At(250, 96 + 144), st::kGrassRgb));
  // The kind-2 piece below hangs 96 to the left and runs to row 480 (nothing below it).
  EXPECT_EQ(At(96, 192), CodedSheetColour(0, 240));
  EXPECT_EQ(At(96, 192 + 239), CodedSheetColour(0, 479));
}

TEST_F(OutdoorPieces, MountainTableRowsAndPlaces) {
  struct Case {
    uint8_t code, below;
    int32_t dx, dy, width, top, bottom;
    bool bottomShown;  // the piece below does not cover this piece's bottom-right pixel
  };
  const Case cases[] = {
      {5, 0, -48, 0, 144, 0, 240, true},          // kind 1, variant 1: B = 0
      {9, 31, -96, 0, 144, 240, 480, true},       // kind 2, variant 2, G = 10
      {10, 1, -48, 48, 96, 480, 576, true},       // kind 3 over a piece
      {10, 0, -48, 48, 96, 480, 672, true},       // kind 3 over nothing
      {13, 1, -48, 0, 144, 672, 796, true},       // kind 4
      {16, 40, 0, 0, 144, 864, 988, true},        // kind 5, G = 13
      {16, 4, 0, 0, 144, 864, 1056, true},        // kind 5, G = 1
      {16, 10, 0, 0, 144, 864, 960, true},        // kind 5, G = 3
      {19, 0, -48, 48, 96, 864, 912, true},       // kind 6
      {22, 16, -48, 48, 96, 1056, 1248, false},   // kind 7, G = 5
      {25, 0, -96, 0, 144, 1248, 1382, true},     // kind 8
      {28, 0, -48, 0, 96, 1344, 1392, true},      // kind 9
      {31, 43, -144, 0, 144, 1440, 1564, false},  // kind 10, G = 14
      {31, 7, -144, 0, 144, 1440, 1632, false},   // kind 10, G = 2
      {34, 31, -48, 48, 96, 1632, 1824, true},    // kind 11, G = 10
      {34, 0, -48, 48, 96, 1632, 1738, true},     // kind 11
      {43, 0, -48, 0, 96, 2016, 2108, true},      // kind 14: 4 rows short of the grid
  };
  OutdoorMapBuilder map(40, 30);
  map.Fill(44);
  Load(StandardFiles(), map);
  for (const Case& c : cases) {
    draw->Cell(8, 2)[3] = c.code;
    // The code below draws a piece of its own, later and over this one.
    draw->Cell(8, 4)[3] = c.below;
    Frame();
    const int32_t variant = (c.code - 1) % 3;
    const int32_t x = 8 * 48 + c.dx, y = 2 * 48 + c.dy;
    EXPECT_EQ(At(x, y), CodedSheetColour(variant * c.width, c.top)) << int(c.code);
    const int32_t sx = variant * c.width + c.width - 1;
    if (c.bottomShown) {
      EXPECT_EQ(At(x + c.width - 1, y + c.bottom - c.top - 1), CodedSheetColour(sx, c.bottom - 1)) << int(c.code);
    }
  }
}

TEST_F(OutdoorPieces, MazeRoadPiecesAre48Wide) {
  OutdoorMapBuilder map(40, 30);
  map.Fill(44);
  map.SetCell(2, 2, Overlay(4));    // kind 1: rows 0..48
  map.SetCell(4, 2, Overlay(14));   // kind 4, variant 1: rows 144..192
  map.SetCell(6, 2, Overlay(16));   // kind 5: rows 192..288
  map.SetCell(8, 2, Overlay(25));   // kind 8: rows 384..432
  map.SetCell(10, 2, Overlay(34));  // kind 11: rows 528..624
  map.SetCell(12, 2, Overlay(45));  // kind 14, variant 2: rows 720..768
  map.SetCell(2, 6, Overlay(19));   // kind 6: nothing
  map.SetCell(4, 6, Overlay(28));   // kind 9: nothing
  map.SetCell(6, 6, Overlay(46));   // no piece
  map.SetCell(8, 6, Overlay(49));   // kind 16: nothing
  Load(StandardFiles(), map, "9130");
  Frame();
  EXPECT_EQ(At(96, 96), CodedSheetColour(0, 0));
  EXPECT_EQ(At(96 + 47, 96 + 47), CodedSheetColour(47, 47));
  EXPECT_EQ(At(192, 96), CodedSheetColour(48, 144));
  EXPECT_EQ(At(288, 96 + 95), CodedSheetColour(0, 287));
  EXPECT_EQ(At(384, 96), CodedSheetColour(0, 384));
  EXPECT_EQ(At(480, 96 + 95), CodedSheetColour(0, 623));
  EXPECT_EQ(At(576, 96), CodedSheetColour(96, 720));
  EXPECT_TRUE(PixelIs(At(192 + 10, 96 + 48), st::kGrassRgb));
  for (int32_t col : {2, 4, 6, 8}) EXPECT_TRUE(PixelIs(At(col * 48 + 10, 6 * 48 + 10), st::kGrassRgb)) << col;
}

TEST_F(OutdoorPieces, Codes46And92DrawNothingInEitherLayer) {
  OutdoorMapBuilder map(40, 30);
  map.Fill(44);
  map.SetCell(2, 2, {44, 0, 0, 46, 46});
  map.SetCell(6, 2, {44, 0, 0, 92, 92});
  Load(StandardFiles(), map);
  Frame();
  for (int32_t x : {2 * 48, 6 * 48, 6 * 48 - 48})
    for (int32_t y : {2 * 48, 2 * 48 + 47}) EXPECT_TRUE(PixelIs(At(x + 5, y), st::kGrassRgb)) << x << ", " << y;
}

TEST_F(OutdoorPieces, TheColumnPastA640ColumnMapIsEmptyNotTheNextColumn) {
  OutdoorMapBuilder map(640, 20);
  map.Fill(44).SetCell(639, 3, Coast(4));
  Load(StandardFiles(), map);
  // The view's right edge at the map's: the loops visit column 640, which
  // lies outside the cell grid and counts as empty.
  Frame(640 * 48 - 800, 0);
  EXPECT_EQ(At(800 - 48, 3 * 48), CodedSheetColour(0, 0));
  EXPECT_TRUE(PixelIs(At(799, 2 * 48), st::kGrassRgb));
}

TEST_F(OutdoorPieces, BelowTheGridsLastRowsTheCodeCountsAsEmpty) {
  // In the last rows of a 480-row map the code two rows below lies outside
  // the grid: code 4 draws as over an empty cell (rows 0..240), whatever the
  // top of the next column holds.
  OutdoorMapBuilder map(20, 480);
  map.Fill(44).SetCell(5, 478, Overlay(4)).SetCell(6, 0, Overlay(7));
  Load(StandardFiles(), map);
  Frame(0, 470 * 48);
  EXPECT_EQ(At(4 * 48 + 10, 8 * 48 + 200), CodedSheetColour(10, 200));
}

}  // namespace
