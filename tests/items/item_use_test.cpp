// Using and dropping bag entries, picking ground items up by dragging them
// onto the own man, the place check of the pair-ring items and the answers
// to the ring and summon questions.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/cart_riding.h"
#include "support/item_rules_world.h"
#include "world/people/group.h"

namespace {

using vdtest::MakeRuleItem;

// 1001 bag 1; 3001 bag 3; 4001 bag 4; drop classes 4, 5, 8, 9, 12 on
// 3004..3012; the pack 40943 (drop class 4 in the second fixture); ground
// items of weight 50 and 51.
std::vector<Item3Record> UseItems(uint8_t packDropClass = 0) {
  // The second argument of MakeRuleItem settles the bag: 0 goes to bag 1, 18 to bag 3 and 34 to
  // bag 4. The fourth is the drop class and the fifth the weight, so a row that leaves them out is
  // not refused for its class.
  return {MakeRuleItem(1001, 0),
          MakeRuleItem(3001, 18),
          MakeRuleItem(4001, 34),
          MakeRuleItem(3004, 18, 0, 4),
          MakeRuleItem(3005, 18, 0, 5),
          MakeRuleItem(3008, 18, 0, 8),
          MakeRuleItem(3009, 18, 0, 9),
          MakeRuleItem(3012, 18, 0, 12),
          MakeRuleItem(40943, 18, 0, packDropClass),
          MakeRuleItem(3050, 18, 0, 0, 50),
          MakeRuleItem(3051, 18, 0, 0, 51)};
}

// The constructor puts the own man at 400, 300, the point the drop range is measured from, and
// then calls Take() so that the first Take() in a test holds only what that test sent. The pack
// keeps drop class 0 here and can really be dropped.
class ItemUseTest : public ::testing::Test {
 protected:
  ItemUseTest() : w(UseItems()) {
    w.PlaceOwnMan(400, 300);
    w.Take();
  }
  // Bags count from 1 and entries from 0, as Give returns them. The result is a reference into the
  // role, so it shows the state after the call under test.
  BagEntry& Entry(int32_t bag, int32_t index) {
    return w.role.FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  }
  vdtest::ItemRulesWorld w;
};

// Each row runs one mode on a fresh entry. Mode 1 turns state 0 into 17 but 20 into 21, modes 5
// and 8 end at 255, and modes 3 and 7 send without touching the state. Modes 2, 6 and 9 neither
// send nor change anything.
TEST_F(ItemUseTest, UseModes) {
  struct Row {
    int32_t mode;
    uint16_t item;
    uint8_t before;
    uint8_t after;
    int32_t target;  // sent
    bool sent;
  };
  const Row rows[] = {
      {1, 1001, 0, 17, 0, true},   {1, 1001, 20, 21, 0, true}, {3, 3001, 0, 0, 0, true},   {4, 4001, 4, 21, 0, true},
      {5, 1001, 20, 255, 0, true}, {7, 3001, 0, 0, 99, true},  {8, 4001, 0, 255, 0, true}, {2, 1001, 0, 0, 0, false},
      {6, 1001, 0, 0, 0, false},   {9, 1001, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    w.role.ClearBags();
    // 0x0203 and 4 give three different bytes, so a swapped order would show in the request.
    const auto [bag, index] = w.Give(r.item, 0x0203, 4, r.before);
    w.role.UseBagEntry(r.mode, index, 99);
    EXPECT_EQ(Entry(bag, index).State, r.after) << "mode " << r.mode;
    const std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), r.sent ? 1u : 0u) << "mode " << r.mode;
    if (!r.sent) continue;
    // Only the head and the tail are compared, because the serial and check bytes between them
    // vary. Words go low byte first: 1001 is 0x03E9 and goes out as E9 03, and 0x0203 as 3, 2.
    EXPECT_EQ(sent[0].substr(0, 7), (std::string{11, char(r.item & 0xFF), char(r.item >> 8), 3, 2, 4, 1}));
    // Every row passes 99 as the target, but only mode 7 sends it; the other sending modes put 0
    // in the last four bytes.
    const std::string target = sent[0].substr(sent[0].size() - 4);
    EXPECT_EQ(target, (std::string{char(r.target), 0, 0, 0})) << "mode " << r.mode;
  }
}

TEST_F(ItemUseTest, AnUnconsciousCharacterUsesNothing) {
  const auto [bag, index] = w.Give(1001);
  // The limit is exclusive: 31 refuses with a notice and leaves the entry at state 0, while 30
  // lets the same use through.
  w.role.FStatusCounters[9] = 31;
  w.role.UseBagEntry(1, index);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("昏迷中......")}));
  EXPECT_EQ(Entry(bag, index).State, 0);
  w.role.FStatusCounters[9] = 30;
  w.role.UseBagEntry(1, index);
  EXPECT_EQ(Entry(bag, index).State, entry_state::kUseSent);
}

// A row that breaks two rules shows which check comes first. Lock and contest together stay
// silent, so the lock is checked before the contest; contest with state 17 gives the contest
// notice, so the contest is checked before the entry state.
TEST_F(ItemUseTest, DropRefusalsInTheirOrder) {
  struct Row {
    const char* what;
    uint16_t item;
    uint8_t state;
    uint8_t lock, contest;
    std::string notice;
  };
  // State 4 on the class 5 row does not count as in use: the drop gets as far as the class check
  // and its notice.
  const Row rows[] = {
      {"drop lock", 1001, 0, 1, 1, ""},
      {"contest", 1001, 17, 0, 1, GBK("比赛中无法丢弃物品")},
      {"entry in use", 1001, 17, 0, 0, ""},
      {"drop class 4", 3004, 0, 0, 0, GBK("此物品无法丢弃")},
      {"drop class 5", 3005, 4, 0, 0, GBK("此物品无法丢弃")},
      {"drop class 8", 3008, 0, 0, 0, GBK("此物品无法丢弃")},
      {"drop class 9", 3009, 0, 0, 0, GBK("此物品无法丢弃")},
      {"drop class 12", 3012, 0, 0, 0, GBK("此物品无法丢弃")},
  };
  for (const Row& r : rows) {
    w.role.ClearBags();
    w.stage.FDropLock = r.lock;
    w.stage.FContestRunning = r.contest;
    const auto [bag, index] = w.Give(r.item, 1, 1, r.state);
    w.role.DropBagEntry(bag, index);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.what;
    EXPECT_EQ(Entry(bag, index).State, r.state) << r.what;
    EXPECT_TRUE(w.Take().empty()) << r.what;
    // A refusal must come before the ground item is made, or the map would show a drop the server
    // was never told about.
    EXPECT_EQ(w.ground.Count(), 0) << r.what;
  }
}

TEST_F(ItemUseTest, TheWaistPackIsDroppedOnlyEmptyAndSwitchesTheLayoutFirst) {
  const auto [bag, index] = w.Give(40943);
  // One filled slot is enough to refuse the drop, and the layout then stays 0. Once the slot is
  // empty the same call goes through.
  w.role.FWaistPack[4].ItemId = 3001;
  w.role.DropBagEntry(bag, index);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("请先卸下霹雳腰包上的东西")}));
  EXPECT_EQ(w.itemForm.Layout, 0);
  w.role.FWaistPack[4].ItemId = 0;
  w.role.DropBagEntry(bag, index);
  EXPECT_EQ(w.itemForm.Layout, 2);
  EXPECT_EQ(w.itemForm.FBackName, "frm004");
  EXPECT_EQ(Entry(bag, index).State, entry_state::kDropSent);
}

// This test builds its own world because the pack needs drop class 4. The layout is switched
// before the class is checked, so the refused drop still leaves it at 2.
TEST(ItemUseLayout, ThePackSwitchesTheLayoutEvenWhenALaterCheckRefuses) {
  vdtest::ItemRulesWorld w(UseItems(4));
  const auto [bag, index] = w.Give(40943);
  w.role.DropBagEntry(bag, index);
  EXPECT_EQ(w.itemForm.Layout, 2);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此物品无法丢弃")}));
}

TEST_F(ItemUseTest, ADropLiesBesideTheOwnManAndIsSent) {
  // The point is random, from 10 before the man to 9 past him on each axis: 390 to 409 and 290 to
  // 309. Sixty fixed seeds try many points and still repeat exactly on a failure.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    vd::Rng().Seed(seed);
    w.role.ClearBags();
    const auto [bag, index] = w.Give(3001, 5, 6);
    w.role.DropBagEntry(bag, index);
    ASSERT_EQ(Entry(bag, index).State, entry_state::kDropSent);
    // Each pass removes its drop at the end, so the topmost slot is the one just made.
    const Tvr_GroundItem* g = w.ground.ItemAt(w.ground.Top() - 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Kind, Tvr_GroundItem::kOwnDrop);
    EXPECT_GE(g->X, 390);
    EXPECT_LE(g->X, 409);
    EXPECT_GE(g->Y, 290);
    EXPECT_LE(g->Y, 309);
    const std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), 1u);
    // 3001 is 0x0BB9, sent as B9 0B. The place must be the one the ground item keeps, since both
    // are read from the same record.
    EXPECT_EQ(sent[0], (std::string{13, char(0xB9), 0x0B, 5, 0, 6, char(g->X & 0xFF), char(g->X >> 8),
                                    char(g->Y & 0xFF), char(g->Y >> 8)}));
    w.ground.RemoveOwnDrop(3001, 5, 6);
  }
  EXPECT_EQ(w.ground.Count(), 0);
}

TEST_F(ItemUseTest, PickingUpUpToTheMaximumLoad) {
  // Nothing is carried yet, so the maximum of 50 refuses weight 51 and just admits weight 50.
  w.role.FBaseLoad = 50;
  Tvr_GroundItem* heavy = w.ground.AddItem(3051, 2, 3, 60, 70);
  Tvr_GroundItem* fits = w.ground.AddItem(3050, 2, 3, 60, 70);
  heavy->BeginDrag();
  EXPECT_EQ(w.cursor.Holding, 1);
  // A refusal for weight still ends the drag: the cursor is free and the item lies there as
  // before.
  heavy->EndDrag(&w.ownMan);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("负重不足")}));
  EXPECT_EQ(heavy->Kind, Tvr_GroundItem::kLying);
  EXPECT_EQ(w.cursor.Holding, 0);
  fits->BeginDrag();
  Tvr_Man other;
  fits->EndDrag(&other);
  EXPECT_TRUE(w.Take().empty()) << "only the own man picks up";
  fits->BeginDrag();
  fits->EndDrag(&w.ownMan);
  EXPECT_EQ(fits->Kind, Tvr_GroundItem::kPickedUp) << "carried + weight = maximum is allowed";
  // The bag entry appears at once with its own state, before any answer from the server.
  EXPECT_EQ(w.EntriesIn(3050, entry_state::kPickedUp), 1);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // The last two arguments of AddItem go out in reverse: 60, 70 is sent as 70, then 60. 3050 is
  // 0x0BEA.
  EXPECT_EQ(sent[0].substr(0, 10), (std::string{15, char(0xEA), 0x0B, 2, 0, 3, 70, 0, 60, 0}));
  // A pick-up is neither drawn nor dragged again.
  fits->BeginDrag();
  EXPECT_EQ(w.cursor.Holding, 0);
}

// The order of the checks is map, cart, boat, then group. The cart row also sets the boat and gets
// the cart notice; the member row is also in battle and gets the member notice. Battle stops only
// a leader, so a man without a group may use the ring while fighting.
TEST_F(ItemUseTest, RingItemPlaces) {
  struct Row {
    const char* what;
    uint16_t map;
    int32_t cart;
    int32_t boat;
    bool group, leader, battle;
    std::string notice;  // empty: allowed
  };
  const Row rows[] = {
      {"not a listed map", 1307, 0, 0, false, false, false, GBK("此场景无法使用此物品")},
      {"cart", 1306, 101, 1, false, false, false, GBK("坐马车时无法使用此物品")},
      {"boat", 6460, 0, 1, false, false, false, GBK("坐船时无法使用此物品")},
      {"alone, in battle", 17108, 0, 0, false, false, true, ""},
      {"member", 10701, 0, 0, true, false, true, GBK("队员无法使用此物品")},
      {"leader in battle", 10704, 0, 0, true, true, true, GBK("战斗中无法使用此物品")},
      {"leader", 9352, 0, 0, true, true, false, ""},
  };
  Tvr_Group group;
  for (const Row& r : rows) {
    w.scene.FMapId = r.map;
    // A row with cart 0 must also end the ride of the row before, or the boat row would get the
    // cart notice.
    vdtest::RidePublicVehicle(r.cart);
    w.role.FShip = r.boat;
    w.ownMan.FGroup = r.group ? &group : nullptr;
    w.ownMan.FGroupLeader = r.leader ? 1 : 0;
    w.SetBattle(r.battle);
    EXPECT_EQ(w.role.CanUseRingItem(), r.notice.empty()) << r.what;
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.what;
  }
  // The group is local to this test and dies before the fixture's own man, so the pointer has to
  // go first.
  w.ownMan.FGroup = nullptr;
  w.SetBattle(false);
}

// Four answers give three requests, because a ring answer with nothing on the cursor is not sent.
// Yes goes out as 1 and no as 2. The held ring follows low byte first, 23046 being 0x5A06; the
// summon answer carries no item and needs none held.
TEST_F(ItemUseTest, RingAndSummonAnswers) {
  w.cursor.ItemId = 23046;
  AnswerRingOffer(true, 0x01020304);
  AnswerRingOffer(false, 5);
  w.cursor.ItemId = 0;
  AnswerRingOffer(false, 5);
  AnswerSummon(false, 0x0A0B0C0D);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{
                          std::string{char(155), 0x34, 4, 3, 2, 1, 1, 0x06, 0x5A},
                          std::string{char(155), 0x34, 5, 0, 0, 0, 2, 0x06, 0x5A},
                          std::string{char(155), 0x36, 0x0D, 0x0C, 0x0B, 0x0A, 2},
                      }));
}

}  // namespace
