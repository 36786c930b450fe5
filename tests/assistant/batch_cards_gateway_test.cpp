// The batch card window in the real client over TCP: the full state grants
// the assistant, three cards go out one by one 300 ms apart, each only after
// the server's answer to the one before, and the result lines follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "tools/form3.h"
#include "tools/form4.h"

namespace {

// Owns the two forms for the length of a test, while the globals Form3 and Form4 only borrow them.
// PlugInEnabled is process-wide, so it is saved before the test and put back afterwards.
class BatchCardsGatewayTest : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    savedEnabled_ = PlugInEnabled;
    batch = std::make_unique<TForm4>();
    assistant = std::make_unique<TForm3>();
    Form4 = batch.get();
    Form3 = assistant.get();
  }
  void TearDown() override {
    // The globals are cleared before the forms are destroyed, so no code run in between can reach
    // a dead form through them.
    Form3 = nullptr;
    Form4 = nullptr;
    assistant.reset();
    batch.reset();
    PlugInEnabled = savedEnabled_;
    ShellFixture::TearDown();
  }

  std::unique_ptr<TForm4> batch;
  std::unique_ptr<TForm3> assistant;
  int32_t savedEnabled_ = 0;
};

TEST_F(BatchCardsGatewayTest, ThreeCardsGoOutOneAfterAnotherBehindTheAnswers) {
  vdtest::TestGateway gw;
  vdtest::FullStateTail tail;
  tail.assistantValue = 1;
  EnterWorldOnMap1000(gw, tail);
  ASSERT_EQ(PlugInEnabled, 1);
  EXPECT_EQ(assistant->SettingsOwner(), 4711) << "the full state's call read the settings";
  // Drops what the client sent while entering the world, so the loop below sees traffic from after
  // the click.
  gw.TakeReceived();

  const std::vector<std::string> numbers = {"1000000001", "1000000002", "1000000003"};
  TForm4& b = *batch;
  b[b.Memo1].Items = {numbers[0] + " password01", numbers[1] + " password02", numbers[2] + " password03"};
  b.Button1Click();
  const uint64_t startedAt = host->MonotonicMs();

  std::vector<uint64_t> sentAt;
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> requests;
    ASSERT_TRUE(FramesUntil([&] {
      // The send time is read from the form's card counter, not from the arrival at the gateway,
      // because TCP delivery may lag by some frames. The size check records the first frame in
      // which card i + 1 is current and no later one.
      if (b.CurrentCard() == static_cast<int32_t>(i + 1) && sentAt.size() == i) sentAt.push_back(host->MonotonicMs());
      for (const auto& r : gw.TakeReceived())
        if (r.code == 120) requests.push_back(r.payload);
      return !requests.empty();
    }));
    const std::string password = "password0" + std::to_string(i + 1);
    EXPECT_EQ(
        requests,
        (std::vector<std::string>{vdtest::PayloadBuilder().String16(numbers[i]).String16(password).Byte(1).Bytes()}));
    // Without the answer no further card goes out.
    for (int f = 0; f < 25; ++f) Frame(true);
    // The 25 frames before this are 500 ms, well past the 300 ms slot, so a card sent without
    // waiting for its answer would show up here.
    for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 120) << "a card before the answer";
    // The second card is answered with code 3 and the others with 0, which gives the used-card
    // line in the middle of the expected result. The batch has to go on after it.
    gw.SendMessage(146, vdtest::PayloadBuilder().Byte(i == 1 ? 3 : 0).Int(50).String16(numbers[i]).Bytes());
    // Memo2 holds the start line plus one line per answered card: after the first answer (i = 0)
    // that is 2 lines.
    ASSERT_TRUE(FramesUntil([&] { return b[b.Memo2].Items.size() >= i + 2; }));
  }
  ASSERT_EQ(sentAt.size(), 3u);
  EXPECT_GE(sentAt[0] - startedAt, 300u);
  EXPECT_LE(sentAt[0] - startedAt, 320u) << "the first slot, one frame late at most";
  // Each card waited for the answer (half a second of frames) first.
  for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 300u);

  ASSERT_TRUE(FramesUntil([&] { return b[b.Button1].Enabled; }));
  EXPECT_EQ(b[b.Memo2].Items, (std::vector<std::string>{GBK("冲卡开始"), numbers[0] + " " + GBK("成功"),
                                                        numbers[1] + " " + GBK("卡已使用过"),
                                                        numbers[2] + " " + GBK("成功"), GBK("冲卡完毕！")}));
}

TEST_F(BatchCardsGatewayTest, WithoutTheGrantTheBatchSendsNothing) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_EQ(PlugInEnabled, 0);
  TForm4& b = *batch;
  b[b.Memo1].Items = {"1000000001 password01"};
  b.Button1Click();
  // 40 frames of 20 ms are 800 ms, more than two slots.
  for (int f = 0; f < 40; ++f) Frame(true);
  for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 120);
  EXPECT_EQ(b.CurrentCard(), 0);
}

}  // namespace
