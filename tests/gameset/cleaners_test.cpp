// The text cleaners of names and chat lines.
#include <gtest/gtest.h>

#include <set>

#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "data/banned_name_chars.h"
#include "platform/code_page.h"

namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

TEST(StripBlanksGBK, RemovesBlanksOfBothWidthsAndTrims) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a b", "ab"},
      {"ab", "ab"},
      {B({0xA1, 0x40, 0xA3, 0xBC, 0xFF, 0xFF}), ""},
      {B({0xA0, 0xFF, 'x', 0xC7, 0x3F, 0xF9, 0xFF, 0xFA, 0x40, 0xFC, 0xBC}), "x"},
      {std::string(" x\0y ", 5), "xy"},
      {"a" + B({0xA1, 0xA1}) + "b", "a" + B({0xA1, 0xA1}) + "b"},
      {GBK("中") + B({0xB0}), GBK("中")},
      {"\tab\r\n", "ab"},
      {"a\tb", "a\tb"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripBlanksGBK(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(BadCharSubstitutes, BandsOfLeadAndTrail) {
  struct Case {
    int a, t;
    const char* out;
  } cases[] = {
      {0, 0, "$!"},     {159, 15, "$!"},  {160, 16, "!#"},  {165, 30, "!#"},  {166, 31, "#$"},   {170, 45, "#$"},
      {171, 46, "$%"},  {176, 61, "%&"},  {181, 76, "&("},  {186, 91, "()"},  {191, 106, ")\\"}, {196, 121, "\\+"},
      {201, 136, "+<"}, {206, 151, "<="}, {211, 166, "=>"}, {216, 181, ">?"}, {221, 196, "?/"},  {226, 211, "/["},
      {231, 226, "[]"}, {236, 241, "]{"}, {241, 255, "{{"}, {246, 0, "}!"},   {255, 32, "}$"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BadCharSubstitutes(static_cast<uint8_t>(c.a), static_cast<uint8_t>(c.t)), c.out) << c.a << "," << c.t;
}

// The characters of the GBK text are judged by the Big5 codes they are drawn
// with: ふ is drawn as C6 D9, ド as C7 61, ． as A1 44 (three of the banned
// pairs), while 瀑 (GBK C6 D9) and 瓶 (GBK C6 BF) are drawn as other codes.
TEST(ReplaceBadChars, ReplacesForbiddenCharactersVisibly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {std::string("a\0b c", 5), "a!b$c"},
      {GBK("张"), GBK("张")},      // drawn as a Big5 pair that is not banned
      {GBK("瀑瓶"), GBK("瀑瓶")},  // GBK bytes of banned pairs, drawn as others
      {GBK("ふ"), "\\["},          // drawn as a banned pair, substitutes by its Big5 code
      {GBK("ド"), "\\)"},          // another
      {GBK("．") + "a", "!&a"},
      {B({0xF7, 0xFE}), "$$"},  // no Big5 code: drawn as two blanks
      {B({0x81, 0x40}), "$&"},  // lead below Big5
      {B({0xB0, 0x39}), "%%"},  // trail outside Big5
      {"x" + B({0xB0, 0x20}) + "y", "x%$y"},
      {"ab" + B({0xB0}), ""},  // ends inside a pair
      {"", ""},
      {"#!?", "#!?"},  // punctuation is shown as it is
  };
  for (const Case& c : cases) EXPECT_EQ(Tvr_StageCtrl::ReplaceBadChars(c.in), c.out) << testing::PrintToString(c.in);
}

// Double-byte characters by the Big5 codes they are drawn with.
TEST(HasOnlyAllowedChars, RefusesTheFirstForbiddenCharacter) {
  struct Case {
    std::string in;
    bool ok;
  } cases[] = {
      {"abc", true},
      {"", true},
      {"\x01", true},
      {GBK("张三"), true},
      {"a#b", false},
      {"a b", false},
      {std::string("a\0", 2), false},
      {"x/", false},
      {"{", false},
      {GBK("ふ"), false},  // drawn as banned pairs the other rules let through (C6 D9, C7 61)
      {GBK("ド"), false},
      {GBK("ぶ"), true},                // drawn as C6 DA
      {B({0x81, 0x40}), false},         // kept as it is: no Big5 pair
      {B({0xF7, 0xFE}), false},         // no Big5 code at all
      {GBK("、"), false},               // drawn with lead A1
      {GBK("エ"), true},                // drawn as C7 40
      {B({0xA7, 0xA5}), false},         // Д, drawn as C7 B1
      {GBK("林青钱秦乔任人全"), true},  // GBK bytes in C7 A1.., C8 A1..D3: drawn as others
      {GBK("瓶瀑"), true},

      {"ab" + B({0xB0}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Tvr_StageCtrl::HasOnlyAllowedChars(c.in), c.ok) << testing::PrintToString(c.in);
}

TEST(IsBannedNameChar, SixtyDistinctPairsAndTheTwoSingleBytes) {
  std::set<uint16_t> distinct(BannedNamePairs.begin(), BannedNamePairs.end());
  EXPECT_EQ(distinct.size(), 60u);
  for (uint16_t pair : BannedNamePairs)
    EXPECT_TRUE(IsBannedNameChar(2, static_cast<uint8_t>(pair >> 8), static_cast<uint8_t>(pair & 0xFF))) << pair;
  EXPECT_FALSE(IsBannedNameChar(2, 0xB0, 0xA1));
  EXPECT_TRUE(IsBannedNameChar(1, 0));
  EXPECT_TRUE(IsBannedNameChar(1, ' '));
  EXPECT_FALSE(IsBannedNameChar(1, 'a'));
  EXPECT_FALSE(IsBannedNameChar(3, 0xA1, 0x40));
}
