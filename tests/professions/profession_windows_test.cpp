// The small windows of the professions: the resource radar over the test
// clock, the authorised-worker window, the practice window of a craft
// profession, and the portable logistics and escort menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "features/professions/practice_skill_form.h"
#include "features/professions/radar.h"
#include "features/professions/tolv_vi_body_guard.h"
#include "features/professions/tolv_vi_express.h"
#include "platform/code_page.h"
#include "support/cursor_world.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/now_time.h"

namespace profession_windows_test {

using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

// Fixture for windows that live in global pointers: a test makes them or has the code under test
// open them, and TearDown removes whatever is still there, so no window reaches the next test.
class ProfessionWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.ownMan.FId = 5;
    ui_.Frames(10);
    // Drops the requests of the first frames; the tests compare whole request lists, so a leftover
    // would fail them.
    w_.Take();
  }
  void TearDown() override {
    // Unregistered before the deletes below, so the menus never hold a freed form. A window that
    // closed itself during the test has a null global and is skipped.
    for (Tvr_Form* f : std::initializer_list<Tvr_Form*>{vr_Radar, vr_PermitWorkerForm, vr_PracticeSKillForm,
                                                        vr_VIExpress, vr_VIBodyGuard, vr_BodyGaurdItemForm})
      if (f) ui_.menus().UnregisterForm(f);
    delete vr_Radar;
    delete vr_PermitWorkerForm;
    delete vr_PracticeSKillForm;
    delete vr_VIExpress;
    delete vr_VIBodyGuard;
    // The escort test leaves its visit open on purpose, so it is ended here.
    TVQ_BodyGaurdHandle::EndVisit();
    delete vr_BodyGaurdItemForm;
    delete vr_ComChooseForm2;
    // Reset by hand, because the practice test expects null here before its first hit on a row.
    vr_ComChooseForm2 = nullptr;
    ui_.Frames(1);
  }
  // Clears the list after copying it, so each call returns just the notices since the one before.
  Texts Notices() {
    Texts out = vdtest::NoticeTexts(w_);
    w_.noteForm.FNotices.clear();
    return out;
  }
  // Takes the global by reference so that the window stands where the code under test looks for
  // it. The returned reference dies with the window: a call such as Authorise closes it, after
  // which only the global may be read.
  template <class T>
  T& Made(T*& Global) {
    Global = new T();
    ui_.menus().RegisterForm(Global);
    return *Global;
  }
  Ttolv_Radar& Radar(uint8_t Level) {
    Ttolv_Radar& r = Made(vr_Radar);
    // Start and last frame are both set to now, so every wait in a test counts from zero.
    r.FStart = r.FLastFrame = vr_NowTime;
    r.FDistanceLevel = Level;
    r.FResourceId = 0x0304;
    r.ShowDirection(3);
    return r;
  }

  // Declared before w_, so the driver is built first and destroyed last, after the world.
  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
};

TEST_F(ProfessionWindows, RadarButtonsUnlockByLevelAndTime) {
  Ttolv_Radar& r = Radar(3);
  EXPECT_EQ((std::vector<int32_t>{r.FArrowX, r.FArrowY}), (std::vector<int32_t>{55, 29}));
  EXPECT_EQ(r.FApplyButton->Visible, 0);
  r.Draw();
  EXPECT_EQ(r.FApplyButton->Visible, 0);
  EXPECT_EQ(r.FCancelButton->Visible, 0);
  ui_.Advance(300000);
  r.Draw();
  EXPECT_EQ(r.FCancelButton->Visible, 0) << "locked for exactly five minutes";
  // The limit is strict: at 300000 ms the button is still hidden, at 300001 it shows.
  ui_.Advance(1);
  r.Draw();
  EXPECT_EQ(r.FCancelButton->Visible, 1);
  r.FDistanceLevel = 0;
  // Restarting the clock makes the elapsed time zero again, so only level 0 can account for the
  // apply button showing.
  r.FStart = vr_NowTime;
  r.Draw();
  EXPECT_EQ(r.FApplyButton->Visible, 1);
  EXPECT_EQ(r.FCancelButton->Visible, 1) << "level 0 unlocks both at once";

  r.FApplyButton->OnClick();
  r.FCancelButton->OnClick();
  // The buttons differ only in the last byte, 1 for apply and 2 for cancel; the word is the
  // radar's FResourceId.
  EXPECT_EQ(w_.Take(), (Texts{RequestPattern().Byte(0xA0).Byte(2).Word(0x0304).Byte(1).Build(),
                              RequestPattern().Byte(0xA0).Byte(2).Word(0x0304).Byte(2).Build()}));
}

TEST_F(ProfessionWindows, RadarBlinksTwelveTimesThenSweepsAndBeepsByLevel) {
  Ttolv_Radar& r = Radar(5);
  // Each pass lasts 401 ms and the count rises only on its last millisecond.
  for (int i = 1; i <= 12; ++i) {
    ui_.Advance(400);
    r.Draw();
    EXPECT_EQ(r.FBlinkCount, i - 1) << "not more often than every 400 ms";
    ui_.Advance(1);
    r.Draw();
    EXPECT_EQ(r.FBlinkCount, i);
  }
  // Level 5 sweeps every 330 ms and beeps every 2000 ms.
  const uint8_t frame = r.FSweepFrame;
  const uint32_t beep = r.FLastSound;
  ui_.Advance(331);
  r.Draw();
  // Six sweep frames, so frame 5 is followed by 0.
  EXPECT_EQ(r.FSweepFrame, (frame + 1) % 6);
  // 331 + 1669 makes exactly 2000 ms since the beep time was read, which is still too early; the
  // next millisecond sounds it.
  ui_.Advance(2000 - 331);
  r.Draw();
  EXPECT_EQ(r.FLastSound, beep);
  ui_.Advance(1);
  r.Draw();
  EXPECT_EQ(r.FLastSound, vr_NowTime);
  // Level 0 may beep again after 80 ms.
  r.FDistanceLevel = 0;
  ui_.Advance(81);
  r.Draw();
  EXPECT_EQ(r.FLastSound, vr_NowTime);
}

TEST_F(ProfessionWindows, TheWorkerWindowPicksAWorkerOrRefusesInAGroup) {
  TMarn_ItemNpcManager& areas = w_.placedObjects;
  areas.AddObject(8, TMarn_ItemNpc::kWorkArea, 100, 100, 1, 1);
  w_.commandPanel.FChosenObject = 8;
  Tvr_Man& other = *w_.men.ManAt(w_.men.AddMan(77));

  // In the travelling group of 2 (the party messages): refused.
  vdtest::ScopedTravellingGroup team(2, {w_.ownMan.FId});
  ASSERT_NE(w_.ownMan.FGroup, nullptr);
  // Empties the list, so the refusal is the only notice compared below.
  Notices();
  Made(vr_PermitWorkerForm).Authorise();
  EXPECT_EQ(vr_PermitWorkerForm, nullptr);
  EXPECT_EQ(Notices(), Texts{GBK("组队中 无法授权")});
  EXPECT_EQ(ui_.cursor().PickPending, 0);

  // The group disbanded: the own man keeps its id, in no group.
  team.Disband();
  // The id is still 2 although the group is gone, so the success below shows that a leftover id
  // alone does not refuse.
  ASSERT_EQ(w_.ownMan.FGroupId, 2);
  Made(vr_PermitWorkerForm).Authorise();
  EXPECT_EQ(vr_PermitWorkerForm, nullptr);
  EXPECT_EQ(ui_.cursor().Kind, 6);
  ASSERT_EQ(ui_.cursor().PickPending, 1);
  // The pick takes its worker from the hovered object, not from the coordinates, hence OnPick(0,
  // 0). The request names area 8, the chosen object, and worker 77.
  ui_.menus().FHoverObject = &other;
  ui_.cursor().OnPick(0, 0);
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0xA0).Byte(3).Word(8).DWord(77).Build()});
}

TEST_F(ProfessionWindows, ThePracticeWindowListsLearntTiersAndOpensTheirCategory) {
  // Only star smithing: one row, in the third place, 8 pixels a byte.
  w_.role.FWorkSkillsB[0] = {3, 7, 40, 0};
  TB_PracticeSKillForm::OpenForCommand(2032);
  ASSERT_NE(vr_PracticeSKillForm, nullptr);
  TB_PracticeSKillForm& f = *vr_PracticeSKillForm;
  EXPECT_TRUE(f.FRows[0].Text.empty());
  EXPECT_TRUE(f.FRows[1].Text.empty());
  EXPECT_EQ(f.FRows[2].Text, GBK("练习星系进阶打铁"));
  // Eight GBK characters are 16 bytes, so the row is 16 * 8 + 8 = 136 pixels wide, from 305 to
  // 441. The right edge is exclusive: a press at 441 misses, one at 440 hits.
  EXPECT_EQ(f.FRows[2].Rect, (TRect{305, 210, 305 + 8 * 16 + 8, 230}));
  f.LeftButtonDown({}, 305 + 8 * 16 + 8, 215);
  EXPECT_EQ(vr_ComChooseForm2, nullptr) << "beyond the row";
  f.LeftButtonDown({}, 305 + 8 * 16 + 7, 215);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 61604);
  EXPECT_EQ(vr_PracticeSKillForm, nullptr);

  // At level 100 the window stays with the maximum-level line; artisan rows
  // are 16 pixels a byte; a profession not learnt is refused.
  w_.role.FWorkSkillsB[0] = {1, 2, 100, 0};
  TB_PracticeSKillForm::OpenForCommand(2030);
  ASSERT_NE(vr_PracticeSKillForm, nullptr);
  EXPECT_EQ(vr_PracticeSKillForm->FRows[0].Rect.Width(), 16 * 16 + 8);
  vr_PracticeSKillForm->LeftButtonDown({}, 310, 155);
  EXPECT_NE(vr_PracticeSKillForm, nullptr);
  EXPECT_EQ(Notices(), Texts{GBK("技能等级已是最高级，无需再练习")});
  vr_PracticeSKillForm->Close();
  ui_.Frames(1);
  TB_PracticeSKillForm::OpenForCommand(2028);
  EXPECT_EQ(vr_PracticeSKillForm, nullptr);
  EXPECT_EQ(Notices(), Texts{GBK("职业不符")});
}

TEST_F(ProfessionWindows, PortableLogisticsLinesSendTheirRequests) {
  const struct {
    int32_t line;
    uint8_t sub;
    uint8_t listMode;
  } rows[] = {{0, 42, 0}, {1, 47, 1}, {2, 47, 2}, {3, 44, 0}, {4, 40, 0}, {5, 47, 3}, {6, 0, 0}};
  for (const auto& r : rows) {
    // Cleared for each row, so a mode left by the row before cannot pass for this one's.
    w_.professions.FCentreListMode = 0;
    Ttolv_VIExpress& m = Made(vr_VIExpress);
    // Between two lines nothing happens.
    m.ClickLine(m.Left + 85, m.Top + 100 + 28 * r.line + 20);
    EXPECT_NE(vr_VIExpress, nullptr);
    m.ClickLine(m.Left + 85, m.Top + 100 + 28 * r.line + 5);
    EXPECT_EQ(vr_VIExpress, nullptr) << r.line;
    EXPECT_EQ(w_.Take(), r.sub == 0 ? Texts{} : Texts{RequestPattern().Byte(0x9E).Byte(r.sub).Build()}) << r.line;
    EXPECT_EQ(w_.professions.FCentreListMode, r.listMode) << r.line;
    ui_.Frames(1);
  }
}

TEST_F(ProfessionWindows, PortableEscortMenuWaitsForTheActionThrottle) {
  Ttolv_VIBodyGuard& m = Made(vr_VIBodyGuard);
  // Five actions in a window that starts now use up the allowance; 1001 ms later the same choice
  // goes through.
  w_.role.FActionWindowStart = vr_NowTime;
  w_.role.FActionCount = 5;
  m.ChooseLine(0);
  EXPECT_NE(vr_VIBodyGuard, nullptr) << "the throttle refused: the menu stays";
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  ui_.Advance(1001);
  // Set beforehand, so the 0 checked below proves that opening the item window cleared it.
  w_.commandPanel.FItemWindowFlag = 1;
  m.ChooseLine(0);
  EXPECT_EQ(vr_VIBodyGuard, nullptr);
  ASSERT_NE(vr_BodyGaurdHandle, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle->FKind, 1);
  ASSERT_NE(vr_BodyGaurdItemForm, nullptr) << "the item window opened";
  EXPECT_EQ(ui_.menus().FModalForm, vr_BodyGaurdItemForm);
  EXPECT_EQ(w_.commandPanel.FItemWindowFlag, 0);
  ui_.Frames(1);

  // The consignments line reuses the open visit.
  TVQ_BodyGaurdHandle* visit = vr_BodyGaurdHandle;
  w_.Take();
  // Needs a new menu, since the first choice closed the old one. The visit object stays the same
  // and only its kind changes from 1 to 2.
  Made(vr_VIBodyGuard).ChooseLine(1);
  EXPECT_EQ(vr_BodyGaurdHandle, visit);
  EXPECT_EQ(vr_BodyGaurdHandle->FKind, 2);
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(62).Build()});
}

}  // namespace profession_windows_test
