// The inventory's slot operations (the entry a slot shows, the double click,
// the bag button and its label) and the world map's two look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/pages/pell_map_form.h"
#include "platform/code_page.h"
#include "support/item_window_world.h"
#include "support/world_map_world.h"
#include "ui/button.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "windows/items/keld_map_form.h"
#include "world/own/role.h"

namespace slots_map_test {

constexpr uint16_t kCloth = 10001;  // list 2
constexpr uint16_t kBag = 58276;

std::vector<Item3Record> Items() {
  return {vdtest::MakeWindowItem(kCloth, 10), vdtest::MakeWindowItem(kBag, 20)};
}

TEST(InventorySlots, Tab2TopRow3Slot7ShowsEntry22) {
  vdtest::ItemWindowWorld w{Items()};
  // Each entry gets its own number as its value, so the value 22 found later proves which of the
  // 30 entries the slot shows.
  for (uint16_t v = 0; v < 30; ++v) ASSERT_EQ(w.role.AddBagItem(kCloth, v, 1, 0), 1);
  w.OpenWindow();
  w.window->SelectedTab = 2;
  // TopRow counts tabs from 0, so index 1 belongs to tab 2. Three rows of five entries are
  // scrolled away, and 3 x 5 + 7 gives entry 22 for slot 7.
  w.window->TopRow[1] = 3;
  const TBagSlotEntry e = w.window->FBagSlots[7]->GetShownEntry();
  EXPECT_EQ(e.List, 2);
  EXPECT_EQ(e.Index, 22);
  EXPECT_EQ(e.ItemId, kCloth);
  EXPECT_EQ(e.Value, 22);
  // The double click gives that item back.
  EXPECT_EQ(w.window->SlotDblClick(7), kCloth);
  // A tab outside 1..4 shows nothing.
  w.window->SelectedTab = 5;
  EXPECT_EQ(w.window->FBagSlots[7]->GetShownEntry().ItemId, 0);
  EXPECT_EQ(w.window->SlotDblClick(7), 0);
  Tvr_ItemImage alone;
  EXPECT_EQ(alone.GetShownEntry().ItemId, 0) << "a slot without its window";
}

TEST(InventorySlots, TheBagButtonFollowsTheBagAtEachOpening) {
  vdtest::ItemWindowWorld w{Items()};
  w.OpenWindow();
  EXPECT_FALSE(w.window->FBagButton->Visible);
  ASSERT_EQ(w.role.AddBagItem(kBag, 0, 1, 0), 1);
  // The bag was added while the window was already open. The button is brought up to date when the
  // window is made visible, so the test opens it again.
  w.window->SetVisible(true);
  EXPECT_TRUE(w.window->FBagButton->Visible);
  // The hover flag is -1 over the button and the yellow label shows.
  w.window->BagButtonEnter();
  EXPECT_EQ(w.window->BagHintShown, -1);
  w.ui.Frame();
  // A found text has an index of 0 or more, so this holds only if the label was drawn.
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("百纳袋")), 0);
  w.window->BagButtonLeave();
  EXPECT_EQ(w.window->BagHintShown, 0);
  // On the two special maps the click only tells why.
  w.PlaceOwnMan(100, 100, 1744);
  w.scene.FMapId = 1744;
  w.window->BagButtonClick();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景不能使用此物品")});
  // Used up: gone at the next opening.
  ASSERT_EQ(w.role.RemoveBagItem(kBag, 0, 1, 0), 1);
  w.window->SetVisible(true);
  EXPECT_FALSE(w.window->FBagButton->Visible);
  // The map is still the special one, but without the bag the click ends before the notice about
  // the place.
  w.window->BagButtonClick();
  EXPECT_TRUE(w.Notices().empty());
}

TEST(WorldMapLookups, OnlyScenesOfTheRegionGroupsAskTheLocalMap) {
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    // Tells whether the local map form must exist after the choice. Map 1305 stands here twice:
    // with scene kind 0 even a region's map does not ask for it.
    bool asked;
  } cases[] = {{1305, 1, true}, {1405, 1, false}, {1305, 0, false}, {8, 0, false}, {8201, 1, true}};
  for (const Case& c : cases) {
    // Each case gets its own world because vr_PellMapForm is a global; a form left from the case
    // before would make the null check meaningless.
    vdtest::WorldMapWorld w;
    w.OnMap(c.map, c.sceneKind);
    // The state 0 is neither of the results expected below, so ChooseMapWindow must have set it.
    w.map->FLocalMapState = 0;
    w.map->ChooseMapWindow();
    EXPECT_EQ(vr_PellMapForm != nullptr, c.asked) << c.map;
    // The && binds before the ?:, so state 2 needs both the form and a region scene. In all other
    // cases the state must be 1.
    EXPECT_EQ(w.map->FLocalMapState, c.asked && TPell_MapForm::IsRegionScene(c.map) ? 2 : 1) << c.map;
  }
}

TEST(WorldMapLookups, WhileTheLocalMapIsShownTheWorldMapDrawsNothing) {
  vdtest::WorldMapWorld w;
  w.OnMap(1301, 1);
  w.Open();
  ASSERT_EQ(w.map->FLocalMapState, 2);
  for (int i = 0; i < 3; ++i) {
    // Clearing before each frame leaves only what that frame drew, so a background from the
    // opening cannot be taken for a new one.
    w.ui.canvas().Clear();
    w.ui.Frame();
    EXPECT_TRUE(w.Backgrounds().empty()) << "frame " << i;
  }
}

TEST(WorldMapLookups, TheFurtherMarkerPoints) {
  // Starts away from (0, 0), so the zeros after the unknown number show that a miss also writes
  // the point.
  TPoint p{9, 9};
  EXPECT_TRUE(TKeld_MapForm::ExtraMapMarkerPoint(15950, 0, 0, p));
  EXPECT_EQ(p.X, 215);
  EXPECT_EQ(p.Y, 86);
  EXPECT_FALSE(TKeld_MapForm::ExtraMapMarkerPoint(15951, 0, 0, p));
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 0);
  EXPECT_TRUE(TKeld_MapForm::ExtraMapMarkerPoint(16090, 100, 50, p));
  // X may come out negative; the point is not held to the window's edge.
  EXPECT_EQ(p.X, -350);
  EXPECT_EQ(p.Y, 60);
}

}  // namespace slots_map_test
