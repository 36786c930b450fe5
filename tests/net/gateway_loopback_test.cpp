// The client's transport against the loopback test gateway over 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"

using vdtest::Bytes;
using vdtest::PayloadBuilder;

namespace {

// Sends the plain bodies as frames in one write and lets the client take
// them with one read event, without a frame in between; the codes queued.
std::vector<int> OneWriteOneRead(Tvr_Commute& c, vdtest::TestGateway& gw, const std::vector<std::string>& plains) {
  std::string write;
  for (const auto& plain : plains) write += vdtest::ServerFrame(plain);
  gw.SendRaw(write);
  EXPECT_TRUE(c.WaitSocket(5000));
  c.PollSockets();
  return std::vector<int>(c.FRecvCodes.begin(), c.FRecvCodes.end());
}

class GatewayLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    UpdateFrameTick();
    stage_.FDispatchProbe = [this](uint8_t code, const char*) {
      dispatched_.push_back(code);
      if (code == failingCode_) throw std::runtime_error("a handler fails");
    };
  }

  // Connects the client and completes the handshake with the given seed.
  void ConnectAndLogIn(const std::string& seed) {
    Tvr_Commute& c = stage_.Commute();
    c.Connect(gw_.Address(), gw_.Port());
    ASSERT_TRUE(gw_.Accept());
    ASSERT_TRUE(Run([&] { return c.FGameConnected; }));
    gw_.SendHandshake(seed);
    ASSERT_TRUE(Run([&] { return !c.FHandshakePending && !dispatched_.empty(); }));
  }

  bool Run(const std::function<bool()>& done) { return vdtest::RunClientUntil(stage_, *host_, done); }

  platform::ScopedHeadlessHost host_;
  Tvr_StageCtrl stage_;
  vdtest::TestGateway gw_;
  std::vector<int> dispatched_;
  int failingCode_ = -1;
};

}  // namespace

TEST_F(GatewayLoopback, HandshakeRequestsAndMessagesEndToEnd) {
  Tvr_Commute& c = stage_.Commute();
  // A request queued before the connection leaves once it is up, under the
  // header of a session without a seed.
  c.QueueMessage(Bytes({1, 'a', 'c', 'c'}));
  ConnectAndLogIn(Bytes({0x10, 0x27, 0x05, 0x00}));
  EXPECT_EQ(c.FSeed, Bytes({0x10, 0x27, 0x05, 0x00}));
  EXPECT_EQ(dispatched_, std::vector<int>{1});
  EXPECT_EQ(c.GetServerAddress(), "127.0.0.1");

  auto login = gw_.NextRequest();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->Bytes(), Bytes({1, 'a', 'c', 'c'}));

  // Requests after the login reply carry the session's header; the gateway
  // takes them back byte for byte, long ones included.
  std::vector<std::string> requests = {
      PayloadBuilder().Byte(21).Byte(55).String16("hello"),
      PayloadBuilder().Byte(2).Byte(1).Raw(std::string("a\0b", 3)),
      PayloadBuilder().Byte(9).Fill(600, 0xA5),
      PayloadBuilder().Byte(210).Int(12345),
  };
  for (const auto& r : requests) c.QueueMessage(r);
  std::vector<std::string> got;
  ASSERT_TRUE(Run([&] {
    for (const auto& r : gw_.TakeReceived()) got.push_back(r.Bytes());
    return got.size() == requests.size();
  }));
  // The chat request goes ahead through the priority queue.
  EXPECT_EQ(got, (std::vector<std::string>{requests[1], requests[0], requests[2], requests[3]}));
  EXPECT_EQ(gw_.BadFrames(), 0);

  // Server messages reach the dispatcher in order, short and long forms.
  dispatched_.clear();
  gw_.SendMessage(7, PayloadBuilder().Int(1001).Word(30).Word(40).Byte(2));
  gw_.SendMessageFormB(48, std::string(400, 'm'));
  gw_.SendMessage(20, "");
  gw_.SendMessage(4, std::string(300, 'c'));
  ASSERT_TRUE(Run([&] { return dispatched_.size() == 4; }));
  EXPECT_EQ(dispatched_, (std::vector<int>{7, 48, 20, 4}));
}

TEST_F(GatewayLoopback, AThrowingHandlerDoesNotStopTheNextMessage) {
  ConnectAndLogIn(Bytes({1, 2, 3, 4}));
  dispatched_.clear();
  failingCode_ = 66;
  gw_.SendMessage(66, "x");
  gw_.SendMessage(151, "");  // fails in the dispatcher itself
  gw_.SendMessage(8, "y");
  ASSERT_TRUE(Run([&] { return dispatched_.size() == 3; }));
  EXPECT_EQ(dispatched_, (std::vector<int>{66, 151, 8}));
}

TEST_F(GatewayLoopback, ReseedChangesTheHeaderOfLaterRequests) {
  Tvr_Commute& c = stage_.Commute();
  ConnectAndLogIn(Bytes({9, 9, 9, 9}));
  std::string seed = Bytes({0x33, 0x44, 0x55, 0x66});
  gw_.SendReseed(seed);
  ASSERT_TRUE(Run([&] { return c.FSeed == seed; }));
  c.QueueMessage(Bytes({26, 1, 2}));
  std::vector<vdtest::DecodedRequest> got;
  ASSERT_TRUE(Run([&] {
    got = gw_.TakeReceived();
    return !got.empty();
  }));
  EXPECT_EQ(got[0].Bytes(), Bytes({26, 1, 2}));
  EXPECT_EQ(gw_.BadFrames(), 0);
}

TEST_F(GatewayLoopback, HandshakeInFormBAndTheLogoutOnDisconnect) {
  Tvr_Commute& c = stage_.Commute();
  c.Connect(gw_.Address(), gw_.Port());
  ASSERT_TRUE(gw_.Accept());
  ASSERT_TRUE(Run([&] { return c.FGameConnected; }));
  gw_.SendHandshakeFormB(Bytes({4, 3, 2, 1}), "tail");
  ASSERT_TRUE(Run([&] { return !c.FHandshakePending; }));
  EXPECT_EQ(c.FSeed, Bytes({4, 3, 2, 1}));
  ASSERT_TRUE(Run([&] { return !dispatched_.empty(); }));
  EXPECT_EQ(dispatched_[0], 1);

  // A logout queued just before closing still reaches the gateway.
  c.QueueMessage(Bytes({3, 9}));
  c.QueueMessage(Bytes({17, 1}));
  c.Disconnect();
  EXPECT_FALSE(c.FGameConnected);
  ASSERT_TRUE(gw_.WaitClientClosed());
  auto got = gw_.TakeReceived();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Bytes(), Bytes({3, 9}));
  EXPECT_EQ(got[1].Bytes(), Bytes({17, 1}));
}

TEST_F(GatewayLoopback, GatewayClosingIsADisconnect) {
  Tvr_Commute& c = stage_.Commute();
  ConnectAndLogIn(Bytes({1, 1, 1, 1}));
  gw_.SendMessage(7, "last");
  gw_.CloseClient();
  ASSERT_TRUE(Run([&] { return !c.FGameConnected; }));
  // What arrived before the close is still handled.
  ASSERT_TRUE(Run([&] { return dispatched_.size() == 2; }));
  EXPECT_EQ(dispatched_.back(), 7);
}

// -- Faults on the wire ----------------------------------------------------------

TEST_F(GatewayLoopback, ShortHandshakePacketsInFramesOfTheirOwnAreAllDispatched) {
  Tvr_Commute& c = stage_.Commute();
  c.Connect(gw_.Address(), gw_.Port());
  ASSERT_TRUE(gw_.Accept());
  ASSERT_TRUE(Run([&] { return c.FGameConnected; }));
  // A refused login of 5 bytes and a kick of 4, each in its own frame.
  gw_.SendFrame(vdtest::PacketA(1, Bytes({0})));
  gw_.SendFrame(vdtest::PacketA(5, ""));
  ASSERT_TRUE(Run([&] { return dispatched_.size() == 2; }));
  EXPECT_EQ(dispatched_, (std::vector<int>{1, 5}));
  EXPECT_TRUE(c.FHandshakePending);
  EXPECT_TRUE(c.FPlainBuffer.empty());
  // The next login is answered, and ordinary packets follow.
  gw_.SendHandshake(Bytes({3, 1, 4, 1}));
  gw_.SendMessage(7, PayloadBuilder().Int(1001).Word(30));
  gw_.SendMessageFormB(48, std::string(400, 'm'));
  gw_.SendMessage(20, "");
  ASSERT_TRUE(Run([&] { return dispatched_.size() == 6; }));
  EXPECT_EQ(dispatched_, (std::vector<int>{1, 5, 1, 7, 48, 20}));
  EXPECT_FALSE(c.FHandshakePending);
  EXPECT_EQ(c.FSeed, Bytes({3, 1, 4, 1}));
  EXPECT_EQ(c.FRecvErrorCount, 0);
}

TEST_F(GatewayLoopback, FramesBehindABadOneInOneWriteAreHandledInOneRead) {
  vdtest::TempDir dir;
  vdtest::LogCapture logs;
  Tvr_Commute& c = stage_.Commute();
  ConnectAndLogIn(Bytes({1, 2, 3, 4}));
  ASSERT_TRUE(Run([&] { return !c.HasMessage(); }));
  // Garbage beyond the splitter's limit raises a receive error.
  std::vector<int> codes = OneWriteOneRead(
      c, gw_, {std::string(10001, '\x11'), vdtest::PacketA(7, "a"), vdtest::PacketB(8, "b"), vdtest::PacketA(9, "")});
  EXPECT_EQ(codes, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(c.FRecvErrorCount, 1);
  EXPECT_TRUE(c.FFrameBuffer.empty());
  EXPECT_TRUE(c.FPlainBuffer.empty());
  // The read that met the error says so once in the error log.
  const std::string errors = logs.ErrorText();
  const std::string line = "gateway read: " + GBK("网路资料接收错误！！");
  ASSERT_NE(errors.find(line), std::string::npos) << errors;
  EXPECT_EQ(errors.find(line, errors.find(line) + 1), std::string::npos);
}

TEST_F(GatewayLoopback, ARequestTooLongToFrameAtDisconnectIsLoggedAndTheOthersLeave) {
  vdtest::TempDir dir;
  vdtest::LogCapture logs;
  Tvr_Commute& c = stage_.Commute();
  ConnectAndLogIn(Bytes({1, 2, 3, 4}));
  ASSERT_TRUE(Run([&] { return !c.HasMessage(); }));
  c.QueueMessage(Bytes({3, 9}));
  c.QueueMessage(std::string(1, '\x09') + std::string(70000, 'x'));
  c.QueueMessage(Bytes({17, 1}));
  c.Disconnect();
  ASSERT_TRUE(gw_.WaitClientClosed());
  auto got = gw_.TakeReceived();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Bytes(), Bytes({3, 9}));
  EXPECT_EQ(got[1].Bytes(), Bytes({17, 1}));
  EXPECT_NE(logs.ErrorText().find("request not framed at disconnect"), std::string::npos) << logs.ErrorText();
}

TEST_F(GatewayLoopback, HandshakeFramesBehindAnUnknownHeadInOneWriteAreHandledInOneRead) {
  Tvr_Commute& c = stage_.Commute();
  c.Connect(gw_.Address(), gw_.Port());
  ASSERT_TRUE(gw_.Accept());
  ASSERT_TRUE(Run([&] { return c.FGameConnected; }));
  std::vector<int> codes =
      OneWriteOneRead(c, gw_,
                      {std::string(12, '\x01'), vdtest::PacketA(1, Bytes({0})), vdtest::PacketA(5, ""),
                       vdtest::PacketA(1, Bytes({1, 5, 6, 7, 8})), vdtest::PacketA(7, "a")});
  EXPECT_EQ(codes, (std::vector<int>{1, 5, 1, 7}));
  EXPECT_EQ(c.FRecvErrorCount, 1);
  EXPECT_FALSE(c.FHandshakePending);
  EXPECT_EQ(c.FSeed, Bytes({5, 6, 7, 8}));
  EXPECT_TRUE(c.FFrameBuffer.empty());
}

TEST_F(GatewayLoopback, AFloodBeyondTheCapEndsTheConnectionAsALostOne) {
  Tvr_Commute& c = stage_.Commute();
  std::vector<std::string> endMessages;
  stage_.ShowEndMessage = [&](const std::string& text, const std::function<void()>&) { endMessages.push_back(text); };
  stage_.GatewayAddress = gw_.Address();
  stage_.GatewayPort = gw_.Port();
  stage_.Connect("hero", "pw");
  ASSERT_TRUE(gw_.Accept());
  ASSERT_TRUE(Run([&] { return c.FGameConnected; }));
  gw_.SendHandshake(Bytes({1, 2, 3, 4}));
  ASSERT_TRUE(Run([&] { return !c.FHandshakePending && !c.HasMessage(); }));

  // Valid messages, faster than the client's frames take them: the sockets
  // are polled but no frame runs.
  std::string frame = vdtest::ServerFrame(vdtest::PacketB(48, std::string(60000, 'f')));
  std::string block;
  for (int i = 0; i < 16; ++i) block += frame;
  size_t sent = 0, offset = 0, mostHeld = 0;
  for (int round = 0; round < 20000 && c.FGameConnected; ++round) {
    size_t n = gw_.SendSome(block.substr(offset));
    sent += n;
    offset = (offset + n) % block.size();
    c.WaitSocket(1);
    c.PollSockets();
    mostHeld = std::max(mostHeld, c.HeldBytes());
  }
  EXPECT_FALSE(c.FGameConnected);
  EXPECT_GT(sent, Tvr_Commute::kMaxHeldBytes);
  EXPECT_LE(mostHeld, Tvr_Commute::kMaxHeldBytes + Tvr_Commute::kReadPortion);
  EXPECT_LE(c.HeldBytes(), Tvr_Commute::kMaxHeldBytes + Tvr_Commute::kReadPortion);
  // The stage controller took it as a lost connection.
  EXPECT_EQ(endMessages, std::vector<std::string>{"server connected broken. type: 12"});
  EXPECT_TRUE(gw_.WaitClientClosed());
}

TEST(TcpSocket, RefusedConnectionIsAnErrorEvent) {
  int port;
  {
    vdtest::TestGateway gw;  // a port that was free a moment ago and is closed now
    port = gw.Port();
  }
  platform::TcpSocket s;
  int errors = 0, connects = 0;
  s.OnError = [&](platform::TcpSocket&, platform::SocketErrorKind kind, int& code) {
    EXPECT_EQ(kind, platform::SocketErrorKind::Connect);
    EXPECT_NE(code, 0);
    code = 0;
    ++errors;
  };
  s.OnConnect = [&](platform::TcpSocket&) { ++connects; };
  s.SetAddress("127.0.0.1", static_cast<uint16_t>(port));
  s.Open();
  for (int i = 0; i < 200 && errors == 0 && connects == 0; ++i) {
    s.WaitReady(10);
    s.Poll();
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(connects, 0);
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(s.Send("x", 1), -1);
}
