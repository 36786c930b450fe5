// The pop-up pick list in its layouts, its scrolling, its row hits, and the
// organisation member list built on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/social_window_world.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_air_light_list.h"
#include "windows/social/qe_org_member_form.h"

namespace socialwin_picklist {

using vdtest::SocialWindowWorld;

// The picture's name selects the layout, and the list must be filled and given its row limit
// before ShowList. Its purpose is kOrgMembers, for which a click on a row just selects it. The
// caller holds the list and ends it with Drop.
Tqe_AirLightList* OpenList(SocialWindowWorld& w, const std::string& picture, int lines, int rows) {
  auto* list = new Tqe_AirLightList(picture);
  w.ui.menus().RegisterForm(list);
  list->Left = 100;
  list->Top = 50;
  for (int i = 0; i < lines; ++i) list->AddLine("line" + std::to_string(i));
  list->FMaxRows = rows;
  list->ShowList(Tqe_AirLightList::kOrgMembers);
  w.ui.Frame();
  return list;
}

// The list leaves the menus before it is deleted, so that they keep no pointer to a freed form.
void Drop(SocialWindowWorld& w, Tqe_AirLightList* list) {
  w.ui.menus().UnregisterForm(list);
  delete list;
}

TEST(PickList, LayoutsByPicture) {
  SocialWindowWorld w;
  struct Row {
    const char* picture;
    int32_t width, height, upX, upY, downY, thumbY, travelMin, travelMax, textX, firstY;
    bool close;
  } rows[] = {
      {"tnd005", 86, 107, 70, 6, 90, 16, 17, 81, 5, 5, false},
      {"tnd006", 474, 107, 458, 3, 92, 13, 13, 83, 5, 5, false},
      {"add007", 254, 300, 230, 13, 276, 23, 23, 266, 15, 15, false},
      {"alf001", 599, 422, 518, 87, 314, 97, 98, 304, 75, 90, true},
  };
  for (const Row& r : rows) {
    // The layout is complete after construction, so the list can live on the stack without being
    // registered or shown.
    Tqe_AirLightList list(r.picture);
    EXPECT_EQ(list.Width, r.width) << r.picture;
    EXPECT_EQ(list.Height, r.height) << r.picture;
    EXPECT_EQ(list.FUpButton->Left, r.upX) << r.picture;
    EXPECT_EQ(list.FUpButton->Top, r.upY) << r.picture;
    EXPECT_EQ(list.FDownButton->Top, r.downY) << r.picture;
    EXPECT_EQ(list.FThumb->MinPos, r.travelMin) << r.picture;
    EXPECT_EQ(list.FThumb->MaxPos, r.travelMax) << r.picture;
    // Rows lie 17 pixels apart and are 16 high, so row 2 begins at firstY + 34 and one pixel row
    // stays free between neighbours.
    EXPECT_EQ(list.RowBox(2), Rect(list.Layout().HitX0, r.firstY + 34, list.Layout().HitX1, r.firstY + 50))
        << r.picture;
    EXPECT_EQ(list.FCloseButton != nullptr, r.close) << r.picture;
  }
}

TEST(PickList, TwentySixLinesInSixRowsStopAtTwenty) {
  SocialWindowWorld w;
  Tqe_AirLightList* list = OpenList(w, "tnd005", 26, 6);
  EXPECT_EQ(list->FShownRows, 6);
  for (int i = 0; i < 30; ++i) list->ScrollDown();
  // 26 lines less 6 shown rows make 20 the last top line; the ten further steps change nothing.
  EXPECT_EQ(list->FTopLine, 20);
  EXPECT_EQ(list->FThumb->Top, 81);
  list->ScrollUp();
  EXPECT_EQ(list->FTopLine, 19);
  // The thumb's 64 pixels of travel are shared among 20 steps in whole numbers: 64 * 19 / 20 is
  // 60, so the thumb stands at 77.
  EXPECT_EQ(list->FThumb->Top, 17 + 64 * 19 / 20);
  // Dragging the thumb sets the top line in proportion.
  list->FThumb->Top = 17 + 32;
  list->ThumbMoved();
  EXPECT_EQ(list->FTopLine, 10);
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("line10"), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("line15"), 0);
  EXPECT_LT(w.ui.canvas().FirstIndexOfText("line16"), 0);
  Drop(w, list);
}

TEST(PickList, AShortListShowsAllKeepsTheThumbAndIgnoresDown) {
  SocialWindowWorld w;
  Tqe_AirLightList* list = OpenList(w, "add007", 3, 16);
  // The shown rows are the smaller of the line count and the row limit. With all 3 lines in view
  // no step is left, so the thumb stays at its upper end, 23.
  EXPECT_EQ(list->FShownRows, 3);
  list->ScrollDown();
  EXPECT_EQ(list->FTopLine, 0);
  EXPECT_EQ(list->FThumb->Top, 23);
  // Below the last shown line: nothing selected, nothing applied.
  list->FSelected = 1;
  // RowBox works out a place for a row past the last line too, so the click itself has to be
  // checked against the shown rows.
  const TRect below = list->RowBox(3);
  w.ui.Click(below.Left + 5, below.Top + 5);
  EXPECT_EQ(list->FSelected, 1);
  // On the third line: selected.
  const TRect third = list->RowBox(2);
  w.ui.Click(third.Left + 5, third.Top + 5);
  EXPECT_EQ(list->FSelected, 2);
  Drop(w, list);
}

TEST(PickList, AClickInTheGapBetweenRowsSelectsNothing) {
  SocialWindowWorld w;
  Tqe_AirLightList* list = OpenList(w, "tnd006", 10, 6);
  // A selection other than the neighbouring rows 0 and 1 is set first, so that a wrong hit on
  // either would show.
  list->FSelected = 4;
  const TRect first = list->RowBox(0);
  w.ui.Click(first.Left + 5, first.Bottom);  // the 17th pixel row: between rows 0 and 1
  EXPECT_EQ(list->FSelected, 4);
  Drop(w, list);
}

TEST(PickList, HoverAndSelectionColours) {
  SocialWindowWorld w;
  Tqe_AirLightList* list = OpenList(w, "add007", 3, 16);
  list->FShowSecond = 1;
  list->FSecond[1] = "mark";
  list->FSelected = 2;
  const TRect row = list->RowBox(0);
  w.ui.Hover(row.Left + 20, row.Top + 2);
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  // It collects every colour a text was drawn in, in drawing order, so a text drawn twice shows up
  // as two entries.
  auto fore = [&](const std::string& t) {
    std::vector<int32_t> out;
    for (const auto& op : texts)
      if (op.text == t) out.push_back(op.fore);
    return out;
  };
  EXPECT_EQ(fore("line0"), std::vector<int32_t>{0x001F});
  EXPECT_EQ(fore("line1"), std::vector<int32_t>{0x0841});
  // The selected line is drawn twice, first in the normal colour and then in 0x001F; the hovered
  // line is drawn once, in 0x001F straight away.
  EXPECT_EQ(fore("line2"), (std::vector<int32_t>{0x0841, 0x001F}));
  EXPECT_EQ(fore("mark"), std::vector<int32_t>{0x0841});
  const auto fills = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
  // The hover box is one row high and runs from the text's start at 15 to the scroll buttons at
  // 230, whatever the length of the line.
  const TRect box = Rect(list->Left + 15, row.Top, list->Left + 230, row.Top + 16);
  bool boxed = false;
  for (const auto& f : fills) boxed = boxed || (f.colour == 0x07E0 && f.rect == box);
  EXPECT_TRUE(boxed);
  Drop(w, list);
}

TEST(OrgMembers, LinesSortedByRankInTheLargeLayout) {
  SocialWindowWorld w;
  vr_OrgMemberForm = new Tqe_OrgMemberForm();
  w.ui.menus().RegisterForm(vr_OrgMemberForm);
  // The members are given out of order on purpose. They must come out by ascending rank, and C1
  // and C2, equal in rank, must keep the order they were given in.
  vr_OrgMemberForm->ShowMembers({{5, "E"}, {1, "Chief"}, {3, "C1"}, {3, "C2"}});
  w.ui.Frame();
  EXPECT_EQ(vr_OrgMemberForm->Left, 90);
  EXPECT_EQ(vr_OrgMemberForm->Top, 60);
  EXPECT_EQ(vr_OrgMemberForm->FMaxRows, 14);
  EXPECT_EQ(vr_OrgMemberForm->FPurpose, Tqe_AirLightList::kOrgMembers);
  EXPECT_EQ(vr_OrgMemberForm->FLines, (std::vector<std::string>{GBK("第1位阶") + "  Chief", GBK("第3位阶") + "  C1",
                                                                GBK("第3位阶") + "  C2", GBK("第5位阶") + "  E"}));
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("组 织 成 员 名 单")), 0);
  // A click only selects.
  const TRect row = vr_OrgMemberForm->RowBox(2);
  // Row 2 is counted in the sorted list, so this click lands on C2.
  w.ui.Click(row.Left + 5, row.Top + 5);
  EXPECT_EQ(vr_OrgMemberForm->FSelected, 2);
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace socialwin_picklist
