// The 50 shortcut pages behind the bar: turning forwards and backwards with
// wrapping, the jumps to the first and last page with an item, and the drop
// of a dragged shortcut on another slot, the bag, the map and a campfire.
#include "windows/control/shortcut_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/request_pattern.h"
#include "support/shortcut_world.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "windows/control/control_form.h"
#include "windows/items/item_image.h"
#include "world/own/role.h"

namespace {

using vdtest::MakeUseItem;
using vdtest::ShortcutWorld;

// The fixture gives both foods kind 34, yet the campfire test expects the grill to take kPagesMeat
// and refuse kPagesFood, so the kind alone does not decide what can be grilled.
constexpr uint16_t kPagesPotion = 3001, kPagesFood = 59605, kPagesOther = 3002, kPagesMeat = 44051;

class ShortcutPagesTest : public ::testing::Test {
 public:
  ShortcutPagesTest() : w({MakeUseItem(kPagesPotion, 18), MakeUseItem(kPagesOther, 18), MakeUseItem(kPagesFood, 34),
                              MakeUseItem(kPagesMeat, 34)}) {
    w.PlaceOwnMan(400, 300);
  }
  platform::ScopedHeadlessHost host;
  ShortcutWorld w;
};

// One row of the page-turn table: the page shown before the turn, the static handler to call, the
// pages that hold an item, and the page expected afterwards.
struct PageTurn {
  const char* name;
  int32_t from;
  std::function<void()> turn;
  std::vector<int32_t> pagesWithItems;
  int32_t to;
};

// The jumps work in two stages. First goes to page 1 and, when already there, to the first page
// with an item; Last goes to 50 and, when already there, back to a page with an item. With every
// page empty both end on page 1.
TEST_F(ShortcutPagesTest, TurnsWrapAndJumpToThePagesWithItems) {
  const std::vector<PageTurn> cases = {
      {"next from 50", 50, Tvr_ControlForm::NextShortcutPage, {}, 1},
      {"next from 7", 7, Tvr_ControlForm::NextShortcutPage, {}, 8},
      {"previous from 1", 1, Tvr_ControlForm::PrevShortcutPage, {}, 50},
      {"previous from 2", 2, Tvr_ControlForm::PrevShortcutPage, {}, 1},
      {"first from 1, an item on page 3", 1, Tvr_ControlForm::FirstShortcutPage, {3, 9}, 3},
      {"first from 1, every page empty", 1, Tvr_ControlForm::FirstShortcutPage, {}, 1},
      {"first from 7", 7, Tvr_ControlForm::FirstShortcutPage, {3}, 1},
      {"last from 7", 7, Tvr_ControlForm::LastShortcutPage, {12}, 50},
      {"last from 50, items only on page 12", 50, Tvr_ControlForm::LastShortcutPage, {12}, 12},
      {"last from 50, every page empty", 50, Tvr_ControlForm::LastShortcutPage, {}, 1},
  };
  for (const PageTurn& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one world, so the pages left by the row before are wiped first.
    w.gameSet.ShortcutPages.fill(0);
    for (int32_t p : c.pagesWithItems) w.PutOnPage(p, 5, kPagesPotion);
    w.ShowPage(c.from);
    // A picked slot is set up beforehand so that its reset to 255 can be seen.
    w.cursor.BeltSlot = 4;
    c.turn();
    EXPECT_EQ(shortcut_pages::Current(), c.to);
    EXPECT_EQ(w.cursor.BeltSlot, 255) << "the picked slot is forgotten";
  }
}

// The belt is the working copy of the shown page. A turn has to store it under the old page number
// before loading the new page, or the potion put on page 4 would be lost.
TEST_F(ShortcutPagesTest, ATurnSavesTheShownPageAndLoadsTheNewOne) {
  w.ShowPage(4);
  w.PutOnPage(5, 2, kPagesOther);
  w.PutOnBar(0, kPagesPotion);
  Tvr_ControlForm::NextShortcutPage();
  EXPECT_EQ(shortcut_pages::Read(4, 0).ItemId, kPagesPotion) << "the left page keeps the belt";
  EXPECT_EQ(w.role.FBelt[0].ItemId, 0);
  EXPECT_EQ(w.role.FBelt[2].ItemId, kPagesOther);
  Tvr_ControlForm::PrevShortcutPage();
  EXPECT_EQ(w.role.FBelt[0].ItemId, kPagesPotion);
}

TEST_F(ShortcutPagesTest, TheKeysAndButtonsOfTheBarTurnThePages) {
  // Going back from page 1 wraps to 50, and going on from 50 wraps to 1 again, so the two presses
  // also cover the wrap.
  w.ShowPage(1);
  w.controlBar.FPageButtons[2]->OnClick();
  EXPECT_EQ(shortcut_pages::Current(), 50) << "the upper button goes back";
  w.controlBar.FPageButtons[3]->OnClick();
  EXPECT_EQ(shortcut_pages::Current(), 1) << "the lower button goes on";
}

TEST_F(ShortcutPagesTest, SwappingTwoSlotsKeepsBothItemsAndPictures) {
  w.PutOnBar(1, kPagesPotion);
  w.PutOnBar(6, kPagesOther);
  w.Slot(1).Draw();
  w.Slot(6).Draw();
  // Nothing is drawn after the drop, so the Picture checks below show that the swap itself
  // exchanges the pictures.
  w.controlBar.ShortcutDropped(&w.Slot(1), &w.Slot(6));
  EXPECT_EQ(w.role.FBelt[1].ItemId, kPagesOther);
  EXPECT_EQ(w.role.FBelt[6].ItemId, kPagesPotion);
  EXPECT_EQ(w.Slot(1).Picture, kPagesOther);
  EXPECT_EQ(w.Slot(6).Picture, kPagesPotion);
  // Exactly one entry of each item stays marked as on the belt: the swap neither frees an entry
  // nor takes a second one.
  EXPECT_EQ(w.EntriesIn(kPagesPotion, entry_state::kOnBelt), 1);
  EXPECT_EQ(w.EntriesIn(kPagesOther, entry_state::kOnBelt), 1);
}

TEST_F(ShortcutPagesTest, ADropOnTheBagOrTheMapFreesTheEntry) {
  for (const bool onBag : {true, false}) {
    SCOPED_TRACE(onBag ? "bag slot" : "map");
    w.PutOnBar(3, kPagesPotion);
    w.PutOnBar(4, kPagesOther);  // keeps the belt from turning its page
    ASSERT_EQ(w.EntriesIn(kPagesPotion, entry_state::kOnBelt), 1);
    // A null target stands for a drop on the map.
    void* target = onBag ? static_cast<void*>(w.itemForm.FBagSlots[0]) : nullptr;
    w.controlBar.ShortcutDropped(&w.Slot(3), target);
    EXPECT_EQ(w.role.FBelt[3].ItemId, 0);
    EXPECT_EQ(w.Slot(3).Empty, 1);
    EXPECT_EQ(w.EntriesIn(kPagesPotion, entry_state::kOnBelt), 0);
    // Both passes share one world: the entry freed by the bag drop is still there when the map
    // drop frees a second one, hence 1 and then 2.
    EXPECT_EQ(w.EntriesIn(kPagesPotion, entry_state::kFree), onBag ? 1 : 2);
  }
}

TEST_F(ShortcutPagesTest, ADropOnItselfOrAnotherWindowDoesNothing) {
  w.PutOnBar(2, kPagesPotion);
  w.controlBar.ShortcutDropped(&w.Slot(2), &w.Slot(2));
  // The control bar itself is the target here, which is a window but not a slot.
  w.controlBar.ShortcutDropped(&w.Slot(2), &w.controlBar);
  EXPECT_EQ(w.role.FBelt[2].ItemId, kPagesPotion);
  EXPECT_EQ(w.EntriesIn(kPagesPotion, entry_state::kOnBelt), 1);
}

TEST_F(ShortcutPagesTest, ACampfireGrillsFoodAndLeavesOtherItemsOnTheBar) {
  TMarn_ItemNpc& fire = *w.objects.ObjectAt(w.objects.AddObject(77, TMarn_ItemNpc::kCampfire, 400, 300, 255, 0));
  // The value 9 and the byte 2 must come back in the grill request, after the fire's object id 77
  // and the item id.
  w.PutOnBar(0, kPagesMeat, 9, 2);
  w.PutOnBar(1, kPagesPotion);
  w.PutOnBar(3, kPagesFood);
  w.Take();
  w.controlBar.ShortcutDropped(&w.Slot(0), &fire);
  EXPECT_EQ(w.Take(), std::vector<std::string>{
                          vdtest::P().Byte(0x98).Byte(20).DWord(77).Word(kPagesMeat).Word(9).Byte(2).Build()});
  EXPECT_EQ(w.role.FBelt[0].ItemId, 0);
  // Food that no grill takes is refused with a notice.
  w.controlBar.ShortcutDropped(&w.Slot(3), &fire);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此物品不能烤")});

  w.controlBar.ShortcutDropped(&w.Slot(1), &fire);
  EXPECT_TRUE(w.Take().empty()) << "a potion is no food";
  // The drop marks the slot empty without touching the belt, and the next Draw takes the mark back
  // because the belt still holds the potion.
  EXPECT_EQ(w.Slot(1).Empty, 1) << "marked empty until the next frame";
  EXPECT_EQ(w.role.FBelt[1].ItemId, kPagesPotion);
  w.Slot(1).Draw();
  EXPECT_EQ(w.Slot(1).Empty, 0);
}

TEST_F(ShortcutPagesTest, TheFishFightMenuStopsEveryDrop) {
  TPell_SharkRaceMenu menu;
  menu.Visible = 1;
  vr_SharkRaceMenu = &menu;
  w.PutOnBar(2, kPagesPotion);
  // Without the open menu this null target would count as a drop on the map and free the slot.
  w.controlBar.ShortcutDropped(&w.Slot(2), nullptr);
  // The menu is a local object, so the global pointer is cleared before it goes out of scope.
  vr_SharkRaceMenu = nullptr;
  EXPECT_EQ(w.role.FBelt[2].ItemId, kPagesPotion);
}

}  // namespace
