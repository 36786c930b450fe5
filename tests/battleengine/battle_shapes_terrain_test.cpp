// Attack reach and effect shapes; the terrain of battle kind 4 and the
// start-cell test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_map.h"
#include "platform/headless_host.h"
#include "support/battle_state_builder.h"

namespace {

using vdtest::BattleStateBuilder;

struct ShapeRow {
  const char* what;
  uint8_t table;
  int32_t command;
  int32_t effectKind;
  uint8_t range, area;
  int32_t typeId;
  int tRow, tCol;  // offsets from the origin (10, 10)
  bool aim;
  int pRow, pCol;  // offsets of the aimed cell, for the effect test
  bool struck;
};

TEST(BattleRangeShapes, ReachAndEffectByShape) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid(std::vector<std::string>(30, std::string(30, '.')));
  auto f = b.Build();
  const ShapeRow rows[] = {
      // The plain attack: the eight cells around and the own cell; strikes the aimed cell only.
      {"plain, beside", 1, 2, 0, 0, 0, 0, 1, 1, true, 1, 1, false},
      {"plain, own cell", 1, 2, 0, 0, 0, 0, 0, 0, true, 0, 0, true},
      {"plain, two out", 1, 2, 0, 0, 0, 0, 0, 2, false, 0, 2, false},
      // Command 171 is the inner force.
      {"171 as 17", 1, 171, 0, 3, 1, 0, 0, 3, true, 0, 3, false},
      {"171 area", 1, 171, 0, 3, 1, 0, 0, 1, true, 0, 0, true},
      {"171 beyond", 1, 171, 0, 3, 1, 0, 2, 2, false, 0, 0, false},
      // Shape 3: cross and main diagonal.
      {"kind 3 row", 1, 3, 3, 3, 0, 0, 0, 3, true, 0, 3, true},
      {"kind 3 main diagonal", 1, 3, 3, 3, 0, 0, 3, 3, true, 3, 3, true},
      {"kind 3 cross diagonal", 1, 3, 3, 3, 0, 0, 3, -3, false, 3, -3, false},
      // Shape 9: the cross-diagonal arm is l div 2 + 1.
      {"kind 9 (-3, 3)", 1, 27, 9, 4, 0, 0, -3, 3, true, -3, 3, true},
      {"kind 9 (-4, 4)", 1, 27, 9, 4, 0, 0, -4, 4, false, -4, 4, false},
      {"kind 9 (4, 4)", 1, 27, 9, 4, 0, 0, 4, 4, true, 4, 4, true},
      // Shape 1: the line from the origin toward the aimed cell.
      {"kind 1 on the ray", 1, 3, 1, 4, 0, 0, 0, 1, true, 0, 4, true},
      {"kind 1 end of ray", 1, 3, 1, 4, 0, 0, 0, 4, true, 0, 4, true},
      {"kind 1 behind", 1, 3, 1, 4, 0, 0, 0, -1, true, 0, 4, false},
      {"kind 1 off the row", 1, 3, 1, 4, 0, 0, 1, 2, false, 0, 4, false},
      {"kind 1 aimed at itself", 1, 3, 1, 4, 0, 0, 0, 1, true, 0, 0, false},
      // Shape 11: the X around the aimed cell, wherever it lies.
      {"kind 11 X corner", 1, 3, 11, 1, 0, 0, 16, 16, false, 15, 15, true},
      {"kind 11 X side", 1, 3, 11, 1, 0, 0, 15, 16, false, 15, 15, false},
      // Shape 13 and above: nothing for the art commands.
      {"kind 13", 1, 3, 13, 5, 2, 0, 0, 1, false, 0, 1, false},
      // Shape 4: the burst of the area around the aimed cell, within reach.
      {"kind 4 burst", 1, 3, 4, 4, 1, 0, 2, 1, true, 2, 2, true},
      {"kind 4 out of area", 1, 3, 4, 4, 1, 0, 0, 2, true, 2, 2, false},
      // Shape 7: the square of half-size l div 2.
      {"kind 7 corner", 1, 3, 7, 4, 0, 0, 2, 2, true, 2, 2, true},
      {"kind 7 past", 1, 3, 7, 4, 0, 0, 0, 3, false, 0, 3, false},
      // Shape 6: the outline plus the eight cells around.
      {"kind 6 outline", 1, 3, 6, 4, 0, 0, 2, 1, true, 2, 1, true},
      {"kind 6 beside", 1, 3, 6, 4, 0, 0, 1, 1, true, 1, 1, true},
      {"kind 6 inside gap", 1, 3, 6, 4, 0, 0, 0, 0, false, 0, 0, false},
      // NPCs with an area art reach the eight cells around; the companion does not.
      {"npc beside", 2, 3, 2, 3, 1, 4001, 1, 1, true, 1, 1, true},
      {"companion beside", 2, 3, 2, 3, 1, 38179, 1, 1, false, 1, 1, false},
      {"npc burst no rule", 2, 3, 4, 0, 1, 4001, 1, 1, false, 1, 1, false},
  };
  for (const ShapeRow& r : rows) {
    Human& h = (r.table == 1 ? f->PlayerTable : f->NpcTable)[3];
    h.EffectKind = r.effectKind;
    h.RangeSize = r.range;
    h.AreaReach = r.area;
    h.TypeId = r.typeId;
    EXPECT_EQ(f->InAimReach(10 + r.tRow, 10 + r.tCol, 10, 10, r.command, r.table, 3), r.aim) << r.what;
    EXPECT_EQ(f->InEffectArea(10 + r.tRow, 10 + r.tCol, 10, 10, 10 + r.pRow, 10 + r.pCol, r.command, r.table, 3),
              r.struck)
        << r.what;
  }
  // The plain attack, tested as reach marking does (origin = aimed cell).
  EXPECT_TRUE(f->InEffectArea(12, 12, 12, 12, 12, 12, 2, 1, 3));
  EXPECT_FALSE(f->InEffectArea(12, 13, 12, 12, 12, 12, 2, 1, 3));
  // A boat strikes around its target cell whatever the command.
  Human& boat = f->NpcTable[7];
  boat.TypeId = 50003;
  boat.TargetRow = 20;
  boat.TargetCol = 20;
  EXPECT_TRUE(f->InEffectArea(21, 21, 5, 5, 5, 5, 9, 2, 7));
  EXPECT_FALSE(f->InEffectArea(21, 22, 5, 5, 5, 5, 9, 2, 7));
  // Table 4 reads the NPC's reach but no art shape in the effect test:
  // its shape counts as 0, the diamond.
  f->NpcTable[3].RangeSize = 3;
  f->NpcTable[3].EffectKind = 13;
  EXPECT_EQ(f->ReachOf(4, 3, 3), 3);
  EXPECT_FALSE(f->InEffectArea(10, 12, 10, 10, 10, 12, 3, 2, 3));
  EXPECT_TRUE(f->InEffectArea(10, 12, 10, 10, 10, 12, 3, 4, 3));
}

TEST(BattleRangeShapes, DiagonalAndRayHelpers) {
  EXPECT_TRUE(OnMainDiagonal(3, 13, 13, 10, 10));
  EXPECT_TRUE(OnMainDiagonal(3, 7, 7, 10, 10));
  EXPECT_FALSE(OnMainDiagonal(3, 10, 10, 10, 10));
  EXPECT_FALSE(OnMainDiagonal(3, 14, 14, 10, 10));
  EXPECT_TRUE(OnCrossDiagonal(4, 7, 13, 10, 10));
  EXPECT_TRUE(OnCrossDiagonal(4, 13, 7, 10, 10));
  EXPECT_FALSE(OnCrossDiagonal(4, 6, 14, 10, 10));
  EXPECT_TRUE(OnRayTowardAim(10, 12, 10, 10, 10, 15));
  EXPECT_FALSE(OnRayTowardAim(10, 8, 10, 10, 10, 15));
  EXPECT_TRUE(OnRayTowardAim(7, 10, 10, 10, 2, 10));
}

// A battle-kind-4 field of 48 x 48 with the start lines of both sides.
BattleStateBuilder SiegeField(uint8_t side, int32_t layout, uint32_t seed, bool markBand = false) {
  std::vector<std::string> rows(48, std::string(48, '.'));
  for (int k = 0; k < 48; ++k) {
    char& first = side == 0 ? rows[static_cast<size_t>(k)][17] : rows[17][static_cast<size_t>(k)];
    char& second = side == 0 ? rows[static_cast<size_t>(k)][31] : rows[31][static_cast<size_t>(k)];
    first = 'a';
    second = 'b';
  }
  if (markBand)
    for (int a = 19; a <= 29; ++a)
      for (int line : {19, 20, 21, 28}) {
        char& ch = side == 0 ? rows[static_cast<size_t>(line)][static_cast<size_t>(a)]
                             : rows[static_cast<size_t>(a)][static_cast<size_t>(line)];
        ch = 'a';
      }
  BattleStateBuilder b;
  b.Kind(4).Map(1000 * side + 100 * layout + 4).Seed(seed).Grid(rows);
  return b;
}

std::unique_ptr<TQM_Fight> Scattered(uint8_t side, int32_t layout, uint32_t seed, bool markBand = false) {
  auto f = SiegeField(side, layout, seed, markBand).Build();
  ReadSiegeMapNumber(*f);
  f->ScatterTerrain();
  return f;
}

TEST(BattleTerrain, ScatterFollowsTheBandsAndTheSharedTable) {
  platform::ScopedHeadlessHost host;
  TQM manager;
  QM = &manager;
  vdtest::InstallRandomTable(manager, vdtest::MakeRandomTable([](int r, int c) {
                               return static_cast<uint8_t>((r * 37 + c * 101 + (r * c) % 7) % 256);
                             }));
  int placedTotal = 0;
  for (uint32_t seed : {3u, 200u})
    for (uint8_t side : {0, 1})
      for (int32_t layout : {0, 2}) {
        auto one = Scattered(side, layout, seed);
        auto two = Scattered(side, layout, seed);
        for (int i = 0; i < 48; ++i)
          for (int j = 0; j < 48; ++j) {
            const BattleCellRecord& r = one->CellRecord(i, j);
            ASSERT_EQ(r.TerrainType, two->CellRecord(i, j).TerrainType);
            ASSERT_EQ(r.TerrainVariant, two->CellRecord(i, j).TerrainVariant);
            ASSERT_EQ(one->Grid(i, j), two->Grid(i, j));
            if (r.TerrainType == 0) continue;
            ++placedTotal;
            const int line = side == 0 ? i : j, along = side == 0 ? j : i;
            EXPECT_TRUE(along >= 19 && along <= 29) << i << "," << j;
            EXPECT_TRUE(line == 19 || line == 20 || line == 21 || line == 28) << i << "," << j;
            EXPECT_LT(r.TerrainVariant, 4);
            EXPECT_EQ(one->Grid(i, j).StartMark, 0);
            switch (r.TerrainType) {
              case 1:
                EXPECT_EQ(one->Grid(i, j).TerrainCost, 2);
                break;
              case 9:
                EXPECT_TRUE(line == 20 || line == 21) << i << "," << j;
                EXPECT_EQ(one->Grid(i, j).TerrainCost, 99);
                break;
              case 2:
                EXPECT_TRUE(line == 19 || line == 20) << i << "," << j;
                if (layout == 2) {
                  EXPECT_TRUE(line == 20 && along % 2 == 0) << i << "," << j;
                }
                EXPECT_EQ(one->Grid(i, j).TerrainCost, 99);
                break;
              case 3:
                EXPECT_EQ(one->Grid(i, j).TerrainCost, 99);
                break;
              default:
                ADD_FAILURE() << "terrain type " << int(r.TerrainType);
            }
          }
      }
  EXPECT_GT(placedTotal, 10);

  // Start-marked cells keep their ground whatever the picks.
  for (uint32_t seed : {3u, 200u}) {
    auto marked = Scattered(0, 0, seed, true);
    for (int i = 0; i < 48; ++i)
      for (int j = 0; j < 48; ++j)
        if (marked->Grid(i, j).StartMark != 0) {
          ASSERT_EQ(marked->CellRecord(i, j).TerrainType, 0) << i << "," << j;
        }
  }
  // Layout 3 lays nothing.
  auto none = Scattered(0, 3, 0);
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j) ASSERT_EQ(none->CellRecord(i, j).TerrainType, 0);
  QM = nullptr;
}

TEST(BattleTerrain, PlacedCellsAndStartCellTest) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid({"a...", "....", "....", "...."});
  auto f = b.Build();
  f->PlaceTerrainCell(2, 3, 0, 0);
  EXPECT_EQ(f->CellRecord(0, 0).TerrainType, 0);
  f->PlaceTerrainCell(0, 1, 1, 1);
  EXPECT_EQ(f->Grid(1, 1).TerrainCost, 1);
  struct CostRow {
    uint8_t type, cost;
  };
  for (CostRow r : {CostRow{1, 2}, CostRow{4, 99}, CostRow{9, 99}, CostRow{8, 1}}) {
    f->Grid(2, 2).TerrainCost = 1;
    f->PlaceTerrainCell(r.type, 2, 2, 2);
    EXPECT_EQ(f->Grid(2, 2).TerrainCost, r.cost) << int(r.type);
    EXPECT_EQ(f->CellRecord(2, 2).TerrainType, r.type);
    EXPECT_EQ(f->CellRecord(2, 2).TerrainVariant, 2);
  }

  struct MarkRow {
    uint8_t kind;
    uint8_t side;
    int32_t layout;
    int row, col;
    bool applies;
  };
  for (const MarkRow& r :
       {MarkRow{2, 0, 0, 20, 20, false}, MarkRow{5, 0, 0, 20, 7, true}, MarkRow{5, 0, 0, 93, 7, true},
        MarkRow{5, 0, 0, 21, 7, false}, MarkRow{4, 0, 3, 5, 5, true}, MarkRow{9, 0, 3, 5, 17, false},
        MarkRow{4, 0, 1, 5, 17, true}, MarkRow{4, 0, 1, 17, 5, false}, MarkRow{9, 1, 0, 31, 5, true},
        MarkRow{23, 0, 0, 1, 1, true}, MarkRow{28, 0, 0, 1, 1, false}, MarkRow{32, 0, 0, 1, 1, true},
        MarkRow{40, 0, 0, 1, 1, false}}) {
    // The side and layout are the digits of the map number.
    auto m = BattleStateBuilder().Kind(r.kind).Map(1000 * r.side + 100 * r.layout).Build();
    ReadSiegeMapNumber(*m);
    EXPECT_EQ(m->SideMarkApplies(r.row, r.col), r.applies) << "kind " << int(r.kind) << " side " << int(r.side)
                                                           << " layout " << r.layout << " at " << r.row << "," << r.col;
  }
}

}  // namespace
