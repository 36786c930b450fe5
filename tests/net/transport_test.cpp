// The transport's connection life: events, disconnect write-out, the second
// server, the session reset.
#include <gtest/gtest.h>

#include "net/commute.h"
#include "net/protocol_profile.h"
#include "support/payload_builder.h"
#include "support/scripted_socket.h"

using vdtest::Bytes;

// Follows a connection through its events, its shutdown and the change to a second socket. Socket
// events drive the connected flag, which decides whether Disconnect first writes out the queues or
// just closes. After the switch the same calls act on the second socket, and ResetSession returns
// buffers, counters and key bytes to their starting state.
TEST(Transport, OwnHandlersTrackTheConnectionAndCountErrors) {
  vdtest::ScriptedCommute t;
  t.commute.FGameConnected = false;
  t.game->connected = false;
  EXPECT_EQ(t.commute.GetServerAddress(), "");
  t.game->FireConnect();
  EXPECT_TRUE(t.commute.FGameConnected);
  EXPECT_EQ(t.commute.GetServerAddress(), "10.1.2.3");

  int code = 10054;
  t.game->OnError(*t.game, platform::SocketErrorKind::Receive, code);
  // The code is passed by reference, and the handler sets it to 0 after counting the error.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(t.commute.FErrorCount, 1);

  t.game->Close();
  EXPECT_FALSE(t.commute.FGameConnected);
}

TEST(Transport, InstalledHandlersReplaceTheOwnOnesButNotTheReadEvent) {
  vdtest::ScriptedCommute t;
  // With the handshake marked as done, the frame delivered below is read as an ordinary message.
  t.commute.FHandshakePending = false;
  int connects = 0;
  t.commute.SetOnConnect([&](platform::TcpSocket&) { ++connects; });
  t.commute.SetOnDisconnect([&](platform::TcpSocket&) {});
  t.commute.SetOnError([&](platform::TcpSocket&, platform::SocketErrorKind, int& c) { c = 0; });
  t.game->FireConnect();
  EXPECT_EQ(connects, 1);
  int code = 1;
  t.game->OnError(*t.game, platform::SocketErrorKind::Send, code);
  // The installed handler took the error in place of the built-in one, so the built-in count stays
  // at 0.
  EXPECT_EQ(t.commute.FErrorCount, 0);
  t.game->Deliver(vdtest::ServerFrame(vdtest::PacketA(7, "x")));
  EXPECT_TRUE(t.commute.HasMessage());
}

TEST(Transport, DisconnectSendsWhatIsStillQueuedThenCloses) {
  vdtest::ScriptedCommute t;
  t.commute.QueueMessage(Bytes({9, 1}));
  t.commute.QueueMessage(Bytes({3, 'q'}));
  t.commute.QueueMessage(Bytes({9, 2}));
  // A slow socket: would block, then takes a few bytes at a time.
  t.game->sendResults = {-1, 4, -1, 3};
  t.commute.Disconnect();
  EXPECT_FALSE(t.game->connected);
  EXPECT_FALSE(t.commute.FGameConnected);
  auto sent = vdtest::DecodeRequestFrames(t.game->sent, 0, 0);
  ASSERT_EQ(sent.size(), 3u);
  // Disconnect frames both queues in full without pacing, so {3, 'q'} overtakes the {9, 1} queued
  // before it.
  EXPECT_EQ(sent[0].Bytes(), Bytes({3, 'q'}));  // the priority queue first
  EXPECT_EQ(sent[1].Bytes(), Bytes({9, 1}));
  EXPECT_EQ(sent[2].Bytes(), Bytes({9, 2}));
  EXPECT_TRUE(t.commute.FOutBuffer.empty());
  EXPECT_TRUE(t.commute.FNormalQueue.empty());
}

TEST(Transport, DisconnectGivesUpOnASocketThatNeverTakesAnything) {
  vdtest::ScriptedCommute t;
  t.commute.QueueMessage(Bytes({9, 1}));
  // The script holds far more refusals than the 100 calls allowed below, so the loop has to end by
  // its own limit and not because the socket starts to accept.
  t.game->sendResults = std::deque<int32_t>(1000, -1);
  t.commute.Disconnect();
  EXPECT_FALSE(t.game->connected);
  EXPECT_TRUE(t.game->sent.empty());
  EXPECT_LT(t.game->sendCalls, 100);
}

TEST(Transport, DisconnectWhenNotConnectedOnlyCloses) {
  vdtest::ScriptedCommute t;
  t.commute.FGameConnected = false;
  t.commute.QueueMessage(Bytes({9, 1}));
  t.commute.Disconnect();
  EXPECT_EQ(t.game->sendCalls, 0);
  EXPECT_FALSE(t.game->connected);
  // Unlike a pump while disconnected, Disconnect leaves the request in its queue, unframed.
  EXPECT_EQ(t.commute.FNormalQueue.size(), 1u);
}

TEST(Transport, AfterTheSwitchTheSecondSocketIsUsed) {
  vdtest::ScriptedCommute t;
  t.commute.FSecondServer = true;
  t.commute.Connect("10.0.0.9", 7000);
  EXPECT_EQ(t.second->openCalls, 1);
  EXPECT_EQ(t.second->Address(), "10.0.0.9");
  // The flag is set before Connect, so the first socket is never opened; its connected state comes
  // from the fixture and must outlast the Disconnect below.
  EXPECT_EQ(t.game->openCalls, 0);
  t.second->FireConnect();
  t.commute.QueueMessage(Bytes({9, 1}));
  t.commute.PumpSendQueues();
  EXPECT_TRUE(t.game->sent.empty());
  EXPECT_EQ(vdtest::DecodeRequestFrames(t.second->sent, 0, 0).size(), 1u);
  t.commute.Disconnect();
  EXPECT_FALSE(t.second->connected);
  EXPECT_TRUE(t.game->connected);
}

TEST(Transport, SessionResetClearsBuffersAndRestartsTheHandshake) {
  vdtest::ScriptedCommute t;
  // Each field gets a value that differs from its reset state, so one that ResetSession leaves
  // alone fails a check.
  t.commute.FHandshakePending = false;
  t.commute.FFrameBuffer = "ab";
  t.commute.FPlainBuffer = "cd";
  t.commute.FOutBuffer = "ef";
  t.commute.FErrorCount = 3;
  t.commute.FRecvErrorCount = 2;
  t.commute.FSwitchDone = true;
  t.commute.SetSessionSeed(Bytes({1, 2, 3, 4}));
  t.commute.ResetSession();
  EXPECT_TRUE(t.commute.FHandshakePending);
  EXPECT_TRUE(t.commute.FFrameBuffer.empty() && t.commute.FPlainBuffer.empty() && t.commute.FOutBuffer.empty());
  EXPECT_EQ(t.commute.FErrorCount + t.commute.FRecvErrorCount, 0);
  EXPECT_FALSE(t.commute.FGameConnected);
  EXPECT_FALSE(t.commute.FSwitchDone);
  // Both key bytes return to the same start value, whatever the seed and earlier traffic made of
  // them.
  EXPECT_EQ(t.commute.KeyByte(0), protocol::kKeyStart);
  EXPECT_EQ(t.commute.KeyByte(1), protocol::kKeyStart);
}
