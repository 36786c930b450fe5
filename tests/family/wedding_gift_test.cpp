// The lottery gifts of a wedding: which bag items may be gifts, moving them
// in and out of the three slots, the tabs and the requests of OK and Cancel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/family/marn_wedding_forms.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/wedding_world.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "world/own/role.h"

namespace wedding_gift_test {

using vdtest::GiftRequest;
using vdtest::MakeGiftItem;
using vdtest::WeddingGift;

const WeddingGift kA{12001, 3, 7}, kB{12003, 0, 1}, kC{15001, 2, 2}, kD{12004, 9, 9};

class WeddingGifts : public ::testing::Test {
 protected:
  WeddingGifts()
      : w({MakeGiftItem(12001, 1), MakeGiftItem(12002, 1, 4), MakeGiftItem(12003, 1), MakeGiftItem(12004, 1),
           MakeGiftItem(12020, 1), MakeGiftItem(13017, 1), MakeGiftItem(15001, 12), MakeGiftItem(40386, 20),
           MakeGiftItem(47040, 20), MakeGiftItem(34001, 34), MakeGiftItem(30001, 40), MakeGiftItem(24065, 12),
           MakeGiftItem(14830, 1), MakeGiftItem(12847, 1)}) {}

  // Mode 1 as the booking's success opens it; mode 2 by the change message.
  TMarn_WedGift& OpenFirstChoice() {
    w.social.world.role.FMoney = 5000;
    EXPECT_TRUE(w.Send(vdtest::PayloadBuilder().Byte(2).Word(1).Bytes()));
    w.Notices();
    EXPECT_NE(vr_WedGift, nullptr);
    return *vr_WedGift;
  }
  TMarn_WedGift& OpenChange(const std::vector<WeddingGift>& gifts) {
    EXPECT_TRUE(w.Send(vdtest::GiftChangePayload(gifts)));
    EXPECT_NE(vr_WedGift, nullptr);
    return *vr_WedGift;
  }
  void ClickCell(TMarn_WedGift& g, int32_t tab, int32_t column, int32_t row = 0) {
    w.ClickControl(*g.FTabButtons[static_cast<size_t>(tab - 1)]);
    w.ClickControl(*g.FCells[static_cast<size_t>(row * 5 + column)]);
  }
  std::vector<uint16_t> SlotIds(const TMarn_WedGift& g) const {
    return {g.FGiftSlots[0]->FItemId, g.FGiftSlots[1]->FItemId, g.FGiftSlots[2]->FItemId};
  }

  vdtest::WeddingWorld w;
};

TEST_F(WeddingGifts, WhatMayBeAGift) {
  struct Row {
    int bag;
    uint16_t id;
    uint8_t state;
    bool shown, refused;
  };
  const Row rows[] = {
      {1, 12001, 0, true, false},   {1, 12001, 128, true, false}, {1, 12001, 5, false, false},
      {1, 12001, 16, false, false}, {1, 12002, 0, true, true},    {1, 12020, 0, true, true},
      {1, 13017, 0, true, true},    {2, 24065, 0, true, true},    {3, 40386, 0, true, true},
      {3, 47040, 0, false, false},  {4, 34001, 0, true, false},   {1, 14830, 0, true, true},
      {1, 12847, 0, true, true},
  };
  for (const Row& row : rows) {
    for (auto& bag : w.social.world.role.FBags) bag = Tvr_Role::TBag{};
    w.PutInBag(row.bag, {{row.id, 1, 1}}, row.state);
    TMarn_WedGift& g = OpenChange({});
    ClickCell(g, row.bag, 0);
    EXPECT_EQ(g.FCells[0]->Empty, row.shown ? 0 : 1) << row.id << " " << int(row.state);
    EXPECT_EQ(g.FGiftSlots[0]->FItemId, row.shown && !row.refused ? row.id : 0) << row.id << " " << int(row.state);
    EXPECT_EQ(w.Notices(), row.refused ? std::vector<std::string>{GBK("此物品不能当奖品")} : std::vector<std::string>{})
        << row.id;
    g.CancelClick();
    w.ui().Frame();
    ASSERT_EQ(vr_WedGift, nullptr);
  }
}

TEST_F(WeddingGifts, GiftsMoveInAndOutOfTheSlots) {
  w.PutInBag(1, {kA, kB, kD, {12001, 4, 4}});
  TMarn_WedGift& g = OpenFirstChoice();
  // Dropped on the second slot, then into the first empty ones.
  const TRect cell = g.FCells[0]->ScreenRect(), slot = g.FGiftSlots[1]->ScreenRect();
  w.ui().Drag(cell.Left + 18, cell.Top + 18, slot.Left + 18, slot.Top + 18);
  EXPECT_EQ(SlotIds(g), (std::vector<uint16_t>{0, 12001, 0}));
  // The chosen entry's cell turns empty.
  w.ui().Frame();
  EXPECT_EQ(g.FTabEntries[0][0].Availability, TMarn_GiftEntry::kChosen);
  EXPECT_EQ(g.FCells[0]->Empty, 1);
  // A drop on a filled slot does nothing.
  const TRect second = g.FCells[1]->ScreenRect();
  w.ui().Drag(second.Left + 18, second.Top + 18, slot.Left + 18, slot.Top + 18);
  EXPECT_EQ(SlotIds(g), (std::vector<uint16_t>{0, 12001, 0}));
  ClickCell(g, 1, 1);
  ClickCell(g, 1, 2);
  EXPECT_EQ(SlotIds(g), (std::vector<uint16_t>{12003, 12001, 12004}));
  // A fourth item while all slots are full stays.
  ClickCell(g, 1, 3);
  EXPECT_EQ(g.FTabEntries[0][3].Availability, TMarn_GiftEntry::kFree);
  // A slot clicked gives its item back.
  w.ClickControl(*g.FGiftSlots[1]);
  EXPECT_EQ(SlotIds(g), (std::vector<uint16_t>{12003, 0, 12004}));
  EXPECT_EQ(g.FTabEntries[0][0].Availability, TMarn_GiftEntry::kFree);
  EXPECT_TRUE(w.Sent().empty());
  w.ClickControl(*g.FOkButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{GiftRequest(3, {kB, {}, kD})});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友")});
}

TEST_F(WeddingGifts, OkSendsOnlyAChange) {
  // Rows: the gifts set, the slots emptied (by index), the cells then
  // clicked (tab, column) and the request OK sends ("" for none).
  struct Row {
    std::vector<WeddingGift> set;
    std::vector<int> returned;
    std::vector<std::pair<int, int>> chosen;
    std::string request;
  };
  w.PutInBag(1, {kD});
  const Row rows[] = {
      {{kA, kB, kC}, {}, {}, ""},
      // The order changed: no change.
      {{kA, kB, kC}, {0, 1, 2}, {{2, 0}, {1, 1}, {1, 2}}, ""},
      {{kA, kB, kC}, {1}, {{1, 0}}, GiftRequest(8, {kA, kD, kC})},
      // A gift of no tab is not offered again: a change.
      {{kA, {30001, 0, 0}}, {}, {}, GiftRequest(8, {kA})},
      {{kA}, {0}, {{1, 0}}, GiftRequest(8, {kD})},
  };
  for (const Row& row : rows) {
    TMarn_WedGift& g = OpenChange(row.set);
    for (int m : row.returned) w.ClickControl(*g.FGiftSlots[static_cast<size_t>(m)]);
    for (const auto& [tab, column] : row.chosen) ClickCell(g, tab, column);
    w.ClickControl(*g.FOkButton);
    EXPECT_EQ(w.Sent(), row.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.request})
        << row.set.size() << " " << row.returned.size();
    w.ui().Frame();
    EXPECT_EQ(vr_WedGift, nullptr);
    // Change mode shows no card notice.
    EXPECT_TRUE(w.Notices().empty());
  }
}

TEST_F(WeddingGifts, NoGiftsIsAskedFirst) {
  TMarn_WedGift& g = OpenFirstChoice();
  w.ClickControl(*g.FOkButton);
  EXPECT_EQ(w.social.confirm.Prompt, GBK("确定结婚当天不送任何礼品给来宾？"));
  w.Answer(false);
  EXPECT_EQ(w.ui().menus().FModalForm, &g);
  EXPECT_TRUE(w.Sent().empty());
  // Cancel with no gift asks the same.
  w.ClickControl(*g.FCancelButton);
  w.Answer(true);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{GiftRequest(3, {})});
  EXPECT_EQ(vr_WedGift, nullptr);
  // Cancel with a gift chosen closes without a request, with the card notice.
  w.Notices();
  w.PutInBag(1, {kA});
  TMarn_WedGift& again = OpenFirstChoice();
  ClickCell(again, 1, 0);
  w.ClickControl(*again.FCancelButton);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友")});
}

TEST_F(WeddingGifts, TabsHoldTheirBagsUpTo310Entries) {
  w.PutInBag(2, std::vector<WeddingGift>(12, kC));
  w.PutInBag(4, std::vector<WeddingGift>(320, {34001, 0, 0}));
  TMarn_WedGift& g = OpenChange({{34001, 5, 5}});
  EXPECT_EQ(g.FTabCounts[1], 12);
  EXPECT_EQ(g.FMaxTopRows[1], 2);
  // Bag 4's entries beyond 310 are not offered; the set gift finds no room.
  EXPECT_EQ(g.FTabCounts[3], 310);
  EXPECT_EQ(g.FMaxTopRows[3], 61);
  EXPECT_EQ(g.FGiftSlots[0]->FItemId, 0);
  // Tab 2 scrolled to its last row: only the first two cells show entries.
  w.ClickControl(*g.FTabButtons[1]);
  EXPECT_EQ(g.FScrollBar->Max, 2);
  g.FScrollBar->SetPosition(2);
  g.ScrollChanged();
  w.ui().Frame();
  EXPECT_EQ(g.FCells[1]->EntryIndex(), 11);
  EXPECT_EQ(g.FCells[2]->EntryIndex(), -1);
  EXPECT_EQ(g.FCells[2]->Empty, 1);
  // Tab 4 at its end: cells past entry 309 stay empty.
  w.ClickControl(*g.FTabButtons[3]);
  g.FScrollBar->SetPosition(61);
  g.ScrollChanged();
  w.ui().Frame();
  EXPECT_EQ(g.FCells[4]->EntryIndex(), 309);
  EXPECT_EQ(g.FCells[5]->EntryIndex(), -1);
}

}  // namespace wedding_gift_test
