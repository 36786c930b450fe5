// The contest prize window: the prizes a group is offered, the earlier
// choice on the rank row, dragging prizes between slots, the confirmation
// and the delayed tooltip of its slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/contest_payloads.h"
#include "support/contest_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/social/prize_form.h"
#include "windows/social/prize_image.h"

namespace contests_prizes {

using vdtest::Bytes;
using Ids = std::vector<uint16_t>;

// Feeds the window through the message handler, as a server answer would, and reads the outcome
// back from its slots, notices and requests. vr_PrizeForm is expected to be null until an answer
// with prizes arrives; two tests below check just that.
class PrizeWindow : public ::testing::Test {
 protected:
  // Returns a reference, so the null check has to be EXPECT_NE: the ASSERT macros need a function
  // that returns void. The frame after the answer lets the window settle before a test reads
  // positions or drags.
  Tvr_PrizeForm& Open(uint8_t group, const Ids& chosen, uint8_t status = 0) {
    w.Receive169(vdtest::PrizeChoicePayload(group, status, chosen));
    EXPECT_NE(vr_PrizeForm, nullptr);
    w.ui.Frame();
    return *vr_PrizeForm;
  }
  // Item ids of the rank row and of grid rows 0..2 (0 for an empty slot,
  // which must also be marked empty).
  static Ids RankRow(const Tvr_PrizeForm& f) {
    Ids out;
    for (int32_t k = 0; k < Tvr_PrizeForm::kRanks; ++k) out.push_back(Shown(*f.RankSlot(k)));
    return out;
  }
  static Ids GridRow(const Tvr_PrizeForm& f, int32_t r) {
    Ids out;
    for (int32_t c = 0; c < Tvr_PrizeForm::kColumns; ++c) out.push_back(Shown(*f.GridSlot(c, r)));
    return out;
  }
  // Also checks that the Empty flag and the item id agree, so a slot cleared in one but not the
  // other fails in whichever test reads it.
  static uint16_t Shown(const Tvr_PrizeImage& slot) {
    EXPECT_EQ(slot.Empty != 0, slot.ItemId() == 0) << "slot " << slot.ItemId();
    return slot.ItemId();
  }
  static TPoint Centre(const Tvr_GrBasic& c) {
    const TRect r = c.ScreenRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void DragSlot(const Tvr_GrBasic& from, const Tvr_GrBasic& to) {
    const TPoint a = Centre(from), b = Centre(to);
    w.ui.Drag(a.X, a.Y, b.X, b.Y);
    w.ui.Frame();
  }
  vdtest::ContestWorld w;
};

TEST_F(PrizeWindow, NoEarlierChoiceForGroupTwo) {
  const Tvr_PrizeForm& f = Open(2, {});
  // With nothing chosen the rank row is filled all the same: 3 ranks and 12 grid slots hold 15
  // prizes, which leaves grid row 2 empty.
  EXPECT_EQ(RankRow(f), (Ids{12170, 11173, 12172}));
  EXPECT_EQ(GridRow(f, 0), (Ids{14090, 15114, 12174, 11175, 12176, 27172}));
  EXPECT_EQ(GridRow(f, 1), (Ids{18111, 13100, 11195, 11196, 18134, 18135}));
  EXPECT_EQ(GridRow(f, 2), (Ids{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(f.Visible);
  // Slot numbers run down the columns: column c, row r is slot 3c + r.
  EXPECT_EQ(f.FSlots[4]->ItemId(), 13100);
  // Slot 4 is 3 * 1 + 1, so column 1 and row 1: one pitch of 40 right of and below the grid's
  // corner at (128, 91).
  EXPECT_EQ(f.FSlots[4]->Left, 128 + 40);
  EXPECT_EQ(f.FSlots[4]->Top, 91 + 40);
}

TEST_F(PrizeWindow, AnEarlierChoiceTakesEachPrizeOnce) {
  // The repeated 12020 finds its prize already taken, so the third rank stays empty and 13 of the
  // 15 prizes remain for the grid: 6 + 6 + 1.
  Tvr_PrizeForm& f = Open(1, {11198, 12020, 12020});
  EXPECT_EQ(RankRow(f), (Ids{11198, 12020, 0}));
  EXPECT_EQ(GridRow(f, 0), (Ids{11025, 12021, 14013, 15016, 12044, 11024}));
  EXPECT_EQ(GridRow(f, 1), (Ids{12023, 27003, 18031, 13061, 11197, 18136}));
  EXPECT_EQ(GridRow(f, 2), (Ids{18137, 0, 0, 0, 0, 0}));

  // One empty rank is enough to hold the request back; the player gets a notice instead and can go
  // on dragging.
  f.ConfirmClick();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("请设定前三顺位奖品")});
  EXPECT_TRUE(w.ContestRequests().empty());

  DragSlot(*f.GridSlot(0, 2), *f.RankSlot(2));
  EXPECT_EQ(RankRow(f), (Ids{11198, 12020, 18137}));
  EXPECT_EQ(Shown(*f.GridSlot(0, 2)), 0);
  f.ConfirmClick();
  // The ids go out in rank order as 16-bit words, low byte first: 11198 becomes 190, 43, since 43
  // * 256 + 190 = 11198.
  EXPECT_EQ(w.ContestRequests(), std::vector<std::string>{Bytes({155, 6, 11198 & 0xFF, 11198 >> 8, 12020 & 0xFF,
                                                                 12020 >> 8, 18137 & 0xFF, 18137 >> 8})});
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
}

TEST_F(PrizeWindow, UnknownAndSurplusChosenIdsAreLeftOut) {
  // 999 is no prize of this group and uses up no rank, so the next three ids fill the row in the
  // order they were chosen. 12169 comes after them and finds no rank free.
  const Tvr_PrizeForm& f = Open(3, {999, 12175, 11172, 18133, 12169});
  EXPECT_EQ(RankRow(f), (Ids{12175, 11172, 18133}));
  // The fourth match stays in the grid with the others, in table order.
  EXPECT_EQ(GridRow(f, 0), (Ids{12169, 12171, 14089, 15113, 12173, 11174}));
  EXPECT_EQ(GridRow(f, 1), (Ids{27171, 18110, 13099, 11193, 11194, 18132}));
}

TEST_F(PrizeWindow, DragsMoveOntoEmptySlotsAndSwapFilledOnes) {
  Tvr_PrizeForm& f = Open(2, {});
  DragSlot(*f.GridSlot(0, 0), *f.GridSlot(3, 2));
  EXPECT_EQ(Shown(*f.GridSlot(3, 2)), 14090);
  EXPECT_EQ(Shown(*f.GridSlot(0, 0)), 0);

  DragSlot(*f.RankSlot(0), *f.GridSlot(1, 1));
  EXPECT_EQ(Shown(*f.RankSlot(0)), 13100);
  EXPECT_EQ(Shown(*f.GridSlot(1, 1)), 12170);

  // An empty slot cannot be dragged; a drop outside the slots changes nothing.
  DragSlot(*f.GridSlot(0, 0), *f.GridSlot(1, 0));
  EXPECT_EQ(Shown(*f.GridSlot(1, 0)), 15114);
  const TPoint a = Centre(*f.GridSlot(2, 0));
  w.ui.Drag(a.X, a.Y, f.Left + 20, f.Top + 20);
  w.ui.Frame();
  EXPECT_EQ(Shown(*f.GridSlot(2, 0)), 12174);
  // Swapping a slot with itself must not lose the item, as it would if the source were cleared
  // after the target was filled.
  f.SwapSlots(f.GridSlot(2, 0), f.GridSlot(2, 0));
  EXPECT_EQ(Shown(*f.GridSlot(2, 0)), 12174);
}

TEST_F(PrizeWindow, ServerNumbersOutsideTheirRangesTouchNothing) {
  Tvr_PrizeForm& f = Open(2, {});
  const Ids before = RankRow(f);
  w.Receive169(vdtest::PrizeChoicePayload(4, 0, {}));
  w.Receive169(vdtest::PrizeChoicePayload(0, 0, {12020}));
  // Nine ids are one more than the eight allowed. Called directly, ShowPrizes answers false; the
  // same list through the handler throws. Both leave the rank row as it was.
  EXPECT_FALSE(f.ShowPrizes(Ids(9, 12020), 1));
  EXPECT_THROW(w.Receive169(vdtest::PrizeChoicePayload(1, 0, Ids(9, 12020))), vd::RangeError);
  EXPECT_EQ(RankRow(f), before);

  // Status 9 and 10 are refusals: each gives its own notice and leaves the open window with the
  // prizes of group 2.
  w.Receive169(vdtest::PrizeChoicePayload(1, 9, {}));
  w.Receive169(vdtest::PrizeChoicePayload(1, 10, {}));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("选择奖品之时限已过"), GBK("你不是前三名")}));
  EXPECT_EQ(RankRow(f), before);
}

TEST_F(PrizeWindow, TheTimeOverAnswerMakesNoWindow) {
  w.Receive169(vdtest::PrizeChoicePayload(1, 9, {}));
  EXPECT_EQ(vr_PrizeForm, nullptr);
}

// A refusal is told whatever bytes follow it: they are no prize list, so
// even more than eight words behind it end nothing.
TEST_F(PrizeWindow, RefusalsAreToldBeforeAnyPrizeIdIsRead) {
  // The same nine ids that throw with status 0 are ignored behind a refusal, because the status is
  // judged first.
  EXPECT_NO_THROW(w.Receive169(vdtest::PrizeChoicePayload(1, 9, Ids(9, 12020))));
  EXPECT_NO_THROW(w.Receive169(vdtest::PrizeChoicePayload(2, 10, Ids(9, 12020))));
  w.Receive169(Bytes({7, 1, 9, 0x20}));
  EXPECT_EQ(w.Notices(),
            (std::vector<std::string>{GBK("选择奖品之时限已过"), GBK("你不是前三名"), GBK("选择奖品之时限已过")}));
  EXPECT_EQ(vr_PrizeForm, nullptr);
}

TEST_F(PrizeWindow, TooltipsComeAfterTheMouseRestsLongerThan400Ms) {
  Tvr_PrizeForm& f = Open(2, {});
  const TPoint p = Centre(*f.GridSlot(1, 0));
  w.ui.Hover(p.X, p.Y);
  w.ui.Frames(19);  // 380 ms on the slot
  EXPECT_EQ(w.tooltip.FShowCount, 0);
  w.ui.Frames(4);
  EXPECT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FItemId, 15114);
  EXPECT_EQ(w.tooltip.FPrice, -1);
  w.ui.Frames(50);
  EXPECT_EQ(w.tooltip.FShowCount, 1);  // once per entry

  // An empty slot shows none.
  const TPoint q = Centre(*f.GridSlot(1, 2));
  w.ui.Hover(q.X, q.Y);
  w.ui.Frames(30);
  EXPECT_EQ(w.tooltip.FShowCount, 1);
}

TEST_F(PrizeWindow, OrderSlotsKeepDrawingWhileDraggedAndNeverStayEmpty) {
  vdtest::TestWindow* host = new vdtest::TestWindow(10, 10, 200, 200);
  w.ui.menus().RegisterForm(host);
  host->Visible = 1;
  auto* slot = MakeChild<Tvr_OrderImage>(host);
  slot->SetBounds(20, 20, 36, 36);
  slot->Visible = 1;
  slot->Picture = 12020;
  slot->SetEmpty(true);
  w.ui.Frame();
  EXPECT_FALSE(slot->Empty);
  slot->Dragging = 1;
  w.ui.Frame();
  const auto icons = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Icon);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 12020);
  slot->Dragging = 0;
  // The form is taken out of the menus before it is deleted, so that they keep no pointer to it.
  w.ui.menus().UnregisterForm(host);
  delete host;
}

TEST(ContestTables, PrizeRowsOneAndTwoHoldFifteenIdsRowThreeThirty) {
  const auto& rows = PrizeItemTable();
  for (size_t r = 0; r < rows.size(); ++r) {
    // r counts from 0, so row three is index 2. The loop checks both sides of the border: no zero
    // among the held ids and nothing but zeros after them.
    const size_t held = r == 2 ? 30 : 15;
    for (size_t i = 0; i < rows[r].size(); ++i) EXPECT_EQ(rows[r][i] != 0, i < held) << r << " " << i;
  }
  EXPECT_EQ(rows[2][15], 14830);
  EXPECT_EQ(rows[2][29], 12847);
}

}  // namespace contests_prizes
