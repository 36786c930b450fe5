// The batch card window headless: which lines become cards, the 300 ms
// pacing behind the server's answers, the result lines and the start and
// stop buttons, with the recharge-result handler between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/assistant_world.h"
#include "support/payload_builder.h"

namespace {

using vdtest::AssistantWorld;
using vdtest::PayloadBuilder;

// The world helper returns whole messages, so the request begins with its code byte 0x78, which is
// 120. The number and password follow as String16 fields and a closing byte 1.
std::string CardRequest(const std::string& number, const std::string& password) {
  return std::string(1, '\x78') + PayloadBuilder().String16(number).String16(password).Byte(1).Bytes();
}

// Builds the payload without a message code, since the tests hand it straight to
// HandleRechargeResult. The points value plays no part in the expected result lines.
std::string Answer(uint8_t code, const std::string& number, int32_t points = 100) {
  return PayloadBuilder().Byte(code).Int(points).String16(number).Bytes();
}

class BatchCardsTest : public ::testing::Test {
 protected:
  AssistantWorld w;
  // Binds to the form inside w, so w has to stay declared above it.
  TForm4& b = *w.batch;

  void SetUp() override { w.Enable(); }
  void Lines(const std::vector<std::string>& lines) { b[b.Memo1].Items = lines; }
  // One frame of the game stage after ms milliseconds.
  std::vector<std::string> Tick(uint64_t ms) {
    // The clock moves before the poll, so Tick(300) polls at the new time and Tick(0) polls again
    // without any time passing. The batch is driven through the assistant's PollTick, and Take
    // empties the list, so a test sees the requests of this one tick.
    w.host->Advance(ms);
    w.assistant->PollTick();
    return w.world.Take();
  }
  std::vector<std::string> Memo2() const { return b[b.Memo2].Items; }
};

TEST_F(BatchCardsTest, LinesBecomeCardsOnlyWithTwoFieldsOfTenToTwentyBytes) {
  const std::string n10 = "1234567890", n20 = "12345678901234567890";
  const std::string p10 = "abcdefghij", p20 = "abcdefghijabcdefghij";
  // The rows sit on both sides of the limits: 10 and 20 bytes pass, 9 and 21 do not. Two blanks
  // make the second field the empty text between them, so it fails on length. The CR row would
  // still pass on length with 11 bytes, so the expected 10-byte password shows that the CR is
  // removed.
  struct Row {
    const char* name;
    std::string line;
    std::string password;  // the card's password; empty when the line is skipped
  } rows[] = {
      {"10 and 10", n10 + " " + p10, p10},
      {"20 and 20", n20 + " " + p20, p20},
      {"9-byte number", "123456789 " + p10, ""},
      {"21-byte number", n20 + "1 " + p10, ""},
      {"9-byte password", n10 + " abcdefghi", ""},
      {"21-byte password", n10 + " " + p20 + "k", ""},
      {"a third field is dropped", n10 + " " + p10 + " extra", p10},
      {"two blanks leave the password empty", n10 + "  " + p10, ""},
      {"no password", n10, ""},
      {"a line ending in CR", n10 + " " + p10 + "\r", p10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Lines({r.line});
    b.Button1Click();
    EXPECT_EQ(b.CardCount(), r.password.empty() ? 0 : 1);
    if (r.password.empty()) continue;
    // The number expected in the request is the line up to its first blank.
    EXPECT_EQ(Tick(300), (std::vector<std::string>{CardRequest(r.line.substr(0, r.line.find(' ')), r.password)}));
    // Stops the batch while its card is still unanswered and lets one tick pass, so the next row
    // starts from an idle form.
    b.Button2Click();
    Tick(0);
  }
}

TEST_F(BatchCardsTest, ARepeatedNumberKeepsItsFirstLineAndFiftyCardsAtMost) {
  // The second line repeats the first number with another valid password, so three lines give two
  // cards, and the request below must carry firstpass1.
  std::vector<std::string> lines = {"1111111111 firstpass1", "1111111111 secondpass", "2222222222 otherpass2"};
  Lines(lines);
  b.Button1Click();
  EXPECT_EQ(b.CardCount(), 2);
  EXPECT_TRUE(b.IsKnownNumber("1111111111"));
  EXPECT_FALSE(b.IsKnownNumber("3333333333"));
  EXPECT_EQ(Tick(300), (std::vector<std::string>{CardRequest("1111111111", "firstpass1")}));
  b.Button2Click();

  lines.clear();
  // Numbers run from 1000000000 to 1000000059 and passwords from password10 to password69, all ten
  // bytes long and all different. Nothing but the limit can reduce the 60 lines to 50 cards.
  for (int i = 0; i < 60; ++i) lines.push_back(std::to_string(1000000000 + i) + " password" + std::to_string(10 + i));
  Lines(lines);
  b.Button1Click();
  EXPECT_EQ(b.CardCount(), 50);
}

TEST_F(BatchCardsTest, OneCardPerSlotEachAfterTheAnswerWithItsResultLine) {
  Lines({"1000000001 password01", "1000000002 password02", "1000000003 password03"});
  b.Button1Click();
  EXPECT_EQ(Memo2(), (std::vector<std::string>{GBK("冲卡开始")}));
  EXPECT_FALSE(b[b.Button1].Enabled);
  EXPECT_EQ(b[b.Button1].Text, GBK("正在冲卡"));
  EXPECT_EQ(b.State(), TForm4::kSending);

  EXPECT_TRUE(Tick(299).empty()) << "the first slot begins 300 ms after the start";
  // 299 ms plus this 1 ms reach the slot exactly, so the limit counts as passed at 300.
  EXPECT_EQ(Tick(1), (std::vector<std::string>{CardRequest("1000000001", "password01")}));
  EXPECT_TRUE(b.IsAwaitingReply());
  EXPECT_TRUE(Tick(1000).empty()) << "nothing more before the answer";

  w.world.stage.HandleRechargeResult(Answer(0, "1000000001"));
  EXPECT_EQ(b.State(), TForm4::kSending);
  EXPECT_EQ(Memo2().back(), "1000000001 " + GBK("成功"));
  // The pacing mark was set when the card went out: the next goes at once.
  EXPECT_EQ(Tick(0), (std::vector<std::string>{CardRequest("1000000002", "password02")}));

  // "操作太快": no line, the same card again at the next slot.
  w.world.stage.HandleRechargeResult(Answer(8, "1000000002"));
  // Still the start line and the first card's result: code 8 is a retry, not a result.
  EXPECT_EQ(Memo2().size(), 2u);
  EXPECT_TRUE(Tick(100).empty());
  // The second card went out at the Tick(0) above, so 100 ms plus 200 ms complete its 300 ms. The
  // retry keeps the same pacing as a new card.
  EXPECT_EQ(Tick(200), (std::vector<std::string>{CardRequest("1000000002", "password02")}));
  w.world.stage.HandleRechargeResult(Answer(3, "1000000002"));
  EXPECT_EQ(Memo2().back(), "1000000002 " + GBK("卡已使用过"));

  // A second answer to the same card finds the batch sending: the game's box.
  w.world.stage.HandleRechargeResult(Answer(3, "1000000002"));
  // The start line and two results, so the repeated answer added nothing and did not move the
  // batch on.
  EXPECT_EQ(Memo2().size(), 3u);
  EXPECT_EQ(b.State(), TForm4::kSending);

  EXPECT_EQ(Tick(300), (std::vector<std::string>{CardRequest("1000000003", "password03")}));
  // A refused card does not stop the batch. It is the last one here, so the next slot finds no
  // card left, writes the closing line and goes idle without sending.
  w.world.stage.HandleRechargeResult(Answer(2, "1000000003"));
  EXPECT_TRUE(Tick(300).empty());
  EXPECT_EQ(Memo2().back(), GBK("冲卡完毕！"));
  EXPECT_EQ(b.State(), TForm4::kIdle);
  EXPECT_FALSE(b[b.Button1].Enabled) << "given back by the next tick";
  Tick(20);
  EXPECT_TRUE(b[b.Button1].Enabled);
  EXPECT_EQ(b[b.Button1].Text, GBK("冲卡"));
}

// Code 8 is missing from the table because it leads to a retry. Codes 1 and 4 share one text, and
// the unknown code 9 leaves just the number and the blank after it.
TEST_F(BatchCardsTest, ResultCodesWriteTheirLines) {
  struct Row {
    uint8_t code;
    std::string text;
  } rows[] = {{0, GBK("成功")},       {1, GBK("卡片资料错误")}, {2, GBK("卡号或密码错误")},
              {3, GBK("卡已使用过")}, {4, GBK("卡片资料错误")}, {5, GBK("充值失败")},
              {6, GBK("非指定卡号")}, {7, GBK("卡号类别错误")}, {9, ""}};
  for (const Row& r : rows) {
    b.AddResultLine("5555555555", r.code);
    EXPECT_EQ(Memo2().back(), "5555555555 " + r.text) << int(r.code);
  }
  const size_t lines = Memo2().size();
  b.AddResultLine("", 0);
  EXPECT_EQ(Memo2().size(), lines) << "no card number, no line";
}

TEST_F(BatchCardsTest, StopEndsTheBatchAndALateAnswerGoesToTheMessageBox) {
  Lines({"1000000001 password01", "1000000002 password02"});
  b.Button1Click();
  ASSERT_EQ(Tick(300).size(), 1u);
  // Stopping also clears the wait for the outstanding card. That is why the late answer below
  // leaves Memo2 ending with the stop line.
  b.Button2Click();
  EXPECT_EQ(Memo2().back(), GBK("冲卡中断！"));
  EXPECT_EQ(b.State(), TForm4::kIdle);
  EXPECT_FALSE(b.IsAwaitingReply());
  w.world.stage.HandleRechargeResult(Answer(0, "1000000001"));
  EXPECT_EQ(Memo2().back(), GBK("冲卡中断！"));
  EXPECT_TRUE(Tick(300).empty());
  EXPECT_TRUE(b[b.Button1].Enabled);

  // Start again: Memo1 is read anew, Memo2 emptied, the first card first.
  Lines({"1000000009 password09"});
  b.Button1Click();
  // Equality with a single line shows that the results and the stop line of the earlier batch are
  // gone.
  EXPECT_EQ(Memo2(), (std::vector<std::string>{GBK("冲卡开始")}));
  EXPECT_EQ(Tick(300), (std::vector<std::string>{CardRequest("1000000009", "password09")}));
}

TEST_F(BatchCardsTest, WithoutAValidCardNothingStarts) {
  // The first case has no lines at all. In the second, "short pass" has fields of 5 and 4 bytes
  // and "1234567890" has no password, so both lines are skipped.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{}, std::vector<std::string>{"short pass", "1234567890"}}) {
    Lines(lines);
    b.Button1Click();
    // The notice stands alone: the start line is not written when no card was found.
    EXPECT_EQ(Memo2(), (std::vector<std::string>{GBK("无卡号信息")}));
    EXPECT_TRUE(b[b.Button1].Enabled);
    EXPECT_EQ(b[b.Button1].Text, GBK("冲卡"));
    EXPECT_EQ(b.State(), TForm4::kIdle);
    EXPECT_TRUE(Tick(1000).empty());
  }
}

TEST_F(BatchCardsTest, NothingIsSentWhileTheAssistantIsNotGranted) {
  Lines({"1000000001 password01"});
  b.Button1Click();
  w.Enable(0);
  EXPECT_TRUE(Tick(1000).empty());
  // Losing the grant holds the batch but does not end it.
  EXPECT_EQ(b.State(), TForm4::kSending);
  w.Enable(1);
  // The slot was reached during the 1000 ms without the grant, so the card leaves on the first
  // poll after the grant returns, with no new wait.
  EXPECT_EQ(Tick(0).size(), 1u);
}

TEST_F(BatchCardsTest, CreationTexts) {
  EXPECT_EQ(b.Caption, GBK("批量冲"));
  EXPECT_EQ(b[b.Button2].Text, GBK("中断"));
  EXPECT_EQ(b[b.Label2].Text, GBK("每行一个，卡号与密码之间请保留空格"));
  EXPECT_TRUE(b[b.Memo2].ReadOnly);
  EXPECT_EQ(b.Left, 965);
  EXPECT_EQ(b.Width, 467);
  EXPECT_FALSE(b.Visible);
}

}  // namespace
