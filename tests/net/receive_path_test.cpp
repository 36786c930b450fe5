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

// Takes messages until the queue reports none left, so it also empties the queue. Codes become int
// to make the expected lists easy to write and compare.
std::vector<Message> Drain(Tvr_Commute& c) {
  std::vector<Message> out;
  uint8_t code;
  std::string payload;
  while (c.TakeMessage(code, payload)) out.emplace_back(code, payload);
  return out;
}

// A transport whose handshake is already over.
struct Session {
  // With the flag cleared, the first frame is treated as ordinary traffic; otherwise it would go
  // through the handshake rules tested further down.
  Session() { t.commute.FHandshakePending = false; }
  void Deliver(const std::string& bytes) { t.game->Deliver(bytes); }
  // Each call returns just what was queued since the last one, so consecutive checks in a test do
  // not see the same message twice.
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
  // The cut falls inside the third frame: the first two are complete and the remainder has to wait
  // in FFrameBuffer for the next read.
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
  // In form A the third byte is t, which counts the 4 head bytes and the payload, so 251 payload
  // bytes give 255, the most a byte can hold. A t below 4 is still accepted and gives an empty
  // payload. In form B t is the payload length plus 5.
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
  // Each frame is deciphered by itself, and its plain bytes are collected in FPlainBuffer until
  // the packet is whole: 10 of 34 bytes are not enough.
  s.Deliver(ServerFrame(packet.substr(0, 10)));
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_EQ(s.t.commute.FPlainBuffer.size(), 10u);
  s.Deliver(ServerFrame(packet.substr(10)));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, std::string(30, 'q')}}));

  std::string big = PacketB(60, std::string(3000, 'z'));
  // Two complete frames arrive in one read, but with 2000 bytes the packet is still not whole, so
  // nothing is queued.
  s.Deliver(ServerFrame(big.substr(0, 1000)) + ServerFrame(big.substr(1000, 1000)));
  EXPECT_TRUE(s.Messages().empty());
  s.Deliver(ServerFrame(big.substr(2000)));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{60, std::string(3000, 'z')}}));
}

TEST(ReceivePath, OnePacketPerFrameTheRestIsDropped) {
  Session s;
  // In ordinary traffic the bytes behind a complete packet in the same frame are dropped without
  // an error being counted. The frame that ends the handshake differs: there the packet behind is
  // queued as well.
  s.Deliver(ServerFrame(PacketA(7, "a") + PacketA(8, "b")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "a"}}));
  EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 0);
}

TEST(ReceivePath, ZeroLengthFrameAddsNothing) {
  Session s;
  // The two zero bytes are a length word announcing an empty frame. It must be passed over without
  // disturbing the frame behind it.
  s.Deliver(Bytes({0, 0}) + ServerFrame(PacketA(7, "")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, ""}}));
}

TEST(ReceivePath, UnrecognisedPlainBytes) {
  // Without a marker byte a short buffer waits; with one it is dropped and counted.
  Session s;
  // 5000 bytes are within the limit of 10,000 and might still become a packet, so they are kept
  // and no error is counted.
  s.Deliver(ServerFrame(std::string(5000, '\x11')));
  EXPECT_EQ(s.t.commute.FPlainBuffer.size(), 5000u);
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 0);

  // A second session is needed because the first still holds its 5000 waiting bytes.
  Session m;
  m.Deliver(ServerFrame(Bytes({0x11, 0x22, 0x44, 0x55})));
  EXPECT_TRUE(m.t.commute.FPlainBuffer.empty());
  EXPECT_EQ(m.t.commute.FRecvErrorCount, 1);
  m.Deliver(ServerFrame(PacketA(9, "ok")));
  EXPECT_EQ(m.Messages(), (std::vector<Message>{{9, "ok"}}));
}

TEST(ReceivePath, GarbageBeyondTheLimitRaisesAndIsDropped) {
  Session s;
  // This frame alone raises nothing. Its bytes stay in the buffer, and the 5001 of the next frame
  // bring the total to 10,001.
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
  // The packet in front is queued before the error is raised, so its message is not lost. Fewer
  // bytes behind a packet are dropped without an error.
  std::string plain = PacketA(7, "x") + std::string(10001, '\x11');
  EXPECT_THROW(s.Deliver(ServerFrame(plain)), std::runtime_error);
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "x"}}));
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 1);
}

TEST(ReceivePath, FramesBehindARaisingFrameAreHandledInTheSameRead) {
  Session s;
  // The frame that raises comes first. If the error left the read at once, message 8 would not be
  // in the queue afterwards.
  std::string bad = ServerFrame(PacketA(7, "x") + std::string(10001, '\x11'));
  // The error still leaves the read event, but only after every frame.
  EXPECT_THROW(s.Deliver(bad + ServerFrame(PacketA(8, "y"))), std::runtime_error);
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{7, "x"}, {8, "y"}}));
  EXPECT_TRUE(s.t.commute.FFrameBuffer.empty());
  s.Deliver(ServerFrame(PacketA(9, "z")));
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{9, "z"}}));
}

TEST(ReceivePath, EveryBadFrameIsCountedAndDroppedAndTheFramesBehindItHandled) {
  struct Case {
    const char* name;
    std::string badPlain;
    bool raises;
  };
  // Whether an error is raised depends on the amount of garbage; the count goes up by one in
  // either case. A change to one of the two must not alter the other.
  const Case cases[] = {
      {"garbage beyond the limit", std::string(10001, '\x11'), true},
      {"a marker byte", Bytes({0x11, 0x22, 0x44, 0x55}), false},
      {"too much behind a packet", PacketA(6, "w") + std::string(10001, '\x11'), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Session s;
    std::string stream = ServerFrame(k.badPlain) + ServerFrame(PacketA(7, "a")) + ServerFrame(PacketB(8, "b")) +
                         ServerFrame(PacketA(9, ""));
    if (k.raises)
      EXPECT_THROW(s.Deliver(stream), std::runtime_error);
    else
      EXPECT_NO_THROW(s.Deliver(stream));
    EXPECT_EQ(s.t.commute.FRecvErrorCount, 1);
    auto got = s.Messages();
    // The third case has a good packet in front of its garbage. Its message is removed here so
    // that all cases can be compared with the same list.
    if (!got.empty() && got.front().first == 6) got.erase(got.begin());
    EXPECT_EQ(got, (std::vector<Message>{{7, "a"}, {8, "b"}, {9, ""}}));
    EXPECT_TRUE(s.t.commute.FFrameBuffer.empty());
    EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
  }
}

TEST(ReceivePath, AFloodOfBadFramesLeavesNothingBehind) {
  Session s;
  // Frames of marker bytes, each counted and dropped: more than the cap in
  // one read, and nothing of it is kept.
  std::string frame = ServerFrame(std::string(9000, '\x44'));
  // 1200 frames of 9000 bytes come to 10.8 million plain bytes. None of them raises, as each frame
  // is dropped before the next could add to it.
  std::string flood;
  for (int i = 0; i < 1200; ++i) flood += frame;
  s.Deliver(flood + ServerFrame(PacketA(9, "ok")));
  EXPECT_EQ(s.t.commute.FRecvErrorCount, 1200);
  EXPECT_EQ(s.Messages(), (std::vector<Message>{{9, "ok"}}));
  // The queue counts towards the held bytes, so this holds only after Messages() has emptied it.
  EXPECT_EQ(s.t.commute.HeldBytes(), 0u);
  // Dropped bytes do not count against the cap, so even a flood of them does not end the
  // connection.
  EXPECT_TRUE(s.t.game->connected);
}

TEST(ReceivePath, APeerHoldingMoreThanTheCapIsALostConnection) {
  Session s;
  int disconnects = 0;
  s.t.game->OnDisconnect = [&](platform::TcpSocket&) { ++disconnects; };
  // Valid messages that nobody takes from the queue.
  std::string frame = ServerFrame(PacketB(48, std::string(60000, 'f')));
  // The messages are left in the queue on purpose, as taking them would lower the held bytes.
  // Going a few frames over the cap makes sure that it is reached.
  std::string flood;
  while (flood.size() <= Tvr_Commute::kMaxHeldBytes + 4 * frame.size()) flood += frame;
  s.Deliver(flood);
  // The loss is reported once, although more data was still waiting in the socket.
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(s.t.game->connected);
  // It stopped reading at the cap: the rest was never taken from the socket.
  EXPECT_GT(s.t.game->Pending(), 0u);
  // The cap may be exceeded by up to one read portion, so it is not an exact upper bound.
  EXPECT_LE(s.t.commute.HeldBytes(), Tvr_Commute::kMaxHeldBytes + Tvr_Commute::kReadPortion);
  EXPECT_TRUE(s.t.commute.FFrameBuffer.empty());
  EXPECT_TRUE(s.t.commute.FPlainBuffer.empty());
}

TEST(ReceivePath, HeldBytesCountTheQueueUntilItIsTaken) {
  Session s;
  // The third frame is cut after 100 bytes, so all parts of the sum are covered: payload bytes, a
  // fixed cost for each queued message, and frame bytes still waiting. The fixed cost makes even
  // message 8, with its empty payload, count.
  s.Deliver(ServerFrame(PacketA(7, "abc")) + ServerFrame(PacketA(8, "")) +
            ServerFrame(PacketB(9, std::string(300, 'x'))).substr(0, 100));
  EXPECT_EQ(s.t.commute.HeldBytes(), 3 + 0 + 2 * Tvr_Commute::kQueuedMessageCost + s.t.commute.FFrameBuffer.size());
  s.Messages();
  EXPECT_EQ(s.t.commute.HeldBytes(), s.t.commute.FFrameBuffer.size());
  // Emptied directly, the queue's count starts afresh at the next read.
  s.t.commute.FFrameBuffer.clear();
  // The cut frame had to be cleared first, or these bytes would be taken as its continuation.
  s.Deliver(ServerFrame(PacketA(7, "abc")));
  // Codes and payloads are kept in two lists that belong together, so both have to be emptied.
  s.t.commute.FRecvCodes.clear();
  s.t.commute.FRecvPayloads.clear();
  s.Deliver(ServerFrame(PacketA(8, "")));
  EXPECT_EQ(s.t.commute.HeldBytes(), Tvr_Commute::kQueuedMessageCost);
}

TEST(ReceivePath, ReseedIsQueuedBeforeTheNewSeedTakesEffect) {
  Session s;
  std::string seed = Bytes({0x21, 0x43, 0x65, 0x07});
  // The expected row and column are derived from the seed here, so the test does not depend on
  // particular numbers.
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  // The payload is a sub-code followed by four bytes. The second message has the same shape with
  // sub-code 5, and its 1, 1, 1, 1 must not replace the seed.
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
  // Kept for comparison: the login below must change the key, not just store the seed.
  uint8_t keyBefore = t.commute.KeyByte(1);

  // Codes 5 and 146, and code 1 with a first payload byte of 0, do not end the handshake. These
  // packets are 7 or 8 bytes long, so it is their code or result that keeps it pending, not their
  // size.
  t.game->Deliver(ServerFrame(PacketA(5, Bytes({1, 2, 3, 4}))));
  EXPECT_TRUE(t.commute.FHandshakePending);
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({0, 9, 9}))));
  EXPECT_TRUE(t.commute.FHandshakePending);
  t.game->Deliver(ServerFrame(PacketA(146, Bytes({1, 2, 3}))));
  EXPECT_TRUE(t.commute.FHandshakePending);

  std::string seed = Bytes({0xA1, 0xB2, 0xC3, 0xD4});
  // A first payload byte of 1 accepts the login and the next four are the seed. The trailing 7
  // must not become part of it.
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1}) + seed + Bytes({7}))));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FSeed, seed);
  EXPECT_NE(t.commute.KeyByte(1), keyBefore);
  // The header position waits for the login reply's handler.
  EXPECT_EQ(t.commute.HeaderRow(), 0);
  EXPECT_EQ(t.commute.HeaderColumn(), 0);

  // Handshake packets are queued too, complete with result byte and seed, so their handlers see
  // the whole payload.
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{5, Bytes({1, 2, 3, 4})},
                                                    {1, Bytes({0, 9, 9})},
                                                    {146, Bytes({1, 2, 3})},
                                                    {1, Bytes({1}) + seed + Bytes({7})}}));
}

TEST(Handshake, ShortPacketEndsItWithoutASeed) {
  vdtest::ScriptedCommute t;
  // A packet of 7 bytes with another code ends the handshake as well, but there is no seed to take
  // from it.
  t.game->Deliver(ServerFrame(PacketA(30, Bytes({1, 2, 3}))));  // t = 7
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_TRUE(t.commute.FSeed.empty());
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{30, Bytes({1, 2, 3})}}));
}

TEST(Handshake, FormBWithACodeWord) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({5, 6, 7, 8});
  // In this form the code travels as a word, which has to be turned back into code 1 before the
  // message is queued.
  uint16_t word = vdtest::HandshakeCodeWordFor(1);
  t.game->Deliver(ServerFrame(vdtest::HandshakePacketB(word, Bytes({1}) + seed)));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FSeed, seed);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}}));
}

TEST(Handshake, WaitsForTheRestOfAShortStart) {
  vdtest::ScriptedCommute t;
  // The packet spans two frames, each enciphered on its own; the first holds
  // 5 bytes of a 20-byte packet.
  std::string packet = PacketA(1, Bytes({1, 1, 2, 3, 4}) + std::string(11, 'p'));
  t.game->Deliver(ServerFrame(packet.substr(0, 5)));
  // Code 1 can already be read from these 5 bytes, but the login must not be judged before its
  // result and seed are complete.
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FPlainBuffer.size(), 5u);
  t.game->Deliver(ServerFrame(packet.substr(5)));
  EXPECT_FALSE(t.commute.FHandshakePending);
  // The payload is everything behind the 4 head bytes, 16 bytes in this case.
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, packet.substr(4)}}));
}

TEST(Handshake, ShortPacketsInFramesOfTheirOwnAreTakenAsTheyStand) {
  struct Case {
    const char* name;
    std::string plain;
    Message expected;
  };
  // These packets are as long as their t says, so they are complete and must not wait for more.
  // That sets them apart from the 5 bytes in the test above, which belong to a packet of 20.
  const Case cases[] = {
      {"refused login, 5 bytes", PacketA(1, Bytes({0})), {1, Bytes({0})}},
      {"login reply without its result, 4 bytes", PacketA(1, ""), {1, ""}},
      {"kick, 4 bytes", PacketA(5, ""), {5, ""}},
      {"kick with an id, 6 bytes", PacketA(5, Bytes({7, 0})), {5, Bytes({7, 0})}},
      {"recharge result, 5 bytes", PacketA(146, Bytes({3})), {146, Bytes({3})}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vdtest::ScriptedCommute t;
    t.game->Deliver(ServerFrame(k.plain));
    EXPECT_TRUE(t.commute.FHandshakePending);
    EXPECT_TRUE(t.commute.FPlainBuffer.empty());
    EXPECT_EQ(Drain(t.commute), std::vector<Message>{k.expected});
    // Nothing is left to spoil the next frame.
    std::string seed = Bytes({9, 8, 7, 6});
    // If bytes of the short packet had stayed in the buffer, this login would be read behind them
    // and its seed would not be found.
    t.game->Deliver(ServerFrame(PacketA(1, Bytes({1}) + seed)));
    EXPECT_FALSE(t.commute.FHandshakePending);
    EXPECT_EQ(t.commute.FSeed, seed);
    t.game->Deliver(ServerFrame(PacketA(20, "hi")));
    EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}, {20, "hi"}}));
  }
}

TEST(Handshake, ShortPacketsOneAfterAnotherThenTheLoginAllInOneRead) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({1, 2, 3, 4});
  // The rules change in the middle of the read: three packets fall under the handshake, and the
  // one behind the accepted login is already ordinary traffic.
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({0}))) + ServerFrame(PacketA(5, "")) +
                  ServerFrame(PacketA(1, Bytes({1}) + seed)) + ServerFrame(PacketA(7, "a")));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({0})}, {5, ""}, {1, Bytes({1}) + seed}, {7, "a"}}));
}

TEST(Handshake, FormBStartWaitsForItsCodeWordAndLength) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({5, 6, 7, 8});
  std::string packet = vdtest::HandshakePacketB(vdtest::HandshakeCodeWordFor(1), Bytes({1}) + seed);
  // The pieces end at 3 and at 8 bytes. Neither holds the whole packet, so both must be kept and
  // joined with the last one.
  t.game->Deliver(ServerFrame(packet.substr(0, 3)));
  t.game->Deliver(ServerFrame(packet.substr(3, 5)));
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FPlainBuffer.size(), 8u);
  t.game->Deliver(ServerFrame(packet.substr(8)));
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FSeed, seed);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}}));
}

TEST(Handshake, PacketAnnouncingMoreThanArrivedWaits) {
  vdtest::ScriptedCommute t;
  // The third byte announces 40 bytes and 10 arrive. An accepting result and four bytes behind it
  // are already there, yet no seed may be taken from an incomplete packet.
  std::string plain = Bytes({0x8E, 0x63, 40, 1, 1, 1, 2, 3, 4, 0});
  t.game->Deliver(ServerFrame(plain));
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(t.commute.FPlainBuffer.size(), plain.size());
  EXPECT_FALSE(t.commute.HasMessage());
}

TEST(Handshake, BytesBehindTheHandshakePacketAreSplit) {
  vdtest::ScriptedCommute t;
  // Both packets are in one frame, so the second has to be split off from the plain bytes rather
  // than cut as a frame.
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1, 1, 2, 3, 4})) + PacketA(20, "hi")));
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1, 1, 2, 3, 4})}, {20, "hi"}}));
}

TEST(Handshake, FramesQueuedBehindTheHandshakeFrameAreCutInTheSameRead) {
  vdtest::ScriptedCommute t;
  std::string seed = Bytes({1, 2, 3, 4});
  // No further read follows, so frames left in the buffer here would wait until the server sent
  // something else.
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1}) + seed)) + ServerFrame(PacketA(7, "a")) +
                  ServerFrame(PacketA(8, "b")));
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({1}) + seed}, {7, "a"}, {8, "b"}}));
  EXPECT_TRUE(t.commute.FFrameBuffer.empty());
}

TEST(Handshake, SixByteFrameIsOrdinaryTraffic) {
  vdtest::ScriptedCommute t;
  t.game->Deliver(ServerFrame(PacketA(9, "ab")));  // 6 bytes
  // One byte less than the 7-byte packet that ends the handshake in the test further up. The
  // message is queued, but the login is still awaited.
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{9, "ab"}}));
}

TEST(Handshake, UnknownHeadDropsWhatWaitedAndTheFramesBehindAreHandled) {
  vdtest::ScriptedCommute t;
  // The start of a packet waits; then bytes that make no head with it.
  t.game->Deliver(ServerFrame(Bytes({0x8E})));
  // 0x8E is the first byte of a form A head, so it could be the start of a packet and is kept.
  EXPECT_EQ(t.commute.FPlainBuffer.size(), 1u);
  // The first frame joins the waiting byte to 8E 11 22 33, which is no head. All four bytes have
  // to go, or the three good frames behind would be read after them and fail too.
  std::string stream = ServerFrame(Bytes({0x11, 0x22, 0x33})) + ServerFrame(PacketA(1, Bytes({0}))) +
                       ServerFrame(PacketA(5, "")) + ServerFrame(PacketA(1, Bytes({1, 1, 2, 3, 4})));
  EXPECT_THROW(t.game->Deliver(stream), std::runtime_error);
  EXPECT_EQ(t.commute.FRecvErrorCount, 1);
  // The login in the last frame still ended the handshake, although the read as a whole raised an
  // error.
  EXPECT_FALSE(t.commute.FHandshakePending);
  EXPECT_EQ(Drain(t.commute), (std::vector<Message>{{1, Bytes({0})}, {5, ""}, {1, Bytes({1, 1, 2, 3, 4})}}));
}

TEST(Handshake, UnknownHeadIsAReceiveError) {
  vdtest::ScriptedCommute t;
  EXPECT_THROW(t.game->Deliver(ServerFrame(std::string(8, '\x01'))), std::runtime_error);
  EXPECT_EQ(t.commute.FRecvErrorCount, 1);
  // An error does not end the handshake. The bad bytes are dropped, so the login that follows is
  // read from a clean start.
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_TRUE(t.commute.FFrameBuffer.empty());
  t.game->Deliver(ServerFrame(PacketA(1, Bytes({1, 1, 2, 3, 4}))));
  EXPECT_FALSE(t.commute.FHandshakePending);
}
