/*
 * Checks helpers for durations, text fields, account ids, grid arithmetic and interval timers
 * against fixed results. Text and number helpers are called directly, the larger sets through case
 * tables that print the failing input. Each timer test installs a ScopedHeadlessHost before it
 * reads the clock or uses a timer, and moves time with Advance, so elapsed times are exact to the
 * millisecond and nothing sleeps.
 */
#include <gtest/gtest.h>

#include "base/sivo_time.h"
#include "base/system_utils.h"
#include "base/text_helpers.h"
#include "base/vq_time.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"

namespace {

TEST(Durations, PartsInOrderAndZeroPartsLeftOut) {
  struct Case {
    int64_t ms;
    const char* full;
    // The short form drops minutes and seconds once there is an hour: 3,725,000 ms gives only the
    // hour, while 65,000 ms keeps both minutes and seconds.
    const char* shortText;
  } cases[] = {
      {90'061'000, "1天1时1分1秒", "1天1时"},
      {3'725'000, "1时2分5秒", "1时"},
      {65'000, "1分5秒", "1分5秒"},
      {999, "", ""},
      {-5000, "", ""},
      {86'400'000, "1天", "1天"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDuration(c.ms), platform::Utf8ToGbk(c.full)) << c.ms;
    EXPECT_EQ(FormatDurationShort(c.ms), platform::Utf8ToGbk(c.shortText)) << c.ms;
  }
  // The product still fits int64_t, but three billion days exceed the signed 32-bit maximum of
  // 2,147,483,647, and the call must throw.
  EXPECT_THROW(FormatDuration(86'400'000LL * 3'000'000'000LL), vd::RangeError);
  // DurationText takes seconds, not milliseconds, and leaves seconds out of its text, so 59 gives
  // nothing.
  EXPECT_EQ(DurationText(90'061), GBK("1天1小时1分"));
  EXPECT_EQ(DurationText(59), "");
}

TEST(TextFields, ExtractAndDigits) {
  // Fields count from 1. A field past the last reads the same as an empty one.
  EXPECT_EQ(ExtractField("a;b;c", 2, ';'), "b");
  EXPECT_EQ(ExtractField("a;b;c", 3, ';'), "c");
  EXPECT_EQ(ExtractField("a;b;c", 4, ';'), "");
  EXPECT_EQ(ExtractField("", 1, ';'), "");
  EXPECT_EQ(ExtractField("a;;c", 2, ';'), "");
  EXPECT_TRUE(IsDigitsOnly(" 123\t"));
  EXPECT_TRUE(IsDigitsOnly(""));
  EXPECT_FALSE(IsDigitsOnly("12a"));
  EXPECT_FALSE(IsDigitString(""));
  EXPECT_TRUE(IsDigitString("0123"));
  EXPECT_EQ(StrToIntOrZero("x1"), 0);
  EXPECT_EQ(StrToIntOrZero("-42"), -42);
}

TEST(AccountIds, NormalisedToPrefixAndEightDigits) {
  // Eight digits is a minimum width: 123 is padded, while the nine digits of 999999999 stay whole.
  struct Case {
    const char* account;
    const char* expected;
  } cases[] = {
      {"123", "zq00000123"},
      {"ab 12", "ab00000012"},
      {"AB12", "ab00000012"},
      {"abcdefghij1", "abcdefghij1"},  // 10 or more characters stay as typed
      {"abc", "abc"},                   // no digits
      {"a1b2", "a1b2"},                 // tail not all digits
      {"1234567890", "1234567890"},     // too large for the padded form
      {"999999999", "zq999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeAccountId(c.account, "zq"), c.expected) << c.account;
}

TEST(Arithmetic, ColumnsRowsLinesAndRounding) {
  // The index counts from 1 and the results from 0: 25 is the fifth place after two full rows of
  // ten.
  ColRow cr = IndexToColRow(10, 25);
  EXPECT_EQ(cr.col, 4u);
  EXPECT_EQ(cr.row, 2u);
  EXPECT_THROW(IndexToColRow(10, 0), vd::RangeError);
  // Two steps of 6 give x = 12, and y follows the slope: 12 * 30 / 60 = 6.
  LinePoint p = LinePointAtStep(0, 0, 60, 30, 6, 0, 2);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 6);
  p = LinePointAtStep(0, 0, 10, -60, 0, -6, 3);
  EXPECT_EQ(p.y, -18);
  EXPECT_EQ(p.x, 3);
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  EXPECT_EQ(FastRound(2.5), 2);
  EXPECT_EQ(FastRound(3.5), 4);
  EXPECT_EQ(FastRound(-2.5), -2);
  EXPECT_TRUE(HasAllBitsByte(0x0F, 0x05));
  EXPECT_FALSE(HasAllBitsWord(0x0F, 0x15));
}

TEST(Timers, VqTimeMeasuresOneIntervalAtATime) {
  platform::ScopedHeadlessHost host;
  TvqTime t;
  t.StartInterval();
  host->Advance(400);
  t.StartInterval();  // a running interval is not restarted
  host->Advance(599);
  EXPECT_FALSE(t.IntervalPassed(1000));
  host->Advance(1);
  EXPECT_TRUE(t.IntervalPassed(1000));
  // The passed interval has ended, so this call starts a new one instead of being ignored.
  t.StartInterval();
  EXPECT_FALSE(t.IntervalPassed(1000));
}

TEST(Timers, VqTimeNewStartsAndClears) {
  platform::ScopedHeadlessHost host;
  TvqTime_New t;
  EXPECT_TRUE(t.IntervalPassed(1000));  // never started
  t.Start();
  EXPECT_FALSE(t.IntervalPassed(1000));
  host->Advance(1000);
  EXPECT_TRUE(t.IntervalPassed(1000));
  t.Clear();
  EXPECT_TRUE(t.IntervalPassed(1'000'000));
}

TEST(Timers, SivoTimeFiresOnceASecondWhenMarkedEveryFrame) {
  platform::ScopedHeadlessHost host;
  SIVOTime t;
  int fired = 0;
  for (int frame = 0; frame < 250; ++frame) {  // 5 seconds of 20 ms frames
    host->Advance(20);
    t.Mark();
    if (t.IntervalPassed(1000)) ++fired;
  }
  // The first mark falls at 20 ms, so a fifth firing could not come before 5020 ms, past the 5000
  // ms run.
  EXPECT_EQ(fired, 4);
}

TEST(Timers, SurviveALongUptime) {
  platform::ScopedHeadlessHost host;
  host->Advance(0xFFFFFF00ull);  // near the 32-bit wrap of the millisecond tick
  TvqTime a;
  SIVOTime b;
  a.StartInterval();
  b.Mark();
  host->Advance(1000);
  EXPECT_TRUE(a.IntervalPassed(1000));
  EXPECT_TRUE(b.IntervalPassed(1000));
  // Thirty days are 2,592,000,000 ms, more than a signed 32-bit count holds.
  host->Advance(30ull * 86'400'000);
  a.StartInterval();
  host->Advance(10);
  EXPECT_FALSE(a.IntervalPassed(1000));
}

TEST(Timers, MsBetweenNowUsesTheLocalClock) {
  platform::ScopedHeadlessHost host;
  int64_t now = LocalNowMs();
  EXPECT_EQ(MsBetweenNow(true, now + 500), 500);
  host->Advance(200);
  EXPECT_EQ(MsBetweenNow(false, now), 200);
}

}  // namespace
