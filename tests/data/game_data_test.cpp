/*
 * Checks the start-up step that loads the game's data tables and then makes the effect manager.
 * The tests write small table files, call LoadGameDataTables and inspect the globals it fills,
 * then release them with FreeGameDataTables. A missing effect or daily login table must stop the
 * start with a message and leave no effect manager.
 */
#include "data/game_data.h"

#include <gtest/gtest.h>

#include "data/day_login_item_tb_manager.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "platform/headless_host.h"
#include "support/data_writers.h"
#include "support/temp_dir.h"

namespace {

void WriteTables(const vdtest::TempDir& dir, bool effect, bool dayLogin) {
  // The leading record of a file is a filler for slot 0, so the ones with real ids start at slot
  // 1.
  dir.WriteFile("Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeItem(1, "zero"), vdtest::MakeItem(41001, "drug")}));
  dir.WriteFile("Dat/Npc3.Dat", vdtest::NpcFile({vdtest::MakeNpc(0, "zero"), vdtest::MakeNpc(41001, "npc")}));
  dir.WriteFile("Dat/Npc4.Dat", vdtest::NpcFile({vdtest::MakeNpc(0, "zero"), vdtest::MakeNpc(42000, "npc2")}, true));
  vdtest::EffectFields e;
  e.id = 80000101;
  if (effect) dir.WriteFile("dat/Effect.dat", vdtest::EffectFile({e}));
  DayLoginRecord d;
  d.Day = 3;
  if (dayLogin) dir.WriteFile("dat/DayLoginItem.dat", vdtest::DayLoginFile({d}));
}

TEST(GameData, StartUpLoadsEveryTableAndMakesTheManagers) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  WriteTables(dir, true, true);
  ASSERT_TRUE(LoadGameDataTables());
  EXPECT_EQ(ItemSlotOfId(41001), 1);
  // Npc3 fills slot 1 and Npc4 goes on at slot 2; the leading record of the second file takes up
  // no further slot.
  EXPECT_EQ(NpcIdMap[42000], 2);
  ASSERT_NE(vr_EffectTBManager, nullptr);
  EXPECT_NE(vr_EffectTBManager->FindEffect(80000101), nullptr);
  ASSERT_NE(vr_DayLoginItemTBManager, nullptr);
  EXPECT_EQ(vr_DayLoginItemTBManager->MaxDay(), 3);
  ASSERT_NE(vr_EffectManager, nullptr);
  EXPECT_EQ(vr_EffectManager->Count(), 0);
  EXPECT_TRUE(host->Messages().empty());
  FreeGameDataTables();
  EXPECT_EQ(vr_EffectManager, nullptr);
}

TEST(GameData, MissingEffectOrDailyLoginTableStopsTheStart) {
  struct Case {
    bool effect, dayLogin;
    std::vector<std::string> messages;
  };
  // The effect table is tried first, and its failure gives a single message from the start-up
  // step. The daily login loader reports its own failure as well, so that case shows two messages,
  // the loader's first.
  const Case cases[] = {
      {false, true, {"do not find <dat\\Effect.dat>"}},
      {true, false, {"DayLoginItem.Dat Not Found", "do not find <dat\\DayLoginItem.dat>"}},
  };
  for (const auto& c : cases) {
    platform::ScopedHeadlessHost host;
    vdtest::TempDir dir;
    WriteTables(dir, c.effect, c.dayLogin);
    EXPECT_FALSE(LoadGameDataTables());
    std::vector<std::string> shown;
    for (const auto& m : host->Messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(vr_EffectManager, nullptr);
    // Needed after a failed start too, so that tables loaded before the stop are not carried into
    // the next case.
    FreeGameDataTables();
  }
}

}  // namespace
