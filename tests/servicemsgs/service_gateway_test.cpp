// The running client over the loopback gateway: another player's invitation
// to create a combined martial art (message 182 sub-code 5) opens the
// countdown question; its OK reaches the server as the battle request 48 and
// the answer [150][6][inviter][1], byte for byte, with a seeded random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "platform/random.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/marn_ok_cancel_form.h"
#include "world/people/player_manager.h"

namespace service_gateway_test {

constexpr int32_t kInviterId = 4800;

class ServiceGateway : public vdtest::ShellFixture {
 protected:
  // The requests of codes 48 and 150 received until Count arrived.
  std::vector<std::string> AwaitPairRequests(vdtest::TestGateway& gw, size_t Count) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 48 || r.code == 150) out.push_back(r.Bytes());
      return out.size() >= Count;
    });
    return out;
  }
};

TEST_F(ServiceGateway, APairInvitationAnsweredOkAsksForTheBattle) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  ASSERT_NE(vr_PlayerManager, nullptr);
  vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(kInviterId))->SetName("Mei");

  gw.SendMessage(182, vdtest::PayloadBuilder().Byte(5).Int(kInviterId).Byte(2));
  ASSERT_TRUE(FramesUntil([] { return vr_OKCancelForm && vr_OKCancelForm->Visible; }));
  EXPECT_EQ(vr_OKCancelForm->IntTag, kInviterId);

  ASSERT_NE(vr_MsgSender, nullptr);
  const int32_t serialBefore = vr_MsgSender->GetSerial();
  vd::Rng().Seed(2024);
  vd::Random expected(2024);
  const uint32_t random = expected.Next(99999);
  const int32_t serial = serialBefore + 1 + static_cast<int32_t>(expected.Next(5));
  vr_OKCancelForm->Answer(true);

  const std::string battle = vdtest::P()
                                 .Byte(48)
                                 .DWord(0)
                                 .Byte(1)
                                 .Byte(1)
                                 .Byte(0)
                                 .Byte(9)
                                 .Byte(1)
                                 .Byte(3)
                                 .DWord(11002)
                                 .DWord(random)
                                 .Word(0)
                                 .Word(0)
                                 .Serial()
                                 .Check()
                                 .Build(serial);
  const std::string answer = vdtest::PayloadBuilder().Byte(150).Byte(6).Int(kInviterId).Byte(1);
  EXPECT_EQ(AwaitPairRequests(gw, 2), (std::vector<std::string>{battle, answer}));
}

}  // namespace service_gateway_test
