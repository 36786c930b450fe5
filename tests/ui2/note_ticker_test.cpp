#include "ui/note_ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/ui_driver.h"

namespace {

using vdtest::RecordingCanvas;

// The log's geometry: 280 pixels wide gives 31 columns.
class TickerTest : public ::testing::Test {
 protected:
  void SetUp() override { ticker_.SetGeometry(0, 0, 280); }
  // Frames of 20 ms until the queue is empty; returns the frames taken.
  int RunOut(int limit = 10000) {
    int frames = 0;
    while (!ticker_.Queue.empty() && frames < limit) {
      ui_.Advance(20);
      ticker_.DrawTicker();
      ++frames;
    }
    return frames;
  }

  vdtest::UiDriver ui_;
  Tvr_NoteTicker ticker_;
};

TEST_F(TickerTest, CutNeverSplitsACharacter) {
  const std::string mixed = "a" + GBK("中文");  // 5 bytes
  struct Case {
    int32_t n;
    std::string expected;
  } cases[] = {{0, ""},    {-3, ""},  {1, "a"}, {2, "a"}, {3, "a" + GBK("中")}, {4, "a" + GBK("中")},
               {5, mixed}, {9, mixed}};
  for (const Case& c : cases) EXPECT_EQ(Tvr_NoteTicker::CutToWidth(mixed, c.n), c.expected) << c.n;
}

TEST_F(TickerTest, ANoticeEntersAtTheRightEdgeAndStepsEverySixthFrame) {
  ticker_.ShowNotice("ab", 0);
  ASSERT_EQ(ticker_.Queue.front().Indent(), 31);
  // 33 single-byte steps, each more than 100 ms after the last: every sixth frame.
  EXPECT_EQ(RunOut(), 33 * 6);

  ticker_.ShowNotice(GBK("中"), 0);
  // 31 blanks, then one step of two bytes after more than 200 ms (eleven frames).
  EXPECT_EQ(RunOut(), 31 * 6 + 11);
}

TEST_F(TickerTest, LaterNoticesKeepAGapAndTheIntervalFollowsTheQueue) {
  ticker_.ShowNotice("0123456789", 0);  // 41 columns to come
  ticker_.ShowNotice("x", 0);
  EXPECT_EQ(ticker_.Queue[1].Indent(), 6);
  ticker_.Queue.clear();

  ticker_.ShowNotice("abc", 0);  // 34 columns
  ui_.Advance(20);
  ticker_.RevealPos = 30;  // 4 columns not revealed
  ticker_.ShowNotice("y", 0);
  EXPECT_EQ(ticker_.Queue[1].Indent(), 27);

  struct Case {
    int waiting;
    uint8_t interval;
  } cases[] = {{4, 100}, {5, 50}, {9, 50}, {10, 20}, {15, 10}, {20, 10}, {21, 0}};
  for (const Case& c : cases) {
    ticker_.Queue.clear();
    ticker_.ShowNotice("", 0);
    for (int i = 0; i < c.waiting; ++i) ticker_.ShowNotice("z", 0);
    ticker_.RevealPos = ticker_.Queue.front().Indent() - 1;
    ui_.Advance(200);
    ticker_.DrawTicker(false);
    EXPECT_EQ(ticker_.Queue.size(), static_cast<size_t>(c.waiting));
    EXPECT_EQ(ticker_.StepInterval, c.interval) << c.waiting;
  }
}

TEST_F(TickerTest, DrawsEachVisibleNoticeInItsColoursAndCutsTheThird) {
  ticker_.ShowNotice("aaaa", 1);
  ticker_.ShowNotice("bbbb", 2);
  ticker_.ShowNotice("cccccccccccccccccccc", 3);
  ticker_.RevealPos = 25;  // the first text starts 6 columns in
  ui_.canvas().Clear();
  ticker_.DrawTicker();
  auto texts = ui_.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "aaaa");
  EXPECT_EQ(texts[0].x, 20 + 6 * 8);
  EXPECT_EQ(texts[0].fore, 0xFFE0);
  EXPECT_EQ(texts[0].back, 0xF800);
  EXPECT_EQ(texts[1].text, "bbbb");
  EXPECT_EQ(texts[1].x, 20 + (10 + 6) * 8);
  EXPECT_EQ(texts[1].fore, 0x0841);
  // Free: 31 - 10 - 20 = 1 column is left for the third behind its gap of 6,
  // so it is cut to nothing and no text is drawn for it.
}

TEST_F(TickerTest, WithDrawingOffTheQueueStillAdvances) {
  ticker_.ShowNotice("a", 0);
  ticker_.ShowNotice("", 0);
  int frames = 0;
  ui_.canvas().Clear();
  while (!ticker_.Queue.empty() && frames < 1000) {
    ui_.Advance(20);
    ticker_.DrawTicker(false);
    ++frames;
  }
  EXPECT_EQ(frames, (32 + 6) * 6);  // the empty notice still passes its gap
  EXPECT_TRUE(ui_.canvas().ops.empty());
}

}  // namespace
