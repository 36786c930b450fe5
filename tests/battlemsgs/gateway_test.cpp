// The battle, headquarters and map-event messages of code 169 in the running
// client over the loopback gateway: each reaches its family, and a message
// that ends in a range error leaves the client taking the next ones.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace battlemsgs_gateway {

using vdtest::PayloadBuilder;

class BattleMessagesGateway : public vdtest::ShellFixture {};

TEST_F(BattleMessagesGateway, FamiliesOfCode169ReachTheClientAndAFaultEndsOnlyItsMessage) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());

  gw.SendMessage(169, PayloadBuilder().Byte(98).Byte(3).Byte(19).Byte(5));
  gw.SendMessage(169, PayloadBuilder().Byte(25).Word(7).Word(9).Word(30).Word(40));
  gw.SendMessage(169, PayloadBuilder().Byte(23).Byte(37));  // a role outside 1..36
  gw.SendMessage(169, PayloadBuilder().Byte(53).Int(15).Int(4000));
  gw.SendMessage(169, PayloadBuilder().Byte(204).Word(321));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->FSlayerValue == 321; }));
  ASSERT_NE(vr_ControlForm, nullptr);
  EXPECT_EQ(vr_ControlForm->FEventCounters[3], 1);
  EXPECT_EQ(vr_ControlForm->FEventCounters[5], 1);
  EXPECT_EQ(vr_ControlForm->FEventCounters[19], 0);
  ASSERT_NE(vr_StageCtrl, nullptr);
  EXPECT_EQ(vr_StageCtrl->FlagCellTable[1].ItemCode, 40941);
  EXPECT_EQ(vr_StageCtrl->FlagCellTable[1].Row, 40);
  EXPECT_EQ(vr_StageCtrl->LastFeedingContribution, 15);
}

}  // namespace battlemsgs_gateway
