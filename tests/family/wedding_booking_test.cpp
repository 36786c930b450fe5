// The wedding hall's booking table over the real code-174 handler: the day
// headers, the records, the booking and cancelling rules by double-hour and
// the booking request.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/family/marn_wedding_forms.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/wedding_world.h"
#include "ui/button.h"

namespace wedding_booking_test {

using vdtest::BookingsPayload;
using vdtest::WeddingRecord;
using vdtest::WeddingTime;

// Sends a booking payload through the handler with Open, which hands back the table left in
// vr_BookWedding, then checks its texts, slots, clicks and outgoing request. A table covers eight
// days of four slots, numbered 4 * day + slot, and a record's code is that number plus one. Times
// count 96 units to a day and 24 to a slot, while the double-hour given to SetHour decides which
// slots are still open. After Close or the OK button a test runs a Frame before it relies on
// vr_BookWedding being empty.
class WeddingBooking : public ::testing::Test {
 protected:
  TMarn_BookWedding& Open(uint8_t subCode, int32_t base,
                          const std::vector<std::pair<uint8_t, std::string>>& rows = {}) {
    EXPECT_TRUE(w.Send(BookingsPayload(subCode, base, rows)));
    EXPECT_NE(vr_BookWedding, nullptr);
    return *vr_BookWedding;
  }
  vdtest::WeddingWorld w{{vdtest::MakeGiftItem(12001, 1)}};
};

TEST_F(WeddingBooking, DayHeadersAcrossTheMonthAndTheYearEnd) {
  struct Row {
    int32_t month0, day;
    std::vector<std::string> headers;
  };
  // Months are zero-based on input and 30 days long in the headers, so 5月30日 is followed by 6月 1日.
  // A year is therefore 12 * 30 * 96 = 34560 units, the step used below to move the base three
  // years on.
  const Row rows[] = {
      {4, 28, {" 5月28日", " 5月29日", " 5月30日", " 6月 1日", " 6月 2日", " 6月 3日", " 6月 4日", " 6月 5日"}},
      {11, 27, {"12月27日", "12月28日", "12月29日", "12月30日", " 1月 1日", " 1月 2日", " 1月 3日", " 1月 4日"}},
      {0, 1, {" 1月 1日", " 1月 2日", " 1月 3日", " 1月 4日", " 1月 5日", " 1月 6日", " 1月 7日", " 1月 8日"}},
  };
  for (const Row& row : rows) {
    // The unit of the day does not move the headers; a later year neither.
    TMarn_BookWedding& book = Open(1, 34560 * 3 + WeddingTime(row.month0, row.day, 95));
    for (size_t i = 0; i < 8; ++i)
      EXPECT_EQ(book.FMonthText[i] + GBK("月") + book.FDayText[i] + GBK("日"), platform::Utf8ToGbk(row.headers[i]))
          << row.month0 << " " << row.day << " #" << i;
    EXPECT_GE(w.ui().canvas().FirstIndexOfText(platform::Utf8ToGbk(row.headers[7])), 0);
    book.Close();
    // The next row's Open needs this table gone, because a booking payload opens no second table
    // while one exists.
    w.ui().Frame();
  }
}

TEST_F(WeddingBooking, RecordsFillTheirSlots) {
  // Eight two-byte characters. The seventh byte begins a character, so each line takes 8 bytes
  // instead of 7 to keep that character whole.
  const std::string wide = GBK("一二三四五六七八");  // 16 bytes
  TMarn_BookWedding& book = Open(1, WeddingTime(4, 28),
                                 {{1, WeddingRecord(0, "abcdefghijklmnop", {12001, 0, 999})},
                                  {0, WeddingRecord(0, "zero")},
                                  {33, WeddingRecord(0, "past")},
                                  {32, WeddingRecord(0, wide)}});
  // Codes 0 and 33 name no slot and are left out.
  int filled = 0;
  for (const auto& day : book.FSlotNames)
    for (const std::string& name : day) filled += !name.empty();
  EXPECT_EQ(filled, 2);
  // Sixteen single-byte letters give two lines of seven; the last two, "op", are not shown.
  EXPECT_EQ(book.FNameLine1[0][0], "abcdefg");
  EXPECT_EQ(book.FNameLine2[0][0], "hijklmn");
  // Code 32 is the last slot: (32 - 1) / 4 = day 7 and (32 - 1) % 4 = slot 3.
  EXPECT_EQ(book.FNameLine1[7][3], wide.substr(0, 8));
  EXPECT_EQ(book.FNameLine2[7][3], wide.substr(8));
  // An empty gift (0) and an id with no known item (999) both read 无, so three entries are always
  // joined here.
  EXPECT_EQ(book.FGiftText[0][0], "item12001_" + GBK("无") + "_" + GBK("无"));
  EXPECT_EQ(vr_CommandForm->FWeddingBooked, 0);
  EXPECT_EQ(book.FHasBooking, 0);
}

TEST_F(WeddingBooking, NamesSplitIntoTwoLines) {
  const std::string a = GBK("甲");  // 2 bytes
  struct Row {
    std::string name, line1, line2;
  };
  // Up to 8 bytes stay on one line. A longer name is cut after 7 bytes, or after 8 when byte 7
  // starts a two-byte character, and the rest is fitted by the same rule. The last row leaves
  // exactly 8 bytes for the second line, so its lone lead byte is kept.
  const Row rows[] = {
      {"abcdefgh", "abcdefgh", ""},
      {"abcdefghi", "abcdefg", "hi"},
      {"abcdef" + a + "xy", "abcdef" + a, "xy"},
      {"abcdefg" + a + a + a + a + "z", "abcdefg", a + a + a + a},
      {"abcdefghijklmnop", "abcdefg", "hijklmn"},
      {"abcdefghijklmn" + std::string(1, '\xB0'), "abcdefg", "hijklmn\xB0"},
  };
  for (const Row& row : rows) {
    std::string l1, l2;
    TMarn_BookWedding::SplitName(row.name, l1, l2);
    EXPECT_EQ(l1, row.line1) << row.name;
    EXPECT_EQ(l2, row.line2) << row.name;
  }
}

TEST_F(WeddingBooking, BookingAndCancellingByDoubleHour) {
  // Rows: double-hour, then for day 0 slots 0..3 and day 1 slot 0 whether
  // booking (b) and cancelling (c) are allowed; later slots always are.
  struct Row {
    int32_t hour;
    const char* book;
    const char* cancel;
  };
  // Character k of each string stands for slot number k. With whole-number division, booking is
  // allowed from slot hour / 3 + 2 and cancelling from (hour + 1) / 3 + 1. At double-hour 2 both
  // start at slot 2; at 3 booking starts at slot 3 while slot 2 can still be cancelled.
  const Row rows[] = {
      {0, "--bbb", "-cccc"}, {1, "--bbb", "-cccc"}, {2, "--bbb", "--ccc"},
      {3, "---bb", "--ccc"}, {5, "---bb", "---cc"}, {6, "----b", "---cc"},
      {8, "----b", "----c"}, {9, "-----", "----c"}, {11, "-----", "-----"},
  };
  for (const Row& row : rows)
    for (int32_t k = 0; k < 5; ++k) {
      const int32_t day = k / 4, slot = k % 4;
      EXPECT_EQ(TMarn_BookWedding::MayBook(day, slot, row.hour), row.book[k] == 'b') << row.hour << " " << k;
      EXPECT_EQ(TMarn_BookWedding::MayCancel(day, slot, row.hour), row.cancel[k] == 'c') << row.hour << " " << k;
      EXPECT_TRUE(TMarn_BookWedding::MayBook(1 + day, 1 + slot % 3, row.hour));
    }
  // At double-hour 6 today's last slot is past, tomorrow's first is not.
  w.SetHour(6);
  Open(1, WeddingTime(4, 28));
  // Double-hour 6 allows booking from slot number 6 / 3 + 2 = 4. Day 0 slot 3 is number 3 and is
  // refused with a notice; day 1 slot 0 is number 4 and gets the question.
  w.ClickSlot(0, 3);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("预约时间已过")});
  w.ClickSlot(1, 0);
  EXPECT_EQ(w.social.confirm.Prompt, GBK("预约金2000两，确定要预约吗？"));
}

TEST_F(WeddingBooking, OneBookingIsSentOnlyForTheLastChosenSlot) {
  w.SetHour(3);
  // The base lies 10 units into its day. That offset is carried into the request time checked at
  // the end rather than rounded away.
  const int32_t base = WeddingTime(4, 28, 10);
  TMarn_BookWedding& book = Open(1, base, {{6, WeddingRecord(0, "Bob")}});
  // Another couple's slot: nothing.
  w.ClickSlot(1, 1);
  EXPECT_TRUE(w.Notices().empty());
  // Slot A booked in the window, then B refused while A stands.
  w.ClickSlot(0, 3);
  w.Answer(true);
  // The name appears in the slot as soon as the question is confirmed, although no request has
  // gone out yet.
  EXPECT_EQ(book.FSlotNames[0][3], "Me");
  w.ClickSlot(2, 1);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("这八天内不能重复预约")});
  // A cancelled (at double-hour 3 today's slot 3 may be), B booked.
  w.ClickSlot(0, 3);
  EXPECT_EQ(w.social.confirm.Prompt, GBK("确定要取消预约吗？"));
  w.Answer(true);
  EXPECT_EQ(book.FSlotNames[0][3], "");
  w.ClickSlot(2, 1);
  w.Answer(true);
  EXPECT_EQ(w.ui().menus().FModalForm, &book);
  // Booking and cancelling so far changed the window alone; the request waits for the OK button,
  // so the dropped slot A never reaches the server.
  EXPECT_TRUE(w.Sent().empty());
  w.ClickControl(*book.FOkButton);
  // Day 2, slot 1 lies two days of 96 units and one slot of 24 units after the base: 216 units.
  const int32_t time = base + 96 * 2 + 24 * 1;
  EXPECT_EQ(w.Sent(), std::vector<std::string>{vdtest::PayloadBuilder().Byte(138).Byte(2).Int(time).Bytes()});
  w.ui().Frame();
  EXPECT_EQ(vr_BookWedding, nullptr);
}

TEST_F(WeddingBooking, AnOwnBookingOrTheViewOnlyShows) {
  for (uint8_t subCode : {uint8_t{1}, uint8_t{16}}) {
    const bool own = subCode == 1;
    // Code 12 is day 2, slot 3, the slot clicked first below. A record under the player's name
    // "Me" sets the booked flags, while the view (sub-code 16) leaves them at 0.
    TMarn_BookWedding& book = Open(subCode, WeddingTime(4, 10), {{12, WeddingRecord(0, own ? "Me" : "Bob")}});
    EXPECT_EQ(vr_CommandForm->FWeddingBooked, own ? 1 : 0);
    EXPECT_EQ(book.FHasBooking, own ? 1 : 0);
    EXPECT_EQ(book.FMode, own ? 1 : 2);
    // Neither cancelling the own slot nor booking a free one.
    w.ClickSlot(2, 3);
    // A booking that arrived in the payload can't be cancelled here, unlike one made in the open
    // window. The two clicks give a single notice in the own-booking case and none in the view.
    w.ClickSlot(5, 0);
    EXPECT_EQ(w.social.confirm.Visible, 0);
    EXPECT_EQ(w.Notices(), own ? std::vector<std::string>{GBK("这八天内不能重复预约")} : std::vector<std::string>{});
    w.ClickControl(*book.FOkButton);
    w.ui().Frame();
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(vr_BookWedding, nullptr);
  }
}

TEST_F(WeddingBooking, TheViewReplacesAnOpenTable) {
  TMarn_BookWedding& first = Open(1, WeddingTime(4, 10));
  TMarn_BookWedding& view = Open(16, WeddingTime(4, 11));
  EXPECT_NE(&first, &view);
  EXPECT_EQ(view.FMode, 2);
  EXPECT_EQ(w.ui().menus().FModalForm, &view);
  // Booking mode does not open a second table.
  ASSERT_TRUE(w.Send(BookingsPayload(1, WeddingTime(4, 12), {})));
  EXPECT_EQ(vr_BookWedding, &view);
  // Still the view's day 11, not 12: the later booking payload left the shown table untouched.
  EXPECT_EQ(view.FDayText[0], "11");
  // A payload without its base time closes the table it opened.
  vr_BookWedding->Close();
  w.ui().Frame();
  // Two bytes follow the sub-code, too few for the four-byte base time. The message still counts
  // as handled.
  ASSERT_TRUE(w.Send(vdtest::PayloadBuilder().Byte(1).Word(7).Bytes()));
  EXPECT_EQ(vr_BookWedding, nullptr);
}

TEST_F(WeddingBooking, HoverShowsTheGiftsAndTheHours) {
  TMarn_BookWedding& book = Open(1, WeddingTime(4, 10), {{2, WeddingRecord(0, "Bob", {12001, 12001, 12001})}});
  // Code 2 is day 0, slot 1, so the pointer goes one 42-pixel row below the top of the grid.
  w.ui().Hover(book.Left + 104 + 20, book.Top + 124 + 42 + 10);
  EXPECT_GE(w.ui().canvas().FirstIndexOfText(GBK("抽奖礼品：") + "item12001_item12001_item12001"), 0);
  w.ui().Hover(book.Left + 70, book.Top + 121 + 42 * 2 + 5);
  // Row 2 names double-hours 6, 7 and 8 (午, 未, 申), which fits three double-hours to a slot.
  EXPECT_GE(w.ui().canvas().FirstIndexOfText(GBK("午、未、申")), 0);
  // This point is above the first slot row, where the hint explains game time instead of a slot.
  w.ui().Hover(book.Left + 300, book.Top + 100);
  EXPECT_GE(w.ui().canvas().FirstIndexOfText(GBK("游戏时间1日等于真实时间2小时")), 0);
}

}  // namespace wedding_booking_test
