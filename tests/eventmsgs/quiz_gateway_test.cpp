// The quiz event in the running client over TCP (loopback test gateway,
// headless host): the server's question opens the answering window, the
// player marks an answer and submits it, and the answer and the request of
// the third result reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/sivo_stitch_qa.h"
#include "platform/code_page.h"
#include "support/event_payloads.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"

namespace quiz_gateway_test {

using QuizGateway = vdtest::ShellFixture;

TEST_F(QuizGateway, AnswerAndResultReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  gw.SendMessage(
      50, vdtest::QuizQuestionPayload(GBK("江湖第一高手是谁？"), {GBK("张三"), GBK("李四"), GBK("王五"), GBK("赵六")}));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoStitchQA && vr_SivoStitchQA->Visible; }));
  EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[1].str(), GBK("李四"));
  Frame(true);

  // The player marks the second answer, then presses the answer button (the
  // demo's pictures have no "Buy002": the press goes to the button itself).
  const TRect row = Tsivo_StitchQA::AnswerRowRect(1);
  ClickAt(vr_SivoStitchQA->Left + row.Left + 40, vr_SivoStitchQA->Top + row.Top + 10);
  EXPECT_EQ(vr_SivoStitchQA->FSelected, 1);
  const TRect button = vr_SivoStitchQA->FAnswerButton->ScreenRect();
  vr_SivoStitchQA->FAnswerButton->LeftButtonDown(0, button.Left + 5, button.Top + 5);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{vdtest::Bytes({0x31, 0x09, 0x02})});
  EXPECT_EQ(vr_SivoStitchQA->Visible, 0);

  gw.SendMessage(50, vdtest::Bytes({13, 3}));
  EXPECT_EQ(AwaitRequests(gw, 0x11), std::vector<std::string>{vdtest::Bytes({0x11, 0x01, 0xE2, 0x7C, 0x00, 0x04})});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace quiz_gateway_test
