// The children messages (code 191, sub-codes 61 to 103) over the real
// dispatcher: the end of a pregnancy, the values of a child given away,
// items moved to the child, the kid table and the expecting marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "platform/code_page.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"
#include "ui/marn_grid.h"
#include "world/own/child_manager.h"

namespace orgmsgs_child {

using P = vdtest::PayloadBuilder;
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;

// Player 501 stands on the map and is the own character's spouse, so the birth messages have a
// second player whose mark can change.
class ChildMessages : public ::testing::Test {
 protected:
  ChildMessages() {
    w.AddPlayer(501, GBK("李四"));
    w.AddManAt(501, 120, 120);
    w.role.FSpouseId = 501;
  }
  vdtest::OrgMsgWorld w;
};

// The player table marks both as expecting, but the choice follows the role's own FExpectingValue.
// While that is unset the spouse's mark is cleared, even though the own mark is 1 as well.
TEST_F(ChildMessages, BirthEndsTheOwnPregnancyOrElseTheSpouses) {
  w.players.PlayerOfId(501)->FExpecting = 1;
  w.players.PlayerOfId(kOwn)->FExpecting = 1;
  // Not pregnant herself: the spouse's mark goes.
  ASSERT_TRUE(w.Send(191, P().Byte(61).Byte(1)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("恭喜你生了一个胖嘟嘟的儿子")});
  EXPECT_EQ(w.players.PlayerOfId(501)->FExpecting, 0);
  EXPECT_EQ(w.players.PlayerOfId(kOwn)->FExpecting, 1);

  // A value other than zero makes the pregnancy her own. The spouse's mark is set again here so
  // that the checks can show it staying at 1 while the own value and mark are cleared.
  w.role.FExpectingValue = 46000.5;
  w.players.PlayerOfId(501)->FExpecting = 1;
  ASSERT_TRUE(w.Send(191, P().Byte(61).Byte(2)));
  EXPECT_EQ(w.role.FExpectingValue, 0);
  EXPECT_EQ(w.players.PlayerOfId(kOwn)->FExpecting, 0);
  EXPECT_EQ(w.players.PlayerOfId(501)->FExpecting, 1);
}

TEST_F(ChildMessages, GivingAChildAwaySetsFameMoneyAndGoodEvil) {
  struct Row {
    std::string payload;
    bool ok;
    uint32_t fame, money;
    int16_t goodEvil;
  };
  w.role.FGoodEvil = 77;
  // The rows run in order on one world, so values carry over. The optional last word arrives 2000
  // above the value: 2150 gives 150, and without it the 77 set before stays. The negative number
  // in the last row ends the message before anything is written, leaving 11, 21 and 150 from the
  // row before.
  const Row rows[] = {
      {P().Byte(66).Int(10).Int(20), true, 10, 20, 77},
      {P().Byte(66).Int(11).Int(21).Word(2150), true, 11, 21, 150},
      {P().Byte(66).Int(-1).Int(22), false, 11, 21, 150},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(w.Send(191, row.payload), row.ok);
    EXPECT_EQ(w.role.FFame, row.fame);
    EXPECT_EQ(w.role.FMoney, row.money);
    EXPECT_EQ(w.role.FGoodEvil, row.goodEvil);
  }
}

TEST_F(ChildMessages, AnItemHeldOnlyInState20IsStillRemoved) {
  w.UseItems({{40001, 1}});
  // The only piece in the bag is in state 20. The message repeats the 3 and the 9 but carries no
  // state, so the removal has to find the item without being told.
  w.role.AddBagItem(40001, 3, 9, 20);
  ASSERT_TRUE(w.Send(191, P().Byte(69).Word(40001).Word(3).Byte(9)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("放置物品成功")});
  EXPECT_FALSE(w.role.HasItemCount(40001, 0, 1));
}

TEST_F(ChildMessages, EquipmentAnswersLandOnTheSlotGridsOfTheOpenEquipmentWindow) {
  w.UseItems({{1001, 1}});
  const int32_t childId = kOwn + 30000000;
  w.children.FOwnChild = w.children.ChildAt(w.children.AddChild(childId));
  vr_ChildMenu = new TMarn_ChildMenu(3);
  w.menus.RegisterForm(vr_ChildMenu);
  vr_ChildMenu->ShowPage();
  TMarn_ChildMenu& win = *vr_ChildMenu;
  // Lists the slot grids whose first cell holds an item, so one comparison shows both that the
  // right grid was filled and that no other was.
  const auto held = [&win] {
    std::vector<int32_t> grids;
    for (size_t g = 0; g < win.FEquipSlots.size(); ++g)
      if (win.FEquipSlots[g]->Entry(0, 0)->ItemId != 0) grids.push_back(static_cast<int32_t>(g));
    return grids;
  };
  struct Row {
    uint8_t slot;
    std::vector<int32_t> grids;
  };
  // Server slots 5 and 6 share the fifth grid; 0 and 10 name no slot.
  const Row rows[] = {{1, {0}}, {5, {4}}, {6, {4}}, {9, {7}}, {0, {}}, {10, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    ASSERT_TRUE(w.Send(191, P().Byte(71).Int(childId).Word(1001).Word(2).Byte(3).Byte(row.slot)));
    EXPECT_EQ(held(), row.grids);
    // Sub-code 72 takes off what 71 put on with the same fields. The grids are therefore empty
    // again before the next row, which matters for slots 5 and 6 as they use one grid.
    ASSERT_TRUE(w.Send(191, P().Byte(72).Int(childId).Word(1001).Word(2).Byte(3).Byte(row.slot)));
    EXPECT_TRUE(held().empty());
  }
  // Each item taken off went back into the bag grid.
  int32_t inBag = 0;
  for (const TGridEntry& e : win.FBagGrid->Lists[0]) inBag += e.ItemId == 1001;
  // Four of the six rows name a real slot (1, 5, 6 and 9). Slots 0 and 10 put nothing on, so
  // taking off from them must not add an item to the bag either.
  EXPECT_EQ(inBag, 4);
  win.Close();
}

TEST_F(ChildMessages, TheKidTableAlwaysTakesTheStoppedState) {
  TChildRecord kid;
  // The message carries no child id, so the record must be stored under the id derived from the
  // own character's for the dispatcher to find it.
  kid.Id = kOwn + TMarn_ChildManager::kChildIdOffset;
  kid.State = 4;
  ASSERT_GE(w.kids.StoreKid(kid), 0);
  ASSERT_TRUE(w.Send(191, P().Byte(94).Byte(2)));
  TChildRecord back;
  ASSERT_GE(w.kids.GetChildRecord(kid.Id, back), 0);
  // Neither the stored 4 nor the 2 in the message survives; the record reads 7.
  EXPECT_EQ(back.State, 7);
}

TEST_F(ChildMessages, ExpectingMarksNeedEveryId) {
  w.AddPlayer(502, "B");
  // Sub-code 99 sets the marks and 100 clears them. Both carry a count word followed by that many
  // four-byte ids.
  ASSERT_TRUE(w.Send(191, P().Byte(99).Word(2).Int(501).Int(502)));
  EXPECT_EQ(w.players.PlayerOfId(501)->FExpecting, 1);
  EXPECT_EQ(w.players.PlayerOfId(502)->FExpecting, 1);
  // Five id bytes for two ids: nobody's mark changes.
  EXPECT_FALSE(w.Send(191, P().Byte(100).Word(2).Int(501).Byte(1)));
  // The id of 501 arrived complete in the rejected message, yet its mark stays: the ids must all
  // be readable before the first mark is touched.
  EXPECT_EQ(w.players.PlayerOfId(501)->FExpecting, 1);
  ASSERT_TRUE(w.Send(191, P().Byte(100).Word(2).Int(501).Int(502)));
  EXPECT_EQ(w.players.PlayerOfId(502)->FExpecting, 0);
}

TEST_F(ChildMessages, TheChildNamePromptCannotBeCancelled) {
  ASSERT_TRUE(w.Send(191, P().Byte(85).Word(321)));
  // The value from the message is kept in the stage while the prompt waits for the name.
  EXPECT_EQ(w.stage.FPendingChildValue, 321);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请为小孩取名"));
  EXPECT_FALSE(w.prompt.CancelButton->Visible);
}

}  // namespace orgmsgs_child
