// Other rules and queries of the own character: craft skills and their
// deletion, attribute codes, the timers, the race markers, the belt counts,
// the combat experience, the sorting of item lists 1..4, the use of an item by
// id, the base load and the stage controller's item records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/item_rules_world.h"
#include "support/list_menu_probe.h"
#include "support/own_value_messages.h"
#include "support/pet_world.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"
#include "windows/control/shortcut_pages.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace {

using Craft = Tvr_Role::TCraftSkill;

TEST(CraftSkills, LevelIndexCountAndDeletion) {
  vdtest::PetWorld w;
  auto& c = w.role.FWorkSkillsB;
  // The fields run group, code, level. Slots 1, 3 and 4 stay empty, so the queries have to search
  // past gaps instead of stopping at the first empty slot.
  c[0] = Craft{1, 6, 0, 0};
  c[2] = Craft{2, 6, 40, 0};
  c[5] = Craft{3, 9, 12, 0};
  EXPECT_EQ(w.role.CraftSkillLevel(0, 6), 40) << "group 0 skips a level of 0";
  EXPECT_EQ(w.role.CraftSkillLevel(1, 6), 0);
  EXPECT_EQ(w.role.CraftSkillLevel(3, 9), 12);
  EXPECT_EQ(w.role.CraftSkillLevel(2, 9), 0);
  // The index query ignores the level: group 0 finds the level-0 entry in slot 0, where
  // CraftSkillLevel passed on to slot 2. The result 255 means no match.
  EXPECT_EQ(w.role.CraftSkillIndex(0, 6), 0);
  EXPECT_EQ(w.role.CraftSkillIndex(2, 6), 2);
  EXPECT_EQ(w.role.CraftSkillIndex(2, 7), 255);
  EXPECT_EQ(w.role.CountCraftSkills(), 3);

  // Deleting a skill that is not held says nothing but packs the list.
  w.role.DeleteCraftSkill(4, 4);
  EXPECT_TRUE(w.notices.empty());
  // Packing closes the gaps and keeps the order: slots 0, 2 and 5 become 0, 1 and 2. A slot index
  // taken before a deletion is stale afterwards, even when nothing matched.
  EXPECT_EQ(c[0].Code, 6);
  EXPECT_EQ(c[1].Group, 2);
  EXPECT_EQ(c[2].Code, 9);
  EXPECT_EQ(c[3].Code, 0);
  // Group and code must both match, so the group 1 entry with the same code 6 survives and group 3
  // moves up one slot with its level.
  w.role.DeleteCraftSkill(2, 6);
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("删除成功")});
  EXPECT_EQ(c[0].Group, 1);
  EXPECT_EQ(c[1].Group, 3);
  EXPECT_EQ(c[1].Level, 12);
  EXPECT_EQ(c[2].Code, 0);
  EXPECT_EQ(w.role.CountCraftSkills(), 2);
}

TEST(OwnQueries, AttributeCodesPointsAndCombatExperience) {
  vdtest::PetWorld w;
  const std::vector<std::pair<int32_t, int32_t>> codes = {{120, 110}, {125, 115}, {126, 126}, {130, 116},
                                                          {144, 120}, {155, 122}, {162, 129}, {163, 163}};
  for (const auto& [in, out] : codes) EXPECT_EQ(Tvr_Role::ConditionAttributeCode(in), out) << in;
  // The sum 200 + 200 + 200 + 1 + 0 = 601 is more than one byte holds, so it must be added up in a
  // wider type.
  vdtest::ReceiveSpecialSkillPoints({200, 200, 200, 1, 0});
  EXPECT_EQ(w.role.SpecialArtPointTotal(), 601);
  // The counter is above 2,147,483,647; read as a signed 32-bit number it would turn negative.
  w.role.FCombatExp = 4000000000u;
  EXPECT_EQ(w.role.RoleTotalCombatExp(), 4000000000LL) << "the whole unsigned counter, no overflow counted";
  w.role.SetMaxLoadBase(345);
  EXPECT_EQ(w.role.FBaseLoad, 345);
}

TEST(OwnQueries, ItemRecordsAndTheWornItemChoice) {
  vdtest::PetWorld w;
  // Two-byte fields are stored low byte first: 300 goes in as 0x2C, 0x01. Bytes not written here
  // keep what the record held, and r counts from 0.
  auto put = [&](size_t r, uint16_t value, uint16_t id, uint8_t b9, uint8_t b11, uint16_t w23) {
    auto& rec = w.stage.AncientWeaponTable[r];
    rec[0] = static_cast<uint8_t>(value & 0xFF);
    rec[1] = static_cast<uint8_t>(value >> 8);
    rec[6] = static_cast<uint8_t>(id & 0xFF);
    rec[7] = static_cast<uint8_t>(id >> 8);
    rec[9] = b9;
    rec[11] = b11;
    rec[23] = static_cast<uint8_t>(w23 & 0xFF);
    rec[24] = static_cast<uint8_t>(w23 >> 8);
  };
  put(0, 1, 500, 0, 0, 0);
  put(19, 2, 501, 0, 0, 0);
  put(20, 3, 502, 0, 0, 0);  // record 21: not counted
  EXPECT_EQ(w.role.CountFilledItemRecords(), 2);
  TMarn_Form choice;
  // The global points at a local form, so it has to be cleared before the test ends or it would
  // dangle.
  vr_MarnForm = &choice;
  // The worn item agrees with the record at index 20 in both id and value, a record that
  // CountFilledItemRecords leaves out.
  w.role.FEquip[5] = EquipSlot{502, 3, 9, 0};
  w.role.OfferWornItemChoice();
  EXPECT_TRUE(vdtest::TakeShownListMenu().empty()) << "neither byte is 11";
  put(20, 3, 502, 0, 11, 1);
  w.role.OfferWornItemChoice();
  EXPECT_TRUE(vdtest::TakeShownListMenu().empty()) << "the value at byte 23 is not 0";
  // Byte 9 now holds the 11 and bytes 23 and 24 are 0, so the choice appears. The value 300 needs
  // both of its bytes; the low one alone would read 44.
  put(20, 300, 502, 11, 0, 0);
  w.role.FEquip[5].Value = 300;
  w.role.OfferWornItemChoice();
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("请设定『爆』搭配的武功")});
  EXPECT_EQ(choice.FContext, 300);
  vr_MarnForm = nullptr;
}

TEST(OwnRules, TimersAreFreedOnce) {
  vdtest::PetWorld w;
  w.role.FInnerPillTimer->FRunning = 1;
  FreeRoleTimers(w.role);
  EXPECT_EQ(w.role.FStatusTimer, nullptr);
  EXPECT_EQ(w.role.FTrainingPillTimer, nullptr);
  EXPECT_EQ(w.role.FInnerPillTimer, nullptr);
  FreeRoleTimers(w.role);  // nothing left to free; the record's end frees nothing twice
}

TEST(OwnRules, RaceMarkersLoadAndAnimate) {
  vdtest::PetWorld w;
  vdtest::TempDir dir;
  vdtest::ArchiveWriter archive;
  // Picture 7 is left out on purpose: its slot must still get a picture object, only one without
  // pixels, so code that draws a marker has to check Pixels and not just the pointer.
  for (int n = 0; n <= 12; ++n)
    if (n != 7) archive.Add("Aspect_" + std::to_string(n), vdtest::Sprite8(4, 2, static_cast<uint16_t>(0x0100 + n)));
  dir.WriteFile("pic\\Aspect.mrg", archive.Build());
  // Both fields start away from their reset values, so the checks for 1 and 0 below prove that
  // EnterAspectMap sets them.
  w.role.FRacePoint = 40;
  w.role.FAspectFrame4 = 2;
  w.role.EnterAspectMap();
  for (int n = 0; n <= 12; ++n) {
    ASSERT_NE(w.role.FAspectPics[static_cast<size_t>(n)], nullptr) << n;
    EXPECT_EQ(w.role.FAspectPics[static_cast<size_t>(n)]->Pixels != nullptr, n != 7) << n;
  }
  EXPECT_EQ(w.role.FRacePoint, 1);
  EXPECT_EQ(w.role.FAspectFrame4, 0);
  // The counters step after more than 100 ms; the 4-frame one wraps after 3.
  const int32_t steps[] = {1, 2, 3, 0, 1};
  // Six frames of 20 ms make 120 ms, just past the 100 ms limit, so each pass gives one step. The
  // 2-frame counter runs 1, 0, 1, 0, 1 beside the 4-frame one.
  for (int32_t expected : steps) {
    w.Frames(6);
    DrawAspect(w.role, 0, 0);
    EXPECT_EQ(w.role.FAspectFrame4, expected);
    EXPECT_EQ(w.role.FAspectFrame2, expected % 2);
  }
  w.Frames(2);
  DrawAspect(w.role, 0, 0);
  EXPECT_EQ(w.role.FAspectFrame4, 1) << "40 ms is no step";
}

TEST(OwnRules, StartLineRacersSpreadOnlyAfterTheStart) {
  vdtest::PetWorld w;
  w.role.FRaceRunning = true;
  w.role.FRacePoint = 1;
  w.role.FRacers[0] = 100000005;
  DrawStartLineRacers(w.role, 0, 0);
  EXPECT_EQ(w.role.FRaceSpread, 0);
  // A running race is not enough; the spread grows only once FRaceStart is set as well. It ends at
  // 240 because the limit is tested before a step, not applied to its result.
  w.role.FRaceStart = 1;
  for (int i = 0; i < 20; ++i) DrawStartLineRacers(w.role, 0, 0);
  EXPECT_EQ(w.role.FRaceSpread, 240) << "the spread stops once past 230";
  w.role.FRaceSpread = 0;
  // The race still runs and has started, so the race point alone keeps the spread at 0 here.
  w.role.FRacePoint = 2;
  DrawStartLineRacers(w.role, 0, 0);
  EXPECT_EQ(w.role.FRaceSpread, 0);
}

// -- Item lists -------------------------------------------------------------------------

std::vector<Item3Record> ListItems() {
  return {vdtest::MakeRuleItem(100, 5), vdtest::MakeRuleItem(120, 5),  vdtest::MakeRuleItem(200, 5),
          vdtest::MakeRuleItem(305, 5), vdtest::MakeRuleItem(700, 20), vdtest::MakeRuleItem(900, 34),
          vdtest::MakeRuleItem(950, 40)};
}

std::vector<uint16_t> Ids(const Tvr_Role& Role, size_t Bag, int32_t N) {
  std::vector<uint16_t> ids;
  // Reads N entries whatever UsedLength says, so an empty entry shows up as id 0. The caller keeps
  // N within the bag.
  for (int32_t k = 0; k < N; ++k) ids.push_back(Role.FBags[Bag].Entries[static_cast<size_t>(k)].ItemId);
  return ids;
}

TEST(SortItemLists, Rows) {
  struct Row {
    std::string name;
    std::vector<std::pair<uint16_t, uint8_t>> in;  // id, state
    std::vector<uint16_t> out;
  };
  const std::vector<Row> rows = {
      {"ascending, empty last", {{0, 0}, {305, 0}, {120, 0}}, {120, 305, 0}},
      {"an entry in use moves behind the later ones", {{100, 17}, {200, 0}}, {200, 100}},
      {"already sorted", {{100, 0}, {120, 0}, {305, 0}}, {100, 120, 305}},
  };
  for (const Row& r : rows) {
    vdtest::ItemRulesWorld w(ListItems());
    Tvr_Role::TBag& bag = w.role.FBags[0];
    for (size_t k = 0; k < r.in.size(); ++k) {
      bag.Entries[k].ItemId = r.in[k].first;
      bag.Entries[k].State = r.in[k].second;
    }
    // The test fills the entries directly, so it has to set the used length itself, counting the
    // empty entry too.
    bag.UsedLength = static_cast<int32_t>(r.in.size());
    w.role.SortItemLists();
    EXPECT_EQ(Ids(w.role, 0, static_cast<int32_t>(r.out.size())), r.out) << r.name;
  }
}

TEST(SortItemLists, BeltSlotsFollowTheirEntries) {
  vdtest::ItemRulesWorld w(ListItems());
  Tvr_Role::TBag& bag = w.role.FBags[0];
  bag.Entries[0] = BagEntry{305, 1, 1, 1, entry_state::kOnBelt, 0};
  bag.Entries[1] = BagEntry{120, 2, 1, 1, entry_state::kOnBelt, 0};
  bag.Entries[2] = BagEntry{100, 3, 1, 1, 0, 0};
  bag.UsedLength = 3;
  w.role.FBelt[0] = BeltSlot{305, 1, 1, 1, 0, 0, 1};
  w.role.FBelt[1] = BeltSlot{120, 2, 1, 1, 1, 0, 1};
  // The page must hold the old entry indices 0 and 1 before the sort; otherwise the checks on the
  // page would not show that sorting updates it.
  shortcut_pages::SaveCurrent(w.role);
  w.role.SortItemLists();
  EXPECT_EQ(Ids(w.role, 0, 3), (std::vector<uint16_t>{100, 120, 305}));
  // The two belt entries changed places with each other and with a third:
  // each slot names its own entry again, on the belt and on the page.
  EXPECT_EQ(w.role.FBelt[0].EntryIndex, 2);
  EXPECT_EQ(w.role.FBelt[1].EntryIndex, 1);
  EXPECT_EQ(shortcut_pages::Read(shortcut_pages::Current(), 0).EntryIndex, 2);
  EXPECT_EQ(shortcut_pages::Read(shortcut_pages::Current(), 1).EntryIndex, 1);
}

TEST(OwnQueries, BeltCountsAndUseById) {
  vdtest::ItemRulesWorld w(ListItems());
  w.Give(100, 1, 5, entry_state::kOnBelt);
  w.Give(100, 1, 5, entry_state::kOnBelt | 0x80);
  w.Give(100, 2, 5, entry_state::kOnBelt);
  w.Give(100, 1, 5, 0);
  // This count goes by id and belt state: values 1, 1 and 2 all count, and the extra 0x80 bit does
  // not hide an entry. CountBeltStateEntries also compares value and durability, which drops the
  // entry with value 2.
  EXPECT_EQ(w.role.CountBeltStateItems(100), 3);
  EXPECT_EQ(w.role.CountBeltStateEntries(100, 1, 5), 2);
  EXPECT_EQ(w.role.CountBeltStateItems(950), 0) << "an item of list 5 counts 0";
  // Empties the list of sent messages, so the checks below see only what UseItemById sends.
  w.Take();
  w.Give(700, 4, 9);
  w.Give(900, 6, 8);
  w.role.UseItemById(2, 700);
  EXPECT_TRUE(w.Take().empty()) << "mode 2 looks in list 4 only";
  w.role.UseItemById(3, 900);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // Id and value go low byte first: 900 is 0x0384, sent as 84 03. The explicit length 6 is needed
  // because the text contains a zero byte.
  EXPECT_EQ(sent[0].substr(0, 6), std::string("\x0B\x84\x03\x06\x00\x08", 6)) << "item 900, value 6, durability 8";
  w.role.UseItemById(4, 700);
  EXPECT_TRUE(w.Take().empty());
}

}  // namespace
