// The builder's shared rules: the serial, the check byte, packing, range
// errors before anything is queued, and the small helpers.
#include <gtest/gtest.h>

#include <set>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/request_pattern.h"
#include "support/request_world.h"

// Checks the rules that the request builders share: how the serial advances, how the check byte is
// computed, how numbers are packed and which values are refused. Most tests build a fresh
// RequestWorld, call the sender or a free Send function and compare the queued bytes from Take.
// The serial is state kept in the sender between requests, so tests set it to a known value first.
// A refused call has to leave the queue, the serial and the shared NetWriter as they were.
TEST(SerialTest, StepsOneToFiveAndRepeatsForTheSameSeed) {
  auto run = [](uint32_t seed) {
    vdtest::RequestWorld w(seed);
    std::vector<int32_t> serials;
    for (int i = 0; i < 200; ++i) serials.push_back(w.sender.NextSerial());
    return serials;
  };
  std::vector<int32_t> a = run(7);
  std::set<int32_t> steps;
  // A new sender starts at serial 0, so the first serial counts as a step as well.
  int32_t last = 0;
  for (int32_t s : a) {
    steps.insert(s - last);
    last = s;
  }
  EXPECT_EQ(steps, (std::set<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(run(7), a);
  EXPECT_NE(run(8), a);
}

TEST(SerialTest, CreationStateAndLongSessions) {
  // Set before the sender is created, because its constructor copies the tick into FSceneFlagTick.
  FrameTick = 123456;
  Tvr_MsgSender s;
  EXPECT_EQ(s.GetSerial(), 0);
  EXPECT_EQ(s.FSceneFlagTick, 123456u);
  EXPECT_EQ(s.FLastX, 0);
  s.ForgetLastPosition();
  EXPECT_EQ(s.FLastX, -1);
  EXPECT_EQ(s.FLastY, -1);
  // The serial field stays non-negative however long the session runs.
  s.SetSerial(2147483647);
  int32_t next = s.NextSerial();
  EXPECT_GE(next, 1);
  EXPECT_LE(next, 5);
}

TEST(SerialTest, SecondServerFixesEverySerialAt1) {
  vdtest::RequestWorld w;
  w.stage.Commute().FSecondServer = true;
  // Far from 1, so a serial that simply went on counting would show in the bytes.
  w.sender.SetSerial(500);
  w.sender.SendOpenShop(36);
  w.sender.SendCmd87_1();
  SendAssistSynthesis(3, 100);
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], vdtest::RequestPattern().Byte(9).Word(36).Serial().Check().Build(1));
  EXPECT_EQ(sent[1], vdtest::RequestPattern().Byte(87).Byte(1).Serial().Check().Build(1));
  // The serial takes bytes 9 to 12 of this request, low byte first.
  EXPECT_EQ(sent[2].substr(9, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(w.sender.GetSerial(), 1);
}

TEST(SerialTest, OnlyTheAssistantKindConsumesASerial) {
  vdtest::RequestWorld w;
  w.sender.SetSerial(10);
  // Kind 1 leaves the serial at 10; kind 3 below takes a new one.
  SendAssistSynthesis(1, 100);
  EXPECT_EQ(w.sender.GetSerial(), 10);
  SendAssistSynthesis(3, 100);
  EXPECT_GT(w.sender.GetSerial(), 10);
}

// The server computes the same check byte: these values must never change.
TEST(CheckByteTest, FixedValues) {
  struct Case {
    std::string bytes;
    uint8_t check;
  } cases[] = {
      {"", 0x9D},
      {std::string("\x07\x01", 2), 0x35},
      {std::string("\x09\x24\x00\x01\x00\x00\x00", 7), 0x7A},
  };
  // Even no bytes at all give 0x9D, so the sum doesn't start from zero. The seven-byte case is the
  // shop request for 36 with serial 1, before its check byte is added.
  for (const auto& c : cases) EXPECT_EQ(protocol::RequestCheckByte(c.bytes), c.check) << c.bytes.size();
  // A swapped pair of bytes changes it.
  EXPECT_NE(protocol::RequestCheckByte(std::string("\x01\x02", 2)),
            protocol::RequestCheckByte(std::string("\x02\x01", 2)));
}

TEST(PackingTest, WordsDWordsAndTheirRanges) {
  EXPECT_EQ(Tvr_MsgSender::PackWord(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(Tvr_MsgSender::PackWord(65535), std::string("\xFF\xFF", 2));
  EXPECT_EQ(Tvr_MsgSender::PackDWord(0x01020304), std::string("\x04\x03\x02\x01", 4));
  // One above the limit has to throw; cut to 16 bits it would go out as 0.
  EXPECT_THROW(Tvr_MsgSender::PackWord(65536), vd::RangeError);
  EXPECT_THROW(Tvr_MsgSender::PackWord(-1), vd::RangeError);
  EXPECT_THROW(Tvr_MsgSender::PackDWord(-1), vd::RangeError);
}

TEST(PackingTest, OutOfRangeFieldsQueueNothing) {
  // The coordinate is one more than a word can hold; likewise the seven members and the 256
  // entries below exceed their limits by one.
  const TGroupMember tooFar[] = {{1, 65536, 0}};
  const TGroupMember seven[7] = {};
  const std::vector<int32_t> tooMany(256, 1);
  std::string longPassword(256, 'p');
  std::vector<std::pair<const char*, std::function<void(Tvr_MsgSender&)>>> calls = {
      {"16-bit field above 65,535", [](auto& s) { s.SendOpenShop(65536); }},
      {"negative 32-bit field", [](auto& s) { s.SendPrivateTalk(-5, "x"); }},
      {"byte field above 255", [](auto& s) { s.SendChannelTalk(256, "x"); }},
      {"member outside the map range", [&](auto& s) { s.SendCmd47(1, 1, tooFar); }},
      {"more than six members", [&](auto& s) { s.SendCmd46(seven); }},
      {"count byte overflow", [&](auto& s) { s.SendHelpCall(tooMany); }},
      {"password length byte overflow", [&](auto& s) { s.SendCmd103(longPassword, "x"); }},
      {"equipment slot 0",
       [](auto& s) {
         s.SendEquip(0, {1, 1, 1});
       }},
      {"negative duel id", [](auto&) { SendDuelCardInvite(-1); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    vdtest::RequestWorld w;
    // A known start, so a serial used up by a failed call would be noticed.
    w.sender.SetSerial(50);
    EXPECT_THROW(call(w.sender), vd::RangeError);
    EXPECT_TRUE(w.Take().empty());
    EXPECT_EQ(w.sender.GetSerial(), 50);
    // Bytes left here by a half-built request would end up in front of the next one.
    EXPECT_TRUE(NetWriter.GetMessage().empty());
  }
}

TEST(HelpersTest, PointInRectIncludesItsBounds) {
  struct Case {
    int32_t px, py;
    bool inside;
  } cases[] = {{10, 20, true}, {30, 40, true}, {9, 20, false}, {31, 40, false}, {10, 41, false}, {20, 19, false}};
  // The rectangle runs from 10,20 to 30,40 with both corners inside: 30,40 belongs to it, 31,40
  // doesn't.
  for (const auto& c : cases) EXPECT_EQ(Tvr_MsgSender::PointInRect(10, 20, 30, 40, c.px, c.py), c.inside);
}

TEST(HelpersTest, GameMasterIds) {
  // The range is 71 to 400, both ends included.
  EXPECT_FALSE(Tvr_MsgSender::IsGameMasterId(70));
  EXPECT_TRUE(Tvr_MsgSender::IsGameMasterId(71));
  EXPECT_TRUE(Tvr_MsgSender::IsGameMasterId(400));
  EXPECT_FALSE(Tvr_MsgSender::IsGameMasterId(401));
}

TEST(HelpersTest, ReferrerAnswer) {
  struct Case {
    const char* answer;
    bool ok;
    int32_t id;
  } cases[] = {
      {"12345", true, 12345}, {"ZR00012345", true, 12345},
      {"ga7", true, 7},       {"xy123", false, 0},
      {"0", false, 0},        {"zr", false, 0},
      {"-5", false, 0},       {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    int32_t id = 0;
    // A known prefix and leading zeros are dropped, so ZR00012345 gives 12345. An unknown prefix,
    // a prefix without digits, 0, a negative number and one too large for 32 bits are refused, and
    // id isn't checked then.
    EXPECT_EQ(Tvr_MsgSender::ReferrerIdFromAnswer(c.answer, id), c.ok);
    if (c.ok) {
      EXPECT_EQ(id, c.id);
    }
  }
}

TEST(HelpersTest, PointsLineGoesToTheMessageLog) {
  vdtest::RequestWorld w;
  w.role.FRemainPoints = 3500;
  w.sender.ShowPointsLine();
  ASSERT_EQ(w.noteForm.FMessageCount, 1);
  EXPECT_EQ(w.noteForm.Message(0), GBK("系统讯息: 剩下点数:3500    可玩期限：永久免费"));
  EXPECT_EQ(w.noteForm.RowRecord(0).Kind, 12);
  EXPECT_EQ(w.noteForm.RowRecord(0).Tag, -1);
  // The line is purely local: showing it asks nothing of the server.
  EXPECT_TRUE(w.Take().empty());
}
