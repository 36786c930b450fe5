// The refusal list in the running client over TCP (loopback test gateway,
// headless host): the server's list opens the name-list window, the player
// types a name into the shared prompt, the request reaches the server with
// the name's bytes and the server's answer puts the name on the list.
#include <gtest/gtest.h>

#include "features/family/marn_stop_listen.h"
#include "support/name_list_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"

namespace name_list_gateway_test {

class NameListGatewayTest : public vdtest::ShellFixture {};

TEST_F(NameListGatewayTest, RefusalListAddsANameOnTheServersAnswer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(190, vdtest::RefusalListPayload({"Ann"}));
  ASSERT_TRUE(FramesUntil([] { return vr_StopListen != nullptr && vr_StopListen->Visible; }));
  TMarn_StopListen& window = *vr_StopListen;
  EXPECT_EQ(window.FNameList, std::vector<std::string>{"Ann"});
  gw.TakeReceived();

  // The set label, then the name typed into the shared prompt and Enter.
  ClickAt(window.Left + 50, window.Top + 55);
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("Bob");
  Key(13);
  const auto requests = AwaitRequests(gw, 163);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], vdtest::PayloadBuilder().Byte(163).Byte(4).Raw("Bob").Bytes());
  EXPECT_EQ(window.FNameList.size(), 1u) << "not before the server's answer";

  gw.SendMessage(190, vdtest::RefusalAnswerPayload(1, 1));
  ASSERT_TRUE(FramesUntil([&] { return window.FNameList.size() == 2; }));
  EXPECT_EQ(window.FNameList[1], "Bob");
  EXPECT_EQ(window.FCount, 2);
}

}  // namespace name_list_gateway_test
