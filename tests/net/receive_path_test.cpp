// The receive side: frames cut from the socket's bytes, deciphered and split
// into queued messages; the handshake and re-seeds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "net/commute.h"
#include "net/protocol_profile.h"
#include "support/payload_builder.h"
#include "support/scripted_socket.h"

using vdtest::Bytes;
using vdtest::PacketA;
using vdtest::PacketB;
using vdtest::ServerFrame;

namespace {

using Message = std::pair<int, std::string>;

std::vector<Message> Drain(Tvr_Commute& c) {
  std::vector<Message> out;
  uint8_t code;
  std::string payload;
  while (c.TakeMessage(code, payload)) out.emplace_back(code, payload);
  return out;
}

// A transport whose handshake is already over.
struct Session {
  Session() { t.commute.FHandshakePending = false; }
  void Deliver(const std::string& bytes) { t.game->Deliver(bytes); }
  std::vector<Message> Messages() { return Drain(t.commute); }
  vdtest::ScriptedCommute t;
};

}  // namespace

TEST(ReceivePath, FramesSplitAcrossReadsAndSeveralInOneRead) {
  Session s;
  std::string f1 = ServerFrame(PacketA(7, Bytes({1, 2, 3})));
  std::string f2 = ServerFrame(PacketA(8, ""));
  std::string f3 = ServerFrame(PacketB(9, std::string(40, 'x')));
  std::string stream = f1 + f2 + f3;
  size_t half = f1.size() + f2.size() + f3.size() / 2;

  s.Deliver(stream.substr(0, half));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, Bytes({1, 2, 3})}, {8, ""}}));
  EXPECT_EQ(s.t.commute.FFrameBuffer.size(), f3.size() / 2);

  s.Deliver(stream.substr(half));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{9, std::string(40, 'x')}}));
  EXPECT_TRUE(s.t.commute.FFrameBuffer.empty());

  // One byte at a time, including a length word split in two.
  for (char ch : f1) s.Deliver(std::string(1, ch));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, Bytes({1, 2, 3})}}));
}

TEST(ReceivePath, PacketsOfBothForms) {
  struct Case {
    const char* name;
    std::string plain;
    Message expected;
  };
  const Case cases[] = {
      {"form A, t = 4", PacketA(12, ""), {12, ""}},
      {"form A, t below 4", Bytes({0x8E, 0x63, 2, 44}), {44, ""}},
      {"form A, full", PacketA(200, std::string(251, 'a')), {200, std::string(251, 'a')}},
      {"form B, t = 300", PacketB(55, std::string(295, 'b')), {55, std::string(295, 'b')}},
      {"form B, t = 5", PacketB(3, ""), {3, ""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Session s;
    s.Deliver(ServerFrame(k.plain));
    EXPECT_EQ(s.Messages(), std::vector<Message>{k.expected});
    EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
  }
}

TEST(ReceivePath, PacketSpanningFrames) {
  Session s;
  std::string packet = PacketA(7, std::string(30, 'q'));
  s.Deliver(ServerFrame(packet.substr(0, 10)));
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_EQ(s.t.commute.FPlainBuffer.size(), 10u);
  s.Deliver(ServerFrame(packet.substr(10)));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, std::string(30, 'q')}}));

  std::string big = PacketB(60, std::string(3000, 'z'));
  s.Deliver(ServerFrame(big.substr(0, 1000)) + ServerFrame(big.substr(1000, 1000)));
  EXPECT_TRUE(s.Messages().empty());
  s.Deliver(ServerFrame(big.substr(2000)));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{60, std::string(3000, 'z')}}));
}

TEST(ReceivePath, OnePacketPerFrameTheRestIsDropped) {
  Session s;
  s.Deliver(ServerFrame(PacketA(7, "a") + PacketA(8, "b")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "a"}}));
  EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 0);
}

TEST(ReceivePath, ZeroLengthFrameAddsNothing) {
  Session s;
  s.Deliver(Bytes({0, 0}) + ServerFrame(PacketA(7, "")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, ""}}));
}

TEST(ReceivePath, UnrecognisedPlainBytes) {
  // Without a marker byte a short buffer waits; with one it is dropped and counted.
  Session s;
  s.Deliver(ServerFrame(std::string(5000, '\x11')));
  EXPECT_EQ(s.t.commute.FPlainBuffer.size(), 5000u);
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 0);

  Session m;
  m.Deliver(ServerFrame(Bytes({0x11, 0x22, 0x44, 0x55})));
  EXPECT_TRUE(m.t.commute.FPlainBuffer.empty());
  EXPECT_EQ(m.t.commute.FRecvErrorCount, 1);
  m.Deliver(ServerFrame(PacketA(9, "ok")));
  EXPECT_EQ(m.Messages(), (std::vector<Message>{{9, "ok"}}));
}

TEST(ReceivePath, GarbageBeyondTheLimitRaisesAndIsDropped) {
  Session s;
  s.Deliver(ServerFrame(std::string(5000, '\x11')));
  // At 10,001 bytes the receive error is raised out of the read event ...
  EXPECT_THROW(s.Deliver(ServerFrame(std::string(5001, '\x11'))), std::runtime_error);
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 1);
  // ... and the garbage is gone, so the next packet gets through.
  EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
  EXPECT_TRUE(s.t.commute.FFrameBuffer.empty());
  s.Deliver(ServerFrame(PacketA(9, "ok")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{9, "ok"}}));
}

TEST(ReceivePath, MoreThanTheLimitDroppedBehindAPacketRaises) {
  Session s;
  std::string plain = PacketA(7, "x") + std::string(10001, '\x11');
  EXPECT_THROW(s.Deliver(ServerFrame(plain)), std::runtime_error);
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "x"}}));
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 1);
}

TEST(ReceivePath, FramesLeftBehindARaisingFrameWaitForTheNextRead) {
  Session s;
  std::string bad = ServerFrame(PacketA(7, "x") + std::string(10001, '\x11'));
  EXPECT_THROW(s.Deliver(bad + ServerFrame(PacketA(8, "y"))), std::runtime_error);
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "x"}}));
  s.Deliver(ServerFrame(PacketA(9, "z")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{8, "y"}, {9, "z"}}));
}

TEST(ReceivePath, ReseedIsQueuedBeforeTheNewSeedTakesEffect) {
  Session s;
  std::string seed = Bytes({0x21, 0x43, 0x65, 0x07});
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  s.Deliver(ServerFrame(PacketA(153, Bytes({4}) + seed)) + ServerFrame(PacketA(153, Bytes({5, 1, 1, 1, 1}))));
  EXPECT_EQ(s.t.commute.FSeed, seed);
  EXPECT_EQ(s.t.commute.HeaderRow(), pos.row);
  EXPECT_EQ(s.t.commute.HeaderColumn(), pos.column);
  // Both reach the queue; only sub-code 4 re-seeds.
  EXPECT_EQ(s.Messages().size(), 2u);
}

// -- Handshake -----------------------------------------------------------------

TEST(Handshake, KickAndRefusedLoginKeepItPendingLoginEndsItWithTheSeed) {
  vdtest::ScriptedCommute t;
  ASSERT_TRUE(t.commute.FHandshakePending);
  uint8_t keyBefore = t.commute.KeyByte(1);

  t.game->Deliver(ServerFrame(PacketA(5, Bytes({1, 2, 3, 4}))));
  EXPECT_TRUE(t.commute.FHandshakePending);
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({0, 9, 9}))));
  EXPECT_TRUE(t.commute.FHandshakePending);
  t.game->Deliver(ServerFrame(PacketA(146, Bytes({1, 2, 3}))));
  EXPECT_TRUE(t.commute.FHandshakePending);

  std::string seed = Bytes({0xA1, 0xB2, 0xC3, 0xD4});
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1}) + seed + Bytes({7}))));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FSeed, seed);
  EXPECT_NE(t.commute.KeyByte(1), keyBefore);
  // The header position waits for the login reply's handler.
  EXPECT_EQ(t.commute.HeaderRow(), 0);
  EXPECT_EQ(t.commute.HeaderColumn(), 0);

  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{5, Bytes({1, 2, 3, 4})},
                                                    {1, Bytes({0, 9, 9})},
                                                    {146, Bytes({1, 2, 3})},
                                                    {1, Bytes({1}) + seed + Bytes({7})}}));
}

TEST(Handshake, ShortPacketEndsItWithoutASeed) {
  vdtest::ScriptedCommute t;
  t.game->Deliver(ServerFrame(PacketA(30, Bytes({1, 2, 3}))));  // t = 7
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_TRUE(t.commute.FSeed.empty());
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{30, Bytes({1, 2, 3})}}));
}

TEST(Handshake, FormBWithACodeWord) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({5, 6, 7, 8});
  uint16_t word = vdtest::HandshakeCodeWordFor(1);
  t.game->Deliver(ServerFrame(vdtest::HandshakePacketB(word, Bytes({1}) + seed)));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FSeed, seed);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}}));
}

TEST(Handshake, WaitsForTheRestOfAShortStart) {
  vdtest::ScriptedCommute t;
  // The gateway enciphers the packet as a whole and sends it in two frames,
  // the first too short to tell anything.
  std::string packet = PacketA(1, Bytes({1, 1, 2, 3, 4}) + std::string(11, 'p'));
  std::string enciphered = packet;
  Tvr_Commute::EncipherMode0(enciphered);
  auto rawFrame = [](const std::string& body) { return Bytes({static_cast<int>(body.size()), 0}) + body; };
  t.game->Deliver(rawFrame(enciphered.substr(0, 5)));
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FPlainBuffer.size(), 5u);
  t.game->Deliver(rawFrame(enciphered.substr(5)));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, packet.substr(4)}}));
}

TEST(Handshake, PacketAnnouncingMoreThanArrivedWaits) {
  vdtest::ScriptedCommute t;
  std::string plain = Bytes({0x8E, 0x63, 40, 1, 1, 1, 2, 3, 4, 0});
  t.game->Deliver(ServerFrame(plain));
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FPlainBuffer.size(), plain.size());
  EXPECT_FALSE(t.commute.HasMessage());
}

TEST(Handshake, BytesBehindTheHandshakePacketAreSplit) {
  vdtest::ScriptedCommute t;
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1, 1, 2, 3, 4})) + PacketA(20, "hi")));
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1, 1, 2, 3, 4})}, {20, "hi"}}));
}

TEST(Handshake, FramesQueuedBehindTheHandshakeFrameAreCutInTheSameRead) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({1, 2, 3, 4});
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1}) + seed)) + ServerFrame(PacketA(7, "a")) +
                  ServerFrame(PacketA(8, "b")));
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}, {7, "a"}, {8, "b"}}));
  EXPECT_TRUE(t.commute.FFrameBuffer.empty());
}

TEST(Handshake, SixByteFrameIsOrdinaryTraffic) {
  vdtest::ScriptedCommute t;
  t.game->Deliver(ServerFrame(PacketA(9, "ab")));  // 6 bytes
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{9, "ab"}}));
}

TEST(Handshake, UnknownHeadIsAReceiveError) {
  vdtest::ScriptedCommute t;
  EXPECT_THROW(t.game->Deliver(ServerFrame(std::string(8, '\x01'))), std::runtime_error);
  EXPECT_EQ(t.commute.FRecvErrorCount, 1);
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_TRUE(t.commute.FFrameBuffer.empty());
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1, 1, 2, 3, 4}))));
  EXPECT_FALSE(t.commute.FHandshakePending);
}
