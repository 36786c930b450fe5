/*
 * Checks the conversion of text between GB and Big5, the index arithmetic behind it, the walk from
 * character to character, and the list files that amend the tables. The conversions share two
 * global tables, which FillCodeTables fills only once. The CodeTables fixture therefore copies
 * both before a test and puts them back afterwards, and TopUpLists adds logs and a temporary
 * directory for the list files. The tests of pair rules and character lengths run without a
 * fixture.
 */
#include "text/gb_big5.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

// Takes ints so that values above 0x7F need no cast at the call. Zero is appended like any other
// byte, where a string literal converted to std::string would end at it; the item link cases
// depend on that.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Splits a 16-bit code with the high byte first, so 0xB0A1 becomes B0 A1. The GB codes in these
// tests go through it as well.
std::string Big5Code(uint16_t code) {
  return Bytes({code >> 8, code & 0xFF});
}

// Every test starts from the built-in tables and leaves them so.
class CodeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    FillCodeTables();
    // The copies are taken after the fill, so they hold complete tables even when this is the
    // first test to run.
    gb_ = GBToBig5Table;
    big5_ = Big5ToGBTable;
  }
  void TearDown() override {
    // Calling FillCodeTables again would not undo a test's changes, as it leaves filled tables
    // alone. Only these copies keep an amended entry from reaching the next test.
    GBToBig5Table = gb_;
    Big5ToGBTable = big5_;
  }

 private:
  // Being std::array, these members copy the whole table on plain assignment.
  std::array<uint16_t, kGBTableSize> gb_;
  std::array<uint16_t, kBig5TableSize> big5_;
};

TEST_F(CodeTables, BuiltInRowsHold) {
  struct Row {
    uint16_t from, to;
  };
  // Same character, traditional forms, the user-defined area, filled empty
  // cells and characters without counterpart.
  const Row gbRows[] = {{0xB0A1, 0xB0DA}, {0xA1A2, 0xA142}, {0xC3C7, 0xADCC}, {0xB9FA, 0xB0EA}, {0xBAF3, 0xABE1},
                        {0xCCA8, 0xBB4F}, {0xB7A2, 0xB56F}, {0xD8E9, 0x8BC7}, {0xD7FA, 0x9657}, {0xD7FE, 0x965B},
                        {0xF8A1, 0xC2C8}, {0xA1A1, 0x2020}, {0xF7FE, 0x2020}};
  for (const Row& r : gbRows) EXPECT_EQ(GBToBig5(Big5Code(r.from), true), Big5Code(r.to)) << std::hex << r.from;
  const Row big5Rows[] = {{0xA440, 0xD2BB}, {0xA140, 0xA1A1}, {0xA654, 0x85BC}, {0xADCC, 0xC3C7},
                          {0xC5E9, 0xCCE5}, {0xB8CC, 0xC0EF}, {0xBB4F, 0xCCA8}, {0xC6E7, 0x2020}};
  for (const Row& r : big5Rows) EXPECT_EQ(Big5ToGB(Big5Code(r.from)), Big5Code(r.to)) << std::hex << r.from;

  // The 94 by 94 grid of GB pairs ends at index 8835. The entries above it are spare and hold no
  // counterpart until a list sets them.
  for (int32_t i = 8836; i < kGBTableSize; ++i) ASSERT_EQ(GBToBig5Table[i], kNoCounterpart) << i;
  // The built-in fill runs once: a later call keeps what the lists set.
  AddGBOrder(0, 0x1234);
  // The fixture has already filled the tables, so this is a second call and must not overwrite
  // entry 0.
  FillCodeTables();
  EXPECT_EQ(GBToBig5Table[0], 0x1234);
}

TEST_F(CodeTables, GBToBig5WalksPairsLinksAndSingleBytes) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // An item link is a zero byte and the five bytes after it, copied as they stand. Here B0 A1 and
  // C3 C7 would both convert if the walk looked inside.
  const std::string link = Bytes({0, 0xB0, 0xA1, 0xC3, 0xC7, 0x05});  // looks like two pairs
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "Hello, 123!", "Hello, 123!"},
      {"pair", Big5Code(0xB0A1), Big5Code(0xB0DA)},
      {"no counterpart", Big5Code(0xA1A1), "  "},
      {"lone lead at the end", "a" + Bytes({0xB0}), "a" + Bytes({0xB0})},
      {"GBK extension pair", Bytes({0x95, 0x4E}), Bytes({0x95, 0x4E})},
      {"override pair uses spare entry", Bytes({0xDE, 0xB9}), "  "},
      {"item link copied", "x" + link + Big5Code(0xB0A1), "x" + link + Big5Code(0xB0DA)},
      {"short link ends the text", Bytes({0x41, 0, 0xB0, 0xA1}), Bytes({0x41, 0, 0xB0, 0xA1})},
      {"lead 0xFF reaches the spare rows", Bytes({0xFF, 0xA1}), "  "},
  };
  for (const Case& c : cases) EXPECT_EQ(GBToBig5(c.in, true), c.out) << c.what;
  // With the flag false the text comes back unconverted, although this pair has a counterpart.
  EXPECT_EQ(GBToBig5(Big5Code(0xB0A1), false), Big5Code(0xB0A1));
}

TEST_F(CodeTables, CharactersOutsideGB2312StayWhole) {
  // 彙 is 0x8F 0xA1: taken byte by byte its trail would pair with the lead of
  // 啊 and turn both into a wrong character.
  EXPECT_EQ(GBToBig5(GBK("彙啊"), true), Bytes({0x8F, 0xA1}) + Big5Code(0xB0DA));
  // A Big5 user-defined character before 一 (0xA4 0x40).
  EXPECT_EQ(Big5ToGB(Bytes({0x8B, 0xC7, 0xA4, 0x40})), Bytes({0x8B, 0xC7}) + Big5Code(0xD2BB));
}

TEST_F(CodeTables, Big5ToGBEdges) {
  // Lead 0xFF gives index 14821, past the last entry 14757, and the bytes are copied. On the GB
  // side the same two bytes land on a spare entry and become blanks.
  EXPECT_EQ(Big5ToGB(Bytes({0xFF, 0xA1})), Bytes({0xFF, 0xA1}));  // index beyond the table
  EXPECT_EQ(Big5ToGB(Bytes({0xA1, 0x20})), Bytes({0xA1, 0x20}));  // trail outside Big5
  const std::string link = Bytes({0, 0xA4, 0x40, 0xA4, 0x40, 1});
  EXPECT_EQ(Big5ToGB(link + Bytes({0xA4, 0x40})), link + Big5Code(0xD2BB));
  EXPECT_EQ(Big5ToGB(Bytes({0xA4})), Bytes({0xA4}));
}

TEST(CodeIndexes, PairRules) {
  EXPECT_EQ(GBPairIndex(Big5Code(0xA1A1)), 0);
  EXPECT_EQ(GBPairIndex(Big5Code(0xFEFE)), 8835);
  // The grid arithmetic would give 61 * 94 + 24 = 5758 for this pair. It is sent to 13000 instead,
  // the last entry of the table.
  EXPECT_EQ(GBPairIndex(Big5Code(0xDEB9)), 13000);
  EXPECT_EQ(GBPairIndex("a"), -1);
  EXPECT_EQ(Big5PairIndex(Big5Code(0xA140)), 0);
  // A Big5 row has 157 cells: trails 0x40 to 0x7E take 0 to 62 and trails 0xA1 to 0xFE take 63 to
  // 156. The last pair is thus 93 * 157 + 156 = 14757.
  EXPECT_EQ(Big5PairIndex(Big5Code(0xA17E)), 62);
  EXPECT_EQ(Big5PairIndex(Big5Code(0xA1A1)), 63);
  EXPECT_EQ(Big5PairIndex(Big5Code(0xFEFE)), 14757);
  EXPECT_EQ(Big5PairIndex(Big5Code(0xA180)), -1);
  EXPECT_EQ(Big5PairIndex(Big5Code(0xFFA1)), 14821);  // the lead is not tested
  EXPECT_EQ(Big5PairIndex(""), -1);
  EXPECT_TRUE(IsBig5Pair(Big5Code(0xA440)));
  EXPECT_TRUE(IsBig5Pair(Big5Code(0xFFFE)));
  EXPECT_FALSE(IsBig5Pair(Big5Code(0xA07E)));
  EXPECT_FALSE(IsBig5Pair(Big5Code(0xA17F)));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA4})));
}

TEST(CodeIndexes, CharacterWalk) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<size_t> lengths;
  };
  const Case cases[] = {
      {"ASCII", "ab", {1, 1}},
      {"a GB2312 pair", GBK("啊"), {2}},
      {"GBK outside GB2312, low lead", GBK("丂") + "a", {2, 1}},  // 0x81 0x40
      {"GBK outside GB2312, low trail", GBK("癅"), {2}},          // 0xB0 0x40
      {"the spare rows of lead 0xFF", Bytes({0xFF, 0xA1}), {2}},
      {"lead 0xFF with a low trail", Bytes({0xFF, 0x40}), {1, 1}},
      {"a stray 0x80", Bytes({0x80, 0xB0, 0xA1}), {1, 2}},
      {"a lead before 0x7F", Bytes({0xB0, 0x7F}), {1, 1}},
      {"a lead before a digit", Bytes({0xB0, '1'}), {1, 1}},
      {"a lone lead at the end", Bytes({'a', 0xB0}), {1, 1}},
      {"an item link", Bytes({0, 0xB0, 0xA1, 0xB0, 0xA1, 1, 0xB0, 0xA1}), {6, 2}},
      {"a short link at the end", Bytes({'A', 0, 0xB0, 0xA1}), {1, 3}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> lengths;
    // The step reads the length pushed in the same pass. A length of 0 would keep p in place and
    // the loop would never end.
    for (size_t p = 0; p < c.text.size(); p += lengths.back()) lengths.push_back(GBTextCharLength(c.text, p));
    EXPECT_EQ(lengths, c.lengths) << c.what;
  }
  EXPECT_TRUE(IsGBTextPair(0xDE, 0xB9));  // the override pair
  // Lead 0xFF is no GBK lead, yet the walk above still takes FF A1 as two bytes because it reaches
  // the spare rows.
  EXPECT_FALSE(IsGbkPair(0xFF, 0xA1));
  EXPECT_TRUE(IsGbkPair(0x81, 0x40));
  EXPECT_FALSE(IsGbkPair(0x81, 0x7F));
  // The pair is one character to the walk but has no table entry. Since 0 is a valid index,
  // callers must compare with -1 or test the sign.
  EXPECT_EQ(GBConvertedIndex(0xB0, 0x40), -1);
  EXPECT_EQ(GBConvertedIndex(0xA1, 0xA1), 0);
}

TEST_F(CodeTables, AddOrdersAndHex) {
  EXPECT_TRUE(AddGBOrder(13000, 0xA440));
  EXPECT_EQ(GBToBig5(Bytes({0xDE, 0xB9}), true), Big5Code(0xA440));
  EXPECT_FALSE(AddGBOrder(13001, 1));
  EXPECT_FALSE(AddGBOrder(-1, 1));
  EXPECT_FALSE(AddGBOrder(5, 0x10000));
  // The two functions treat a value above 0xFFFF differently: AddGBOrder refuses it, while this
  // one returns true and the entry reads as no counterpart.
  EXPECT_TRUE(AddBIG5Order(14757, 0x10000));
  EXPECT_EQ(Big5ToGBTable[14757], kNoCounterpart);
  EXPECT_FALSE(AddBIG5Order(14758, 1));

  // Malformed text gives 0, just as a real zero does. One bad character voids the whole string, so
  // 12G4 yields 0 and not 0x12.
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("A440"), 0xA440);
  EXPECT_EQ(HexToInt("0019"), 0x19);
  EXPECT_EQ(HexToInt("a440"), 0);  // upper case only
  EXPECT_EQ(HexToInt("12G4"), 0);
}

class TopUpLists : public CodeTables {
 protected:
  void SetUp() override {
    CodeTables::SetUp();
    CreateLogs();
  }
  void TearDown() override {
    // The logs are closed here, before the members are destroyed and the temporary directory goes
    // with them.
    FreeLogs();
    CodeTables::TearDown();
  }
  platform::ScopedHeadlessHost host_;
  vdtest::TempDir dir_;
};

// The log prefixes each line with its time and an error mark; the text ends it.
void ExpectLogEndings(const std::vector<std::string>& lines, const std::vector<std::string>& endings) {
  // A failed ASSERT returns from this helper, so the loop never indexes past the shorter list.
  ASSERT_EQ(lines.size(), endings.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::string& e = endings[i];
    // The size test comes first because l.size() - e.size() is unsigned and would wrap for a line
    // shorter than its ending.
    EXPECT_TRUE(l.size() >= e.size() && l.compare(l.size() - e.size(), e.size(), e) == 0) << l << "\n" << e;
  }
}

TEST_F(TopUpLists, GoodLinesAmendBadLinesAreLogged) {
  // Kept because the line "8,10000" is refused and must leave the entry as it was.
  const uint16_t builtIn8 = GBToBig5Table[8];
  // The fileindex in the log counts from 1 and the values are printed in decimal: the third line's
  // B0DA appears as 45274. An index that is no number, as in "x9", is reported as -1. A third
  // field, as in "7 , C3C7,extra", is ignored without a log line.
  vdtest::WriteFontArList(dir_, {"13000,a440", "42", "13001,B0DA", "7 , C3C7,extra", "8,10000", "x9,1234", "7,ADCD"});
  vdtest::WriteFontArBig5List(dir_, {"0,D2BB", "14758,1", "1,12345", "2,zz"});
  LoadFontArLists();

  EXPECT_EQ(GBToBig5Table[13000], 0xA440);  // hexadecimal digits in either case
  EXPECT_EQ(GBToBig5Table[7], 0xADCD);      // a later line for the same index wins
  EXPECT_EQ(GBToBig5Table[8], builtIn8);
  EXPECT_EQ(Big5ToGBTable[0], 0xD2BB);
  EXPECT_EQ(Big5ToGBTable[1], kNoCounterpart);  // above 0xFFFF, silently
  EXPECT_EQ(Big5ToGBTable[2], 0);               // not hexadecimal: 0 is stored

  ExpectLogEndings(vdtest::ErrorLogLines(dir_),
                   {
                       "QM_Read(dat\\FontAr.dat) SpitCount > 2",
                       "QM_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=3, GBOrder[13001]=45274)",
                       "QM_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=5, GBOrder[8]=65536)",
                       "QM_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=6, GBOrder[-1]=4660)",
                       "QM_Read(dat\\FontAr_BIG5.dat) AddBID5Order is Error!(fileindex=2, GBOrder[14758]=1)",
                   });
}

TEST_F(TopUpLists, EitherListMissingLoadsNeither) {
  for (bool gbPresent : {true, false}) {
    SCOPED_TRACE(gbPresent);
    // The logs are closed and created again around the new directory, so each pass reads only its
    // own errors. FreeLogs also runs here, and in TearDown, when the previous pass has already
    // freed them, so it must accept repeated calls.
    FreeLogs();
    vdtest::TempDir dir;
    CreateLogs();
    if (gbPresent)
      vdtest::WriteFontArList(dir, {"13000,A440"});
    else
      vdtest::WriteFontArBig5List(dir, {"0,1234"});
    LoadFontArLists();
    EXPECT_EQ(GBToBig5Table[13000], kNoCounterpart);
    // 0xA1A1 is the built-in value of entry 0, so the 1234 of the Big5 list was not applied when
    // that list stood alone.
    EXPECT_EQ(Big5ToGBTable[0], 0xA1A1);
    // The same single line is expected whichever of the two lists is absent.
    ExpectLogEndings(vdtest::ErrorLogLines(dir), {"QM_Read(dat\\FontAr.dat) -> Do Not Find File!"});
    FreeLogs();
  }
}

}  // namespace
