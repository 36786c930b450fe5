// The three item slots of the inventory window through the window manager:
// drawing, the tooltip's hover, drags, Ctrl links, the summoning items and
// the item-action prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activities/marn_bonus.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/cart_riding.h"
#include "support/item_window_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"

namespace itemwin_slots {

using vdtest::MakeWindowItem;

constexpr uint16_t kSword = 1001;   // list 1
constexpr uint16_t kHelmet = 1002;  // list 1, equipment position 1
constexpr uint16_t kPill = 20010;   // list 3
constexpr uint16_t kPill2 = 20011;
constexpr uint32_t kCtrl = platform::ssCtrl;

// Builds the record table the fixture's world starts with. Only the pill gets a name, because the
// prompt tests compare its text. Both summoning items are made with kind 20 here, so they land in
// list 3 beside the pills and are reached through tab 3.
std::vector<Item3Record> SlotItems() {
  Item3Record helmet = vdtest::MakeRuleItem(kHelmet, 5, 1);
  Item3Record pill = MakeWindowItem(kPill, 20);
  pill.Name.assign("Pill");
  return {MakeWindowItem(kSword, 1), helmet, pill, MakeWindowItem(kPill2, 20), MakeWindowItem(23045, 20),
          MakeWindowItem(23046, 20)};
}

class ItemSlotsTest : public ::testing::Test {
 protected:
  // Map 1000 accepts a summoning item, which map 1001 refuses, and the control bar has to be on
  // show or a double click opens no prompt.
  void SetUp() override {
    w.scene.FMapId = 1000;
    w.controlBar.Visible = 1;
  }
  void HoverAt(TPoint p) { w.ui.Hover(p.X, p.Y); }
  vdtest::ItemWindowWorld w{SlotItems()};
};

TEST_F(ItemSlotsTest, TheTooltipOpensAfterMoreThan400MsOncePerEntry) {
  w.Give(kSword, 3, 4);
  w.OpenWindow();
  const TPoint p = w.BagSlotPoint(0);
  HoverAt(p);
  w.ui.Frame();  // the hover control's MouseEnter: the hover starts now
  // The start is read from the slot itself, since the hover begins in the frame that delivers
  // MouseEnter and not when the mouse is moved.
  const uint32_t start = w.window->FBagSlots[0]->FHoverStart;
  ASSERT_EQ(w.window->FBagSlots[0]->FHover, 1);
  // Advances by just the rest of the wait: with 20 ms already gone the frame lasts 380. The tick
  // then stands on the limit itself, and the next single millisecond crosses it.
  w.ui.Frame(400 - (vr_NowTime - start));
  EXPECT_EQ(vr_NowTime - start, 400u);
  EXPECT_EQ(w.tooltip.FShowCount, 0) << "exactly 400 ms shows nothing";
  w.ui.Frame(1);
  EXPECT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FItemId, kSword);
  EXPECT_EQ(w.tooltip.FValue, 3);
  EXPECT_EQ(w.tooltip.FDurability, 4);
  EXPECT_EQ(w.tooltip.FPrice, -1);
  w.ui.Frames(40);
  EXPECT_EQ(w.tooltip.FShowCount, 1) << "once per entry";
  // Leaving and entering again starts a new wait.
  w.ui.Hover(10, 590);
  w.ui.Frame();
  HoverAt(p);
  // The first of these frames starts the new hover and the others have to carry it past 400 ms, so
  // a shorter default frame step would need more of them.
  w.ui.Frames(22);
  EXPECT_EQ(w.tooltip.FShowCount, 2);
}

TEST_F(ItemSlotsTest, AnEntryInState16OrAboveIsNeitherDrawnNorDragged) {
  // The last value, 148, is state 20 with bit 7 set on top: the extra bit does not bring a hidden
  // entry back.
  for (uint8_t state : {uint8_t{16}, uint8_t{17}, uint8_t{20}, uint8_t{0x80 | 20}}) {
    w.role.ClearBags();
    w.Give(kSword, 0, 1, state);
    w.OpenWindow();
    EXPECT_EQ(w.window->FBagSlots[0]->Empty, 1) << int(state);
    EXPECT_TRUE(w.ui.canvas().PicturesDrawn(kSword).empty());
    const TPoint p = w.BagSlotPoint(0);
    HoverAt(p);
    w.ui.Down();
    // A press over a hidden entry must behave as on an empty place, so the menus may not remember
    // a source to drop later.
    EXPECT_EQ(w.ui.menus().FDragSource, nullptr) << int(state);
    w.ui.Up();
  }
  w.role.ClearBags();
  w.Give(kSword, 0, 1, 15);
  // A frame is enough to show the new entry, without opening the window again, because the slots
  // look at the bag as they are drawn.
  w.ui.Frame();
  EXPECT_EQ(w.window->FBagSlots[0]->Empty, 0) << "state 15 is drawn";
}

TEST_F(ItemSlotsTest, CtrlPressInsertsALinkWhileTheChatLineHoldsFewerThanFive) {
  w.Give(kSword, 0x1234, 9);
  w.OpenWindow();
  const TPoint p = w.BagSlotPoint(0);
  // Fills the chat line to one below its limit of five, so the Ctrl press that follows adds the
  // last link that fits.
  for (int i = 0; i < 4; ++i)
    w.controlBar.ChatEdit.InsertItemLink(std::string(1, '\0') +
                                         vdtest::PayloadBuilder().Word(500).Word(0).Byte(0).Bytes());
  ASSERT_EQ(w.controlBar.ChatEdit.LinkCount, 4);
  HoverAt(p);
  w.ui.Down(platform::MouseButton::Left, kCtrl);
  EXPECT_EQ(w.controlBar.ChatEdit.LinkCount, 5);
  // The link carries the whole identity of the entry in five bytes: item id, value and byte. A
  // link with the id alone could not tell two swords apart.
  EXPECT_EQ(w.controlBar.ChatEdit.Links[4].Raw, vdtest::PayloadBuilder().Word(kSword).Word(0x1234).Byte(9).Bytes());
  w.ui.Up(platform::MouseButton::Left, kCtrl);
  // Five links: the press drags, no link goes in.
  HoverAt(p);
  w.ui.Down(platform::MouseButton::Left, kCtrl);
  // With the line full, the same Ctrl press falls through to the normal drag, and it does so
  // without a notice.
  EXPECT_EQ(w.ui.menus().FDragSource, w.window->FBagSlots[0]);
  EXPECT_EQ(w.controlBar.ChatEdit.LinkCount, 5);
  EXPECT_TRUE(w.Notices().empty());
  w.ui.Up();
}

TEST_F(ItemSlotsTest, LinkRefusedForTheListedGroups) {
  // This id is not among the fixture's records, so the test builds a second world around its own
  // record.
  Item3Record guard = MakeWindowItem(37188, 20);
  vdtest::ItemWindowWorld x({guard});
  x.scene.FMapId = 1000;
  x.Give(37188);
  x.OpenWindow();
  x.window->SelectedTab = 3;
  x.window->SelectTab();
  const TPoint p = x.BagSlotPoint(0);
  x.ui.Hover(p.X, p.Y);
  x.ui.Down(platform::MouseButton::Left, kCtrl);
  // Unlike a full chat line, an item that may not be linked is answered with a notice.
  EXPECT_EQ(x.Notices(), (std::vector<std::string>{GBK("此类物品无法使用此功能")}));
  EXPECT_EQ(x.controlBar.ChatEdit.LinkCount, 0);
  x.ui.Up();
}

TEST_F(ItemSlotsTest, SummoningItemInABagSlot) {
  w.Give(23045, 0, 200);
  w.Give(23046, 7, 3);
  w.OpenWindow();
  w.window->SelectedTab = 3;
  w.window->SelectTab();
  w.Take();
  // Value 0 and byte 200: the gift target pick.
  TPoint p = w.BagSlotPoint(0);
  HoverAt(p);
  w.ui.Down();
  EXPECT_EQ(w.ui.cursor().Kind, 101);
  // The pick stays pending on the cursor with the item's id; nothing goes to the server until a
  // target is chosen, hence the empty Take below.
  EXPECT_EQ(w.ui.cursor().ItemId, 23045);
  EXPECT_EQ(w.ui.cursor().PickPending, 1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("请选择要赠与的对象")}));
  EXPECT_TRUE(w.Take().empty());
  w.ui.Up();
  w.ui.Frame();
  EXPECT_EQ(w.window->Visible, 0) << "the window is hidden";
  // A bound one asks the server.
  w.OpenWindow();
  // Tab 3 is still selected after the window was hidden and opened again, so slot 1 is the second
  // summoning item without another SelectTab.
  p = w.BagSlotPoint(1);
  HoverAt(p);
  w.ui.Down();
  // After the codes 9B 35 come the id 23046 as 06 5A, low byte first, the value 7 as 07 00 and the
  // byte 3. The length is passed because the zero byte would end the literal early.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\x9B\x35\x06\x5A\x07\x00\x03", 7)}));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("要求召唤询问讯息已送出")}));
  w.ui.Up();
  // A map that refuses: its own notice, nothing sent, still hidden.
  w.ui.Frame();
  w.scene.FMapId = 1001;
  w.OpenWindow();
  HoverAt(p);
  w.ui.Down();
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此场景无法使用此物品")}));
  EXPECT_TRUE(w.Take().empty());
  w.ui.Up();
  w.ui.Frame();
  EXPECT_EQ(w.window->Visible, 0);
}

TEST_F(ItemSlotsTest, SummoningItemInAnEquipmentSlot) {
  // Equipment places are counted from 1 on the window and from 0 in the role, so FEquip[0] is what
  // EquipSlotPoint(1) points at.
  w.role.FEquip[0] = EquipSlot{23045, 0, 200, 0};
  w.OpenWindow();
  w.Take();
  const TPoint p = w.EquipSlotPoint(1);
  HoverAt(p);
  w.ui.Down();
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("尚未指定召唤对象")}));
  EXPECT_TRUE(w.Take().empty());
  // Worn, the unbound item only gives a notice; the target pick that the same values start from a
  // bag slot does not begin.
  EXPECT_EQ(w.ui.cursor().Kind, 0);
  w.ui.Up();
  w.role.FEquip[0].Durability = 1;
  HoverAt(p);
  w.ui.Down();
  // The id is 23045 as 05 5A, with value 0 and the byte 1 set above: the byte's change from 200 to
  // 1 is what lets the request out.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\x9B\x35\x05\x5A\x00\x00\x01", 7)}));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("要求召唤询问讯息已送出")}));
  w.ui.Up();
}

TEST_F(ItemSlotsTest, EmptyEquipmentPositionIsNamedUnderTheMouse) {
  w.OpenWindow();
  const TPoint p = w.EquipSlotPoint(7);
  HoverAt(p);
  w.ui.Frame();
  const int i = w.ui.canvas().FirstIndexOfText(GBK("护腕"));
  // The search gives -1 when the text was not drawn, which must stop the test before it is turned
  // into an index.
  ASSERT_GE(i, 0);
  const auto& op = w.ui.canvas().ops[static_cast<size_t>(i)];
  // The point is the slot's centre, 18 pixels in from its corner, so the text starts 2 right of
  // and 8 below that corner.
  EXPECT_EQ(op.x, p.X - 18 + 2);
  EXPECT_EQ(op.y, p.Y - 18 + 8);
  EXPECT_EQ(op.back, 0xF800);
  EXPECT_EQ(op.fore, 0xFFFF);
  // The helmet's place is empty too, but the mouse is not over it, so its name stays away.
  EXPECT_EQ(w.ui.canvas().FirstIndexOfText(GBK("头盔")), -1);
}

TEST_F(ItemSlotsTest, ASecondDoubleClickWhileThePromptIsOpenChangesNothing) {
  // The three pills take entries 0 to 2 of list 3, so slot 3 below is the first of the other kind.
  w.GiveMany(kPill, 3, 0, 1);
  w.GiveMany(kPill2, 2, 0, 1);
  w.OpenWindow();
  w.window->SelectedTab = 3;
  w.window->SelectTab();
  TPoint p = w.BagSlotPoint(0);
  w.ui.Click(p.X, p.Y);
  w.ui.DoubleClick();
  ASSERT_NE(vr_MarnBonus, nullptr);
  EXPECT_TRUE(vr_MarnBonus->Visible);
  EXPECT_EQ(vr_MarnBonus->FPromptMode, 4);
  EXPECT_EQ(vr_MarnBonus->FItemName, "Pill");
  // The range in the prompt ends at the number of pills held, the same 3 that PickedCount keeps
  // for the later answer.
  EXPECT_EQ(vr_MarnBonus->FDropPrompt, GBK("请输入要丢弃「") + "Pill" + GBK("」物品的数量") + "(1..3)");
  EXPECT_EQ(w.window->PickedItemId, kPill);
  EXPECT_EQ(w.window->PickedCount, 3);
  EXPECT_EQ(w.window->PickedList, 3);
  p = w.BagSlotPoint(3);
  w.ui.Click(p.X, p.Y);
  w.ui.DoubleClick();
  // The prompt is modal: the bag behind it keeps its pick.
  EXPECT_EQ(w.window->PickedItemId, kPill);
  EXPECT_EQ(w.window->PickedCount, 3);
  EXPECT_EQ(vr_MarnBonus->FItemName, "Pill") << "not shown again";
  EXPECT_EQ(vr_MarnBonus->FHeldCount, "3");
}

// The prompt's first option checks the item the double click picked: a
// summoning item may not go on the shortcut bar, a pill may.
TEST_F(ItemSlotsTest, TheShortcutChoiceChecksTheDoubleClickedItem) {
  struct Row {
    uint16_t id;
    int32_t tab;
    bool asks;
  };
  for (const Row& r : {Row{23045, 3, false}, Row{kPill, 3, true}}) {
    w.role.ClearBags();
    w.Give(r.id);
    w.OpenWindow();
    w.window->SelectedTab = r.tab;
    w.window->SelectTab();
    const TPoint p = w.BagSlotPoint(0);
    w.ui.Click(p.X, p.Y);
    w.ui.DoubleClick();
    ASSERT_NE(vr_MarnBonus, nullptr) << r.id;
    ASSERT_EQ(vr_MarnBonus->FPromptMode, 4);
    // The count keeps running over both rows, so each row compares it with the value just before
    // its own click.
    const int32_t asked = w.textInput.FAskCount;
    const TRect o = vr_MarnBonus->OptionRect(0);
    w.ui.Click((o.Left + o.Right) / 2, (o.Top + o.Bottom) / 2);
    EXPECT_EQ(w.textInput.FAskCount - asked, r.asks ? 1 : 0) << r.id;
    if (r.asks) {
      EXPECT_EQ(w.textInput.FPrompt.find(GBK("请输入要放置「")), 0u);
    }
    // Both prompts have to be gone before the next row, as an open modal prompt would swallow its
    // clicks. The pointer is tested because the choice may already have ended the prompt.
    if (vr_MarnBonus) vr_MarnBonus->Close();
    w.textInput.Cancel();
  }
}

TEST_F(ItemSlotsTest, DoubleClickStopsWithoutTheBarOrOnAVehicle) {
  w.Give(kPill);
  w.OpenWindow();
  w.window->SelectedTab = 3;
  w.window->SelectTab();
  const TPoint p = w.BagSlotPoint(0);
  vdtest::BoardPublicVehicle(103);
  w.ui.Click(p.X, p.Y);
  w.ui.DoubleClick();
  EXPECT_EQ(vr_MarnBonus, nullptr);
  EXPECT_EQ(w.window->PickedItemId, 0);
  // The ride ends before the bar is hidden, so that each of the two conditions stops the double
  // click on its own.
  vdtest::LeavePublicVehicle(103);
  w.controlBar.Visible = 0;
  w.ui.Click(p.X, p.Y);
  w.ui.DoubleClick();
  EXPECT_EQ(vr_MarnBonus, nullptr);
}

TEST_F(ItemSlotsTest, EquipmentAndPouchSlotsGiveBackTheirItems) {
  w.role.FEquip[0] = EquipSlot{kHelmet, 4, 5, 0};
  w.Take();
  w.OpenWindow();
  const TPoint p = w.EquipSlotPoint(1);
  HoverAt(p);
  w.ui.Frame();
  EXPECT_EQ(w.ui.canvas().ops.empty(), false);
  w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0) << "right button unequips";
  // Taking the helmet off empties the place at once and sends one request.
  EXPECT_EQ(w.Take().size(), 1u);
}

}  // namespace itemwin_slots
