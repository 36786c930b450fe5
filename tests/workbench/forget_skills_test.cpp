// The skill-forgetting window: its two lists, the ticks and the level
// picker, and what the protected confirmation sends for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/forgetting/del_skill_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/workbench_world.h"
#include "ui/editor.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"

namespace forget_skills_test {

// Drives the form through mouse presses and compares the raw request bytes that come out. A test
// fills the role's skills, opens the window, presses rows by screen position, answers the level
// picker where one opens, and lets the confirmation form send. Forms are reached through global
// pointers, and the tests run ProcessQueues after a close before they look at the pointer or open
// the next window. Once ConfirmWithCodes has confirmed, the window is freed, so a reference taken
// from Open must not be used again.
class ForgetSkills : public ::testing::Test {
 protected:
  TVQ_DelSKillForm& Open() {
    vr_DelSkillForm = new TVQ_DelSKillForm();
    menus().RegisterForm(vr_DelSkillForm);
    menus().SetFormVisible(vr_DelSkillForm, true);
    menus().SetModal(true, vr_DelSkillForm);
    return *vr_DelSkillForm;
  }
  Tvr_MenuHandler& menus() { return b.s.ui.menus(); }
  // A left (or right) press on row Row of the list.
  void PressRow(TVQ_DelSKillForm& f, int32_t Row, bool Right = false) {
    // Presses use screen coordinates, so the list's Left and Top are added to its parent's origin.
    // The 12 pixels lead past the top edge into row 0. Row counts visible rows: the line hit is
    // FTopRow + Row.
    const TPoint o = f.FList->ParentOrigin();
    const int32_t x = o.X + f.FList->Left + 40, y = o.Y + f.FList->Top + 12 + Row * f.FList->LineHeight;
    if (Right)
      f.FList->RightButtonDown({}, x, y);
    else
      f.FList->LeftButtonDown({}, x, y);
  }
  // Picks choice N (0..9: 10..100 levels) in the open level picker.
  void Pick(int32_t N) {
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_NE(vr_PickSkillPtForm, nullptr);
    Ttolv_PickSkillPtForm& p = *vr_PickSkillPtForm;
    // Two columns of five choices, 20 pixels apart: choice 9 is in the second column, fifth row,
    // at Left + 100 and Top + 45 + 80 + 4.
    const int32_t x = N < 5 ? p.Left + 20 : p.Left + 100, y = p.Top + 45 + 20 * (N % 5) + 4;
    ASSERT_EQ(p.ChoiceAt(x, y), N);
    p.LeftButtonDown({}, x, y);
  }
  // OK in the window, then the codes and OK in the confirmation.
  std::vector<std::string> ConfirmWithCodes(TVQ_DelSKillForm& f) {
    // Requests hands over what was sent and empties the record, so this call drops earlier traffic
    // and the return value holds the confirmation's requests alone.
    b.s.Requests();
    f.ConfirmClick();
    EXPECT_NE(vr_DeleteRoleForm, nullptr);
    if (!vr_DeleteRoleForm) return {};
    EXPECT_EQ(vr_DeleteRoleForm->FPrompt, GBK("删除技能"));
    vr_DeleteRoleForm->PasswordEdit->SetText("pw");
    vr_DeleteRoleForm->CodeEdit->SetText("c1");
    vr_DeleteRoleForm->ConfirmClick();
    menus().ProcessQueues();
    return b.s.Requests();
  }
  // The typed "pw" and "c1" go out in upper case, each behind its length byte.
  static std::string Codes() { return vdtest::Bytes({2, 'P', 'W', 2, 'C', '1'}); }

  vdtest::WorkbenchWorld b;
};

TEST_F(ForgetSkills, TheLifeTabListsTheElevenSkillsThenTheCraftSkills) {
  b.s.w.role.FWorkSkillsA[0].Level = 12;
  TVQ_DelSKillForm& plain = Open();
  ASSERT_EQ(plain.FList->FCount, 11);
  EXPECT_EQ(plain.FList->FLines[0], GBK("伐木技能") + std::string(25, ' ') + "12");
  EXPECT_EQ(plain.FList->FLines[10], GBK("厨师技能") + std::string(25, ' ') + "0");
  plain.CloseClick();
  menus().ProcessQueues();
  EXPECT_EQ(vr_DelSkillForm, nullptr);

  b.s.w.role.FWorkSkillsB[3] = {2, 6, 40, 0};  // (月)采矿
  b.s.w.role.FWorkSkillsB[9] = {0, 11, 5, 0};  // 厨师, no group
  TVQ_DelSKillForm& f = Open();
  ASSERT_EQ(f.FList->FCount, 13);
  // The gap is a fixed 25 spaces and no padding to a column: the shorter name on the next line
  // gets 25 as well.
  EXPECT_EQ(f.FList->FLines[11], GBK("(月)采矿") + std::string(25, ' ') + "40");
  EXPECT_EQ(f.FList->FLines[12], GBK("厨师") + std::string(25, ' ') + "5");
  EXPECT_EQ(f.FCraftSlots, (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(f.FScrollBar->ItemCount, 13);
}

TEST_F(ForgetSkills, TwoLifeSkillsWithTheirLevelsGoAsKindThree) {
  TVQ_DelSKillForm& f = Open();
  PressRow(f, 2);
  EXPECT_EQ(f.FMode, 3) << "the picker is open";
  Pick(2);  // 30 levels
  menus().ProcessQueues();
  EXPECT_EQ(f.FMode, 1);
  EXPECT_EQ(menus().FModalForm, &f) << "modal again";
  PressRow(f, 5);
  Pick(9);  // 100 levels
  menus().ProcessQueues();
  const std::vector<std::string> sent = ConfirmWithCodes(f);
  ASSERT_EQ(sent.size(), 1u);
  // Each ticked life skill goes as its zero-based line number, a zero byte and the picked levels:
  // row 2 with choice 2 gives 2, 0, 30.
  EXPECT_EQ(sent[0], vdtest::Bytes({106, 3}) + Codes() + vdtest::Bytes({2, 0, 30, 5, 0, 100}));
  EXPECT_EQ(vr_DelSkillForm, nullptr) << "the confirmation frees the window";
}

TEST_F(ForgetSkills, ClosingThePickerWithoutAChoiceUnticksTheLine) {
  TVQ_DelSKillForm& f = Open();
  PressRow(f, 4);
  ASSERT_TRUE(f.FList->Ticked(4));
  vr_PickSkillPtForm->CloseWindow();
  menus().ProcessQueues();
  EXPECT_FALSE(f.FList->Ticked(4));
  EXPECT_EQ(f.FMode, 1);
}

TEST_F(ForgetSkills, CraftSkillsAloneSendOnlyTheirOwnRequests) {
  b.s.w.role.FWorkSkillsB[0] = {1, 1, 10, 0};
  b.s.w.role.FWorkSkillsB[5] = {3, 7, 10, 0};
  TVQ_DelSKillForm& f = Open();
  f.FList->FTopRow = 2;  // the craft lines 11 and 12 in the last two rows
  PressRow(f, 9);
  PressRow(f, 10);
  EXPECT_EQ(vr_PickSkillPtForm, nullptr) << "a craft skill is forgotten whole";
  const std::vector<std::string> sent = ConfirmWithCodes(f);
  // One request per craft skill, carrying the first two fields of its record; slot and level are
  // not sent.
  EXPECT_EQ(sent, (std::vector<std::string>{vdtest::Bytes({160, 5}) + Codes() + vdtest::Bytes({1, 1}),
                                            vdtest::Bytes({160, 5}) + Codes() + vdtest::Bytes({3, 7})}));
}

TEST_F(ForgetSkills, MartialArtsGoAsKindTwoAndNothingTickedSendsNothing) {
  b.Learn(0, 1001, 50, "长拳", 0);
  b.Learn(1, 1002, 60, "短打", 0);
  b.Learn(2, 1003, 70, "太极", 0);
  TVQ_DelSKillForm& f = Open();
  f.SkillTabClick();
  ASSERT_EQ(f.FList->FCount, 3);
  EXPECT_EQ(f.FList->FLines[1], GBK("短打") + std::string(27, ' ') + "60");
  PressRow(f, 0);
  PressRow(f, 2);
  EXPECT_EQ(vr_PickSkillPtForm, nullptr);
  // Skill ids go low byte first: 1001 is 0x03E9, 1003 is 0x03EB. The unticked 1002 is absent, and
  // no levels follow.
  EXPECT_EQ(ConfirmWithCodes(f), std::vector<std::string>{vdtest::Bytes({106, 2}) + Codes() +
                                                          vdtest::Bytes({0xE9, 0x03, 0xEB, 0x03})});

  TVQ_DelSKillForm& g = Open();
  EXPECT_TRUE(ConfirmWithCodes(g).empty()) << "the confirmation opens but sends nothing";
  EXPECT_EQ(vr_DelSkillForm, nullptr);
}

TEST_F(ForgetSkills, ClicksOnScrolledRowsAndBelowTheList) {
  for (size_t i = 0; i < 12; ++i) b.Learn(i, static_cast<uint16_t>(1001 + i), 10, "拳", 0);
  TVQ_DelSKillForm& f = Open();
  f.SkillTabClick();
  for (int32_t line = 0; line < 12; ++line) f.FList->SetTick(line, true);
  f.FList->FTopRow = 3;
  PressRow(f, 0, true);
  EXPECT_FALSE(f.FList->Ticked(3)) << "the fourth line is in the first row";
  EXPECT_TRUE(f.FList->Ticked(0));
  f.FList->FTopRow = 5;
  f.FList->SetTick(11, false);
  PressRow(f, 8);  // line 13 does not exist
  EXPECT_EQ(f.FList->FSelected, -1);
}

TEST_F(ForgetSkills, TheServersAnswerRefreshesTheOpenWindow) {
  b.Learn(0, 1001, 50, "长拳", 0);
  b.Learn(1, 1002, 60, "短打", 0);
  TVQ_DelSKillForm& f = Open();
  f.SkillTabClick();
  // Kind 2 with id 1001: the art is removed and 1002 moves up into entry 0.
  b.s.w.Send(122, vdtest::Bytes({2, 0xE9, 0x03}));
  EXPECT_EQ(f.FMode, 1);
  EXPECT_EQ(f.FList->FCount, 11) << "back on the life-skill list";
  EXPECT_EQ(b.s.w.role.FSkills[0].SkillId, 1002);
  EXPECT_EQ(b.s.Notices(), std::vector<std::string>{GBK("删除成功")});
}

}  // namespace forget_skills_test
