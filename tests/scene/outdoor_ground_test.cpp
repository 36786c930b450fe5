// The outdoor ground pass: tile textures, soft edges between terrains, the
// water frames, the maze water flow and the tile cache, probed on the back
// buffer.
#include <gtest/gtest.h>

#include "outdoor_draw_fixture.h"

namespace {

using scenetest::OutdoorDrawTest;
using scenetest::PixelIs;
using vdtest::OutdoorMapBuilder;
namespace st = scenetest;

using OutdoorGround = OutdoorDrawTest;

// The band of mask row k (column 0 of the fixture's masks) inside tile (Col, Row).
bool InBand(int32_t y, int32_t row) {
  return y >= vdtest::MaskBandTop(row) && y < vdtest::MaskBandTop(row) + 6;
}

TEST_F(OutdoorGround, ATileBesideLowerOrEqualRanksShowsItsOwnTextureOnly) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Terrain(5, 6, 20);  // road (rank 8) below a grass tile
  Load(StandardFiles(), map);
  Frame();
  for (int32_t y = 0; y < 48; ++y) {
    ASSERT_TRUE(PixelIs(At(5 * 48 + 20, 5 * 48 + y), st::kGrassRgb)) << y;  // beside grass and a road
    ASSERT_TRUE(PixelIs(At(2 * 48 + 20, 2 * 48 + y), st::kGrassRgb)) << y;  // grass all round
  }
  // The road gets the grass of every side, each in its mask's band: all of it.
  EXPECT_TRUE(PixelIs(At(5 * 48 + 20, 6 * 48 + 10), st::kGrassRgb));
}

TEST_F(OutdoorGround, TheHigherTerrainIsBlendedInByTheDirectionsMaskRow) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(20);                         // road, rank 8
  map.Terrain(5, 4, 44);                // grass to the north of (5, 5): mask row 6
  map.Terrain(12, 5, 44);               // grass to the east of (11, 5): mask row 3
  map.SetCell(9, 9, {44, 1, 0, 0, 0});  // grass with mask column 1 (all through)
  Load(StandardFiles(), map);
  Frame();
  for (int32_t y = 0; y < 48; ++y) {
    const bool north = InBand(y, 6);
    ASSERT_TRUE(PixelIs(At(5 * 48 + 30, 5 * 48 + y), north ? st::kGrassRgb : st::kRoadRgb)) << y;
    const bool east = InBand(y, 3);
    ASSERT_TRUE(PixelIs(At(11 * 48 + 30, 5 * 48 + y), east ? st::kGrassRgb : st::kRoadRgb)) << y;
  }
  // The neighbour's own mask column is used: column 1 lets it through everywhere.
  EXPECT_TRUE(PixelIs(At(8 * 48 + 10, 9 * 48 + 40), st::kGrassRgb));
  EXPECT_TRUE(PixelIs(At(9 * 48 + 10, 10 * 48 + 2), st::kGrassRgb));
}

TEST_F(OutdoorGround, GrassAndWaterStayApartWhileSnowIsBlendedIntoGrass) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44);
  map.Terrain(5, 6, 80);   // water 80 south of grass (5, 5)
  map.Terrain(10, 6, 60);  // snow south of grass (10, 5)
  Load(StandardFiles(), map);
  Frame();
  for (int32_t y = 0; y < 48; ++y) {
    // Water ranks higher but goes only into water; grass ranks lower.
    ASSERT_TRUE(PixelIs(At(5 * 48 + 20, 5 * 48 + y), st::kGrassRgb)) << y;
    ASSERT_TRUE(PixelIs(At(5 * 48 + 20, 6 * 48 + y), st::kWater80Rgb)) << y;
    // Snow (22) over grass (17) in the band of the southern neighbour (row 1).
    ASSERT_TRUE(PixelIs(At(10 * 48 + 20, 5 * 48 + y), InBand(y, 1) ? st::kSnowRgb : st::kGrassRgb)) << y;
    ASSERT_TRUE(PixelIs(At(10 * 48 + 20, 6 * 48 + y), st::kSnowRgb)) << y;
  }
}

TEST_F(OutdoorGround, WaterFamiliesBlendIntoOneAnother) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Terrain(5, 5, 80).Terrain(6, 5, 90);  // 90 (rank 28) east of 80 (rank 25)
  Load(StandardFiles(), map);
  Frame();
  for (int32_t y = 0; y < 48; ++y) {
    ASSERT_TRUE(PixelIs(At(5 * 48 + 20, 5 * 48 + y), InBand(y, 3) ? st::kWater90Rgb : st::kWater80Rgb)) << y;
    ASSERT_TRUE(PixelIs(At(6 * 48 + 20, 5 * 48 + y), st::kWater90Rgb)) << y;
  }
}

TEST_F(OutdoorGround, NeighboursBeyondTheMapBorderAreIgnored) {
  OutdoorMapBuilder map(10, 8);
  map.Fill(44);
  TKeld_Draw& d = Load(StandardFiles(), map);
  // Snow in the grid just past the map's last column and row: not part of the map.
  for (int32_t r = 0; r <= 8; ++r) d.Cell(10, r)[0] = 60;
  for (int32_t c = 0; c <= 10; ++c) d.Cell(c, 8)[0] = 60;
  Frame();
  for (int32_t y = 0; y < 48; ++y) {
    ASSERT_TRUE(PixelIs(At(9 * 48 + 47, 3 * 48 + y), st::kGrassRgb)) << y;
    ASSERT_TRUE(PixelIs(At(9 * 48 + 47, 7 * 48 + y), st::kGrassRgb)) << y;
    ASSERT_TRUE(PixelIs(At(4 * 48 + 10, 7 * 48 + y), st::kGrassRgb)) << y;
  }
}

TEST_F(OutdoorGround, TheVisibleWindowIsCopiedForAnyViewOrigin) {
  OutdoorMapBuilder map(60, 40);
  map.Fill(44).Terrain(20, 13, 60).Terrain(37, 24, 80);
  Load(StandardFiles(), map);
  // View origin (20 * 48 + 47, 13 * 48 + 47): tile (20, 13) shows its last pixel at (0, 0).
  Frame(20 * 48 + 47, 13 * 48 + 47);
  EXPECT_EQ(draw->FirstCol, 20);
  EXPECT_EQ(draw->OffsetY, 47);
  EXPECT_TRUE(PixelIs(At(0, 0), st::kSnowRgb));
  EXPECT_TRUE(PixelIs(At(1, 1), st::kGrassRgb));
  // The last visible pixel lies in the 18th column of tiles, tile (37, 24).
  EXPECT_TRUE(PixelIs(At(799, 511), st::kWater80Rgb));
  // Scrolling by one tile keeps the prepared cells and prepares the new ones.
  Frame(21 * 48 + 47, 13 * 48 + 47);
  EXPECT_TRUE(PixelIs(At(799 - 48, 511), st::kWater80Rgb));
  EXPECT_TRUE(PixelIs(At(799, 511), st::kGrassRgb));
}

TEST_F(OutdoorGround, WaterFramesFollowTheFrameCounter) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Terrain(3, 3, 80);
  Load(StandardFiles(), map);
  const st::Rgb frames[3] = {st::kWater80Rgb, st::kWater84Rgb, st::kWater88Rgb};
  for (int32_t n = 0; n < 20; ++n) {
    Frame();
    // Counter 0..6 frame 0, 7..13 frame 1, 14..19 frame 2.
    const int32_t expected = n < 7 ? 0 : n < 14 ? 1 : 2;
    ASSERT_EQ(draw->WaterFrame, expected) << n;
    ASSERT_TRUE(PixelIs(At(3 * 48 + 20, 3 * 48 + 20), frames[expected])) << n;
    ASSERT_TRUE(PixelIs(At(4 * 48 + 20, 3 * 48 + 20), st::kGrassRgb)) << n;
  }
  Frame();
  EXPECT_EQ(draw->WaterFrame, 0) << "counter 20";
}

TEST_F(OutdoorGround, TheSecondCoastSetsWaterChangesEvery1200Ms) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Terrain(3, 3, 80);
  vdtest::OutdoorFiles files = StandardFiles();
  files.Texture("water7", vdtest::GroundTextureJpeg(250, 0, 0));
  files.Texture("water8", vdtest::GroundTextureJpeg(0, 250, 0));
  files.Texture("water9", vdtest::GroundTextureJpeg(250, 250, 0));
  Load(files, map, "9806");
  ASSERT_TRUE(draw->CoastSet2);
  Frame();
  EXPECT_EQ(draw->WaterFrame, 0);
  EXPECT_TRUE(scenetest::PixelNear(At(3 * 48 + 20, 3 * 48 + 20), 250, 0, 0));
  // 60 frames of 20 ms reach 1,200 ms: not more than 1,200 yet.
  for (int32_t n = 0; n < 58; ++n) Frame();
  EXPECT_EQ(draw->WaterFrame, 0);
  Frame();
  EXPECT_EQ(draw->WaterFrame, 0) << "exactly 1,200 ms";
  Frame();
  EXPECT_EQ(draw->WaterFrame, 1);
  EXPECT_TRUE(scenetest::PixelNear(At(3 * 48 + 20, 3 * 48 + 20), 0, 250, 0));
  // Whatever the frame rate: one long frame moves one step.
  Frame(0, 0, 5000);
  EXPECT_EQ(draw->WaterFrame, 2);
  EXPECT_TRUE(scenetest::PixelNear(At(3 * 48 + 20, 3 * 48 + 20), 250, 250, 0));
}

TEST_F(OutdoorGround, MazeWaterFlowsAPixelEverySixFramesAndWraps) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(10).Flow(-1, 0);  // flowing "GWater2" everywhere
  vdtest::OutdoorFiles files = StandardFiles();
  // Bands of 48 pixels: even bands red, odd bands blue.
  files.Texture("GWater2", vdtest::BandedTextureJpeg(220, 0, 0, 0, 0, 220));
  Load(files, map, "9130");
  ASSERT_TRUE(draw->MazeRoads);
  const st::Rgb red{220, 0, 0}, blue{0, 0, 220};
  Frame();
  EXPECT_EQ(draw->WaterScrollX, 0);
  // Tile 0 starts at band 0; tile 1 at band 1 (9 tiles repeat).
  EXPECT_TRUE(PixelIs(At(47, 10), red));
  EXPECT_TRUE(PixelIs(At(48, 10), blue));
  for (int32_t n = 0; n < 5; ++n) Frame();
  // Counter 6: the scroll moved by 1 - (-1); drawn from the next frame on.
  EXPECT_EQ(draw->WaterScrollX, 1);
  EXPECT_EQ(draw->WaterScrollY, 0);
  Frame();
  EXPECT_TRUE(PixelIs(At(46, 10), red));
  EXPECT_TRUE(PixelIs(At(47, 10), blue));
  // Tile 8 takes the piece at 8 * 48 + 47 = 431; at scroll 48 it wraps to 0.
  draw->WaterScrollX = 48;
  Frame();
  EXPECT_TRUE(PixelIs(At(8 * 48 + 1, 10), red)) << "432 wraps to the texture's band 0";
  EXPECT_TRUE(PixelIs(At(8 * 48 + 47, 10), red));
  EXPECT_TRUE(PixelIs(At(7 * 48 + 1, 10), red)) << "tile 7 at 384: band 8";
}

TEST_F(OutdoorGround, AFlowTowardsTheOriginWrapsNegativeScrollsOnce) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Flow(1, 2);
  Load(StandardFiles(), map, "9130");
  for (int32_t n = 0; n < 6; ++n) Frame();
  EXPECT_EQ(draw->WaterScrollX, 431);
  EXPECT_EQ(draw->WaterScrollY, 334);
  for (int32_t n = 0; n < 6; ++n) Frame();
  EXPECT_EQ(draw->WaterScrollX, 430);
  EXPECT_EQ(draw->WaterScrollY, 332);
  // Outside maze maps the scroll never moves.
  OutdoorMapBuilder plain(30, 20);
  plain.Flow(1, 2);
  Load(StandardFiles(), plain, "1000");
  for (int32_t n = 0; n < 12; ++n) Frame();
  EXPECT_EQ(draw->WaterScrollX, 0);
}

TEST_F(OutdoorGround, ACellMarkedNotCachedKeepsWhatItsPictureHeld) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).SetCell(3, 3, {60, 0, 1, 0, 0});
  Load(StandardFiles(), map);
  Frame();
  // Never drawn: the default texture, not its own snow nor another tile.
  EXPECT_TRUE(PixelIs(At(3 * 48 + 20, 3 * 48 + 20), st::kDirtRgb));
  // Neighbours see its snow code and blend it in.
  EXPECT_TRUE(PixelIs(At(4 * 48 + 20, 3 * 48 + vdtest::MaskBandTop(4)), st::kSnowRgb));
  // Scrolled one tile: the cell's picture travels with it, and is not redrawn.
  draw->Cell(3, 3)[0] = 44;
  Frame(48, 0);
  EXPECT_TRUE(PixelIs(At(2 * 48 + 20, 3 * 48 + 20), st::kDirtRgb));
}

TEST_F(OutdoorGround, CodesOutsideTheTerrainTableShowTheDefaultAndAreNeverBlended) {
  OutdoorMapBuilder map(30, 20);
  map.Fill(44).Terrain(5, 5, 7).Terrain(6, 5, 250);
  Load(StandardFiles(), map);
  Frame();
  EXPECT_EQ(draw->GroundPicture(7), draw->GroundCount);
  for (int32_t y = 0; y < 48; ++y) {
    ASSERT_TRUE(PixelIs(At(5 * 48 + 20, 5 * 48 + y), st::kDirtRgb)) << y;
    ASSERT_TRUE(PixelIs(At(7 * 48 + 20, 5 * 48 + y), st::kGrassRgb)) << y;
  }
}

TEST(OutdoorGroundRules, GroundPictureTextureOriginAndSorting) {
  vdtest::TempDir dir;
  vdtest::OutdoorDrawFiles().WriteTo(dir);
  TKeld_Draw d;
  d.SlotPicture.fill(-1);
  d.SlotPicture[18] = 3;  // code 80
  d.SlotPicture[19] = 4;  // code 84
  d.SlotPicture[10] = 5;  // code 44
  d.GroundCount = 9;
  d.WaterFrame = 1;
  EXPECT_EQ(d.GroundPicture(80), 4);
  EXPECT_EQ(d.GroundPicture(90), -1) << "a water slot's entry is returned as it stands";
  EXPECT_EQ(d.GroundPicture(44), 5);
  EXPECT_EQ(d.GroundPicture(48), 9) << "a slot the map does not use";
  d.WaterFrame = 3;
  EXPECT_EQ(d.GroundPicture(80), -1);

  d.TextureOrigin(13, 9, 44);
  EXPECT_EQ(d.TexX, 3 * 48);
  EXPECT_EQ(d.TexY, 1 * 48);
  d.WaterScrollX = 100;
  d.WaterScrollY = 20;
  d.TextureOrigin(13, 9, 3);
  EXPECT_EQ(d.TexX, (4 * 48 + 100) % 432);
  EXPECT_EQ(d.TexY, 2 * 48 + 20);

  // Ascending by rank as unsigned bytes; equal ranks keep no particular order.
  const uint8_t ranks[8] = {30, 0, 200, 17, 17, 5, 255, 1};
  for (size_t k = 0; k < 8; ++k) d.Neighbours[k] = {ranks[k], static_cast<uint8_t>(k), 0, static_cast<uint8_t>(7 - k)};
  d.SortNeighbours();
  const uint8_t sorted[8] = {0, 1, 5, 17, 17, 30, 200, 255};
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(d.Neighbours[k].Rank, sorted[k]) << k;
  EXPECT_EQ(d.Neighbours[7].MaskRow, 1);
}

}  // namespace
