// The panel's practice, talisman and skill-pair actions (tab 3 and 1324): the practice's own
// interval and ratios, the inner-force window, the talismans and castration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/minigames/b_jpg_anim.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/cmd_family_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "windows/control/inpower_form.h"
#include "windows/social/tolv_castrate_info.h"

namespace {

using vdtest::CmdFamilyWorld;

// A character ready to practise: a lantern inner force, 气 12, full 精 and
// 神 and a basic inner force; the clock past the first interval.
void ReadyToPractise(CmdFamilyWorld& w) {
  vdtest::ReceiveArtSlot(5, 1);
  w.role.FQi = 12;
  w.role.FBasicSkills[5].Level = 1;
  w.ui.Advance(5000);
}

// The bytes a practice has to send: 98 and 1, then the serial and the check. Both depend on the
// connection's state, so the text is built anew for each comparison.
std::string Practice(int32_t serial) {
  return vdtest::P().Byte(98).Byte(1).Serial().Check().Build(serial);
}

// Compares the whole list with a single request, so a second message fails the check just as a
// missing one does. Sent() also empties the list, which lets a test call this again after a later
// command.
bool SentPractice(CmdFamilyWorld& w) {
  const int32_t serial = vr_MsgSender->GetSerial();
  const std::vector<std::string> sent = w.Sent();
  return sent == std::vector<std::string>{Practice(serial)};
}

TEST(InnerForceCommands, PracticeWaitsFiveSecondsAfterTheLastSentOne) {
  CmdFamilyWorld w;
  ReadyToPractise(w);
  // Drops whatever the set-up sent, so that the comparison below sees the practice alone.
  w.Sent();
  w.Run(3000);
  EXPECT_TRUE(SentPractice(w));
  // One step short of the interval: 4,980 ms after the sent practice the command does nothing and
  // tells nothing. The 20 ms added below make 5,000, and that already counts as waited.
  w.ui.Advance(4980);
  w.Run(3000);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
  w.ui.Advance(20);
  w.Run(3000);
  EXPECT_TRUE(SentPractice(w));
}

TEST(InnerForceCommands, ARefusedPracticeDoesNotMoveTheInterval) {
  CmdFamilyWorld w;
  ReadyToPractise(w);
  w.Sent();
  w.Run(3000);
  ASSERT_TRUE(SentPractice(w));
  // The full interval has passed here, so the refusal comes from 气 11 and not from the clock. Had
  // the refusal restarted the interval, the last run, 20 ms later, would send nothing.
  w.ui.Advance(5000);
  w.role.FQi = 11;
  w.Run(3000);
  EXPECT_EQ(w.LastNotice(), GBK("气不足"));
  w.role.FQi = 12;
  w.ui.Advance(20);
  // 5,020 ms after the sent one, 20 after the refused one.
  w.Run(3000);
  EXPECT_TRUE(SentPractice(w));
}

TEST(InnerForceCommands, PracticeChecksInOrder) {
  struct Row {
    const char* name;
    void (*state)(CmdFamilyWorld&);
    std::string notice;  // "" sent
  };
  // Each row starts from a character who may practise and spoils one condition, with the limits
  // taken from both sides: 气 12 passes and 11 fails, 精 50 is exactly half and passes, 神 49 fails.
  const Row rows[] = {
      {"qi exactly 12", [](CmdFamilyWorld&) {}, ""},
      {"qi 11", [](CmdFamilyWorld& w) { w.role.FQi = 11; }, GBK("气不足")},
      {"jing exactly half", [](CmdFamilyWorld& w) { w.role.FEssence = 50; }, ""},
      {"shen just below half", [](CmdFamilyWorld& w) { w.role.FSpirit = 49; }, GBK("精或神比例不足")},
      {"a maximum of 0",
       [](CmdFamilyWorld& w) {
         // With 0 of 0 there is no ratio to form. A comparison such as "twice the value reaches
         // the maximum" would let it through, so this row holds the command to a refusal.
         w.role.FMaxSpirit = 0;
         w.role.FSpirit = 0;
       },
       GBK("精或神比例不足")},
      {"no lantern inner force", [](CmdFamilyWorld&) { vdtest::ReceiveArtSlot(5, 0); },
       GBK("请在武功灯笼先指定使用内功")},
      {"no basic inner force", [](CmdFamilyWorld& w) { w.role.FBasicSkills[5].Level = 0; }, GBK("基本内功不足")},
      {"a proficiency is enough",
       [](CmdFamilyWorld& w) {
         // Level 0 alone is refused in the row above; here a proficiency of 3 makes up for it. The
         // two fields are alternatives, not joint conditions.
         w.role.FBasicSkills[5].Level = 0;
         w.role.FBasicSkills[5].Proficiency = 3;
       },
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CmdFamilyWorld w;
    ReadyToPractise(w);
    r.state(w);
    w.Sent();
    w.Run(3000);
    if (r.notice.empty()) {
      EXPECT_TRUE(SentPractice(w));
    } else {
      EXPECT_EQ(w.LastNotice(), r.notice);
      EXPECT_TRUE(w.Sent().empty());
    }
  }
}

// The dispatcher holds every tab-3 command in a stage game and a battle
// before the practice's own test sees them; the family refuses them too.
TEST(InnerForceCommands, PracticeRefusedInAStageGame) {
  CmdFamilyWorld w;
  ReadyToPractise(w);
  w.scene.FSceneKind = 3;
  w.Sent();
  // Called on the panel directly, because the dispatcher would answer first and the family's own
  // refusal would stay untested.
  w.panel->DoInnerForceAction(3000);
  EXPECT_EQ(w.LastNotice(), GBK("战斗中不得执行本指令"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST(InnerForceCommands, PracticeIsSilentWhileTheCursorIsBusy) {
  CmdFamilyWorld w;
  ReadyToPractise(w);
  vr_Cursor->Kind = 45;
  // 气 0 would bring a notice if it were looked at. The empty notice list below therefore shows
  // that the busy cursor is tested before the character's state.
  w.role.FQi = 0;
  w.Sent();
  w.Run(3000);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
}

// The world starts without a lantern inner force, so both conditions fail at first and the order
// of the notices shows the order of the tests. 19 is refused for the amount, 20 gets as far as the
// lantern.
TEST(InnerForceCommands, UseForceWindow) {
  CmdFamilyWorld w;
  // 内力 19 is told before the lantern's test.
  w.role.FInnerForce = 19;
  w.Run(3003);
  EXPECT_EQ(w.LastNotice(), GBK("内力需20点以上"));
  w.role.FInnerForce = 20;
  w.Run(3003);
  EXPECT_EQ(w.LastNotice(), GBK("请在武功灯笼先指定使用内功"));
  vdtest::ReceiveArtSlot(5, 1);
  w.Run(3003);
  ASSERT_NE(vr_UseForce, nullptr);
  TMarn_UseForce* first = vr_UseForce;
  EXPECT_TRUE(first->Visible);
  EXPECT_EQ(first->FRowCount, 7);
  // While it is open the command does nothing.
  const size_t notices = w.Notices().size();
  w.Run(3003);
  EXPECT_EQ(vr_UseForce, first);
  EXPECT_EQ(w.Notices().size(), notices);
}

// Both ids lead to the same window, but the merchant's refusal belongs to 3003 alone. Face code 12
// makes the own man a merchant for that test.
TEST(InnerForceCommands, Id1324ServesAMerchantAs3003) {
  CmdFamilyWorld w;
  w.ownMan.SetFaceCode(12);
  w.role.FInnerForce = 20;
  vdtest::ReceiveArtSlot(5, 1);
  w.Run(1324);
  ASSERT_NE(vr_UseForce, nullptr);
  // The window is modal: it goes before the next command.
  vr_UseForce->Close();
  w.Run(3003);
  EXPECT_EQ(w.LastNotice(), GBK("商人,不能使用此指令"));
}

TEST(InnerForceCommands, TalismansNeedTheirPairAndInnerForce) {
  CmdFamilyWorld w;
  w.Run(3008);
  EXPECT_EQ(w.LastNotice(), GBK("所需掌法等级不足"));
  // The entry with 3616 moves the refusal on from the palm skill to the inner force, where 39 is
  // one short of the 40 that 3008 asks.
  w.role.FSkills[0] = {0, 60, 0, 3616};
  w.role.FSkillCount = 1;
  w.role.FInnerForce = 39;
  w.Run(3008);
  EXPECT_EQ(w.LastNotice(), GBK("内力不足"));
  // A refused talisman must leave the cursor as it was, or the next click would act on it.
  EXPECT_EQ(vr_Cursor->Kind, 0);
  w.role.FInnerForce = 40;
  w.Run(3008);
  EXPECT_EQ(vr_Cursor->Kind, 6);
  vr_Cursor->Reset();
  // Making one needs only 30 and arms the action mode with the talisman's start.
  w.role.FInnerForce = 30;
  w.Run(3007);
  EXPECT_EQ(vr_Cursor->Kind, 40);
  EXPECT_EQ(vr_Cursor->ActionMode, 1);
  EXPECT_EQ(w.scene.FActionOn, 1);
  EXPECT_EQ(w.scene.FActionTime, vr_NowTime);
  vr_Cursor->Reset();
  // The deep-ice pair is the other one.
  w.Run(3009);
  EXPECT_EQ(w.LastNotice(), GBK("所需另一种掌法等级不足"));
  // 3009 looks for an entry of its own, the one with 1337; the first entry does not serve it. The
  // inner force is still 30 from above, so that amount is enough here too.
  w.role.FSkills[1] = {0, 61, 0, 1337};
  w.role.FSkillCount = 2;
  w.Run(3009);
  EXPECT_EQ(vr_Cursor->Kind, 41);
}

// One command opens either of two windows, chosen by the third rebirth, and the other pointer has
// to stay null each time.
TEST(InnerForceCommands, PracticeWindowByTheThirdRebirth) {
  CmdFamilyWorld w;
  w.Run(3001);
  ASSERT_NE(vr_DrillWugon, nullptr);
  EXPECT_EQ(vr_ThreeTurnRoleWugon, nullptr);
  CloseDrillWugon();
  vdtest::ReceiveThirdRebirth(vr_StageCtrl->OwnManId());
  ASSERT_EQ(w.role.FThirdRebirth, 1);
  w.Run(3001);
  EXPECT_EQ(vr_DrillWugon, nullptr);
  ASSERT_NE(vr_ThreeTurnRoleWugon, nullptr);
  EXPECT_TRUE(MenuHandler->IsRegistered(vr_ThreeTurnRoleWugon));
  EXPECT_EQ(MenuHandler->FModalForm, vr_ThreeTurnRoleWugon);
  // The window manager holds the form as registered and as modal, so it has to let go before the
  // object is deleted. Nothing here sets the global to null, so the last check also rests on the
  // delete clearing it.
  MenuHandler->UnregisterForm(vr_ThreeTurnRoleWugon);
  delete vr_ThreeTurnRoleWugon;
  // Not in the prison.
  w.PlaceOwnMan(10, 10, 1000);
  // Set after the placement, which names map 1000; the refusal is expected for the scene's map
  // number 1802.
  w.scene.FMapId = 1802;
  w.Run(3001);
  EXPECT_EQ(vr_ThreeTurnRoleWugon, nullptr);
}

TEST(InnerForceCommands, InternalPowerDialogOpensWithTheCurrentShare) {
  CmdFamilyWorld w;
  w.role.FInnerRatio = 40;
  w.Run(3002);
  ASSERT_NE(vr_InpowerForm, nullptr);
  EXPECT_EQ(vr_InpowerForm->FLevel, 40);
  // The share is in the dialog as soon as the command has run, but its visibility is checked only
  // after a frame has passed.
  w.ui.Frame();
  EXPECT_EQ(vr_InpowerForm->Visible, 1);
}

TEST(InnerForceCommands, CastrationByDisplayType) {
  // The display type is a global that outlives each world, so the value found here is put back at
  // the end for the tests that follow.
  const int32_t savedType = ChineseType;
  {
    CmdFamilyWorld w;
    ChineseType = 0;
    w.Run(3011);
    ASSERT_NE(vr_CastrateInfo, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, vr_CastrateInfo);
    EXPECT_EQ(vr_JPGAnim, nullptr);
  }
  {
    CmdFamilyWorld w;
    ChineseType = 1;
    w.Run(3011);
    ASSERT_NE(vr_JPGAnim, nullptr);
    EXPECT_EQ(vr_JPGAnim->FAnimMode, 0);
    EXPECT_EQ(vr_CastrateInfo, nullptr);
    // The end of the animation is called by hand instead of playing it. With type 1 the
    // information window comes only at that point, while type 0 opens it at once.
    vr_JPGAnim->OnFinished();
    EXPECT_NE(vr_CastrateInfo, nullptr);
  }
  {
    CmdFamilyWorld w;
    ChineseType = 0;
    w.role.FGender = 2;
    w.Run(3011);
    EXPECT_EQ(w.LastNotice(), GBK("女生无法使用此功能"));
    w.role.FGender = 1;
    w.role.FCastrated = 1;
    w.Run(3011);
    EXPECT_EQ(w.LastNotice(), GBK("你已自宫过了"));
  }
  ChineseType = savedType;
}

}  // namespace
