// Built requests travel through the real transport to the loopback gateway,
// which takes them out of their frames again: the server side sees exactly
// the bytes of the request tables, check bytes included.
#include <gtest/gtest.h>

#include "base/frame_tick.h"
#include "base/settings.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/headless_host.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "support/test_gateway.h"

using vdtest::RequestPattern;

namespace {

class GatewayRequests : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw_, w_.stage, *host_)); }

  bool Run(const std::function<bool()>& done) { return vdtest::RunClientUntil(w_.stage, *host_, done); }

  // The next n requests as the gateway decoded them.
  std::vector<std::string> Receive(size_t n) {
    std::vector<std::string> got;
    EXPECT_TRUE(Run([&] {
      for (const auto& r : gw_.TakeReceived()) got.push_back(r.Bytes());
      return got.size() >= n;
    }));
    return got;
  }

  platform::ScopedHeadlessHost host_;
  vdtest::RequestWorld w_;
  vdtest::TestGateway gw_;
};

}  // namespace

TEST_F(GatewayRequests, LoginMovementChatAndItemsArriveByteExact) {
  w_.AddChatLink(40322, 7, 3);
  w_.PlaceOwnMan(320, 240);
  w_.sender.ForgetLastPosition();
  w_.sender.SetSerial(7000);

  w_.sender.SendLogin("Hero 01", "Secret");
  w_.sender.SendWalk(320, 240, 400, 240);
  w_.sender.SendUseItem({28202, 17, 4}, 1);
  int32_t useSerial = w_.sender.GetSerial();
  w_.sender.SendChangeScene(1300, 96, 128, 4);
  int32_t sceneSerial = w_.sender.GetSerial();
  w_.sender.SendChannelTalk(1, "hello");

  std::vector<std::string> got = Receive(5);
  ASSERT_EQ(got.size(), 5u);
  // The chat line overtakes the paced requests through the priority queue.
  EXPECT_EQ(got[0], RequestPattern().Byte(2).Byte(1).Byte(1).Word(40322).Word(7).Byte(3).Raw("hello").Build());
  EXPECT_EQ(got[1].substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_NE(got[1].find(vdtest::PayloadBuilder().String16("hero00000001").Bytes()), std::string::npos);
  EXPECT_EQ(got[2], RequestPattern().Byte(6).Word(320).Word(240).Word(400).Word(240).Word(0).Check().Build());
  EXPECT_EQ(got[3],
            RequestPattern().Byte(11).Word(28202).Word(17).Byte(4).Byte(1).Serial().Check().DWord(0).Build(useSerial));
  EXPECT_EQ(got[4], RequestPattern().Byte(8).Serial().Word(1300).Word(96).Word(128).Byte(4).Check().Build(sceneSerial));
  // The server recomputes each check byte over what precedes it.
  EXPECT_EQ(static_cast<uint8_t>(got[2][11]), protocol::RequestCheckByte(got[2].substr(0, 11)));
  EXPECT_EQ(gw_.BadFrames(), 0);
}

TEST_F(GatewayRequests, ServerAddressAndServiceRequests) {
  w_.sender.SendServerAddress();
  SendDuelCardReply(70001, 1);
  SendMonthCardRecharge("1234567890", "abcdefghij", 0);
  std::vector<std::string> got = Receive(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], RequestPattern().Byte(2).Byte(255).Raw("127.0.0.1").Build());
  EXPECT_EQ(got[1], RequestPattern().Byte(193).Byte(7).Byte(2).DWord(70001).Byte(1).Build());
  EXPECT_EQ(got[2], RequestPattern().Byte(193).Byte(8).String16("1234567890").String16("abcdefghij").Byte(0).Build());
}
