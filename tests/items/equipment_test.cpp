// Equipment slots: equip and unequip requests with their refusals in order,
// the 500 ms spacing, the swap, the server's confirmations and removals,
// school items and full sets.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/code_page.h"
#include "support/battle_state_builder.h"
#include "support/item_rules_world.h"
#include "ui/now_time.h"

namespace {

using vdtest::MakeRuleItem;

// Slot-6 weapons 11001 (bag 1) and 11002; gun 14901 (slot 6); element weapon
// 11180 (slot 6); contest-forbidden 11023 (slot 6); school items 11128 (old,
// slot 6) and 20047 (slot 2, bag 2); set-1 pieces; 2005 fits slot 5 (bag 2);
// headquarters equipment 24064 and 24129 (slot 3, bag 2).
std::vector<Item3Record> EquipItems() {
  // The third argument is the equipment slot, counted from 1. Kind 0 puts an item in bag 1 and
  // kind 10 in bag 2.
  std::vector<Item3Record> r = {MakeRuleItem(11001, 0, 6),  MakeRuleItem(11002, 0, 6), MakeRuleItem(14901, 0, 6),
                                MakeRuleItem(11180, 0, 6),  MakeRuleItem(11023, 0, 6), MakeRuleItem(11128, 0, 6),
                                MakeRuleItem(20047, 10, 2), MakeRuleItem(2005, 10, 5), MakeRuleItem(11003, 0, 6),
                                MakeRuleItem(24064, 10, 3), MakeRuleItem(24129, 10, 3)};
  const uint16_t set1[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  // The set pieces all carry slot 1 in their records. That does not matter to the tests that write
  // them straight into FEquip, but a RequestEquip for another slot would be refused.
  for (uint16_t id : set1) r.push_back(MakeRuleItem(id, 10, 1));
  r.back().NeedKind = 0;
  // This goes by position: 11003 is the ninth record. A record inserted before it would move the
  // requirement to another item.
  r[8].NeedRoleType = 9;  // 11003: a requirement nobody meets
  return r;
}

// Time in these tests is the global vr_NowTime, which stands still until a test moves it. Two
// requests in a row therefore happen at the same millisecond.
class EquipTest : public ::testing::Test {
 protected:
  EquipTest() : w(EquipItems()) {
    vr_NowTime = 100000;
    // Take hands over the messages sent so far and empties the list, so each test starts with none
    // left from the setup.
    w.Take();
  }
  // The clock is global and outlives the fixture, so it is put back for the tests that run after
  // this one.
  ~EquipTest() override { vr_NowTime = 0; }
  BagEntry& Entry(int32_t bag, int32_t index) {
    return w.role.FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  }
  vdtest::ItemRulesWorld w;
};

TEST_F(EquipTest, EquippingIntoAnEmptySlotSendsAndLowersTheCounts) {
  const auto [bag, index] = w.Give(11001, 2, 3);
  // The counts are read after Give, so they include the new entry and must drop by exactly one
  // when it leaves for the slot.
  const int32_t filled = w.role.FBags[0].FilledCount, total = w.role.FTotalFilled;
  w.role.RequestEquip(6, bag, index);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 11001);
  // The slot shows the item at once but stays in kEquipSent until ConfirmEquip names the same
  // item.
  EXPECT_EQ(w.role.FEquip[5].State, entry_state::kEquipSent);
  EXPECT_EQ(Entry(bag, index).ItemId, 0);
  EXPECT_EQ(w.role.FBags[0].FilledCount, filled - 1);
  EXPECT_EQ(w.role.FTotalFilled, total - 1);
  // The message is 21, the slot, the id with its low byte first (11001 is 0x2AF9, so F9 2A), the
  // value in two bytes (2, 0) and the durability 3.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{21, 6} + std::string{char(0xF9), 0x2A, 2, 0, 3}}));
}

TEST_F(EquipTest, ASwapKeepsTheCountsAndLeavesTheWornItemWaitingInTheBag) {
  // The fields are id, value, durability and state. State 0 means the worn item is settled; a
  // waiting one would block the swap.
  w.role.FEquip[5] = {11002, 7, 8, 0};
  const auto [bag, index] = w.Give(11001, 2, 3);
  const int32_t filled = w.role.FBags[0].FilledCount;
  w.role.RequestEquip(6, bag, index);
  // The worn item moves into the very entry the new one leaves, so bag 1 holds as many items as
  // before.
  EXPECT_EQ(w.role.FBags[0].FilledCount, filled);
  EXPECT_EQ(Entry(bag, index).ItemId, 11002);
  EXPECT_EQ(Entry(bag, index).State, entry_state::kUnequipped);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::string{22, 6})) << "the worn item comes off first";
  // A slot still waiting takes nothing.
  const auto [bag2, index2] = w.Give(11001, 9, 9);
  // The clock moves past the spacing, so what refuses this request is the waiting slot and not the
  // 500 ms rule.
  vr_NowTime += 500;
  w.role.RequestEquip(6, bag2, index2);
  EXPECT_EQ(Entry(bag2, index2).ItemId, 11001);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(EquipTest, AttemptsAreSpacedByFiveHundredMilliseconds) {
  const auto [bag, index] = w.Give(11001);
  const auto [bag2, index2] = w.Give(2005);
  w.role.RequestEquip(6, bag, index);
  // The first attempt was at 100000, so this one at 100499 is too early. It does not restart the
  // spacing: if it did, the attempt 1 ms later at 100500 would fail too.
  vr_NowTime += 499;
  w.role.RequestEquip(5, bag2, index2);
  EXPECT_EQ(w.role.FEquip[4].ItemId, 0) << "499 ms: nothing";
  vr_NowTime += 1;
  w.role.RequestEquip(5, bag2, index2);
  EXPECT_EQ(w.role.FEquip[4].ItemId, 2005) << "500 ms after the last attempt that passed";
  // An attempt refused later on still restarts the spacing.
  const auto [bag3, index3] = w.Give(11002);
  vr_NowTime += 500;
  // 11002 belongs in slot 6. The request comes 500 ms after the last one, so it passes the
  // spacing, restarts it, and is then turned down for the slot.
  w.role.RequestEquip(5, bag3, index3);  // wrong slot: silent
  vr_NowTime += 499;
  w.role.RequestEquip(6, bag3, index3);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 11001);
}

TEST_F(EquipTest, RefusalsInTheirOrder) {
  // Each row sets the state for one request. `mode` is the battle's entry mode and matters in
  // battle rows alone; `element` goes into the first SpecialMoveActive flag and `puppet` into
  // ClayFigureActive.
  struct Row {
    const char* what;
    uint16_t item;
    uint16_t value;
    uint8_t state;
    int32_t slot;
    bool battle;
    uint8_t mode;
    uint8_t element;
    int32_t puppet;
    uint16_t map;
    std::string notice;  // empty: silent
    bool equipped;
  };
  // Rows in pairs mark the limits: a gun of value 3 is refused and one of value 4 goes on; element
  // flag 1 refuses and flag 2 does not. A row with an empty notice can still be a refusal, so
  // `equipped` is checked separately.
  const Row rows[] = {
      {"gun without bullets (3)", 14901, 3, 0, 6, false, 0, 0, 0, 1000, GBK("这把枪尚未装填子弹 无法装备"), false},
      {"gun with one bullet (4)", 14901, 4, 0, 6, false, 0, 0, 0, 1000, "", true},
      {"element effect, bag 1", 11001, 0, 0, 6, true, 0, 1, 0, 1000, GBK("属性武器效果尚未结束,无法卸下此装备"), false},
      {"element flag 2 is off", 11001, 0, 0, 6, true, 0, 2, 0, 1000, "", true},
      {"clay puppet", 11001, 0, 0, 6, true, 0, 0, 1, 1000, GBK("绝学泥偶效用仍在,不得使用此指令"), false},
      {"entry not free", 11001, 0, 17, 6, false, 0, 0, 0, 1000, "", false},
      {"self-made arts, other group", 11001, 0, 0, 6, true, 9, 0, 0, 1000, GBK("自创武功时只能换同性质武器"), false},
      {"assembly, mode 18", 11023, 0, 0, 6, true, 18, 0, 0, 1000, GBK("武林大会中无法使用此装备"), false},
      {"assembly map 1744", 11023, 0, 0, 6, false, 0, 0, 0, 1744, GBK("武林大会中无法使用此装备"), false},
      {"school contest", 11023, 0, 0, 6, true, 10, 0, 0, 1000, GBK("门派竞技中无法使用此装备"), false},
      {"wrong slot", 11001, 0, 0, 5, false, 0, 0, 0, 1000, "", false},
      {"requirement", 11003, 0, 0, 6, false, 0, 0, 0, 1000, GBK("条件不足，无法装备"), false},
  };
  for (const Row& r : rows) {
    // A row that expects `equipped` to be false checks for an empty slot, so nothing put on by an
    // earlier row may still be worn here. The gun of the second row is such an item.
    w.role.ClearBags();
    w.noteForm.FNotices.clear();
    w.SetBattle(r.battle);
    if (r.battle) vdtest::SetUpBattleFromEntry(w.fight, r.mode);
    w.fight.SpecialMoveActive = {r.element, 0, 0, 0};
    w.fight.ClayFigureActive = r.puppet;
    // In the self-made arts row this value, together with mode 9, makes 11001 a weapon of another
    // group. The other rows run in other modes.
    w.commandPanel.FWugonSet = 12;
    w.scene.FMapId = r.map;
    const auto [bag, index] = w.Give(r.item, r.value, 1, r.state);
    // A full second per row keeps the 500 ms spacing from refusing a request before the rule under
    // test is reached.
    vr_NowTime += 1000;
    w.role.RequestEquip(r.slot, bag, index);
    const std::vector<std::string> notices = w.Notices();
    // The whole list is compared, so a refusal must give exactly one notice; a second rule
    // speaking up after the first would fail the row.
    EXPECT_EQ(notices, r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice}) << r.what;
    EXPECT_EQ(w.role.FEquip[static_cast<size_t>(r.slot - 1)].ItemId != 0, r.equipped) << r.what;
  }
  w.SetBattle(false);
}

TEST_F(EquipTest, HeadquartersEquipmentIsBarredAtTheAssemblyAndInTheSchoolContest) {
  struct Row {
    const char* what;
    uint16_t item;
    bool battle;
    uint8_t mode;
    uint16_t map;
    std::string notice;  // empty: equipped
  };
  const Row rows[] = {
      {"assembly map 1744", 24064, false, 0, 1744, GBK("武林大会中无法使用此装备")},
      {"assembly, mode 6", 24129, true, 6, 1000, GBK("武林大会中无法使用此装备")},
      {"school contest", 24064, true, 10, 1000, GBK("门派竞技中无法使用此装备")},
      {"elsewhere", 24129, false, 0, 1000, ""},
  };
  for (const Row& r : rows) {
    w.role.ClearBags();
    // Slot 3 is emptied by hand, so an item found there at the end was put on by this row.
    w.role.FEquip[2] = {};
    // Notices also empties the list it returns, so this call drops what is left from the row
    // before.
    w.Notices();
    w.SetBattle(r.battle);
    if (r.battle) vdtest::SetUpBattleFromEntry(w.fight, r.mode);
    w.scene.FMapId = r.map;
    const auto [bag, index] = w.Give(r.item);
    vr_NowTime += 1000;
    w.role.RequestEquip(3, bag, index);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.what;
    EXPECT_EQ(w.role.FEquip[2].ItemId != 0, r.notice.empty()) << r.what;
  }
  w.SetBattle(false);
  // Clears the equip message of the last row, so that only what the arrival sends is searched
  // below.
  w.Take();

  // Arriving at the assembly with a piece worn takes it off.
  w.role.FEquip[2] = {24064, 0, 1, 0};
  w.scene.FMapId = 64;
  // Message 49 is handled as an arrival because this flag says a map change is waiting. The map is
  // already 64, so the rule for the assembly applies to the worn 24064.
  w.scene.FWaitWorld = 1;  // the map change is waiting for the world
  w.stage.DispatchMessage(49, "");
  const std::vector<std::string> sent = w.Take();
  // The arrival may send other messages too, so the unequip message for slot 3 is searched for
  // instead of comparing the whole list.
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{22, 3}), sent.end());
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("进入武林大会会场，卸下总坛装备")}));
}

TEST_F(EquipTest, UnequippingInTheSchoolContestAndSelfMadeArts) {
  w.ownPlayer.FSchoolId = 10;
  w.SetBattle(true);
  vdtest::SetUpBattleFromEntry(w.fight, 10);
  w.role.FEquip[5] = {11001, 1, 1, 0};
  w.role.FEquip[4] = {2005, 1, 1, 0};
  // In the school contest slot 5 keeps its item while slot 6 may be emptied. The two requests come
  // at the same clock time, so the spacing does not hold up the second.
  w.role.RequestUnequip(5);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("门派竞技中无法卸下此装备")}));
  EXPECT_EQ(w.role.FEquip[4].ItemId, 2005);
  w.role.RequestUnequip(6);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0) << "the weapon may go";
  // The weapon waits in the bag in state kUnequipped until the server confirms it.
  EXPECT_EQ(w.EntriesIn(11001, entry_state::kUnequipped), 1);
  EXPECT_EQ(w.fight.OwnActed, 1) << "the command lists were rebuilt";
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{22, 6}}));

  vdtest::SetUpBattleFromEntry(w.fight, 9);
  w.role.FEquip[5] = {11002, 1, 1, 0};
  // In mode 9 the chosen arts decide: with set 11 the weapon must stay, with set 18 it may go. The
  // second request succeeds at once, with no clock change between them.
  w.commandPanel.FWugonSet = 11;
  w.role.RequestUnequip(6);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("自创武功时不能卸下武器")}));
  w.commandPanel.FWugonSet = 18;
  w.role.RequestUnequip(6);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  w.SetBattle(false);
}

TEST_F(EquipTest, ConfirmationsAndTheServersRefusal) {
  const auto [bag, index] = w.Give(11001, 2, 3);
  w.role.FEquip[5] = {11002, 7, 8, 0};
  w.role.RequestEquip(6, bag, index);
  // The worn item has durability 3, so this confirmation with 4 belongs to another item and the
  // slot keeps waiting. Id, value and durability must all agree.
  w.role.ConfirmEquip(6, 11001, 2, 4);
  EXPECT_EQ(w.role.FEquip[5].State, entry_state::kEquipSent) << "another durability confirms nothing";
  w.role.ConfirmEquip(6, 11001, 2, 3);
  EXPECT_EQ(w.role.FEquip[5].State, 0);
  // Confirms the other half of the swap: 11002 lies in the entry that 11001 left, and goes from
  // kUnequipped to the normal state 0.
  w.role.ConfirmUnequip(6);
  EXPECT_EQ(Entry(bag, index).State, 0) << "the swapped-out 11002 is confirmed";

  const auto [bag2, index2] = w.Give(2005, 1, 1);
  vr_NowTime += 500;
  w.role.RequestEquip(5, bag2, index2);
  // The server's refusal undoes a request still waiting: slot 5 is emptied and 2005 is back in the
  // bag in state 0, free to be used again.
  w.role.ReturnEquippedItem(2005, 1, 1);
  EXPECT_EQ(w.role.FEquip[4].ItemId, 0);
  EXPECT_EQ(w.EntriesIn(2005, 0), 1);
}

TEST_F(EquipTest, RemovalsByCode) {
  w.ownMan.FLooks[0] = {1, 0, 0};
  w.ownMan.FLooks[2] = {6, 0, 0};
  w.role.FEquip[5] = {11001, 1, 1, 0};
  // Code 26 empties slot 6 and returns the weapon to the bag as a normal entry, with no wait for a
  // confirmation. The matching look goes too, so the figure no longer shows it.
  w.role.ClearEquipByCode(26);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  EXPECT_EQ(w.EntriesIn(11001, 0), 1);
  EXPECT_EQ(w.ownMan.FLooks[2].ItemId, 0);
  w.role.FEquip[4] = {2005, 1, 1, 0};
  w.role.FEquip[0] = {20056, 1, 1, 0};
  w.role.FEquip[5] = {11002, 1, 1, 0};
  // Code 10 takes slot 1 but spares slots 5 and 6; code 13 then takes slot 6 alone.
  w.role.ClearEquipByCode(10);
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0);
  EXPECT_EQ(w.role.FEquip[4].ItemId, 2005) << "slots 5 and 6 stay";
  EXPECT_EQ(w.role.FEquip[5].ItemId, 11002);
  w.role.ClearEquipByCode(13);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  w.role.ClearEquipByCode(14);
  w.role.ClearEquipByCode(30);
  EXPECT_EQ(w.role.FEquip[4].ItemId, 2005) << "other codes do nothing";
}

TEST_F(EquipTest, Code11WithTwoSchoolItemsWornLeavesTheBagCounts) {
  w.Give(11128);
  // An entry whose id has no record must pass through the school item check without being removed,
  // so the total falls by one and not by two.
  w.Give(1, 0, 0);  // no record: never a school item
  w.role.FEquip[5] = {11128, 1, 1, 0};
  w.role.FEquip[1] = {20047, 1, 1, 0};
  const int32_t total = w.role.FTotalFilled;
  // Three school items go: two worn and one in the bag. Worn items are not part of FTotalFilled,
  // so it drops by 1.
  w.role.ClearEquipByCode(11);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  EXPECT_EQ(w.role.FEquip[1].ItemId, 0);
  EXPECT_EQ(w.role.FTotalFilled, total - 1) << "only the bag's school item counts";
  EXPECT_EQ(w.EntriesIn(11128, 0), 0);

  // Code 12: an older school item in slot 6 goes into the bag, then every
  // older one leaves bag 1.
  w.role.FEquip[5] = {11128, 1, 1, 0};
  w.role.ClearEquipByCode(12);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  EXPECT_EQ(w.EntriesIn(11128, 0), 0);
}

TEST_F(EquipTest, FullSetsNeedSevenPieces) {
  const uint16_t set1[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  // Six pieces are one short of a set, so the first check must fail; adding the seventh is the
  // only change before the second one.
  for (size_t i = 0; i < 6; ++i) w.role.FEquip[i] = {set1[i], 1, 1, 0};
  EXPECT_FALSE(w.role.WearsFullSet(1));
  w.role.FEquip[6] = {set1[6], 1, 1, 0};
  EXPECT_TRUE(w.role.WearsFullSet(1));
  EXPECT_FALSE(w.role.WearsFullSet(2));
  EXPECT_FALSE(w.role.WearsFullSet(3));
}

TEST_F(EquipTest, ItemQueries) {
  EXPECT_EQ(Tvr_Role::EquipSlotOfItem(11001), 6);
  // 60000 has no record in this table, and -1 can't be mistaken for a slot, as slots count from 1.
  EXPECT_EQ(Tvr_Role::EquipSlotOfItem(60000), -1);
  // 27123 is still a school item and 27124 no longer is, which pins the end of that id range.
  EXPECT_TRUE(Tvr_Role::IsSchoolItem(27123));
  EXPECT_FALSE(Tvr_Role::IsSchoolItem(27124));
  for (uint16_t id : {12020, 12847, 14910, 58405, 27173}) EXPECT_TRUE(Tvr_Role::IsContestForbiddenItem(id)) << id;
  for (uint16_t id : {0, 14912, 58407}) EXPECT_FALSE(Tvr_Role::IsContestForbiddenItem(id)) << id;
  w.role.FEquip[5] = {11001, 1, 1, 0};
  // Durability 2 differs from the worn 1, so nothing comes off and the result is 0. The exact
  // match returns 1 and empties the slot.
  EXPECT_EQ(w.role.UnequipByItem(11001, 1, 2), 0);
  EXPECT_EQ(w.role.UnequipByItem(11001, 1, 1), 1);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
}

}  // namespace
