/*
 * Pins the constant lookup tables at the edges of their ranges, where a wrong bound would show.
 * Most lookups are called directly, while the equipment lists are read after InitConstTables.
 * Inputs outside a table are expected to give zero, false, an empty name or an empty list.
 */
#include "data/const_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstTables, SectCodes) {
  EXPECT_EQ(SectIndex(0), 0);
  EXPECT_EQ(SectIndex(24), 0);
  EXPECT_EQ(SectIndex(25), 1);
  EXPECT_EQ(SectIndex(13), 16);
  EXPECT_EQ(SectIndex(101), 17);
  // The index counts from 1 and the name list from 0: code 101 has index 17 and so name 16. Index
  // 0 stands for an unknown code and gives the empty name.
  EXPECT_EQ(SectName(36), SectNames()[1]);
  EXPECT_EQ(SectNameOfCode(101), SectNames()[16]);
  EXPECT_EQ(SectName(0), "");
  EXPECT_EQ(SectName(24), "");
  for (const auto& name : SectNames()) EXPECT_FALSE(name.empty());
}

TEST(ConstTables, ServerBands) {
  const std::pair<int32_t, int32_t> cases[] = {{-5, 0},  {0, 0},   {1, 1},   {100, 1}, {101, 2}, {200, 2},
                                               {201, 3}, {300, 3}, {301, 4}, {400, 4}, {401, 0}};
  for (auto [number, band] : cases) EXPECT_EQ(ServerBand(number), band) << number;
}

TEST(ConstTables, RequiredBookRuns) {
  const std::pair<uint16_t, uint16_t> cases[] = {
      {57856, 57157}, {57857, 0},     {57861, 0}, {57891, 57227}, {57892, 57228}, {33624, 57242},
      {33813, 57280}, {33553, 57237}, {33558, 0}, {57701, 57001}, {57714, 57018}, {57737, 57169},
      {57900, 57236}, {57901, 0},     {57700, 0}, {33742, 57254}, {57855, 57151}, {0, 0},
  };
  for (auto [id, book] : cases) EXPECT_EQ(RequiredBookOf(id), book) << id;
  int keys = 0, secretBooks = 0;
  // The counter is wider than an id because a uint16_t would wrap from 65535 to 0 and the loop
  // would not end. The totals catch a run that is too long or too short between the sampled ids.
  for (uint32_t id = 0; id <= 65535; ++id) {
    keys += RequiredBookOf(static_cast<uint16_t>(id)) != 0;
    secretBooks += InItemSet57(static_cast<uint16_t>(id));
  }
  EXPECT_EQ(keys, 242);
  EXPECT_EQ(secretBooks, 27);
  EXPECT_TRUE(InItemSet57(57058));
  EXPECT_FALSE(InItemSet57(57061));
}

TEST(ConstTables, HeadquartersEquipmentAndSmallLookups) {
  InitConstTables();
  EXPECT_EQ(HqEquipList(4), (std::vector<uint16_t>{24070, 24122, 24127}));
  EXPECT_EQ(HqEquipList(16), (std::vector<uint16_t>{24128, 24129}));
  EXPECT_TRUE(HqEquipList(17).empty());
  EXPECT_TRUE(IsHqEquipment(24112));
  EXPECT_FALSE(IsHqEquipment(24071));
  EXPECT_TRUE(IsEquipSlotNo(9));
  EXPECT_FALSE(IsEquipSlotNo(0));
  EXPECT_FALSE(IsEquipSlotNo(10));
  EXPECT_EQ(WordOf(-1), 65535);
  EXPECT_EQ(WordOf(65537), 1);
  EXPECT_FALSE(WebAddresses.HomePage.empty());
}

}  // namespace
