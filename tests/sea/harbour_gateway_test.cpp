// The market of consigned ships in the running client over the loopback
// gateway: the server lists the ships, the player picks the second row and
// the request for its details reaches the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/marn_main_sel_form.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"

namespace harbour_gateway_test {

using vdtest::PayloadBuilder;

class HarbourGateway : public vdtest::ShellFixture {};

TEST_F(HarbourGateway, AChosenMarketRowAsksForItsShip) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(186, PayloadBuilder().Byte(104).Byte(4).Byte(2).Int(5000).Byte(3).Raw("Ark").Byte(9).Byte(1).Int(80)
                          .Byte(2).Raw("Bo"));
  ASSERT_TRUE(FramesUntil([] { return vr_MainSelForm && vr_MainSelForm->Visible; }));
  ASSERT_EQ(vr_MainSelForm->FRows.size(), 2u);
  gw.TakeReceived();

  ClickAt(vr_MainSelForm->Left + 60, vr_MainSelForm->Top + 100 + 21 + 4);
  EXPECT_EQ(AwaitRequests(gw, 0x9C), std::vector<std::string>{vdtest::Bytes({0x9C, 68, 9})});
  EXPECT_EQ(vr_MainSelForm->FChosen, 1);
}

}  // namespace harbour_gateway_test
