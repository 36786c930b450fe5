// The game calendar: a count of units decoded into a date and written as
// the texts of the pet and contest windows.
#include "windows/social/game_date_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "ui/menu_helpers.h"

namespace {

std::string U8(const char* utf8) {
  return platform::Utf8ToGbk(utf8);
}

TEST(GameDate, Decodes) {
  struct Case {
    uint32_t count;
    uint32_t year;
    uint8_t month, day;
  };
  const Case cases[] = {
      {0, 0, 1, 1},
      {95, 0, 1, 1},
      {96, 0, 1, 2},
      {2879, 0, 1, 30},
      {2880, 0, 2, 1},
      {116107, 3, 5, 10},
      {34559, 0, 12, 30},
      {34560, 1, 1, 1},
      // 256 years and more keep their true year.
      {8847360, 256, 1, 1},
      {UINT32_MAX, 124275, 9, 3},
  };
  for (const Case& c : cases) {
    uint32_t year = 99;
    uint8_t month = 99, day = 99;
    DecodeGameDate(c.count, year, month, day);
    EXPECT_EQ(year, c.year) << c.count;
    EXPECT_EQ(month, c.month) << c.count;
    EXPECT_EQ(day, c.day) << c.count;
    const TGameDate d = DecodeGameDate(c.count);
    EXPECT_EQ(d.Year, c.year);
    EXPECT_EQ(d.Month, c.month);
    EXPECT_EQ(d.Day, c.day);
  }
}

TEST(GameDate, TwoDigitsPutABlankBeforeOneDigit) {
  const struct {
    uint8_t n;
    const char* text;
  } cases[] = {{0, " 0"}, {5, " 5"}, {9, " 9"}, {10, "10"}, {99, "99"}, {100, "100"}, {255, "255"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTwoDigits(c.n), c.text) << int{c.n};
}

TEST(GameDate, TextOfEachMode) {
  struct Case {
    uint32_t count;
    uint8_t mode;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {0, 0, " 1月 1日子时0刻"},
      {0, 1, " 1月 1日"},
      {0, 2, "0"},
      {116107, 0, " 5月10日巳时3刻"},
      {116107, 1, " 5月10日"},
      {116107, 2, "3"},
      {116107, 3, " 5"},
      {116107, 4, "10"},
      {116107, 5, " 5"},
      {116107, 6, " 3"},
      {34559, 0, "12月30日亥时7刻"},
      {34559, 5, "11"},
      {34559, 6, " 7"},
      // Modes past 6 write the full text.
      {116107, 7, " 5月10日巳时3刻"},
      {116107, 200, " 5月10日巳时3刻"},
      {116107, 255, " 5月10日巳时3刻"},
      // The year is not cut to a byte.
      {8847360, 2, "256"},
      {UINT32_MAX, 2, "124275"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameDateText(c.count, c.mode), U8(c.text)) << c.count << " mode " << int{c.mode};
}

TEST(GameDate, TheMenusCalendarTextKeepsItsOwnForm) {
  // The menus' calendar names the era and counts years from 1; it is not this text.
  EXPECT_EQ(GameCalendarText(116107), U8("苍岚4年5月10日巳时3刻"));
  EXPECT_NE(GameCalendarText(116107), GameDateText(116107, 0));
}

}  // namespace
