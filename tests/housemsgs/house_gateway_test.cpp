// The house bed in the running client over the loopback gateway: the price
// question answered OK asks for the rest, and the rest's start reports it,
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace house_gateway_test {

class HouseGateway : public vdtest::ShellFixture {};

TEST_F(HouseGateway, TheBedQuestionAndTheRestReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(39).Int(120));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 35})});

  const int32_t serialBefore = vr_MsgSender->GetSerial();
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(42).Byte(1).Int(77));
  const std::vector<std::string> rest = AwaitRequests(gw, 87);
  ASSERT_EQ(rest.size(), 1u);
  const int32_t serial = vr_MsgSender->GetSerial();
  EXPECT_GT(serial, serialBefore);
  std::string expected = vdtest::Bytes({87, 4}) + Tvr_MsgSender::PackDWord(serial);
  expected.push_back(static_cast<char>(protocol::RequestCheckByte(expected)));
  EXPECT_EQ(rest[0], expected);
  EXPECT_EQ(vr_Role1->FMoney, 77u);
  EXPECT_EQ(vr_Resting, 1);
  vr_Resting = 0;
  vr_RestFilling = 0;
}

}  // namespace house_gateway_test
