// The battle-ground code of the ground around a battle on an outdoor map, and
// the safe tiles of the world maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/people_world.h"
#include "world/scene/keld_draw.h"

namespace {

class BattleGroundTest : public ::testing::Test {
 protected:
  BattleGroundTest() : map(w.UseOutdoorMap(40, 40, {})) { Fill(44); }
  void Fill(uint8_t code) {
    for (int32_t c = 0; c < map.MapWidth; ++c)
      for (int32_t r = 0; r < map.MapHeight; ++r) {
        map.Cell(c, r)[0] = code;
        map.Cell(c, r)[3] = 0;
      }
  }
  void Place(uint32_t picture, int32_t col, int32_t row) {
    TKeld_Placement& p = map.Placements[0][static_cast<size_t>(map.PlacementCount[0]++)];
    p.Picture = picture;
    p.Col = col;
    p.Row = row;
  }
  // The battle at the top-left pixel of tile (20, 20).
  uint16_t At(uint8_t dir, int32_t tx = 20, int32_t ty = 20) {
    map.BattleGroundAt(static_cast<uint16_t>(tx * 48), static_cast<uint16_t>(ty * 48), dir);
    return map.BattleGround;
  }
  vdtest::PeopleWorld w;
  TKeld_Draw& map;
};

TEST_F(BattleGroundTest, PrevailingTerrainAndFacing) {
  EXPECT_EQ(At(2), 10002);  // open grass
  EXPECT_EQ(At(1), 10002);
  EXPECT_EQ(At(4), 10002);
  EXPECT_EQ(At(0), 11002);
  EXPECT_EQ(At(5), 11002);
  // Alternate columns of grass and of class 1: no class reaches 60%.
  for (int32_t c = 0; c < map.MapWidth; c += 2)
    for (int32_t r = 0; r < map.MapHeight; ++r) map.Cell(c, r)[0] = 12;
  EXPECT_EQ(At(2), 10001);
  EXPECT_EQ(At(0), 11001);
  const std::vector<std::pair<uint8_t, uint16_t>> classes = {{0, 10000},  {24, 10000}, {12, 10001}, {54, 10002},
                                                             {62, 10003}, {38, 10004}, {20, 10001}};
  for (const auto& [code, expected] : classes) {
    Fill(code);
    EXPECT_EQ(At(3), expected) << int{code};
  }
}

TEST_F(BattleGroundTest, ThePointRoundsUpToTheNextTile) {
  // Tile (21, 20) sees a mountain piece at column 25 that tile (20, 20) does not.
  map.Cell(25, 20)[3] = 1;
  EXPECT_EQ(At(2), 10002);
  map.BattleGroundAt(20 * 48 + 1, 20 * 48, 2);
  EXPECT_EQ(map.BattleGround, 10102);
}

TEST_F(BattleGroundTest, MountainsAndWater) {
  struct Case {
    int mountains, water;
    uint16_t expected;
  };
  const std::vector<Case> cases = {{5, 3, 10102}, {3, 5, 10202}, {4, 4, 10202}, {2, 0, 10102}, {0, 2, 10202}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mountains * 10 + c.water);
    Fill(44);
    // Mountains in the 9 x 13 window (columns 16..24, rows 14..26), water in
    // the 6 x 6 one (columns and rows 17..22) at its corners.
    for (int k = 0; k < c.mountains; ++k) map.Cell(16 + k, 14)[3] = 7;
    for (int k = 0; k < c.water; ++k) map.Cell(17 + k, 22)[0] = k % 2 ? 80 : 90;
    EXPECT_EQ(At(2), c.expected);
  }
  // Just outside both windows counts nothing.
  Fill(44);
  map.Cell(25, 20)[3] = 7;
  map.Cell(20, 13)[3] = 7;
  map.Cell(23, 20)[0] = 80;
  map.Cell(16, 16)[0] = 90;
  EXPECT_EQ(At(2), 10002);
}

TEST_F(BattleGroundTest, OnlyCellsInsideTheMapCount) {
  // At the corner 36 of the 121 tiles lie inside: grass does not prevail.
  EXPECT_EQ(At(2, 0, 0), 10001);
  EXPECT_EQ(At(2, 39, 39), 10001);
}

TEST_F(BattleGroundTest, SpecialObjectsDecideAlone) {
  Fill(80);  // water everywhere does not matter
  Place(1200, 20, 20);
  Place(3300, 21, 21);
  EXPECT_EQ(At(3), 10314);
  EXPECT_EQ(At(6), 11314);
  // The first special placement in list order wins.
  map.PlacementCount[0] = 0;
  Place(3305, 19, 19);
  Place(3260, 20, 20);
  EXPECT_EQ(At(3), 10313);
  const std::vector<std::pair<uint32_t, uint16_t>> terms = {{3286, 10314}, {3301, 10314}, {3302, 10313}, {3309, 10313},
                                                            {3310, 10312}, {3333, 10312}, {3250, 10311}, {3269, 10311},
                                                            {3270, 10310}, {3285, 10310}};
  for (const auto& [picture, expected] : terms) {
    map.PlacementCount[0] = 0;
    Place(picture, 19, 21);
    EXPECT_EQ(At(3), expected) << picture;
  }
  // Two tiles away, or another picture: the terrain decides (water: 200).
  map.PlacementCount[0] = 0;
  Place(3300, 22, 20);
  Place(3334, 20, 20);
  Place(3249, 20, 20);
  EXPECT_EQ(At(3), 10201);
}

TEST(RescuePoint, SafeTilesOfTheWorldMaps) {
  vdtest::PeopleWorld w;
  TKeld_Draw& map = w.UseOutdoorMap(10, 10, {});
  struct Case {
    int32_t mapNumber, x, y, wantX, wantY;
  };
  const std::vector<Case> cases = {
      {1000, 3000, 2000, 3504, 2736},  // column 1, row 1
      {1000, 0, 0, 25 * 48, 21 * 48},  // column 0, row 0
      {1000, 2111, 100, 2111, 100},    // the last pixel column of a region: no region
      {1000, 4 * 2112 + 2111, 100, 4 * 2112 + 2111, 100},
      {1000, 2112, 1919, 2112, 1919},    // the last pixel row
      {1000, 12814, 9599, 12814, 9599},  // bottom row's last pixel row
      {1000, 12814, 9598, 230 * 48, 178 * 48},
      {1000, 12815, 100, 12815, 100},
      {1000, -5, 100, -5, 100},
      {2000, 3000, 2000, 66 * 48, 57 * 48},
      {3000, 3 * 2112 + 5, 3 * 1920 + 5, 91 * 48, 140 * 48},
      {4000, 5 * 2112, 0, 227 * 48, 16 * 48},
      {5000, 2112, 4 * 1920, 70 * 48, 178 * 48},
      {6000, 3000, 2000, 74 * 48, 65 * 48},  // the sixth table
      {6000, 2 * 2112, 4 * 1920, 120 * 48, 178 * 48},
      {7000, 3000, 2000, 3000, 2000},
      {1500, 3000, 2000, 3000, 2000},
      {0, 3000, 2000, 3000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mapNumber) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    int32_t x = c.x, y = c.y;
    map.RescuePoint(c.mapNumber, x, y);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
  // Records lie column by column.
  EXPECT_EQ(map.RescueTables[0][1 * 5 + 1].SafeCol, 73);
  EXPECT_EQ(map.RescueTables[0][1 * 5 + 1].Area, Rect(2112, 1920, 4223, 3839));
  EXPECT_EQ(map.RescueTables[5][5 * 5 + 4].Area, Rect(10560, 7680, 12815, 9599));
}

}  // namespace
