// Display names of map ids.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/map_name_tables.h"
#include "platform/code_page.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Starting from "stale" exposes a GetMapName that leaves its output untouched: the cases expecting
// an empty name would then fail.
std::string NameOf(uint32_t id) {
  std::string name = "stale";
  Tvr_SceneCtrl::GetMapName(id, name);
  return name;
}

TEST(MapNames, ParitySuffix) {
  // The old text must be replaced, not appended to: "x" is gone after the first call, and each
  // later call starts from the previous suffix. Zero counts as even.
  std::string text = "x";
  Tvr_SceneCtrl::AddSuffixForParity(7, text);
  EXPECT_EQ(text, GBK("1加"));
  Tvr_SceneCtrl::AddSuffixForParity(0, text);
  EXPECT_EQ(text, GBK("2加"));
  Tvr_SceneCtrl::AddSuffixForParity(-3, text);  // odd whatever the sign
  EXPECT_EQ(text, GBK("1加"));
}

TEST(MapNames, RulesInOrder) {
  struct Case {
    uint32_t id;
    std::string name;
  };
  // Ids at both ends of a range pin its limits. Maze floors count from 1 in two runs: 15933 -
  // 15903 = 30 and 15949 - 15934 = 15. Village and town names take their suffix from the id's
  // parity, so 23846 ends in 2.
  const std::vector<Case> cases = {
      {15904, GBK("迷宫") + "1" + GBK("层")},
      {15933, GBK("迷宫") + "30" + GBK("层")},
      {15935, GBK("迷宫") + "1" + GBK("层")},
      {15949, GBK("迷宫") + "15" + GBK("层")},
      // Next to the maze floors: the map-name table, whose entries for these
      // maps are empty (the client does not know the game's map names).
      {15903, ""},
      {15934, ""},
      {15950, ""},
      {23001, GBK("村庄") + GBK("1加")},
      {23002, GBK("村庄") + GBK("2加")},
      {23846, GBK("村庄") + GBK("2加")},
      {24001, GBK("城镇") + GBK("1加")},
      {24344, GBK("城镇") + GBK("2加")},
      {24345, ""},
      {23847, ""},
      {1, GBK("擂台")},
      {9, GBK("客栈")},
      {10, GBK("客栈")},
      {66, GBK("码头")},
      {104, GBK("码头")},
      {105, GBK("码头")},
      {130, GBK("码头")},
      {10100, GBK("码头")},
      {1800, GBK("山洞迷宫")},
      {1899, GBK("山洞迷宫")},
      {1274, GBK("比赛会场")},
      {17131, GBK("树林")},
      {17137, GBK("树林")},
      {0, ""},
      {7, ""},
      {13, ""},
      {35, ""},
      {61, ""},
      {70000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(NameOf(c.id), c.name);
  }
}

TEST(MapNames, RegionNamesComeFromTheRegionTable) {
  std::array<std::string, kRegionNameEntries>& regions = RegionNameTable();
  // The table is shared through a reference, so its contents are copied before being overwritten
  // and put back at the end.
  const std::array<std::string, kRegionNameEntries> saved = regions;
  // Each entry is named after its own index, so a wrong lookup shows which entry was read.
  for (int k = 0; k < kRegionNameEntries; ++k) regions[static_cast<size_t>(k)] = "R" + std::to_string(k);
  const std::vector<std::pair<uint32_t, std::string>> cases = {
      {7000, "R0"}, {8000, "R0"}, {9000, "R1"}, {9851, "R2"}, {9852, "R3"},  {9151, "R4"}, {9501, "R5"},
      {9529, "R5"}, {9350, "R6"}, {9351, "R7"}, {9353, "R9"}, {9355, "R11"}, {9530, ""},   {9356, ""},
  };
  for (const auto& [id, name] : cases) {
    SCOPED_TRACE(id);
    // EXPECT rather than ASSERT: a mismatch must not leave the test before the table is restored.
    EXPECT_EQ(NameOf(id), name);
  }
  regions = saved;
}

TEST(MapNames, NamedIdsAreTheListedOnes) {
  uint32_t count = 0;
  for (uint32_t id = 0; id < 70000; ++id) count += Tvr_SceneCtrl::IsNamedMap(id) ? 1 : 0;
  // Pins the size of the set, so an id added or dropped by mistake shows up here.
  EXPECT_EQ(count, 4873u);
  // Every id that gets a name today is one of the named ids.
  for (uint32_t id = 0; id < 70000; ++id) {
    std::string name;
    Tvr_SceneCtrl::GetMapName(id, name);
    // Checked in one direction only: a named id may still have an empty name.
    if (!name.empty()) {
      EXPECT_TRUE(Tvr_SceneCtrl::IsNamedMap(id)) << id;
    }
  }
}

}  // namespace
