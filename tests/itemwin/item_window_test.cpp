// The inventory window: scroll limits, tabs, layouts, drops, the action
// blocks, the shortcut-bar filler, the practice checks and the answers of
// the item-use confirmations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/events/sivo_show_bmp.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/bag_item_use.h"
#include "support/cart_riding.h"
#include "support/item_window_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/shop_payloads.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "windows/control/shortcut_pages.h"

namespace itemwin_window {

using vdtest::MakeWindowItem;

constexpr uint16_t kSword = 1001;    // list 1
constexpr uint16_t kHelmet = 1002;   // list 1, position 1
constexpr uint16_t kCloth = 10001;   // list 2
constexpr uint16_t kPill = 20010;    // list 3
constexpr uint16_t kGroup1 = 11178;  // list 3, told apart by value and byte
constexpr uint16_t kTool = 34001;    // list 4
// Holding it switches the window to layout 1 and lets items be dropped on the pouch slots.
constexpr uint16_t kPouch = 40943;
constexpr uint16_t kDoll = 40270;       // the substitute doll, list 3
constexpr uint16_t kDollCart = 58526;   // gathers twenty of them
constexpr uint16_t kJigsaw = 58464;     // starts stage game 50
constexpr uint16_t kArtBook = 33550;    // an ultimate-art book (art 3750)
constexpr uint16_t kVioletOil = 28408;  // waives the study points of its practice

// The book names the art it teaches in ItemValue, and the practice is begun with that number.
Item3Record ArtBook() {
  Item3Record r = MakeWindowItem(kArtBook, 20);
  r.ItemValue = 3750;
  return r;
}

// The kind decides the list: 1 goes to list 1, 10 to list 2, 20 to list 3 and 34 to list 4. 23045
// is given kind 10 here, so that the ground-drop test can hold it in tab 2 next to the cloth.
std::vector<Item3Record> WindowItems() {
  return {MakeWindowItem(kSword, 1),     vdtest::MakeRuleItem(kHelmet, 5, 1), MakeWindowItem(kCloth, 10),
          MakeWindowItem(kPill, 20),     MakeWindowItem(kGroup1, 20),         MakeWindowItem(kTool, 34),
          MakeWindowItem(kPouch, 20),    MakeWindowItem(23045, 10),           MakeWindowItem(23046, 20),
          MakeWindowItem(58276, 20),     MakeWindowItem(62803, 20),           MakeWindowItem(kDoll, 20),
          MakeWindowItem(kDollCart, 20), MakeWindowItem(kJigsaw, 20),         ArtBook(),
          MakeWindowItem(kVioletOil, 20)};
}

class ItemWindowTest : public ::testing::Test {
 protected:
  // An ordinary outdoor scene with the control bar on show: none of the scene's refusals apply
  // until a test sets one.
  void SetUp() override {
    w.scene.FMapId = 1000;
    w.scene.FSceneKind = 0;
    w.controlBar.Visible = 1;
    // Equipping keeps 500 ms from the last equip, counted from tick 0.
    w.ui.Advance(1000);
  }
  // Drags bag slot k onto the map point (700, 500), outside the window.
  void DropOnGround(int32_t k) {
    const TPoint p = w.BagSlotPoint(k);
    w.ui.Drag(p.X, p.Y, 760, 540);
  }
  // Tabs count from 1. Setting the number alone moves neither the marks nor the scroll bar;
  // SelectTab applies it.
  void SelectTab(int32_t Tab) {
    w.window->SelectedTab = Tab;
    w.window->SelectTab();
  }
  void FillGround(int32_t N) {
    // X starts again after 500 items, so large fills share points; the limits go by the number of
    // items.
    for (int32_t i = 0; i < N; ++i) w.ground.AddItem(kPill, 0, 1, static_cast<uint16_t>(i % 500), 7);
  }
  vdtest::ItemWindowWorld w{WindowItems()};
};

// The doll-cart item asks to gather twenty substitute dolls; with fewer it
// says so. The window hides either way.
TEST_F(ItemWindowTest, TheDollCartItemNeedsTwentyDollsThenAsks) {
  w.GiveMany(kDoll, 19);
  // The value 7 and the byte 2 are there to be found again at the end of the request.
  w.GiveMany(kDollCart, 1, 7, 2);
  for (const bool enough : {false, true}) {
    SCOPED_TRACE(enough);
    if (enough) w.GiveMany(kDoll, 1);
    w.OpenWindow();
    SelectTab(3);
    // The doll added in the second pass goes behind the cart, so the cart keeps place 19 in both.
    const TPoint p = w.BagSlotPoint(19);  // the cart after the first 19 dolls
    w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    w.ui.Frame();
    EXPECT_FALSE(w.window->Visible);
    if (!enough) {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("身上需有20只替身娃娃")});
      EXPECT_FALSE(w.confirm.Visible);
      continue;
    }
    ASSERT_TRUE(w.confirm.Visible);
    EXPECT_EQ(w.confirm.Prompt, GBK("确定要将替身娃娃集合为娃娃车吗?"));
    // Empties the request list, so that what is compared next was sent by the answer.
    w.Requests();
    w.confirm.OkClick();
    // After the codes 9E and 82 come 58526 as 9E E4, the value 7 as two bytes and the byte 2. A
    // list of characters is used because a literal would end at the zero byte.
    EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{'\x9E', 82, '\x9E', '\xE4', 7, 0, 2}}));
  }
}

// The jigsaw item starts game 50 as the player's own: its end pops no scene
// effect and gives no result.
TEST_F(ItemWindowTest, TheJigsawItemStartsGame50AsThePlayersOwn) {
  w.GiveMany(kJigsaw, 1);
  w.OpenWindow();
  SelectTab(3);
  const TPoint p = w.BagSlotPoint(0);
  w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
  w.ui.Frame();
  EXPECT_EQ(w.scene.FStageGame, 50);
  // Marks the game as started by the player himself, which EndStageGame reads to choose how it
  // ends and then clears.
  EXPECT_EQ(w.commandPanel.FOwnStart, 1);
  // The count is kept from before the end, since the point is that ending this game leaves the
  // scene's effects as they were.
  const int32_t effects = w.scene.FEffectCount;
  w.Requests();
  w.scene.EndStageGame();
  EXPECT_EQ(w.commandPanel.FOwnStart, 0);
  // Aborted without a result: the scene kind comes back, no effect is
  // popped, and only the player is freed.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{36, 5, 1}}));
  EXPECT_EQ(w.scene.FSceneKind, 0);
  EXPECT_EQ(w.scene.FEffectCount, effects);
}

TEST_F(ItemWindowTest, LastTopRowLetsTheLastRowReachTheTop) {
  // Five slots make a row, so the last top row is (count - 1) div 5: 6 entries give 1, 20 give 3
  // and 515 give 102. An empty list stays at 0 instead of going below it.
  EXPECT_EQ(Tvr_ItemForm::LastTopRowFor(0), 0);
  EXPECT_EQ(Tvr_ItemForm::LastTopRowFor(6), 1);
  EXPECT_EQ(Tvr_ItemForm::LastTopRowFor(20), 3);
  EXPECT_EQ(Tvr_ItemForm::LastTopRowFor(515), 102);
  w.GiveMany(kSword, 6);
  w.GiveMany(kCloth, 20);
  // Row 5 lies beyond the end of every list here, so opening has to pull each one back to its own
  // last row, not just the list on show.
  w.window->TopRow = {5, 5, 5, 5};
  w.OpenWindow();
  EXPECT_EQ(w.window->LastTopRow, (std::array<int32_t, 4>{1, 3, 0, 0}));
  EXPECT_EQ(w.window->TopRow, (std::array<int32_t, 4>{1, 3, 0, 0}));
  EXPECT_EQ(w.window->FScrollBar->Max, 1);
  EXPECT_EQ(w.window->FScrollBar->Position, 1);
  // The slots read their entries live: row 1 shows entry 5 first.
  EXPECT_EQ(w.window->FBagSlots[0]->GetShownEntry().Index, 5);
  SelectTab(2);
  EXPECT_EQ(w.window->FScrollBar->Max, 3);
  // Moving the bar changes nothing in the window until ScrollChanged copies its position to the
  // selected tab's top row. Slot 4 then shows entry 2 * 5 + 4 = 14.
  w.window->FScrollBar->SetPosition(2);
  w.window->ScrollChanged();
  EXPECT_EQ(w.window->TopRow[1], 2);
  EXPECT_EQ(w.window->FBagSlots[4]->GetShownEntry().Index, 14);
}

TEST_F(ItemWindowTest, AFullListShowsPlacesPastItsEndAsEmpty) {
  // 515 entries fill the list. From row 102 the first slot is entry 510, so slot 4 shows the last
  // one, 514, and the slots after it point past the end.
  w.GiveMany(kTool, 515);
  w.OpenWindow();
  SelectTab(4);
  w.window->FScrollBar->SetPosition(102);
  w.window->ScrollChanged();
  w.ui.Frame();
  EXPECT_EQ(w.window->FBagSlots[4]->GetShownEntry().Index, 514);
  EXPECT_EQ(w.window->FBagSlots[4]->GetShownEntry().ItemId, kTool);
  EXPECT_EQ(w.window->FBagSlots[5]->GetShownEntry().ItemId, 0);
  // Such a slot still reports the index it would have, 102 * 5 + 15 = 525, but with item id 0, so
  // nothing may be read from the list by that index.
  EXPECT_EQ(w.window->FBagSlots[15]->GetShownEntry().Index, 525);
  EXPECT_EQ(w.window->FBagSlots[15]->GetShownEntry().ItemId, 0);
  EXPECT_EQ(w.window->FBagSlots[15]->Empty, 1);
}

TEST_F(ItemWindowTest, Maps1750And1751FallBackToTab1) {
  w.OpenWindow();
  SelectTab(3);
  w.scene.FMapId = 1750;
  w.ui.Frame();
  EXPECT_EQ(w.window->SelectedTab, 1);
  // The fallback in the frame changes the tab number only, so the pressed look of the buttons can
  // differ from the list on show.
  EXPECT_EQ(w.window->FTabs[2]->Selected, 1) << "the marks stay until a tab is pressed";
  EXPECT_EQ(w.window->FTabs[0]->Selected, 0);
  w.window->SelectedTab = 4;
  w.scene.FMapId = 1751;
  // UpdateScroll applies the same fallback without waiting for a frame.
  w.window->UpdateScroll();
  EXPECT_EQ(w.window->SelectedTab, 1);
  // Tab 2 is allowed on these maps, so only tabs 3 and 4 are sent back to 1.
  w.window->SelectedTab = 2;
  w.ui.Frame();
  EXPECT_EQ(w.window->SelectedTab, 2);
  // The next map number is an ordinary one again, where tab 3 stays.
  w.scene.FMapId = 1752;
  w.window->SelectedTab = 3;
  w.ui.Frame();
  EXPECT_EQ(w.window->SelectedTab, 3);
}

TEST_F(ItemWindowTest, LayoutFollowsThePouch) {
  w.OpenWindow();
  EXPECT_EQ(w.window->Layout, 2);
  EXPECT_EQ(w.window->TabTop, 139);
  // In layout 2 the pouch slots have no width, so the mouse cannot hit them.
  EXPECT_EQ(w.window->FPocketSlots[0]->Width, 0);
  EXPECT_FALSE(w.ui.canvas().PicturesDrawn(w.layout2Back).empty());
  w.Give(kPouch);
  // Getting the pouch does not move anything by itself; UpdateLayout looks for it in the bag and
  // picks layout 1.
  w.window->UpdateLayout();
  w.ui.Frame();
  EXPECT_EQ(w.window->Layout, 1);
  EXPECT_EQ(w.window->TabTop, 126);
  // Slot 5 opens the second row, one step of 40 below the first row at 150.
  EXPECT_EQ(w.window->FBagSlots[5]->Top, 150 + 40);
  EXPECT_EQ(w.window->FEquipSlots[0]->Top, 94);
  EXPECT_EQ(w.window->FEquipSlots[7]->Top, 265);
  EXPECT_EQ(w.window->FScrollBar->Top, 146);
  EXPECT_EQ(w.window->FSortButton->Top, 130);
  // The pouch slots lie side by side, 40 apart: the seventh starts 6 * 40 = 240 right of the first
  // at 119.
  EXPECT_EQ(w.window->FPocketSlots[6]->Left, 119 + 240);
  EXPECT_EQ(w.window->FPocketSlots[6]->Top, 335);
  EXPECT_EQ(w.window->FBagButton->Left, 410);
  const auto back = w.ui.canvas().PicturesDrawn(w.layout1Back);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].x, 150);
  EXPECT_EQ(back[0].y, 30);
  // The stats panel follows the window: layout 1 puts the sun attack at (82, 75).
  bool statsAtLayout1 = false;
  // The text is searched at screen coordinates, so the panel's point is added to the window's
  // origin of (150, 30), which the background picture has just confirmed.
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    statsAtLayout1 = statsAtLayout1 || (op.x == 150 + 82 && op.y == 30 + 75);
  EXPECT_TRUE(statsAtLayout1);
  w.window->ArrangeEquipSlots(7);
  EXPECT_EQ(w.window->Layout, 1) << "other values do nothing";
  // Dropping the pouch puts the window back in layout 2.
  w.window->ArrangeEquipSlots(2);
  EXPECT_EQ(w.window->TabTop, 139);
  EXPECT_EQ(w.window->FBackName, "frm004");
}

TEST_F(ItemWindowTest, BagButtonAndItemFlag) {
  w.OpenWindow();
  EXPECT_EQ(w.window->FBagButton->Visible, 0);
  EXPECT_EQ(w.window->HoldsItem62803, 0);
  w.Give(58276);
  // State 20 would hide the entry in a slot, yet the flag asks only whether the item is held.
  w.Give(62803, 0, 1, 20);
  w.window->SetVisible(true);
  w.window->UpdateItemFlag();
  EXPECT_EQ(w.window->FBagButton->Visible, 1);
  EXPECT_EQ(w.window->HoldsItem62803, 1) << "any state counts";
  // Stands in for the mouse entering the button, which then has its name drawn in the next frame.
  w.window->BagButtonEnter();
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("百纳袋")), 0);
}

TEST_F(ItemWindowTest, GroundDropsInTheirOrder) {
  w.GiveMany(kCloth, 2);
  w.Give(23045);
  w.OpenWindow();
  SelectTab(2);
  w.Take();
  // 23045 from tab 2 let go over the map: nothing and no word. (A press on
  // a summoning item asks for the summoning itself, so the release is given
  // to the window's drop handler directly.)
  w.window->BagItemDropped(w.window->FBagSlots[2], nullptr);
  EXPECT_TRUE(w.Take().empty());
  const auto words = w.Notices();
  EXPECT_TRUE(words.empty()) << (words.empty() ? "" : words[0]);
  EXPECT_EQ(w.EntryAt(2, 2).State, 0);
  // Another item of tab 2 goes down.
  DropOnGround(0);
  const auto sent = w.Take();
  // One request goes out and the entry stays in the bag, marked as sent, until the server answers.
  ASSERT_EQ(sent.size(), 1u);
  // The state is compared without its extra bit, which may be set alongside it.
  EXPECT_EQ(entry_state::Of(w.EntryAt(2, 0).State), entry_state::kDropSent);
  // The refusals, first to last.
  vdtest::BoardPublicVehicle(104);
  DropOnGround(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("为维护公共卫生，请勿乱丢东西")}));
  vdtest::LeavePublicVehicle(104);
  w.role.FShip = 1;
  DropOnGround(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("为维护公共卫生，请勿在船上乱丢东西")}));
  w.role.FShip = 0;
  w.PlaceOwnMan(300, 200, 98);
  DropOnGround(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作")}));
  w.PlaceOwnMan(300, 200, 1000);
  // A sand castle's footprint covers the own man's point.
  w.placed.AddObject(9, TMarn_ItemNpc::kSandCastle, 275, 281, 1, 0);
  // The drop check reaches placed objects through this global, so it is set for a single drop and
  // cleared again before the battle case.
  vr_ItemNpcManager = &w.placed;
  DropOnGround(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("请留口饭给别人吧")}));
  vr_ItemNpcManager = nullptr;
  // A battle refuses the drop too, but without a word.
  w.SetBattle(true);
  DropOnGround(1);
  EXPECT_TRUE(w.Notices().empty());
  w.SetBattle(false);
  // Covers all the refusals since the one accepted drop: none of them sent anything.
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.EntryAt(2, 1).State, 0);
}

// Beside the map's top-left corner the drop point may lie before the edge: the
// request still goes out, with the point's 16 bits, and the pending drop on the
// ground keeps the same bits for the server's answer.
TEST_F(ItemWindowTest, ADropBesideTheMapsCornerIsSentWithItsSignedPoint) {
  constexpr int32_t kDrops = 6;
  w.GiveMany(kCloth, kDrops);
  w.OpenWindow();
  SelectTab(2);
  w.Take();
  // So near the corner a random offset of up to 10 can carry the point below 0 on both axes.
  w.PlaceOwnMan(3, 4, 1000);
  // The drop points are random; a fixed seed makes the same ones come up in every run, with at
  // least one before the edge.
  vd::Rng().Seed(7);
  bool beforeTheEdge = false;
  for (int32_t k = 0; k < kDrops; ++k) {
    SCOPED_TRACE(k);
    w.ui.Advance(1020);
    DropOnGround(k);
    const auto sent = w.Take();
    ASSERT_EQ(sent.size(), 1u);
    // The ten bytes are the code 13, the item id, the value, the byte, then X at offset 6 and Y at
    // offset 8.
    ASSERT_EQ(sent[0].size(), 10u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 13);
    EXPECT_EQ(entry_state::Of(w.EntryAt(2, k).State), entry_state::kDropSent);
    auto word = [&](size_t at) {
      // Each character goes through uint8_t first, as a signed one from 0x80 up would spread its
      // sign into the other byte.
      return static_cast<uint16_t>(static_cast<uint8_t>(sent[0][at]) | static_cast<uint8_t>(sent[0][at + 1]) << 8);
    };
    // Read back as signed: a point at -2 travels as 65534 and becomes -2 again here.
    const auto x = static_cast<int16_t>(word(6));
    const auto y = static_cast<int16_t>(word(8));
    // The offset runs from -10 to +9, so from 3 the point lies between -7 and 12.
    EXPECT_GE(x, 3 - 10);
    EXPECT_LE(x, 3 + 9);
    EXPECT_GE(y, 4 - 10);
    EXPECT_LE(y, 4 + 9);
    beforeTheEdge = beforeTheEdge || x < 0 || y < 0;
    const Tvr_GroundItem* pending = w.ground.ItemAt(k);
    ASSERT_NE(pending, nullptr);
    // The pending drop keeps the unsigned 16 bits, so it is compared with the raw word. Had it
    // been cut off at 0, the server's answer would not match it.
    EXPECT_EQ(pending->X, word(6));
    EXPECT_EQ(pending->Y, word(8));
  }
  EXPECT_TRUE(beforeTheEdge) << "the seed puts a point before the edge";
}

TEST_F(ItemWindowTest, GroundItemLimitOfAnOutdoorMap) {
  w.GiveMany(kSword, 2);
  w.OpenWindow();
  // With 699 items lying there one more would make 700, which is refused; after one is removed,
  // the drop brings the count to 699 and goes through.
  FillGround(699);
  DropOnGround(0);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("地上物太多，暂时无法丢弃")}));
  EXPECT_TRUE(w.Take().empty());
  w.ground.RemoveAt(0);
  ASSERT_EQ(w.ground.Count(), 698);
  DropOnGround(0);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(ItemWindowTest, GroundRoomByScene) {
  struct Row {
    uint8_t scene;
    uint16_t map;
    int32_t items;
    bool room;
  };
  // The argument 1 of GroundRoomFor is the number of items to add, and the sum must stay below the
  // limit: 700 in scene kind 0, 80 on map 1301 and 360 on map 1300 in scene kind 1. In kind 2 even
  // 5000 items leave room.
  const Row rows[] = {{0, 1000, 698, true}, {0, 1000, 699, false}, {1, 1301, 78, true},  {1, 1301, 79, false},
                      {1, 1300, 358, true}, {1, 1300, 359, false}, {2, 1300, 5000, true}};
  int32_t have = 0;
  for (const Row& r : rows) {
    w.scene.FSceneKind = r.scene;
    w.scene.FMapId = r.map;
    // The ground is only added to from row to row and is cleared when a row needs fewer items than
    // already lie there.
    if (r.items < have) {
      w.ground.ClearForList();
      have = 0;
    }
    FillGround(r.items - have);
    have = r.items;
    EXPECT_EQ(Tvr_ItemForm::GroundRoomFor(1), r.room) << int(r.scene) << " " << r.map << " " << r.items;
  }
}

TEST_F(ItemWindowTest, DropsOntoSlots) {
  w.Give(kHelmet, 3, 4);
  w.Give(kSword);
  w.OpenWindow();
  w.Take();
  // Onto an equipment slot: equipped.
  TPoint from = w.BagSlotPoint(0);
  TPoint to = w.EquipSlotPoint(1);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FEquip[0].ItemId, kHelmet);
  EXPECT_FALSE(w.Take().empty());
  // Until the server answers, the newly worn item carries a pending state; clearing it by hand
  // makes the helmet free to be dragged.
  w.role.FEquip[0].State = 0;  // the server's confirmation
  // The equipped item onto a filled bag slot: stays equipped.
  w.ui.Frames(30);
  from = w.EquipSlotPoint(1);
  to = w.BagSlotPoint(1);
  // The equipped helmet leaves a gap at entry 0 and the sword does not move up, so slot 1 is a
  // filled place to aim at.
  ASSERT_EQ(w.window->FBagSlots[1]->GetShownEntry().ItemId, kSword);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FEquip[0].ItemId, kHelmet);
  // The item is not swapped with the sword and no request is made.
  EXPECT_TRUE(w.Take().empty());
  // Onto the map: stays as well.
  w.ui.Drag(from.X, from.Y, 760, 540);
  EXPECT_EQ(w.role.FEquip[0].ItemId, kHelmet);
  // Onto an empty bag slot: taken off.
  to = w.BagSlotPoint(7);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0);
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(ItemWindowTest, BeingHeldFastClosesTheWindowAndTakesItsFocus) {
  w.Give(kSword);
  w.OpenWindow();
  const TPoint slot = w.BagSlotPoint(0);
  w.ui.Click(slot.X, slot.Y);
  ASSERT_NE(w.ui.menus().FFocus, nullptr);
  // The focus must sit inside the window first, or its loss further down would prove nothing.
  ASSERT_TRUE(w.window->Contains(w.ui.menus().FFocus));
  // The server's counter closes the window directly, without a frame in between.
  vdtest::ReceiveStatusCounter(10, 1);
  EXPECT_EQ(w.window->Visible, 0);
  EXPECT_EQ(w.window->FBagSlots[0]->Visible, 0) << "its slots go with it";
  EXPECT_EQ(w.ui.menus().FFocus, nullptr) << "a hidden window keeps no focus";
}

TEST_F(ItemWindowTest, PouchDropsNeedThePouch) {
  w.Give(kSword);
  w.OpenWindow();
  w.Take();
  // Forces the layout with the pouch slots although no pouch is held. In layout 2 they have no
  // width and the drag could not reach one, so the refusal here comes from the drop itself.
  w.window->ArrangeEquipSlots(1);
  w.ui.Frame();
  const TPoint from = w.BagSlotPoint(0);
  const TPoint to = w.PouchSlotPoint(2);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FWaistPack[2].ItemId, 0) << "no pouch held";
  w.Give(kPouch);
  w.ui.Frames(30);
  // The same drag between the same points now succeeds; holding the pouch is the one thing that
  // changed.
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FWaistPack[2].ItemId, kSword);
}

TEST_F(ItemWindowTest, AnItemAShopHasPricedStillGoesIntoThePouch) {
  w.Give(kSword, 3, 4);
  w.Give(kPouch);
  // A shop's price list marks the entry with its price (bit 7 of the state).
  w.stage.DispatchMessage(27, vdtest::StoreListPayload({{kSword, 3, 4, 120}}));
  // The state is the extra bit and nothing else: the entry is free underneath. A check that
  // compared the whole byte with 0 would take it for busy.
  ASSERT_EQ(w.EntryAt(1, 0).State, entry_state::kExtraBit);
  w.OpenWindow();
  w.window->ArrangeEquipSlots(1);
  w.ui.Frames(30);
  w.Take();
  const TPoint from = w.BagSlotPoint(0);
  const TPoint to = w.PouchSlotPoint(2);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(w.role.FWaistPack[2].ItemId, kSword);
  // After the codes 152 and 14 come the sword's id, low byte first, the value 3 in two bytes and
  // the byte 4. The price mark is not sent.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(152), char(14), char(kSword & 0xFF), char(kSword >> 8),
                                                            char(3), char(0), char(4)}}));
}

TEST_F(ItemWindowTest, ActionBlocks) {
  Tvr_ItemForm& f = *w.window;
  EXPECT_EQ(f.GetActionBlock(1), 0);
  EXPECT_EQ(f.GetActionBlock(2), 0);
  EXPECT_EQ(f.GetActionBlock(3), 0);
  // Riding and the public vehicle hold at the same time here; once the riding ends, the vehicle
  // behind it shows up as block 2.
  w.ownMan.FRiding = 1;
  vdtest::BoardPublicVehicle(102);
  EXPECT_EQ(f.GetActionBlock(1), 1) << "the first match wins";
  w.ownMan.FRiding = 0;
  EXPECT_EQ(f.GetActionBlock(1), 2);
  vdtest::LeavePublicVehicle(102);
  w.boats.FAtSea = 1;
  EXPECT_EQ(f.GetActionBlock(1), 3) << "put to sea";
  w.boats.FAtSea = 0;
  w.scene.FSceneKind = 2;
  EXPECT_EQ(f.GetActionBlock(1), 4);
  // Of the scene kinds, 2 blocks group 1 and 1 does not.
  w.scene.FSceneKind = 1;
  EXPECT_EQ(f.GetActionBlock(1), 0);
  // Group 2 has its own conditions and the same rule of the first match: the pet hides the
  // mercenary until it is gone.
  w.role.FCurQPet = 1;
  w.role.FCurMercenary = 1;
  EXPECT_EQ(f.GetActionBlock(2), 3);
  w.role.FCurQPet = 0;
  EXPECT_EQ(f.GetActionBlock(2), 4);
  w.role.FCurMercenary = 0;
  w.role.SetMyPartyId(9);
  EXPECT_EQ(f.GetActionBlock(2), 6);
}

TEST_F(ItemWindowTest, ShortcutFillerPlacesWhatExistsAndShowsThePageOfBefore) {
  w.GiveMany(kPill, 10);
  // State 17 is a use already sent: the entry counts as held but is not free for the bar.
  w.Give(kPill, 0, 1, 17);
  w.window->PickedItemId = kPill;
  w.window->PickedCount = 12;
  w.gameSet.ShortcutPage = 1;
  w.window->PutItemsOnShortcutBar(true, 0);
  EXPECT_EQ(w.EntriesIn(kPill, entry_state::kOnBelt), 0) << "a count of 0 does nothing";
  w.window->PutItemsOnShortcutBar(false, 5);
  EXPECT_EQ(w.EntriesIn(kPill, entry_state::kOnBelt), 0) << "Cancel does nothing";
  // 40 is asked, the pick says 12, but only 10 entries are free, so the filler has to end when it
  // finds no more instead of waiting for its count.
  w.window->PutItemsOnShortcutBar(true, 40);
  EXPECT_EQ(w.EntriesIn(kPill, entry_state::kOnBelt), 10) << "every free entry, then it stops";
  EXPECT_EQ(w.EntriesIn(kPill, entry_state::kUseSent), 1);
  EXPECT_EQ(w.gameSet.ShortcutPage, 1);
  // A page has 8 slots, so the ten pills fill page 1 and run on into slots 0 and 1 of page 2. The
  // filler turns the page for that and turns back when done.
  for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(w.role.FBelt[static_cast<size_t>(s)].ItemId, kPill) << s;
  EXPECT_EQ(shortcut_pages::Read(2, 1).ItemId, kPill);
  EXPECT_EQ(shortcut_pages::Read(2, 2).ItemId, 0);
}

TEST_F(ItemWindowTest, ShortcutFillerCapsAtThePickedCountAndMatchesGroup1Exactly) {
  w.Give(kGroup1, 1, 2);
  w.Give(kGroup1, 5, 2);
  w.Give(kGroup1, 1, 2);
  // Four entries stand ready, three of them like the pick; the one with value 5 is entry 1.
  w.Give(kGroup1, 1, 2);
  w.window->PickedItemId = kGroup1;
  w.window->PickedValue = 1;
  w.window->PickedByte = 2;
  w.window->PickedCount = 2;
  // List 3 takes state 4 too; group 1 is matched exactly only in lists 1 and 2.
  w.window->PutItemsOnShortcutBar(true, 3);
  EXPECT_EQ(w.EntriesIn(kGroup1, entry_state::kOnBelt), 2);
  EXPECT_EQ(entry_state::Of(w.EntryAt(3, 1).State), entry_state::kOnBelt);
}

TEST_F(ItemWindowTest, GradedPracticeAtExactThresholds) {
  Tvr_Role& r = w.role;
  // Code 130 gives the own man his action state and the states drawn on him.
  const int32_t ownId = w.SeatOwnMan(5000).FId;
  // Feeds a server message for the own man; the first byte is what he is doing, the second the
  // states drawn on his figure.
  auto ActionState = [&](uint8_t State, uint8_t Flags) {
    w.stage.DispatchMessage(130, vdtest::PayloadBuilder().Int(ownId).Byte(State).Byte(Flags).Bytes());
  };
  // Puts every value at the least that grade 1 accepts: 800 of 1000 and 400 of 500 are both 80
  // percent. Each row below then spoils one value by one and must fail for that value.
  auto ready = [&] {
    r.FStudyPoints = 2000;
    r.FMaxEssence = 1000;
    r.FMaxSpirit = 500;
    r.FEssence = 800;  // 80 percent
    r.FSpirit = 400;
    r.FLiteracyLevel = 40;
    r.FCombatExp = 5000000;
    r.FStatusCounters = {};
  };
  struct Row {
    const char* what;
    std::function<void()> spoil;
    std::string notice;
  };
  const std::vector<Row> rows = {
      {"study", [&] { r.FStudyPoints = 1999; }, GBK("学习点数不足")},
      {"jing", [&] { r.FEssence = 799; }, GBK("「精」必须800以上")},
      {"shen", [&] { r.FSpirit = 399; }, GBK("「神」必须400以上")},
      {"reading", [&] { r.FLiteracyLevel = 39; }, GBK("读书识字必须40级以上")},
      {"combat", [&] { r.FCombatExp = 4999999; }, GBK("实战经验必须500万以上")},
      {"cart", [] { vdtest::BoardPublicVehicle(101); }, GBK("目前状态无法修练")},
      {"at work", [&] { ActionState(3, 0); }, GBK("目前状态无法修练")},
  };
  for (const Row& row : rows) {
    ready();
    row.spoil();
    EXPECT_FALSE(w.window->BeginGradedPractice(1)) << row.what;
    EXPECT_EQ(w.Notices(), (std::vector<std::string>{row.notice})) << row.what;
    // ready() resets only the role, so the ride and the action state have to be ended here, or
    // they would refuse the rows that follow.
    vdtest::RidePublicVehicle(0);
    ActionState(0, 0);
  }
  // The states drawn on the figure are not an activity.
  ready();
  ActionState(0, 0x3F);
  ASSERT_EQ(w.men.MyRole->FStates, 0x3F);
  EXPECT_TRUE(w.window->BeginGradedPractice(1));
  EXPECT_TRUE(w.Notices().empty());
  // The accepted practice above has used up essence and spirit, so the values are set again before
  // the next one.
  ready();
  ASSERT_TRUE(w.window->BeginGradedPractice(1));
  EXPECT_EQ(r.FEssence, 0);
  EXPECT_EQ(r.FSpirit, 0);
  EXPECT_EQ(r.FStudyPoints, 2000) << "not spent here";
  EXPECT_EQ(w.ui.cursor().Kind, 47);
  EXPECT_EQ(w.ui.cursor().ActionMode, 1);
  // Grade 2 spends half.
  ready();
  r.FStudyPoints = 6000;
  r.FLiteracyLevel = 70;
  r.FCombatExp = 10000000;
  r.FEssence = 1000;
  ASSERT_TRUE(w.window->BeginGradedPractice(2));
  // Half means half of the maximum, not of what is left: essence goes from 1000 to 500, while
  // spirit loses 250 of its maximum 500 and goes from 400 to 150.
  EXPECT_EQ(r.FEssence, 500);
  EXPECT_EQ(r.FSpirit, 400 - 250);
  EXPECT_FALSE(w.window->BeginGradedPractice(3));
}

TEST_F(ItemWindowTest, UltimateAndSectArtPractices) {
  Tvr_Role& r = w.role;
  vdtest::QualifyForUltimateArtPractice();
  // One point below the 65200 that the practice asks for; the helper has met the other conditions.
  r.FStudyPoints = 65199;
  EXPECT_FALSE(w.window->BeginUltimateArtPractice(3750));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("学点不足")}));
  // The book used with the violet oil accepted: no study points needed.
  w.GiveMany(kVioletOil, 1);
  w.GiveMany(kArtBook, 1);
  // Using the book while the oil is held brings up the question first, and the practice is checked
  // only after OK. An assert in here leaves the lambda, not the test.
  auto useBookWithOil = [&] {
    w.OpenWindow();
    SelectTab(3);
    const TPoint p = w.BagSlotPoint(1);
    w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    w.ui.Frame();
    ASSERT_TRUE(w.confirm.Visible);
    EXPECT_EQ(w.confirm.Prompt, GBK("你身上有紫罗兰精油要使用它吗?"));
    w.confirm.OkClick();
  };
  // The oil waives the study points and nothing else: one level short is still refused.
  r.FBasicSkills[12].Level = 99;
  useBookWithOil();
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("闪躲踪跃等级不足")}));
  r.FBasicSkills[12].Level = 100;
  // The same click works a second time, so the refused practice left both the oil and the book in
  // the bag.
  useBookWithOil();
  EXPECT_EQ(r.FEssence, 0);
  EXPECT_EQ(r.FSpirit, 0);
  EXPECT_EQ(w.ui.cursor().Kind, 65);
  // The sect art: life-long members only, and a level of 100.
  r.FEssence = 888;
  r.FSpirit = 888;
  r.FStudyPoints = 65200;
  EXPECT_FALSE(w.window->BeginSectArtPractice(3750));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("你不是NPC门派终身制人员")}));
  // Membership is checked before the level: with it granted, the same call gets to the next
  // refusal.
  vdtest::ReceiveLifetimeNpcSchool(true);
  EXPECT_FALSE(w.window->BeginSectArtPractice(3750));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("等级不足")}));
  // The helper's first skill entry is the one whose level the sect art looks at, and 100 is
  // enough.
  r.FSkills[0].Level = 100;
  ASSERT_TRUE(w.window->BeginSectArtPractice(3750));
  EXPECT_EQ(w.ui.cursor().Kind, 67);
}

TEST_F(ItemWindowTest, SectCopies) {
  w.role.SetMyFactionId(14);
  w.Take();
  // The copy fits faction 14 and sends its two-byte request; the other two ids are refused with
  // one notice each.
  w.window->UseSectCopy(33617);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\xA3\x01", 2)}));
  w.window->UseSectCopy(33542);
  w.window->UseSectCopy(40000);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此抄本非所属门派的物品"), GBK("此抄本非所属门派的物品")}));
  EXPECT_TRUE(w.Take().empty());
}

// The first bytes of request 11 for an item: code, item id, value, byte, count 1.
std::string UseHead(uint16_t Id, uint16_t Value, uint8_t Byte) {
  // Seven bytes in all. The tests compare just this much of a request, as more bytes may follow.
  return vdtest::PayloadBuilder().Byte(11).Word(Id).Word(Value).Byte(Byte).Byte(1).Bytes();
}

TEST_F(ItemWindowTest, EachConfirmationUsesTheEntryAskedAboutAndChangesItsValue) {
  using H = Tvr_ItemForm::TConfirmHandler;
  struct Row {
    const char* what;
    H handler;
    int32_t aura, points;  // before
    int32_t auraAfter, pointsAfter;
  };
  // The stores move fixed amounts, 500000 of aura and 10000 or 25000 points. The swap works only
  // at its two ends, 65200 and 0; at 300 the points stay, yet the item is still used. Both takes
  // end at exactly 65200.
  const Row rows[] = {
      {"store aura", &Tvr_ItemForm::ConfirmStoreAura, 600000, 0, 100000, 0},
      {"release aura", &Tvr_ItemForm::ConfirmReleaseAura, 1000, 0, 501000, 0},
      {"swap full", &Tvr_ItemForm::ConfirmSwapStudyPoints, 0, 65200, 0, 0},
      {"swap empty", &Tvr_ItemForm::ConfirmSwapStudyPoints, 0, 0, 0, 65200},
      {"swap other", &Tvr_ItemForm::ConfirmSwapStudyPoints, 0, 300, 0, 300},
      {"store 10000", &Tvr_ItemForm::ConfirmStore10000Points, 0, 12000, 0, 2000},
      {"take 10000", &Tvr_ItemForm::ConfirmTake10000Points, 0, 55200, 0, 65200},
      {"store 25000", &Tvr_ItemForm::ConfirmStore25000Points, 0, 30000, 0, 5000},
      {"take 25000", &Tvr_ItemForm::ConfirmTake25000Points, 0, 40200, 0, 65200},
      {"use entry", &Tvr_ItemForm::ConfirmUseEntry, 7, 7, 7, 7},
  };
  for (const Row& r : rows) {
    w.role.ClearBags();
    w.Give(kSword);
    // Two pills with different values and bytes, so a request for the wrong one would show in its
    // head. The entry asked about is the second.
    w.Give(kPill, 1, 1);
    w.Give(kPill, 2, 2);
    w.Take();
    w.role.FKillingAura = r.aura;
    w.role.FStudyPoints = static_cast<uint16_t>(r.points);
    w.window->AskEntryConfirm(1, "?", r.handler);
    EXPECT_EQ(w.confirm.IntTag, 1) << r.what;
    // Cancel does nothing.
    w.confirm.CancelClick();
    // Cancel must leave bag, server and values alone, and it ends the question, which is why it is
    // asked again before OK.
    EXPECT_TRUE(w.Take().empty()) << r.what;
    EXPECT_EQ(w.role.FKillingAura, r.aura) << r.what;
    w.window->AskEntryConfirm(1, "?", r.handler);
    w.confirm.OkClick();
    const auto sent = w.Take();
    ASSERT_EQ(sent.size(), 1u) << r.what;
    EXPECT_EQ(sent[0].substr(0, 7), UseHead(kPill, 2, 2)) << r.what;
    EXPECT_EQ(w.role.FKillingAura, r.auraAfter) << r.what;
    EXPECT_EQ(w.role.FStudyPoints, r.pointsAfter) << r.what;
  }
}

TEST_F(ItemWindowTest, AConfirmationLeavesAnEntryThatChangedWhileAskingAlone) {
  w.Give(kPill, 1, 1);
  w.Give(kPill, 2, 2);
  w.role.FStudyPoints = 12000;
  w.Take();
  w.window->AskEntryConfirm(1, "?", &Tvr_ItemForm::ConfirmStore10000Points);
  // The server takes entry 0 away and the gap closes: entry 1 is empty, then
  // another item moves in.
  w.EntryAt(3, 1) = BagEntry{};
  w.EntryAt(3, 1).ItemId = kPill;
  w.EntryAt(3, 1).Value = 9;
  w.EntryAt(3, 1).Durability = 9;
  w.EntryAt(3, 1).Written = 1;
  w.confirm.OkClick();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FStudyPoints, 12000);
  // An answer for another tag than the one asked does nothing either.
  w.window->AskEntryConfirm(0, "?", &Tvr_ItemForm::ConfirmUseEntry);
  // The question was about entry 0 and the answer names entry 1, an entry that is there, so only
  // the differing tag stops the use.
  w.window->ConfirmUseEntry(true, 1);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ItemWindowTest, HeldEntryAndTreasureKeys) {
  w.Give(kPill, 1, 1);
  w.Give(kPill, 4, 4);
  w.Take();
  w.window->HoldEntry(1);
  // The tag is 0 while entry 1 is held, so the request with value 4 and byte 4 shows that the held
  // entry counts and not the tag.
  vr_ConfirmForm->Confirm(0, "?", [](bool OK, int32_t Tag) { vr_ItemForm->ConfirmUseHeldEntry(OK, Tag); });
  w.confirm.OkClick();
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(kPill, 4, 4));
  // Held and then changed: left alone.
  w.window->HoldEntry(0);
  // One changed value is enough to make it another entry; without the comparison the pill would be
  // used.
  w.EntryAt(3, 0).Value = 3;
  w.window->ConfirmUseHeldEntry(true, 0);
  EXPECT_TRUE(w.Take().empty());
  // The keys open the treasure box by kind; a declined key opens none.
  w.window->ConfirmGoldenKey(false, 0);
  EXPECT_EQ(vr_SivoShowBmp, nullptr);
  struct Row {
    Tvr_ItemForm::TConfirmHandler handler;
    int32_t tag;
    int32_t kind;
  };
  // The classic key picks its box by the tag, 0 for kind 0 and 1 for kind 2. The golden key stands
  // last because the item id checked after the loop is the one it leaves behind.
  const Row rows[] = {{&Tvr_ItemForm::ConfirmClassicKey, 0, 0},
                      {&Tvr_ItemForm::ConfirmClassicKey, 1, 2},
                      {&Tvr_ItemForm::ConfirmUltimateKey, 3, 1},
                      {&Tvr_ItemForm::ConfirmGoldenKey, 0, 3}};
  for (const Row& r : rows) {
    (w.window.get()->*r.handler)(true, r.tag);
    ASSERT_NE(vr_SivoShowBmp, nullptr);
    EXPECT_EQ(vr_SivoShowBmp->FBoxKind, r.kind);
    // The box picture takes the input for itself as the modal form while it runs.
    EXPECT_EQ(w.ui.menus().FModalForm, vr_SivoShowBmp);
  }
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_SivoShowBmp));
  EXPECT_EQ(w.role.FTreasureKeyItem, 37333);
}

// The sort button sorts the bags: every shortcut slot follows the entry it
// named, on the belt on show and on a page not on show, and a slot of the
// third bag does not follow an entry of the first bag with its index.
TEST_F(ItemWindowTest, SortingFollowsTheShortcutsOfEveryPageAndBag) {
  // The helmet is given before the sword and the pill before the group 1 item, against the order
  // of their ids, so sorting has to swap both pairs.
  const auto [helmetBag, helmet] = w.Give(kHelmet, 3);
  w.Give(kSword);
  const auto [pillBag, pill] = w.Give(kPill, 1);
  const auto [groupBag, group] = w.Give(kGroup1, 2);
  w.gameSet.ShortcutPage = 6;
  // PutOnBelt writes to the page on show, so the pill lands on page 6 and is saved there when page
  // 1 is brought back.
  w.role.PutOnBelt(pillBag, pill);
  shortcut_pages::First(w.role);  // page 6 saved, page 1 on show
  ASSERT_EQ(w.gameSet.ShortcutPage, 1);
  w.role.PutOnBelt(helmetBag, helmet);
  w.role.PutOnBelt(groupBag, group);
  // The indexes overlap on purpose: helmet and pill are both entry 0, but of different bags.
  // Following an index without its bag would move the wrong slot.
  ASSERT_EQ((std::vector<int32_t>{w.role.FBelt[0].EntryIndex, w.role.FBelt[1].EntryIndex,
                                  shortcut_pages::Read(6, 0).EntryIndex}),
            (std::vector<int32_t>{0, 1, 0}));

  w.OpenWindow();
  const TPoint o = w.window->GetClientOrigin();
  // Clicks 6 pixels inside the button's corner, so the sort runs through the window and its
  // button.
  w.ui.Click(o.X + w.window->FSortButton->Left + 6, o.Y + w.window->FSortButton->Top + 6);
  w.ui.Frames(15);

  ASSERT_EQ(w.EntryAt(1, 1).ItemId, kHelmet) << "sorted";
  ASSERT_EQ(w.EntryAt(3, 1).ItemId, kPill);
  // In bag 1 entry 0 became 1, and in bag 3 entry 1 became 0. Applied to this slot as well, the
  // second change would have put it back to 0.
  EXPECT_EQ(w.role.FBelt[0].EntryIndex, 1) << "the helmet's slot, not moved again by the third bag";
  EXPECT_EQ(w.role.FBelt[1].EntryIndex, 0);
  EXPECT_EQ(shortcut_pages::Read(6, 0).EntryIndex, 1) << "the page not on show follows its pill";
  // Five turns lead from page 1 to page 6, which loads the saved page onto the belt; the slot must
  // then still lead to the pill in the bag.
  for (int32_t turn = 0; turn < 5; ++turn) shortcut_pages::Next(w.role);
  ASSERT_EQ(w.gameSet.ShortcutPage, 6);
  EXPECT_EQ(w.EntryAt(3, w.role.FBelt[0].EntryIndex).ItemId, kPill);
}

}  // namespace itemwin_window
