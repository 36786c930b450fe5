// A sparring invitation in the running client over the loopback gateway:
// left to run, its sixty-second countdown refuses on the injected clock and
// the refusal reaches the server as request 155, 21.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/marn_ok_cancel_form.h"
#include "world/people/player_manager.h"

namespace talkmsgs_gateway {

using P = vdtest::PayloadBuilder;

class SparGateway : public vdtest::ShellFixture {
 protected:
  std::vector<std::string> ContestRequests(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& r : gw.TakeReceived())
      if (r.code == 155) out.push_back(r.Bytes());
    return out;
  }
};

TEST_F(SparGateway, AnInvitationLeftToRunOutIsRefusedAfterSixtySeconds) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_PlayerManager, nullptr);
  vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(8101))->SetName("Rival");
  gw.TakeReceived();

  gw.SendMessage(169, P().Byte(33).Int(8101));
  ASSERT_TRUE(FramesUntil([] { return vr_OKCancelForm && vr_OKCancelForm->Visible; }));
  EXPECT_EQ(vr_OKCancelForm->FTag, 8101);
  // One second short of the countdown nothing is answered yet.
  host->Advance(59000);
  for (int i = 0; i < 5; ++i) Frame(true);
  EXPECT_TRUE(ContestRequests(gw).empty());
  EXPECT_TRUE(vr_OKCancelForm->Visible);

  host->Advance(1000);
  std::vector<std::string> sent;
  FramesUntil([&] {
    for (const std::string& r : ContestRequests(gw)) sent.push_back(r);
    return !sent.empty();
  });
  EXPECT_EQ(sent, std::vector<std::string>{P().Byte(155).Byte(21).Int(8101).Byte(2).Bytes()});
}

}  // namespace talkmsgs_gateway
