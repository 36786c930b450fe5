// The slot machine's prize lists: rows, scrolling, picks with their limits
// and the confirm that tells the server the nine prizes and lays the 22
// cells out in random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/events/sivo_laba_select2.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "support/prize_game_world.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"

namespace laba_prize_lists_test {

using vdtest::PrizeGameWorld;

// Every test starts with the lists already open and one frame run. The tests reach the window
// through the global vr_SivoLabaSelect2, which is null once the window has closed, so lists() may
// be called only while it is open.
class LabaPrizeLists : public ::testing::Test {
 protected:
  LabaPrizeLists() {
    OpenLabaPrizeLists();
    w.ui.Frame();
  }
  TSivo_Laba_Select2& lists() { return *vr_SivoLabaSelect2; }
  // r counts from the first row on show, not from the start of the table: with Scroll at 10, row 0
  // is the group's 11th entry.
  void ClickRow(int g, int r) {
    const TRect box = lists().RowRect(g, r);
    w.ui.Click(box.Left + 3, box.Top + 3);
  }
  // Picks rows 0.. of each group up to its limit.
  void PickAll() {
    // The limits are 1, 3 and 5, which makes the nine prizes the confirm needs.
    for (int g = 0; g < 3; ++g)
      for (int r = 0; r < LabaGroupLimits[static_cast<size_t>(g)]; ++r) ClickRow(g, r);
  }
  PrizeGameWorld w;
};

TEST_F(LabaPrizeLists, FourteenRowsAndEachGroupScrollsToItsEnd) {
  ASSERT_NE(vr_SivoLabaSelect2, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_SivoLabaSelect2);
  struct Row {
    int group;
    int count;
    int lastTop;
    int thumbAtEnd;
  };
  // The last top row is the count less the 14 shown, and not below 0: 24 - 14 = 10, 14 - 14 = 0,
  // 32 - 14 = 18. Group B has nothing to scroll, so its thumb stays at 78.
  const Row rows[] = {{0, 24, 10, 350}, {1, 14, 0, 78}, {2, 32, 18, 350}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group);
    TSivo_Laba_Select2::TPrizeGroup& g = lists().FGroups[static_cast<size_t>(r.group)];
    EXPECT_EQ(g.Count, r.count);
    EXPECT_EQ(g.ShownRows, 14);
    // Thirty steps are more than the longest way of 18, so this also checks that scrolling stops
    // at the end.
    for (int k = 0; k < 30; ++k) lists().ScrollDown(r.group);
    EXPECT_EQ(g.Scroll, r.lastTop);
    EXPECT_EQ(g.Thumb->Top, r.thumbAtEnd);
    // The thumb dragged halfway shows the middle of the list.
    g.Thumb->Top = 78 + (350 - 78) / 2;
    // The track is 350 - 78 = 272 pixels, so the thumb stands at 214. That gives row 5 of 10 in
    // group A, 9 of 18 in group C and 0 in group B.
    lists().ThumbMoved(r.group);
    EXPECT_EQ(g.Scroll, r.lastTop / 2);
    for (int k = 0; k < 30; ++k) lists().ScrollUp(r.group);
    EXPECT_EQ(g.Scroll, 0);
    EXPECT_EQ(g.Thumb->Top, 78);
  }
  // The rows name the items; twenty of group C come five at a time.
  w.ui.Frame();
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), vdtest::LabaPrizeName(34130)), texts.end());
  // This brings the entries from the 11th on into view. The texts come from the drawn canvas, so a
  // frame must run before they are read again.
  lists().FGroups[2].Scroll = 10;
  w.ui.Frame();
  const std::vector<std::string> scrolled = w.ui.canvas().Texts();
  EXPECT_NE(std::find(scrolled.begin(), scrolled.end(), vdtest::LabaPrizeName(45421) + "X5"), scrolled.end());
  EXPECT_NE(std::find(scrolled.begin(), scrolled.end(), GBK("C:组奖品 (32选5)")), scrolled.end());
}

TEST_F(LabaPrizeLists, AFullGroupRefusesAnotherPickButAPickedRowStillUnpicks) {
  struct Row {
    int group;
    const char* notice;
  };
  const Row rows[] = {{0, "A:组选项上限已满"}, {1, "B:组选项上限已满"}, {2, "C:组选项上限已满"}};
  PickAll();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group);
    const int limit = LabaGroupLimits[static_cast<size_t>(r.group)];
    w.noteForm.FNotices.clear();
    // PickAll took rows 0 to limit - 1, so row limit is the first one not yet picked.
    ClickRow(r.group, limit);
    EXPECT_EQ(w.LastNotice(), ::platform::Utf8ToGbk(r.notice));
    EXPECT_EQ(lists().PickedCount(r.group), limit);
    ClickRow(r.group, 0);
    EXPECT_EQ(lists().PickedCount(r.group), limit - 1);
    EXPECT_EQ(lists().FGroups[static_cast<size_t>(r.group)].Picked[0], 0);
    // The unpick gave one place back, so the same row can be picked again without a notice in the
    // way.
    ClickRow(r.group, 0);
    EXPECT_EQ(lists().PickedCount(r.group), limit);
  }
}

TEST_F(LabaPrizeLists, ConfirmNeedsEveryGroupFull) {
  ClickRow(0, 0);
  ClickRow(1, 0);
  // Group A is full with its one pick, B has one of three and C none. One full group is not
  // enough.
  lists().Confirm();
  EXPECT_EQ(w.LastNotice(), GBK("尚未完成,各组选项"));
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_NE(vr_SivoLabaSelect2, nullptr);
  EXPECT_EQ(w.role.FLabaPrizes, (std::array<uint16_t, 22>{}));
}

TEST_F(LabaPrizeLists, ConfirmSendsTheNinePrizesAndLaysThemOutInRandomOrder) {
  // Group C shown from its 11th row: the picks are 45421..45425.
  lists().FGroups[2].Scroll = 10;
  PickAll();
  const TRect ok = lists().FConfirmButton->ScreenRect();
  w.ui.Click(ok.Left + 2, ok.Top + 2);
  // The request is two leading bytes and nine words, low byte first: 34130 goes out as 0x52 0x85.
  // That makes 2 + 9 * 2 = 20 bytes.
  std::string expected{0x31, 0x3F};
  const std::vector<uint16_t> picked = {34130, 34350, 34310, 34330, 45421, 45422, 45423, 45424, 45425};
  for (uint16_t id : picked) expected += PackWordLE(id);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{expected});
  EXPECT_EQ(expected.size(), 20u);
  EXPECT_EQ(vr_SivoLabaSelect2, nullptr);
  const auto& cells = w.role.FLabaPrizes;
  // The group A prize fills one cell, each of group B two and each of group C three: 1 + 3 * 2 + 5
  // * 3 = 22, so no cell is left at 0.
  const std::pair<uint16_t, int> copies[] = {{34130, 1}, {34350, 2}, {34310, 2}, {34330, 2}, {45421, 3},
                                             {45422, 3}, {45423, 3}, {45424, 3}, {45425, 3}};
  for (const auto& [id, n] : copies) EXPECT_EQ(std::count(cells.begin(), cells.end(), id), n) << id;
  EXPECT_EQ(std::count(cells.begin(), cells.end(), uint16_t{0}), 0);
  // Not in table order: the seeded source shuffled them.
  EXPECT_FALSE(cells[0] == 34130 && cells[1] == 34350 && cells[2] == 34350);
  // The tables name every id once.
  std::vector<uint16_t> all(LabaPrizeGroupA.begin(), LabaPrizeGroupA.end());
  all.insert(all.end(), LabaPrizeGroupB.begin(), LabaPrizeGroupB.end());
  all.insert(all.end(), LabaPrizeGroupC.begin(), LabaPrizeGroupC.end());
  // adjacent_find compares neighbours only, so equal ids must first be sorted next to each other.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST_F(LabaPrizeLists, ReopeningKeepsPicksAndScrollAndClosingSendsNothing) {
  ClickRow(1, 2);
  lists().ScrollDown(0);
  // The window is still open here, so this second call must not reset what the player has set.
  OpenLabaPrizeLists();
  EXPECT_EQ(lists().FGroups[1].Picked[2], 1);
  EXPECT_EQ(lists().FGroups[0].Scroll, 1);
  lists().CloseWindow();
  w.ui.Frame();
  EXPECT_EQ(vr_SivoLabaSelect2, nullptr);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

}  // namespace laba_prize_lists_test
