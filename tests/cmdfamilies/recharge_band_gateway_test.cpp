// The server number in the running client over the loopback gateway: the
// own character's full state brings it, and its band decides what the
// recharge command of the system commands does.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/control/month_card_form.h"
#include "windows/control/select_recharge_form.h"
#include "world/own/role.h"

namespace recharge_band_gateway {

class RechargeBandGateway : public vdtest::ShellFixture {};

TEST_F(RechargeBandGateway, AFourthBandServerWithoutTheServiceBitRefusesTheRecharge) {
  vdtest::TestGateway gw;
  vdtest::FullStateTail tail;
  tail.serverNumber = 350;
  EnterWorldOnMap1000(gw, tail);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(vr_StageCtrl->ServerNumber, 350);
  ASSERT_NE(vr_CommandForm, nullptr);
  vr_Role1->FActionCount = 0;
  vr_CommandForm->DoCommand(8007);
  ASSERT_FALSE(vr_NoteForm->FNotices.empty());
  EXPECT_EQ(vr_NoteForm->FNotices.back().Text, GBK("充值功能暂时未开放"));
  EXPECT_EQ(vr_MonthCardForm, nullptr);
  EXPECT_EQ(vr_SelectRechargeForm, nullptr);
}

}  // namespace recharge_band_gateway
