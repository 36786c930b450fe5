// The child visit window over the real dispatcher: the children list of the
// nursery (191/67) in its two modes, the last visits (191/84), the page
// turning and the figure's scene on the frame clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "features/family/marn_view_child.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/child_records.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"

namespace orgmsgs_view_child {

using vdtest::ChildInfoSpec;
using Lines = std::vector<std::string>;

class ChildVisitWindow : public ::testing::Test {
 protected:
  ChildVisitWindow() {
    choice = std::make_unique<TMarn_Form>();
    w.menus.RegisterForm(choice.get());
    vr_MarnForm = choice.get();
    vd::Rng().Seed(7);
    FrameTick = 100000;
  }
  ~ChildVisitWindow() override {
    if (vr_ViewChild) vr_ViewChild->Close();
    w.menus.UnregisterForm(choice.get());
    vr_MarnForm = nullptr;
  }
  // The player picks line Mode of the nursery menu (1 visit, 2 take back);
  // the server answers with the list.
  void PickNursery(int32_t mode) {
    FillListWindow(255, kNurseryMenu, "");
    ASSERT_TRUE(choice->Visible);
    ASSERT_TRUE(choice->OnChoose);
    // The menu's own choice of that line (none for 0); the menu closes on it.
    if (mode != 0) choice->OnChoose(mode);
    if (choice->FCloseOnChoose) choice->CloseChoice();
    w.menus.ProcessQueues();
  }
  bool Children(int32_t mode, const std::vector<ChildInfoSpec>& records) {
    PickNursery(mode);
    return w.Send(191, std::string(1, '\x43') + vdtest::ChildInfoListBytes(records));
  }
  static ChildInfoSpec Kid(uint16_t id, uint8_t stage, uint8_t sex = 1, uint8_t fa = 8, uint8_t ma = 8) {
    ChildInfoSpec c;
    c.id = id;
    c.stage = stage;
    c.sex = sex;
    c.name = "Kid" + std::to_string(id);
    c.father = "Dad";
    c.mother = "Mum";
    c.fatherAffection = fa;
    c.motherAffection = ma;
    return c;
  }

  vdtest::OrgMsgWorld w;
  std::unique_ptr<TMarn_Form> choice;
};

TEST_F(ChildVisitWindow, VisitingShowsTheYoungAndTheNotQuiteGrownUp) {
  ChildInfoSpec youth = Kid(11, 5, 2, 16, 15);
  youth.guardian = 1;
  youth.birthday = 34560;
  ASSERT_TRUE(Children(1, {Kid(10, 5, 1, 16, 16), youth, Kid(12, 6), Kid(14, 0), Kid(13, 1)}));
  ASSERT_NE(vr_ViewChild, nullptr);
  TMarn_ViewChild& v = *vr_ViewChild;
  EXPECT_EQ(w.WindowsOf<TMarn_ViewChild>(), 1);
  EXPECT_TRUE(v.Visible);
  EXPECT_EQ(w.menus.FModalForm, &v);
  // The fully loved grown-up stays out, the stages outside 1..5 are skipped.
  ASSERT_EQ(v.FChildCount, 2);
  EXPECT_EQ(v.FChildren[0].Id, 11);
  EXPECT_EQ(v.FChildren[0].Stage, 4);
  EXPECT_EQ(v.FSprite, 10596);
  EXPECT_EQ(v.FSexText, GBK("女"));
  EXPECT_EQ(v.FGuardianText, "Mum");
  EXPECT_EQ(v.FFatherAffectionText, "100 %");
  EXPECT_EQ(v.FMotherAffectionText, "93 %");
  EXPECT_EQ(v.FSpeech, GBK("我是一个乖乖女"));
  EXPECT_FALSE(v.FPreviousButton->Visible);
  EXPECT_TRUE(v.FNextButton->Visible);

  v.ShowNext();
  EXPECT_EQ(v.FIndex, 1);
  EXPECT_EQ(v.FSprite, 10590);
  EXPECT_EQ(v.FState, 1);
  EXPECT_EQ(v.FGuardianText, "Dad");
  EXPECT_TRUE(v.FPreviousButton->Visible);
  EXPECT_FALSE(v.FNextButton->Visible);
  v.ShowNext();
  EXPECT_EQ(v.FIndex, 1);
  v.ShowPrevious();
  EXPECT_EQ(v.FIndex, 0);
  EXPECT_FALSE(v.FPreviousButton->Visible);
}

TEST_F(ChildVisitWindow, LastVisitsFillTheTextsOfTheChildShown) {
  ASSERT_TRUE(Children(1, {Kid(21, 2)}));
  ASSERT_NE(vr_ViewChild, nullptr);
  ASSERT_TRUE(
      w.Send(191, std::string(1, '\x54') + vdtest::ChildVisitListBytes({{20, 45000.5, 45000.5}, {21, 0.5, 45000.75}})));
  EXPECT_EQ(vr_ViewChild->FFatherVisitText, GBK("没有探视过"));
  EXPECT_EQ(vr_ViewChild->FMotherVisitText, "2023/3/15,18:00");
  // An empty list keeps the old one.
  ASSERT_TRUE(w.Send(191, std::string(1, '\x54')));
  EXPECT_EQ(vr_ViewChild->FVisits.size(), 2u);
}

TEST_F(ChildVisitWindow, NothingToShowClosesWithItsNotice) {
  struct Row {
    int32_t mode;
    std::vector<ChildInfoSpec> records;
    Lines notices;
  };
  const Row rows[] = {
      {1, {}, {GBK("目前没有未成年小孩可以探视")}},
      {1, {Kid(30, 5, 1, 16, 16)}, {GBK("目前没有未成年小孩可以探视")}},
      {2, {Kid(31, 4)}, {GBK("目前没有成年小孩可以领回")}},
      // No visit or take-back chosen (the menu left, or a child left in care
      // asked for without one along): nothing opens.
      {0, {Kid(32, 2)}, {}},
      {3, {Kid(33, 2)}, {GBK("小孩必须带在身边")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    EXPECT_TRUE(Children(row.mode, row.records));
    EXPECT_EQ(vr_ViewChild, nullptr);
    EXPECT_EQ(w.WindowsOf<TMarn_ViewChild>(), 0);
    EXPECT_EQ(w.Notices(), row.notices);
  }
  // A list shorter than its count closes the window too.
  PickNursery(1);
  EXPECT_TRUE(w.Send(191, std::string("\x43\x02", 2) + vdtest::ChildInfoRecordBytes(Kid(34, 1))));
  EXPECT_EQ(vr_ViewChild, nullptr);
  EXPECT_EQ(w.WindowsOf<TMarn_ViewChild>(), 0);
}

TEST_F(ChildVisitWindow, TakingBackListsTheGrownUpInTheChoiceWindow) {
  ChildInfoSpec back = Kid(41, 5);
  back.takenBack = 1;
  ASSERT_TRUE(Children(2, {Kid(40, 5), back, Kid(42, 3)}));
  EXPECT_EQ(vr_ViewChild, nullptr);
  EXPECT_EQ(w.WindowsOf<TMarn_ViewChild>(), 0);
  EXPECT_EQ(choice->FLines, (Lines{"Kid40", "Kid41"}));
  EXPECT_EQ(choice->FValues, (std::vector<int32_t>{40, 41}));
  EXPECT_EQ(choice->FValueTexts, (Lines{"0", "1"}));
}

TEST_F(ChildVisitWindow, TheFigureSpinsThenWalksOrRestsOnTheFrameClock) {
  ASSERT_TRUE(Children(1, {Kid(50, 3), Kid(51, 1)}));
  TMarn_ViewChild& v = *vr_ViewChild;
  // A stage-3 child spins its turns, then stands tired with its speech.
  const uint8_t limit = v.FTurnLimit;
  ASSERT_GE(limit, 1);
  uint32_t now = FrameTick;
  for (int turn = 0; turn < limit * 8; ++turn) {
    EXPECT_EQ(v.FState, 1);
    now += 801;
    v.Animate(now);
  }
  EXPECT_EQ(v.FState, 5);
  EXPECT_EQ(v.FAction, 2);
  EXPECT_EQ(v.FDirection, 4);
  EXPECT_TRUE(v.FSpeechShown);
  EXPECT_EQ(v.FSpeech, GBK("转得好累，不想转啦！"));
  v.Animate(now + 3001);
  EXPECT_FALSE(v.FSpeechShown);

  // A baby walks to one of its six points after its turns, at 100 per 2 s.
  v.ShowNext();
  for (int step = 0; step < 3 * 8 && v.FState == 1; ++step) v.Animate(now += 801);
  ASSERT_EQ(v.FState, 3);
  EXPECT_TRUE(v.FTurnsDone);
  EXPECT_GE(v.FLastPoint, 1);
  EXPECT_EQ(v.FTargetX, v.FWalkPoints[v.FLastPoint - 1].X);
  EXPECT_EQ(v.FTargetY, v.FWalkPoints[v.FLastPoint - 1].Y);
  EXPECT_EQ(v.FFromX, 120);
  EXPECT_EQ(v.FFromY, 260);
  v.Animate(now + 2000);
  const int32_t dx = v.FTargetX - 120, dy = v.FTargetY - 260;
  EXPECT_LE(std::abs(v.FX - 120), std::abs(dx));
  EXPECT_LE(std::abs(v.FY - 260), std::abs(dy));
  EXPECT_EQ((v.FX + v.FY) % 2, 0);
  // Long enough: it arrives and either talks or walks on.
  v.Animate(now + 2000000);
  EXPECT_TRUE(v.FState == 2 || v.FState == 3);
  EXPECT_GE(v.FWalkCount, 1);
}

TEST_F(ChildVisitWindow, AClickOnTheChildShowsItsSpeech) {
  ASSERT_TRUE(Children(1, {Kid(60, 2)}));
  TMarn_ViewChild& v = *vr_ViewChild;
  v.LeftButtonDown({}, v.FX + 129, v.FY + 10);
  EXPECT_FALSE(v.FSpeechShown);
  v.LeftButtonDown({}, v.FX + 130, v.FY + 10);
  EXPECT_TRUE(v.FSpeechShown);
  EXPECT_EQ(v.FSpeech, w.role.FGender == 1 ? "Pa..Pa.." : "Ma..Ma..");
}

}  // namespace orgmsgs_view_child
