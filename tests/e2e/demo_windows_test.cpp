// The small windows of the demo world that stand on the shared grounds, each
// opened as a player opens it: 特殊设定 from the system menu (on "ash004"),
// 练习武功 and 积分兑奖 from the command panel (on "add011" and "ash002").
// Each shows its own picture under its texts, and the texts read on it.
#include <gtest/gtest.h>

#include "e2e/demo_session.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/events/sivo_inquire_qa.h"
#include "platform/code_page.h"
#include "support/demo_pic.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/tab_button.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/command_form.h"
#include "windows/control/option_settings_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"

namespace e2e {

namespace {

// The demo's paper and its dark wood (tests/support/demo_pictures.cpp).
constexpr uint16_t kPaper = vdtest::DemoRgb(255, 252, 240);
constexpr uint16_t kDarkWood = vdtest::DemoRgb(64, 44, 28);

}  // namespace

class DemoWindows : public DemoSession {
 protected:
  // The command of Index on tab Tab of the command panel (eight a row).
  void ClickCommand(int32_t Tab, int32_t Index) {
    if (!vr_CommandForm || !vr_CommandForm->Visible) {
      Click(vr_SysButtons[3]);
      ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
    }
    Click(vr_CommandForm->FTabButtons[static_cast<size_t>(Tab - 1)]);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    const TRect panel = vr_CommandForm->ScreenRect();
    ClickAt(panel.Left + 85 + 40 * (Index % 8) + 18, panel.Top + 177 + 40 * (Index / 8) + 18);
  }
};

TEST_F(DemoWindows, TheSettingsThePracticeAndTheScoreWindowsReadOnTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());

  // 系统 → 特殊设定: the switches that are on in near-black, the others in
  // red, on the window's paper.
  Click(vr_SysButtons[4]);
  ASSERT_TRUE(Until([] { return vr_SysForm && vr_SysForm->Visible != 0; }, 20)) << "the system menu opens";
  Click(vr_SysForm->FButtons[7]);
  ASSERT_TRUE(Until([] { return vr_SpecialForm && vr_SpecialForm->Visible; }, 50)) << "特殊设定 opens";
  Input(platform::InputKind::MouseMove, 790, 590);
  const vdtest::ScreenProbe settings = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("40-special-settings"));
  const TRect special = vr_SpecialForm->ScreenRect();
  EXPECT_GT(settings.Count(special, kPaper), special.Width() * special.Height() / 2) << "特殊设定's own picture";
  EXPECT_GE(TextContrast(settings, special, account_kit::kDarkText), kReadable) << "the switches that are on";
  EXPECT_GE(TextContrast(settings, special, account_kit::kRed), kReadable) << "the switches that are off";
  Click(vr_SpecialForm->CancelButton);
  ASSERT_TRUE(Until([] { return !vr_SpecialForm->Visible; }, 50));

  // 指令, 第3页, 练习武功: the title in cyan, the heads in yellow and white,
  // the own arts in white, on dark wood.
  ASSERT_EQ(Tvr_CommandForm::CellName(3, 1), GBK("练习武功"));
  ASSERT_NO_FATAL_FAILURE(ClickCommand(3, 1));
  ASSERT_TRUE(Until([] { return vr_DrillWugon && vr_DrillWugon->Visible; }, 50)) << "练习武功 opens";
  Input(platform::InputKind::MouseMove, 790, 590);
  const vdtest::ScreenProbe drill = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("41-drill-wugon"));
  const TRect practice = vr_DrillWugon->ScreenRect();
  EXPECT_GT(drill.Count(practice, kDarkWood), practice.Width() * practice.Height() / 2) << "练习武功's own picture";
  const TRect title{practice.Left, practice.Top, practice.Right, practice.Top + 45};
  const TRect heads{practice.Left, practice.Top + 45, practice.Right, practice.Top + 72};
  EXPECT_GE(TextContrast(drill, title, 0x07FF), kReadable) << "练习武功";
  EXPECT_GE(TextContrast(drill, heads, 0xFFE0), kReadable) << "等级/熟练度";
  EXPECT_GE(TextContrast(drill, heads, 0xFFFF), kReadable) << "(可自动修练且边聊天)";
  EXPECT_SHOWS_TEXT(drill, GBK("等级/熟练度"), Bounds(practice.Left + 170, practice.Top + 50, 4, 4), 0xFFE0);
  Click(vr_DrillWugon->FCloseButton);
  ASSERT_TRUE(Until([] { return !vr_DrillWugon || !vr_DrillWugon->Visible; }, 50));

  // 指令, 第6页, 积分兑奖: the title in blue, the two choices in near-black,
  // on the window's paper.
  ASSERT_EQ(Tvr_CommandForm::CellName(6, 19), GBK("积分兑奖"));
  ASSERT_NO_FATAL_FAILURE(ClickCommand(6, 19));
  ASSERT_TRUE(Until([] { return vr_SivoInquireQA && vr_SivoInquireQA->Visible; }, 50)) << "积分兑奖 opens";
  Input(platform::InputKind::MouseMove, 790, 590);
  const vdtest::ScreenProbe scores = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("42-score-window"));
  // The window draws the top of its picture and, under it, the picture's
  // lowest rows: 110 rows in all.
  const TRect score = Bounds(vr_SivoInquireQA->Left, vr_SivoInquireQA->Top, vr_SivoInquireQA->Width, 110);
  EXPECT_GT(scores.Count(score, kPaper), score.Width() * score.Height() / 2) << "积分兑奖's own picture";
  EXPECT_GE(TextContrast(scores, TRect{score.Left, score.Top, score.Right, score.Top + 40}, 0x001F), kReadable)
      << "积分查询及奖品兑换";
  EXPECT_GE(TextContrast(scores, TRect{score.Left, score.Top + 40, score.Right, score.Bottom}, 0x0841), kReadable)
      << "the two choices";
  EXPECT_SHOWS_TEXT(scores, GBK("积分查询及奖品兑换"), Bounds(score.Left + 55, score.Top + 20, 4, 4), 0x001F);
}

}  // namespace e2e
