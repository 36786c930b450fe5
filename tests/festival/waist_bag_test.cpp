// The waist-bag storage window: opening by code 184 sub 177, the count,
// storability, weight and space refusals of both modes, and the requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/marn_super_pili.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/festival_world.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "support/ui_recording_canvas.h"
#include "ui/marn_grid.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace festival_waist_bag_test {

using vdtest::PayloadBuilder;

constexpr uint16_t kWaistBag = 58276;
constexpr uint16_t kLight = 1001, kHeavy = 1002, kKindFour = 1003, kExempt = 58405, kNever = 40943;
// Switched on while its value is not 1000.
constexpr uint16_t kSwitchable = 26098;

std::vector<Item3Record> BagItems() {
  Item3Record kindFour = vdtest::MakeKindItem(kKindFour, 3, 1);
  kindFour.TradeClass = 4;
  Item3Record exempt = vdtest::MakeKindItem(kExempt, 3, 1);
  exempt.TradeClass = 4;
  return {vdtest::MakeKindItem(kWaistBag, 3),
          vdtest::MakeKindItem(kLight, 3, 2),
          vdtest::MakeKindItem(kHeavy, 3, 9),
          kindFour,
          exempt,
          vdtest::MakeKindItem(kNever, 3, 1),
          vdtest::MakeKindItem(kSwitchable, 3, 1)};
}

class FestivalWaistBag : public ::testing::Test {
 protected:
  void SetUp() override {
    w.leisure.role.AddBagItem(kWaistBag, 0, 0, 0);
    w.leisure.role.FStrength = 40;  // room for 200
    // The shared choice window is one of the game's resident windows.
    w.leisure.menus.RegisterForm(&w.leisure.choice);
  }
  void TearDown() override { w.leisure.menus.UnregisterForm(&w.leisure.choice); }
  // The window of Mode after 184/177 with Stored entries.
  TMarn_SuperPiLi& Open(int32_t Mode, const std::vector<vdtest::TBagEntrySpec>& Stored) {
    // The bag's menu in the shared choice window: the line clicked is the
    // mode the server's list opens.
    vdtest::RecordingCanvas canvas;
    FillListWindow(kClientListCode, kHundredPocketBag, std::string());
    w.Process();
    const TRect line = w.leisure.choice.RowRect(Mode - 1);
    w.Click((line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2);
    EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(152).Byte(175).Bytes()});
    w.Process();
    EXPECT_TRUE(w.Send(184, vdtest::WaistBag184(177, Stored)));
    EXPECT_NE(vr_SuperPiLi, nullptr);
    return *vr_SuperPiLi;
  }

  vdtest::FestivalWorld w;
  vdtest::ScopedItemRecords items{BagItems()};
};

TEST_F(FestivalWaistBag, StoringRefusesWhatMayNotGoIn) {
  std::vector<vdtest::TBagEntrySpec> stored(98, {kLight, 1, 0});
  TMarn_SuperPiLi& bag = Open(1, stored);
  EXPECT_EQ(bag.FSpaceLeft, 2);
  struct Row {
    uint16_t item;
    bool stored;
    std::vector<std::string> notices;
  };
  const Row rows[] = {
      {kNever, false, {GBK("此物品不可存放")}},
      {kKindFour, false, {GBK("此物品不可存放")}},
      {kExempt, true, {}},
      {kLight, true, {}},
      {kHeavy, false, {GBK("数量过多")}},  // 98 stored + 2 chosen
  };
  for (const Row& r : rows) {
    w.Notices();
    EXPECT_EQ(bag.StoreByClick(r.item, 0, 0, 0), r.stored) << r.item;
    EXPECT_EQ(w.Notices(), r.notices) << r.item;
  }
  EXPECT_EQ(bag.FSpaceLeft, 0);
  // Dragging counts the same way.
  EXPECT_FALSE(bag.AcceptToStore(kLight));
  bag.Confirm();
  EXPECT_EQ(
      w.Take(),
      std::vector<std::string>{
          PayloadBuilder().Byte(152).Byte(173).Word(kExempt).Word(0).Byte(0).Word(kLight).Word(0).Byte(0).Bytes()});
  EXPECT_EQ(vr_SuperPiLi, nullptr);
}

TEST_F(FestivalWaistBag, TakingOutRefusesByWeightAndSpaceAsEachPathCounts) {
  TMarn_SuperPiLi& bag = Open(2, {{kLight, 1, 0}, {kHeavy, 2, 0}, {kLight, 3, 0}});
  Tvr_Role& role = w.leisure.role;
  const int32_t most = role.MaxLoad();
  ASSERT_GE(most, 100);
  struct Row {
    const char* what;
    int32_t load;     // carried weight
    int32_t carried;  // entries in the bags besides the waist bag item
    bool byClick;
    uint16_t item;
    bool taken;
    std::string notice;
  };
  const Row rows[] = {
      {"fits by click", most - 2, 0, true, kLight, true, ""},
      {"weight by click", most - 3, 0, true, kHeavy, false, GBK("身上负重已满")},
      {"weight by drag", most - 3, 0, false, kHeavy, false, GBK("负重不足")},
      {"space by click", 0, 299, true, kLight, false, GBK("空间不足")},
      {"space by drag", 0, 299, false, kLight, false, GBK("空间不足")},
      {"room by drag", 0, 298, false, kLight, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bag.CancelChoice();
    role.ClearBags();
    role.AddBagItem(kWaistBag, 0, 0, 0);
    for (int32_t i = 1; i < r.carried; ++i) role.AddBagItem(kLight, static_cast<uint16_t>(100 + i), 0, 0);
    // With one entry chosen already: the click counts the fifth bag, the drag does not.
    if (r.carried) bag.FRightGrid->PutItem(1, kLight, 1, 0, 0);
    role.FLoad = static_cast<uint16_t>(r.load);
    w.Notices();
    const bool taken = r.byClick ? bag.TakeOutByClick(r.item, 2, 0, -1) : bag.AcceptTakeOut(r.item);
    EXPECT_EQ(taken, r.taken);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
  }
}

TEST_F(FestivalWaistBag, TheServerAnswersMoveTheEntries) {
  ASSERT_TRUE(w.Send(184, vdtest::WaistBag184(179, {{kLight, 7, 1}})));
  EXPECT_TRUE(w.leisure.role.HasItemCount(kLight, 0, 1));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("取出物品成功")});
  ASSERT_TRUE(w.Send(184, vdtest::WaistBag184(178, {{kLight, 7, 1}})));
  EXPECT_FALSE(w.leisure.role.HasItemCount(kLight, 0, 1));
  EXPECT_EQ(w.leisure.role.FWaistBagUsed, 1);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(180).Byte(0).Bytes()));
  EXPECT_EQ(w.leisure.role.FWaistBagUsed, 0);
  // A choice other than store or take opens nothing.
  w.leisure.choice.FChosen = 3;
  ASSERT_TRUE(w.Send(184, vdtest::WaistBag184(177, {})));
  EXPECT_EQ(vr_SuperPiLi, nullptr);
}

// The screen centre of the cell of Grid that shows Item; (-1, -1) when none does.
TPoint CellOf(const TMarn_Grid& Grid, uint16_t Item) {
  for (const auto& column : Grid.Cells)
    for (const TMarn_GridImage* cell : column) {
      const int32_t tab = Grid.CurrentTab();
      const int32_t at = cell->EntryIndex();
      const auto& list = Grid.Lists[static_cast<size_t>(tab)];
      if (at < 0 || at >= static_cast<int32_t>(list.size()) || list[static_cast<size_t>(at)].ItemId != Item) continue;
      const TRect r = cell->ScreenRect();
      return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
  return TPoint{-1, -1};
}

TEST_F(FestivalWaistBag, AStoreDragRefusedForASwitchedOnItemKeepsTheSpaceLeft) {
  vdtest::RecordingCanvas canvas;
  w.leisure.role.AddBagItem(kSwitchable, 1, 0, 0);
  w.leisure.role.AddBagItem(kLight, 5, 0, 0);
  TMarn_SuperPiLi& bag = Open(1, {{kLight, 1, 0}});
  ASSERT_EQ(bag.FSpaceLeft, 99);
  const TRect target = bag.FRightGrid->Cell(0, 0)->ScreenRect();
  const int32_t tx = (target.Left + target.Right) / 2, ty = (target.Top + target.Bottom) / 2;
  struct Row {
    const char* what;
    uint16_t item;
    int32_t spaceLeft;
    size_t chosen;
    std::vector<std::string> notices;
  };
  const Row rows[] = {
      {"switched on: refused, counted as before", kSwitchable, 99, 0, {GBK("该物品已启用，无法执行此动作")}},
      {"a plain item goes in", kLight, 98, 1, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const TPoint from = CellOf(*bag.FLeftGrid, r.item);
    ASSERT_GE(from.X, 0);
    w.Notices();
    w.Drag(from.X, from.Y, tx, ty);
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(bag.FSpaceLeft, r.spaceLeft);
    EXPECT_EQ(bag.ChosenCount(), static_cast<int32_t>(r.chosen));
  }
}

}  // namespace festival_waist_bag_test
