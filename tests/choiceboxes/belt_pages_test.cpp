// The quantity asked by a double click on a belt slot, and the search for
// the first and last shortcut page holding an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/shortcut_world.h"
#include "windows/control/control_form.h"
#include "windows/control/short_cut_image.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

// Tests taking items off the belt by quantity and finding shortcut pages. A double click on a slot
// stores the item and the number on the belt as pending and asks for a quantity; the confirmed
// text then acts on these stored values, so the click must come first.
constexpr uint16_t kTonic = 3001;

class BeltWorld : public ShortcutWorld {
 public:
  BeltWorld() : ShortcutWorld({MakeUseItem(kTonic, 18), MakeUseItem(3002, 18)}) {
    PlaceOwnMan(400, 300);
    scene.FMapId = 1000;
    Take();
  }
  // Counts bag entries marked as on the belt, not the quantity in them.
  int32_t OnBelt(uint16_t id) {
    int32_t n = 0;
    for (const auto& bag : role.FBags)
      for (const BagEntry& e : bag.Entries)
        if (e.ItemId == id && entry_state::Of(e.State) == entry_state::kOnBelt) ++n;
    return n;
  }
};

class BeltQuantity : public ::testing::Test {
 public:
  platform::ScopedHeadlessHost host;
  BeltWorld w;
};

TEST_F(BeltQuantity, ACountAboveTheBeltIsLowered) {
  w.PutOnBar(0, kTonic);
  w.PutOnBar(1, kTonic);
  w.PutOnBar(2, kTonic);
  w.Slot(1).DblClick();
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入要放置「item3001」的物品到装备栏的数量") + "(1..3)");
  EXPECT_EQ(Tvr_ControlForm::FPendingBeltItem, kTonic);
  EXPECT_EQ(Tvr_ControlForm::FPendingBeltCount, 3);
  w.textInput.Confirm("9");
  EXPECT_EQ(w.OnBelt(kTonic), 0) << "nine asked, three there: all three go back";
}

TEST_F(BeltQuantity, NothingOnTheSpecialMapsAndForZero) {
  w.PutOnBar(0, kTonic);
  // On this map the double click must not even open the prompt.
  w.scene.FMapId = 1742;
  w.Slot(0).DblClick();
  EXPECT_TRUE(w.textInput.FPrompt.empty());
  w.scene.FMapId = 1000;
  w.Slot(0).DblClick();
  w.textInput.Confirm("0");
  EXPECT_EQ(w.OnBelt(kTonic), 1);
  // An answer of false leaves the belt alone, even with a valid count.
  BeltCountAnswer(false, 1);
  EXPECT_EQ(w.OnBelt(kTonic), 1);
}

TEST_F(BeltQuantity, FindShortcutPageByMode) {
  // Mode 1 looks for the first page and mode 2 for the last. Page 1 is also the answer for an
  // empty search or another mode, so it does not prove that an item is there.
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(1), 1) << "no page holds an item";
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(2), 1);
  w.PutOnPage(7, 3, kTonic);
  w.PutOnPage(33, 0, kTonic);
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(1), 7);
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(2), 33);
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(0), 1);
  EXPECT_EQ(Tvr_ControlForm::FindShortcutPage(3), 1);
}

}  // namespace
}  // namespace vdtest
