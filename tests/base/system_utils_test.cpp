#include <gtest/gtest.h>

#include "base/system_utils.h"
#include "base/text_helpers.h"
#include "platform/range_error.h"
#include "support/temp_dir.h"

namespace {

// Builds an 18-character number with a correct check character.
std::string WithCheck(const std::string& first17) { return first17 + IdCheckChar(first17); }

TEST(IdentityNumber, ResultsInOrder) {
  platform::LocalTime today{2026, 12, 13};
  std::string adult = WithCheck("11010519491231002");
  ASSERT_EQ(adult.back(), 'X');
  std::string lower = adult;
  lower.back() = 'x';
  struct Case {
    std::string number;
    int32_t result;
  } cases[] = {
      {adult, 0},
      {lower, 0},
      {"1101051949123100", 1},
      {WithCheck("11010521491231002"), 2},
      {WithCheck("11010519491331002"), 3},
      {WithCheck("11010519490132002"), 4},
      {WithCheck("11010519490431002"), 5},
      {WithCheck("11010519010229002"), 6},  // 1901 is not a leap year
      {WithCheck("11010520000229002"), 0},  // 2000 is
      {"110105194912310021", 7},
      {"11010519A912310021", 7},             // a stray letter is irregular, not an error
      {WithCheck("11010520081213002"), 8},  // the eighteenth birthday itself
      {WithCheck("11010520081212002"), 0},
      {WithCheck("11010520090101002"), 8},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckIdentityNumber(c.number, today), c.result) << c.number;
}

TEST(SmallUtils, QuadrantsAndBits) {
  EXPECT_EQ(QuadrantOf({0, 0}, {0, 0}), 0);
  EXPECT_EQ(QuadrantOf({0, 0}, {5, 0}), 1);
  EXPECT_EQ(QuadrantOf({0, 0}, {0, 5}), 2);
  EXPECT_EQ(QuadrantOf({0, 0}, {-5, 5}), 3);
  EXPECT_EQ(QuadrantOf({0, 0}, {-5, -5}), 4);
  uint8_t buf[3] = {0xFF, 0xFF, 0x00};
  SetBitField(buf, sizeof buf, 0x0F, 6, 0x05);  // word at byte 0, shifted by 6
  EXPECT_EQ(buf[0], 0x7F);
  EXPECT_EQ(buf[1], 0xFD);
  EXPECT_THROW(SetBitField(buf, sizeof buf, 1, 16, 1), vd::RangeError);
  uint8_t nums[4] = {9, 3, 7, 1};
  SortBytes(nums, 3);
  EXPECT_EQ(nums[0], 1);
  EXPECT_EQ(nums[3], 9);
  EXPECT_EQ(IdFromWordAndByte(5, 3), 65541);
  EXPECT_EQ(GetDWordLE(std::string("\xFF\xFF\xFF\xFF", 4)), -1);
  EXPECT_EQ(GetWordLE(std::string("\x34\x12", 2)), 0x1234);
  EXPECT_THROW(GetDWordLE("abc"), vd::RangeError);
  EXPECT_EQ(ReverseText("abc"), "cba");
  EXPECT_EQ(UpperLatin("abZ1"), "ABZ1");
}

TEST(SmallUtils, WindowsVersionCodes) {
  EXPECT_EQ(WindowsVersionCodeFrom(6, 2, 1, false, 0), 15);
  EXPECT_EQ(WindowsVersionCodeFrom(6, 3, 1, false, 0), 17);
  EXPECT_EQ(WindowsVersionCodeFrom(6, 1, 3, false, 0), 13);
  EXPECT_EQ(WindowsVersionCodeFrom(5, 2, 3, true, 0), 10);
  EXPECT_EQ(WindowsVersionCodeFrom(5, 2, 3, true, 0x8000), 9);
  EXPECT_EQ(WindowsVersionCodeFrom(10, 0, 1, false, 0), 0);
  uint8_t code = GetWindowsVersionCode();
  EXPECT_NE(code, 15);
  EXPECT_NE(code, 17);
}

TEST(WrapTextColumns, BreaksBeforeTheColumnAndLeavesThePushedTailAlone) {
  struct Case {
    std::string text;
    int32_t columns;
    std::string wrapped;
  };
  const Case cases[] = {
      // Only the positions of the text as it came are scanned: the tail that
      // the two breaks pushed on keeps its length.
      {std::string(30, 'a'), 10, std::string(9, 'a') + "\r" + std::string(9, 'a') + "\r" + std::string(12, 'a')},
      {"\xB0\xA1\xB0\xA1\xB0\xA1", 4, "\xB0\xA1\xB0\xA1\r\xB0\xA1"},
      // The text's own line end starts the count again and takes a column.
      {"ab\rcdefg", 5, "ab\rcde\rfg"},
      // The table games' box: 19 single-byte or 10 double-byte characters a line.
      {std::string(25, 'x'), 20, std::string(19, 'x') + "\r" + std::string(6, 'x')},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    WrapTextColumns(text, c.columns);
    EXPECT_EQ(text, c.wrapped) << c.text;
  }
  std::string wide;
  for (int i = 0; i < 12; ++i) wide += "\xB0\xA1";
  WrapTextColumns(wide, 20);
  EXPECT_EQ(wide.find('\r'), 20u) << "ten double-byte characters on the first line";
}

TEST(LoginMarker, KindTwoCreatesTheFileEmpty) {
  vdtest::TempDir dir;
  dir.WriteFile("prlfile/login.dat", "old");
  std::string account = "a", password = "p";
  TPell_ForTeststr marker;
  marker.LoginFile(1, account, password);
  EXPECT_EQ(account, "a");
  marker.LoginFile(2, account, password);
  EXPECT_EQ(dir.ReadFile("prlfile/login.dat"), "");
}

}  // namespace
