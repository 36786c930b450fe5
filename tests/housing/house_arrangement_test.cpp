// The furniture arrangement editor of the house: choosing a category,
// placing under the rules (floor, collisions, stairs, stalls, stock), deleting
// and moving with the mouse, undo, saving and cancelling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/code_page.h"
#include "support/house_room_world.h"
#include "support/payload_builder.h"
#include "ui/sivo_list_box3.h"
#include "world/scene/scene_ctrl.h"

namespace house_arrangement_test {

using vdtest::Bytes;

class HouseArrangement : public ::testing::Test {
 protected:
  HouseArrangement() {
    w.EnterRoom(23005, 1);  // floor x 17..23, y 18..25; stairs x 17..18, y 24..25
    w.StartArranging();
    w.drawer->FArranging = 1;
    w.Requests();
  }
  TSIVO_KDraw& k() { return *w.drawer; }
  TSIVO_HomeWorkForm& bar() { return *vr_HomeWorkForm; }
  int32_t Placed() { return w.houseObjects.Count(TSIVO_KBuildingNPC::kEditSlot); }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  vdtest::HouseRoomWorld w;
};

TEST_F(HouseArrangement, ACategoryWithoutPiecesCannotBeChosen) {
  w.Own(1, 2);
  bar().SelectCategory(1);
  EXPECT_EQ(k().FTemplateId, 5);
  EXPECT_EQ(k().FArranging, 1);
  bar().SelectCategory(4);
  EXPECT_EQ(k().FTemplateId, 0);
  EXPECT_EQ(k().FCategoryFirst, 0);
  // The right button steps through the category's variants.
  bar().SelectCategory(1);
  k().ArrangeRightPress();
  EXPECT_EQ(k().FTemplateId, 6);
  // The category list shows the names and the counts.
  bar().RefreshList();
  ASSERT_EQ(bar().FList->Items.size(), 22u);
  const std::string name = TSIVO_KDraw::CategoryName(1);
  EXPECT_EQ(bar().FList->Items[1], name + std::string(12 - name.size(), ' ') + "2");
}

TEST_F(HouseArrangement, PlacingFollowsTheRules) {
  w.Own(1, 9);
  bar().SelectCategory(1);
  // Holding the button places on every new cell the mouse crosses.
  w.MouseOnCell(20, 20);
  k().ArrangePress();
  k().UpdateArrangement();
  w.MouseOnCell(21, 20);
  k().UpdateArrangement();
  k().UpdateArrangement();  // the same cell again: it is taken
  k().ArrangeRelease();
  EXPECT_EQ(Placed(), 2);
  EXPECT_EQ(k().FCategories[1].Owned, 7);
  // Off the floor, on the stairs, or on another piece: nothing.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{16, 20}, {20, 26}, {17, 24}, {20, 20}})
    w.ClickCell(x, y);
  EXPECT_EQ(Placed(), 2);
  // A rug lies under furniture; furniture stands on rugs.
  w.Own(17, 1);
  bar().SelectCategory(17);
  w.ClickCell(21, 21);
  EXPECT_EQ(Placed(), 3);
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 2).Layer, 0);
  // The last piece of a category: the template is dropped.
  w.Own(3, 0);
  k().SelectTemplate(13);
  w.ClickCell(22, 22);
  EXPECT_EQ(Placed(), 3);
  EXPECT_EQ(k().FTemplateId, 0);
}

// Once the room scrolled (the arrow keys), the piece lands on the cell under
// the pointer, where the pieces are drawn.
TEST_F(HouseArrangement, PlacingLandsUnderThePointerInAScrolledRoom) {
  w.Own(1, 9);
  bar().SelectCategory(1);
  k().ScrollView(4);
  k().ScrollView(2);
  ASSERT_TRUE(k().FViewX != 0 || k().FViewY != 0);
  w.ClickCell(20, 20);
  ASSERT_EQ(Placed(), 1);
  const auto& placed = w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 0);
  EXPECT_EQ(placed.CellX, 20);
  EXPECT_EQ(placed.CellY, 20);
  // Deleting at the same pointer takes it away again.
  bar().ChooseTool(1);
  w.ClickCell(20, 20);
  EXPECT_EQ(Placed(), 0);
}

TEST_F(HouseArrangement, OneStallOfEachKindOnTheFirstFloorOnly) {
  w.Own(4, 3);
  w.Own(5, 3);
  k().SelectTemplate(17);
  w.ClickCell(19, 19);
  EXPECT_EQ(k().FPurchaseStalls, 1);
  k().SelectTemplate(17);
  w.ClickCell(20, 19);
  EXPECT_EQ(LastNotice(), GBK("一楼收购摊只能布置一个"));
  EXPECT_EQ(k().FPurchaseStalls, 1);
  EXPECT_EQ(Placed(), 1);
  w.men.MyRole->SetMapId(23006);
  k().SelectTemplate(21);
  w.ClickCell(21, 19);
  EXPECT_EQ(LastNotice(), GBK("二楼不能布置贩卖摊"));
  EXPECT_EQ(k().FSellingStalls, 0);
  EXPECT_EQ(Placed(), 1);
}

TEST_F(HouseArrangement, ASkippedVariantAdvancesWhenTested) {
  w.Own(2, 1);
  k().FCategoryFirst = 9;
  k().SelectTemplate(9);  // kind 2
  EXPECT_TRUE(k().CanPlaceAt(20, 20));
  EXPECT_EQ(k().FTemplateId, 10);
}

TEST_F(HouseArrangement, FurnitureHoldingItemsStays) {
  w.Own(1, 1);
  w.Own(17, 1);
  k().SelectTemplate(69);
  w.ClickCell(20, 20);  // the rug: cells 19..20 x 19..20, first in the buffer
  k().SelectTemplate(5);
  w.ClickCell(20, 20);
  ASSERT_EQ(Placed(), 2);
  bar().AddHoldingEntry(69, 20, 20);
  bar().ChooseTool(1);
  k().FArranging = 1;
  w.ClickCell(20, 20);
  EXPECT_EQ(LastNotice(), GBK("此家俱内尚有物品,不能删除"));
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 0).TemplateId, 69) << "the rug stays";
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 1).TemplateId, 0) << "the cabinet went";
  bar().ChooseTool(2);
  w.ClickCell(20, 20);
  EXPECT_EQ(LastNotice(), GBK("此家俱内尚有物品,不能编辑"));
  EXPECT_EQ(bar().FMode, 2);
}

// A tap brings the press and its release before the frame's scene update:
// the update still places with it, once, and the next tap is a first press
// again (the move's drop).
TEST_F(HouseArrangement, ATapInOneFramePlacesAndMoves) {
  w.Own(1, 2);
  bar().SelectCategory(1);
  w.TapCell(20, 20);
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(k().FCategories[1].Owned, 1);
  // The tap is over: the next update, the mouse on a free cell, places nothing.
  w.MouseOnCell(21, 20);
  k().UpdateArrangement();
  EXPECT_EQ(Placed(), 1);
  bar().ChooseTool(2);
  w.TapCell(20, 20);
  EXPECT_EQ(bar().FMode, 3);
  EXPECT_EQ(Placed(), 0);
  w.TapCell(22, 21);
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 0).CellX, 22);
  EXPECT_EQ(k().FTemplateId, 0);
}

TEST_F(HouseArrangement, MovingAPieceAndUndo) {
  w.Own(1, 1);
  bar().SelectCategory(1);
  w.ClickCell(20, 20);
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(k().FCategories[1].Owned, 0);
  // The first press picks the piece up, the next drops it where the mouse is.
  bar().ChooseTool(2);
  w.ClickCell(20, 20);
  EXPECT_EQ(bar().FMode, 3);
  EXPECT_EQ(Placed(), 0);
  EXPECT_EQ(k().FCategories[1].Owned, 1);
  EXPECT_EQ(k().FTemplateId, 5);
  w.ClickCell(22, 21);
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(k().FCategories[1].Owned, 0);
  EXPECT_EQ(k().FTemplateId, 0);
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 0).CellX, 22);
  // Undo goes back to before the last press.
  k().SwapBackup();
  EXPECT_EQ(Placed(), 0);
  k().SwapBackup();
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(k().ListCount(1), 1);
}

TEST_F(HouseArrangement, SavingSendsThreeBytesAnObject) {
  w.Own(1, 5);
  bar().SelectCategory(1);
  for (int32_t x = 19; x <= 23; ++x) w.ClickCell(x, 19);
  ASSERT_EQ(Placed(), 5);
  bar().AskSave();
  w.confirm.OkClick();
  EXPECT_EQ(vr_HomeWorkForm, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 8);
  EXPECT_EQ(k().FArranging, 0);
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({157, 2, 5, 19, 19, 5, 20, 19, 5, 21, 19, 5, 22, 19, 5, 23, 19}));
  EXPECT_EQ(sent[0].size(), 17u);
}

TEST_F(HouseArrangement, CancelShowsTheRoomAsItWas) {
  // The room held one cabinet; arranging moves it away and adds a second.
  vr_HomeWorkForm->Cancel();
  w.Requests();
  w.houseObjects.PlaceTemplate(5, 20, 20);
  w.Own(1, 2);
  w.StartArranging();
  bar().SelectCategory(1);
  w.ClickCell(22, 22);
  ASSERT_EQ(Placed(), 2);
  vr_HomeWorkForm->Cancel();
  EXPECT_EQ(vr_HomeWorkForm, nullptr);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({157, 3})});
  EXPECT_EQ(w.scene.FSceneKind, 8);
  EXPECT_EQ(k().ListCount(1), 1) << "the room's own layout";
  EXPECT_EQ(k().Piece(1, 0).CellX, 20);
  EXPECT_TRUE(k().IsCellBlocked(20, 20));
  EXPECT_FALSE(k().IsCellBlocked(22, 22));
}

TEST_F(HouseArrangement, RequestingNeedsAHouse) {
  k().RequestArrangement(3);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({157, 1})});
  k().RequestArrangement(23);
  EXPECT_TRUE(w.Requests().empty());
  w.men.MyRole->SetMapId(21003);
  k().RequestArrangement(3);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(LastNotice(), GBK("需在家中才能布置"));
}

}  // namespace house_arrangement_test
