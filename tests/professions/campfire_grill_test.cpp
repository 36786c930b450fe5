// The campfire grill window: the bag panel of grillable items, putting items
// on the grill, taking them off, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/leisure_object_world.h"
#include "support/request_pattern.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "world/own/role.h"

namespace campfire_grill_test {

using vdtest::P;
using vdtest::PayloadBuilder;

// Grillable items: a fish of kind 20 that fits the carrying limit of 50
// exactly, a heavier one, and meat of kind 34, which the grill keeps.
constexpr uint16_t kFish = 44051, kBigFish = 44052, kMeat = 44053, kOther = 30001;

class CampfireGrill : public ::testing::Test {
 protected:
  CampfireGrill()
      : items({vdtest::MakeKindItem(kFish, 20, 50), vdtest::MakeKindItem(kBigFish, 20, 51),
               vdtest::MakeKindItem(kMeat, 34, 1), vdtest::MakeKindItem(kOther, 20, 1)}) {
    w.placedObjects.AddObject(40, TMarn_ItemNpc::kCampfire, 1000, 1000, 1, 0);
    w.role.FStrength = 10;  // carrying limit 50
  }
  // The grill window of campfire 40 with the items on the grill.
  TMarn_Barbecue& Open(const std::vector<uint16_t>& OnGrill) {
    w.commandPanel.FChosenObject = 40;
    PayloadBuilder b;
    for (uint16_t id : OnGrill) b.Word(id);
    EXPECT_TRUE(w.Send184(26, b));
    w.Take();
    return *vr_Barbecue;
  }
  void Fill(uint16_t Item, int Count, uint8_t State = 0) {
    for (int k = 0; k < Count; ++k) w.role.AddBagItem(Item, static_cast<uint16_t>(k), 3, State);
  }

  vdtest::ScopedItemRecords items;
  vdtest::LeisureObjectWorld w;
};

TEST_F(CampfireGrill, TheBagPanelListsGrillableEntriesAndScrollsByRows) {
  struct Row {
    const char* what;
    int fish, others;
    int16_t count;
    int32_t scrollMax;
  } rows[] = {
      {"no grillable item", 0, 3, 0, 0},
      {"eleven: three rows", 11, 2, 11, 2},
      {"ten: two rows", 10, 0, 10, 1},
      {"at most 310", 315, 0, 310, 61},
  };
  for (const Row& r : rows) {
    w.role.ClearBags();
    Fill(kFish, r.fish);
    Fill(kOther, r.others);
    TMarn_Barbecue& grill = Open({});
    EXPECT_EQ(grill.FBagCount, r.count) << r.what;
    EXPECT_EQ(grill.FScrollMax, r.scrollMax) << r.what;
    EXPECT_EQ(grill.FScrollBar->Max, r.scrollMax) << r.what;
    grill.Close();
  }
  // Entries in the bag but in another state are listed, not shown.
  w.role.ClearBags();
  Fill(kFish, 1, 128);
  Fill(kBigFish, 1, 20);
  TMarn_Barbecue& grill = Open({kMeat});
  ASSERT_EQ(grill.FBagCount, 2);
  EXPECT_EQ(grill.FBagItems[0].Mark, 1);
  EXPECT_EQ(grill.FBagItems[1].Mark, 3);
  EXPECT_EQ(grill.FCampfireSlot, 0);
  EXPECT_EQ(grill.FGrillNames, std::vector<std::string>{"item44053"});
}

TEST_F(CampfireGrill, PuttingOnSendsTheEntryAndHidesItUnlessTheGrillIsFull) {
  Fill(kFish, 2);
  TMarn_Barbecue& grill = Open({});
  const std::string put = P().Byte(0x98).Byte(20).DWord(40).Word(kFish).Word(1).Byte(3).Build();
  struct Row {
    const char* what;
    int onGrill;
    std::vector<std::string> sent;
    uint8_t mark;
  } rows[] = {
      {"nine on the grill", 9, {put}, 2},
      {"ten: the drop is ignored", 10, {}, 1},
  };
  for (const Row& r : rows) {
    grill.LoadGrill(std::string(static_cast<size_t>(2 * r.onGrill), '\x01'));
    grill.FBagItems[1].Mark = 1;
    grill.PutOnGrill(1);
    EXPECT_EQ(w.Take(), r.sent) << r.what;
    EXPECT_EQ(grill.FBagItems[1].Mark, r.mark) << r.what;
  }
  // A drop from a cell: on the grill's first place it goes on; beside the
  // grill it stays.
  grill.LoadGrill(std::string());
  TMarn_BarbeImage& cell = *grill.FCells[0];
  cell.Draw();
  ASSERT_EQ(cell.Empty, 0);
  w.ui.menus().FMouseX = 110 + 132 + 5;
  w.ui.menus().FMouseY = 50 + 92 + 5;
  cell.LeftButtonUp(0, 0, 0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(0x98).Byte(20).DWord(40).Word(kFish).Word(0).Byte(3).Build()});
  cell.Draw();
  EXPECT_EQ(cell.Empty, 1) << "marked as going on";
  grill.FBagItems[1].Mark = 1;
  TMarn_BarbeImage& second = *grill.FCells[1];
  second.Draw();
  w.ui.menus().FMouseX = 20;
  second.LeftButtonUp(0, 0, 0);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(CampfireGrill, AnItemArrivingOnTheGrillRefillsTheBagPanel) {
  Fill(kFish, 1);
  Fill(kBigFish, 1);
  TMarn_Barbecue& grill = Open({});
  TMarn_BarbeImage& cell = *grill.FCells[0];
  cell.Draw();
  ASSERT_EQ(cell.Picture, kFish);
  w.ui.menus().FMouseX = 110 + 132 + 5;
  w.ui.menus().FMouseY = 50 + 92 + 5;
  cell.LeftButtonUp(0, 0, 0);
  ASSERT_EQ(w.Take(), std::vector<std::string>{P().Byte(0x98).Byte(20).DWord(40).Word(kFish).Word(0).Byte(3).Build()});
  // The server takes the fish from the bag and lays it on the grill: the
  // panel is built again from the bag, the other fish in the first cell.
  ASSERT_TRUE(w.Send184(29, PayloadBuilder().Word(kFish).Word(0).Byte(3)));
  ASSERT_TRUE(w.Send184(27, PayloadBuilder().Word(kFish)));
  EXPECT_EQ(grill.FGrillItems, std::vector<uint16_t>{kFish});
  EXPECT_EQ(grill.FBagCount, 1);
  cell.Draw();
  EXPECT_EQ(cell.Empty, 0);
  EXPECT_EQ(cell.Picture, kBigFish);
}

TEST_F(CampfireGrill, TakingOffChecksTheCarryingLimitAndTheItemKind) {
  TMarn_Barbecue& grill = Open({kFish, kBigFish, kMeat});
  ASSERT_EQ(w.role.MaxLoad(), 50);
  struct Row {
    const char* what;
    int place;
    std::vector<std::string> sent, notices;
  } rows[] = {
      {"exactly the limit", 0, {P().Byte(0x98).Byte(21).DWord(40).Word(kFish).Build()}, {}},
      {"one unit more", 1, {}, {GBK("负重不足")}},
      {"a kind the grill keeps", 2, {}, {}},
      {"an empty place", 3, {}, {}},
  };
  for (const Row& r : rows) {
    const TPoint& at = grill.FPlaces[static_cast<size_t>(r.place)];
    grill.LeftButtonDown(0, grill.Left + at.X + 43, grill.Top + at.Y);
    EXPECT_EQ(w.Take(), r.sent) << r.what;
    EXPECT_EQ(w.Notices(), r.notices) << r.what;
  }
  EXPECT_EQ(grill.FTakeSlot, 2);
  ASSERT_TRUE(w.Send184(28, PayloadBuilder().Word(kBigFish)));
  ASSERT_TRUE(w.Send184(28, PayloadBuilder().Word(kOther))) << "not on the grill";
  ASSERT_TRUE(w.Send184(27, PayloadBuilder().Word(kOther)));
  EXPECT_EQ(grill.FGrillItems, (std::vector<uint16_t>{kFish, kMeat, kOther}));
}

TEST_F(CampfireGrill, ClosingTellsTheServerOnceAndTheCampfiresEndClosesIt) {
  const std::vector<std::string> closed{P().Byte(0x98).Byte(19).Build()};
  TMarn_Barbecue& grill = Open({});
  grill.Close();
  grill.Close();
  EXPECT_EQ(w.Take(), closed);
  EXPECT_EQ(vr_Barbecue, nullptr);
  w.ui.menus().ProcessQueues();

  Open({});
  w.placedObjects.Update();
  EXPECT_NE(vr_Barbecue, nullptr);
  w.placedObjects.RemoveObject(40, TMarn_ItemNpc::kCampfire);
  w.placedObjects.Update();
  EXPECT_EQ(vr_Barbecue, nullptr);
  EXPECT_EQ(w.Take(), closed);
  // Grill messages without a window do nothing.
  EXPECT_TRUE(w.Send184(27, PayloadBuilder().Word(kFish)));
  EXPECT_EQ(vr_Barbecue, nullptr);
}

}  // namespace campfire_grill_test
