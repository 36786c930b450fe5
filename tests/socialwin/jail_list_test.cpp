// The jail list: release times, scrolling, the own row, row hits, the bail
// and a refill shorter than the list before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/social_window_world.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_pure_list_form.h"

namespace socialwin_jail {

using vdtest::P;
using vdtest::SocialWindowWorld;

// Entries are told apart by position: entry i gets the id firstId + i, the name "P" + i and a
// third field of i * 96. Prisoners(3, 70001) therefore ends with id 70003, named "P2".
std::vector<JailListEntry> Prisoners(int n, int32_t firstId = 1001) {
  std::vector<JailListEntry> out;
  for (int i = 0; i < n; ++i) out.push_back({firstId + i, "P" + std::to_string(i), static_cast<uint32_t>(i) * 96});
  return out;
}

// The form is created and registered on the first call and then kept in vr_PureListForm. A second
// call in a test refills that same form, so the scroll position and selection carry over and a
// reference from the first call stays valid.
Tqe_PureListForm& OpenJail(SocialWindowWorld& w, uint8_t mode, std::vector<JailListEntry> entries,
                           int32_t jail = 2446) {
  if (!vr_PureListForm) {
    vr_PureListForm = new Tqe_PureListForm();
    w.ui.menus().RegisterForm(vr_PureListForm);
  }
  vr_PureListForm->FListNumber = jail;
  vr_PureListForm->SetEntries(std::move(entries));
  vr_PureListForm->ShowList(mode);
  w.ui.Frame();
  return *vr_PureListForm;
}

TEST(JailList, ReleaseTimes) {
  EXPECT_EQ(Tqe_PureListForm::ReleaseTimeText(0), GBK(" 1月 1日子时0刻"));
  // The number counts ke, 8 to a double hour and 96 to a day, with months of 30 days, and whole
  // years drop out. 44117 is 459 days and 53 ke; 459 - 360 leaves 99 days, which is day 10 of
  // month 4, and 53 is 6 * 8 + 5, the 5th ke of 午.
  EXPECT_EQ(Tqe_PureListForm::ReleaseTimeText(44117), GBK(" 4月10日午时5刻"));
  // 34559 is 360 * 96 - 1, the last ke of the year.
  EXPECT_EQ(Tqe_PureListForm::ReleaseTimeText(34559), GBK("12月30日亥时7刻"));
}

TEST(JailList, JailOfEachArea) {
  // Two different values stand for no jail number: 17, 34 and 55 give -1, while 9 and 56 give 0.
  const std::vector<std::pair<uint8_t, int32_t>> rows = {{10, 2446}, {21, 10333}, {36, 5102}, {17, -1},
                                                         {34, -1},   {55, -1},    {9, 0},     {56, 0}};
  // The cast makes the failure message print a number, since a uint8_t streams as a character.
  for (const auto& [area, jail] : rows) EXPECT_EQ(Tqe_PureListForm::JailListNumber(area), jail) << int(area);
}

TEST(JailList, TenPrisonersFitElevenScrollByOne) {
  SocialWindowWorld w;
  Tqe_PureListForm& list = OpenJail(w, 2, Prisoners(10));
  EXPECT_EQ(list.FVisibleRows, 10);
  list.ScrollDownClick();
  EXPECT_EQ(list.FTopRow, 0);
  EXPECT_EQ(list.FThumb->Top, 78);
  OpenJail(w, 2, Prisoners(11));
  EXPECT_EQ(list.FVisibleRows, 10);
  list.ScrollDownClick();
  // 11 entries in 10 rows leave one step, so the second click has to stop at top row 1.
  list.ScrollDownClick();
  EXPECT_EQ(list.FTopRow, 1);
  EXPECT_EQ(list.FThumb->Top, 78 + 172);
  list.ScrollUpClick();
  list.ScrollUpClick();
  EXPECT_EQ(list.FTopRow, 0);
  // 78 is the thumb's upper end and 172 its travel. Placing it at the lower end has to give the
  // last top row, here 1.
  list.FThumb->Top = 78 + 172;
  list.ThumbMoved();
  EXPECT_EQ(list.FTopRow, 1);
  EXPECT_EQ(w.ui.menus().FModalForm, &list);
}

TEST(JailList, TheOwnRowStaysMarkedAfterScrolling) {
  SocialWindowWorld w;
  std::vector<JailListEntry> entries = Prisoners(12);
  entries[5].PlayerId = SocialWindowWorld::kOwnId;
  Tqe_PureListForm& list = OpenJail(w, 2, entries);
  list.ScrollDownClick();
  list.ScrollDownClick();
  w.ui.Hover(700, 500);
  std::vector<int32_t> ys;
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.fore == 0xFFFF && op.back == 0xF800 && !op.transparent) ys.push_back(op.y);
  // Two steps down put entry 5 on drawn row 5 - 2 = 3, with rows 21 pixels apart. The same y is
  // expected twice because a marked row draws two texts.
  EXPECT_EQ(ys, (std::vector<int32_t>{list.Top + 80 + 21 * 3, list.Top + 80 + 21 * 3}));
  // In the bail mode no row is marked.
  OpenJail(w, 0, entries);
  w.ui.Frame();
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text)) EXPECT_NE(op.back, 0xF800);
}

TEST(JailList, AClickBetweenRowsSelectsNothing) {
  SocialWindowWorld w;
  Tqe_PureListForm& list = OpenJail(w, 2, Prisoners(5));
  const TRect first = list.RowBox(0);
  w.ui.Click(first.Left + 5, first.Bottom + 2);  // the 5-pixel gap under row 0
  EXPECT_EQ(list.FSelected, -1);
  w.ui.Click(first.Left + 5, first.Bottom + 6);  // row 1
  EXPECT_EQ(list.FSelected, 1);
  EXPECT_FALSE(w.confirm.Visible) << "looking only asks nothing";
}

TEST(JailList, BailAsksThenSendsTheRescue) {
  SocialWindowWorld w;
  Tqe_PureListForm& list = OpenJail(w, 0, Prisoners(3, 70001), 4103);
  const TRect row = list.RowBox(2);
  w.ui.Click(row.Left + 5, row.Top + 5);
  EXPECT_EQ(w.confirm.FOnResult != nullptr, true);
  // Cancel must leave the row free to be asked about again, so the same click is repeated before
  // OK.
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Sent().empty());
  w.ui.Click(row.Left + 5, row.Top + 5);
  w.confirm.OkClick();
  // The word is the FListNumber given to OpenJail and the double word the clicked prisoner's id,
  // 70001 + 2. Comparing the whole list also proves that just one request went out.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(139).Byte(2).Word(4103).DWord(70003).Build()});
  EXPECT_EQ(list.FRescuedName, "P2");
}

TEST(JailList, AShorterRefillKeepsTheTopRowAndDropsASelectionPastTheEnd) {
  SocialWindowWorld w;
  Tqe_PureListForm& list = OpenJail(w, 2, Prisoners(15));
  for (int i = 0; i < 5; ++i) list.ScrollDownClick();
  list.FSelected = 14;
  // Five steps had reached top row 5. Twelve entries allow at most 12 - 10 = 2, so the top row is
  // pulled back, and index 14 no longer exists, so the selection becomes -1.
  OpenJail(w, 2, Prisoners(12));
  EXPECT_EQ(list.FTopRow, 2);
  EXPECT_EQ(list.FSelected, -1);
  list.FSelected = 3;
  OpenJail(w, 2, Prisoners(4));
  EXPECT_EQ(list.FTopRow, 0);
  // Index 3 is the last of four entries and still valid, so the selection survives.
  EXPECT_EQ(list.FSelected, 3);
  EXPECT_EQ(list.FVisibleRows, 4);
}

}  // namespace socialwin_jail
