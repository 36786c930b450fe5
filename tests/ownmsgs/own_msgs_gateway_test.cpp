// The running client over the loopback gateway: a party invitation answered
// with OK and a duel challenge refused reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"
#include "world/people/group_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace own_msgs_gateway {

class OwnMsgsGateway : public vdtest::ShellFixture {};

TEST_F(OwnMsgsGateway, AnInvitationAcceptedAndAChallengeRefused) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // A player next to the own man, leading a party on the map.
  gw.SendMessage(64, vdtest::PayloadBuilder().Int(6000).PlayerInfo("Bob", "B", 1, 2, 0, 0, 0).Bytes());
  vdtest::ManRecord bob;
  bob.x = 330;
  bob.y = 210;
  bob.name = "Bob";
  gw.SendMessage(2, vdtest::MenInfoPayload({{6000, 1000, bob}}));
  gw.SendMessage(42, vdtest::PayloadBuilder().Int(6000).Word(20).Raw("Blue").Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_GroupManager && vr_GroupManager->FindGroup(6000) != nullptr; }));

  gw.SendMessage(46, vdtest::PayloadBuilder().Int(6000).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible && vr_ConfirmForm->IntTag == 6000; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 45), std::vector<std::string>{vdtest::PayloadBuilder().Byte(45).Byte(1).Int(6000).Bytes()});
  Frame();

  gw.SendMessage(50, vdtest::PayloadBuilder().Byte(0).Int(6000).Bytes());
  ASSERT_TRUE(FramesUntil(
      [] { return vr_ConfirmForm->Visible && vr_ConfirmForm->Prompt == "Bob" + GBK("想向你挑战，接战否？"); }));
  EXPECT_EQ(vr_ConfirmForm->IntTag, 6000);
  vr_ConfirmForm->CancelClick();
  EXPECT_EQ(AwaitRequests(gw, 49), std::vector<std::string>{vdtest::PayloadBuilder().Byte(49).Byte(2).Int(6000).Bytes()});
}

}  // namespace own_msgs_gateway
