// The number lottery's draw in the running client over the loopback gateway:
// the awaited draw's result closes the ticket window, starts the animation
// and asks the server for the draw's details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_select_num_form.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"

namespace pastimes_gateway {

class LotteryGateway : public vdtest::ShellFixture {};

TEST_F(LotteryGateway, TheAwaitedDrawAsksForItsDetails) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  gw.SendMessage(151, vdtest::PayloadBuilder().Byte(37).Byte(1).Word(1203));
  ASSERT_TRUE(FramesUntil([] { return vr_SelectNumForm && vr_SelectNumForm->FPeriod == 1203; }));
  gw.SendMessage(151, vdtest::PayloadBuilder().Byte(37).Byte(4).Word(1203).Raw("\x03\x09\x0c\x15\x1b\x21\x05"));
  std::vector<std::string> asked;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 162) asked.push_back(r.Bytes());
    return !asked.empty();
  }));
  EXPECT_EQ(asked, (std::vector<std::string>{vdtest::Bytes({162, 27, 1203 & 0xFF, 1203 >> 8})}));
  ASSERT_NE(vr_LotteryAnim, nullptr);
  EXPECT_TRUE(vr_LotteryAnim->Visible);
  EXPECT_EQ(vr_LotteryAnim->FDrawnNums[6], 5);
  EXPECT_EQ(vr_SelectNumForm->FSaleClosed, 1);
}

}  // namespace pastimes_gateway
