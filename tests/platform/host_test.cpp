/*
 * Checks the platform helpers on literal values: day-count dates, GBK conversion and case mapping,
 * range checks, the frame timer and the headless host. The timer and host tests create a
 * ScopedHeadlessHost first, and platform::GetHost() then reaches that same host. Its clock moves
 * by Advance and by the timer's own waits, so times can be compared exactly, and its message boxes
 * take their answers from a queue.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/gbk_text.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

namespace {

// Server dates are read as they come: a value no calendar holds decodes as
// the origin instead of overflowing the conversion; the first and the last
// day of the calendar still decode as themselves.
TEST(DateTime, ValuesOutsideTheCalendarDecodeAsTheOrigin) {
  // 2958466 is the day after 9999-12-31 and -693594 the day before 0001-01-01, so both ends are
  // tried one day outside. 2^70 and 1.0e19 do not fit a signed 64-bit integer, where an unchecked
  // cast would be undefined.
  const double outside[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            0x1.0p70,
                            -1.0e300,
                            2958466.0,
                            -693594.0,
                            1.0e19};
  for (double v : outside) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(platform::DateTimeInRange(v));
    const platform::LocalTime t = platform::DecodeDateTime(v);
    EXPECT_EQ(std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::make_tuple(1899, 12, 30, 0, 0, 0));
  }
  const platform::LocalTime first = platform::DecodeDateTime(-693593.0);
  EXPECT_EQ(std::make_tuple(first.year, first.month, first.day), std::make_tuple(1, 1, 1));
  // The fraction does not count against the limit: 2958465.5 is noon of the last day and still in
  // range.
  const platform::LocalTime last = platform::DecodeDateTime(2958465.5);
  EXPECT_EQ(std::make_tuple(last.year, last.month, last.day, last.hour), std::make_tuple(9999, 12, 31, 12));
}

TEST(DateTime, DayCountsFromTheOrigin) {
  platform::LocalTime t;
  t.year = 1900;
  t.month = 1;
  t.day = 1;
  t.hour = 6;
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2, and six hours add 6/24 = 0.25.
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(t), 2.25);
  // dayOfWeek is left out here, as decoding works it out from the date. A millisecond is
  // 1/86400000 of a day, which no double holds exactly, so 40 coming back as 39 would show a
  // missing rounding.
  platform::LocalTime u{2008, 3, 7, 9, 5, 12, 40};
  platform::LocalTime back = platform::DecodeDateTime(platform::EncodeDateTime(u));
  EXPECT_EQ(back.year, 2008);
  EXPECT_EQ(back.month, 3);
  EXPECT_EQ(back.day, 7);
  EXPECT_EQ(back.hour, 9);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.second, 12);
  EXPECT_EQ(back.millisecond, 40);
  EXPECT_EQ(back.dayOfWeek, 5);  // a Friday
  EXPECT_EQ(platform::MsToLocalTime(platform::LocalTimeToMs(u)).millisecond, 40);
  EXPECT_EQ(platform::DaysInMonth(2000, 2), 29);
  // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is one.
  EXPECT_EQ(platform::DaysInMonth(1900, 2), 28);
}

TEST(CodePage, GbkRoundTripsThroughUtf8) {
  const std::string& gbk = GBK("同意");
  EXPECT_EQ(gbk, std::string("\xCD\xAC\xD2\xE2"));
  EXPECT_EQ(platform::GbkToUtf8(gbk), "同意");
  EXPECT_EQ(platform::Utf8ToGbk("abc"), "abc");
  // A broken sequence does not stop the rest of the text.
  EXPECT_EQ(platform::GbkToUtf8(std::string("\xFF") + "ok"), "?ok");
}

TEST(GbkText, CaseMappingSkipsTrailBytes) {
  // 0xB0 0x61 is one character whose trail byte looks like 'a'.
  std::string text = std::string("Ab\xB0") + "a" + "c";
  // Mapping byte by byte would turn the trail byte 0x61 into 0x41 and so make another character;
  // just the b and the last c may change.
  EXPECT_EQ(vd::GbkUpper(text), std::string("AB\xB0") + "a" + "C");
  EXPECT_EQ(vd::GbkLower("ABC"), "abc");
  // A cut at 2 would part the lead byte at 1 from its trail byte at 2, so it moves back to 1; 3
  // lies between characters and stays.
  EXPECT_EQ(vd::GbkCutPoint(std::string("a\xB0\xA1") + "b", 2), 1u);
  EXPECT_EQ(vd::GbkCutPoint(std::string("a\xB0\xA1") + "b", 3), 3u);
}

TEST(RangeChecks, NarrowingThrowsOutsideTheTarget) {
  EXPECT_EQ(vd::Narrow<uint8_t>(255), 255);
  EXPECT_THROW(vd::Narrow<uint8_t>(256), vd::RangeError);
  EXPECT_THROW(vd::Narrow<int32_t>(-1LL << 40), vd::RangeError);
  // A plain cast would wrap -1 to 4294967295 without a word.
  EXPECT_THROW(vd::Narrow<uint32_t>(-1), vd::RangeError);
  EXPECT_THROW(vd::CheckIndex(30000, 0, 29999), vd::RangeError);
  EXPECT_EQ(vd::Format("%s_%d", std::string("x"), 3), "x_3");
}

TEST(FrameTimer, KeepsTwentyMillisecondDeadlinesWithoutDrift) {
  platform::ScopedHeadlessHost host;
  platform::FrameTimer timer(20);
  timer.Start();
  for (int i = 0; i < 10; ++i) {
    host->Advance(7);  // work done in the frame
    timer.Wait();
  }
  // Each wait fills the 7 ms of work up to 20, so ten frames take 200 ms and not 270.
  EXPECT_EQ(host->MonotonicMs(), 200u);
  // A frame that overran does not make later frames drift.
  host->Advance(30);
  timer.Wait();
  // The deadline of 220 has passed at 230, so this wait returns at once; the next deadline stays
  // on the 20 ms grid at 240 instead of moving to 250.
  EXPECT_EQ(host->MonotonicMs(), 230u);
  timer.Wait();
  EXPECT_EQ(host->MonotonicMs(), 240u);
}

TEST(HeadlessHost, HidesTheSystemCursorWhileTheDisplayIsOpen) {
  platform::ScopedHeadlessHost host;
  platform::Host& h = platform::GetHost();
  EXPECT_TRUE(h.SystemCursorVisible());
  ASSERT_TRUE(h.OpenDisplay(false));
  EXPECT_FALSE(h.SystemCursorVisible());  // the game draws the only pointer
  h.CloseDisplay();
  EXPECT_TRUE(h.SystemCursorVisible());
}

TEST(HeadlessHost, RecordsMessagesAndAnswersThem) {
  platform::ScopedHeadlessHost host;
  // The first box takes the one queued answer; the second finds the queue empty and gets Ok.
  host->QueueAnswer(platform::MsgResult::Cancel);
  EXPECT_EQ(platform::GetHost().MessageBox("a", "b", platform::MsgButtons::OkCancel), platform::MsgResult::Cancel);
  EXPECT_EQ(platform::GetHost().MessageBox("c", "d", platform::MsgButtons::Ok), platform::MsgResult::Ok);
  ASSERT_EQ(host->Messages().size(), 2u);
  EXPECT_EQ(host->Messages()[0].text, "a");
}

}  // namespace
