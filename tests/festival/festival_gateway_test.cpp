// The ten-question quiz over the loopback gateway: the server sends 181/15
// with ten answer codes, the player clicks the right row of each question and
// presses OK, and 148/14 with the ten rows arrives byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/marn_stitch_qa.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "world/own/role.h"

namespace festival_gateway_test {

class FestivalGateway : public vdtest::ShellFixture {};

TEST_F(FestivalGateway, TheTenQuestionQuizAnswersWithItsRows) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::WriteQuizFile(1, vdtest::NumberedQuizRecords(60));
  gw.TakeReceived();

  const std::string rows = {2, 4, 1, 3, 3, 1, 4, 2, 2, 1};
  const uint32_t v = vdtest::QuizPersonalValue(*vr_Role1, 1);
  vdtest::PayloadBuilder codes;
  codes.Byte(15);
  for (char row : rows) codes.Byte(vdtest::QuizCodeFor(row, v));
  gw.SendMessage(181, codes.Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_StitchQA && vr_StitchQA->Visible; }));
  ASSERT_EQ(vr_StitchQA->FQuestions.size(), 10u);

  for (char row : rows) {
    TMarn_StitchQA& quiz = *vr_StitchQA;
    ClickAt(quiz.Left + 200, quiz.Top + 150 + 35 * (row - 1) + 10);
    ASSERT_EQ(quiz.FSelected, row - 1);
    // OK as its button answers a press.
    quiz.FOkButton->OnClick();
    Frame();
  }
  EXPECT_EQ(AwaitRequests(gw, 148),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(148).Byte(14).Raw(rows).Bytes()});
  EXPECT_EQ(vr_StitchQA, nullptr);
}

}  // namespace festival_gateway_test
