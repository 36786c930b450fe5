/*
 * Checks the single-line edit box on byte strings in the GBK code page, where a character takes
 * one or two bytes. Characters enter through CharInput and keys through KeyDown, and the tests
 * then compare the text, the caret and the visible window. An item link is 6 raw bytes in Text but
 * a bracketed name in DisplayText, so the box keeps two lengths and two carets that must move
 * together. The LinkTest cases fill the global item tables for those names, and Sound compares all
 * these values after an edit.
 */
#include "ui/editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/ui_driver.h"

namespace {

using vdtest::RecordingCanvas;

// These are Windows virtual-key codes for KeyDown. CharInput takes text bytes instead, where the
// same numbers mean something else: 37 is a percent sign there.
constexpr uint16_t kBack = 8, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kInsert = 45, kDelete = 46, kEsc = 27;

// A box without prompt whose text window is V byte cells wide (font 0).
class EditorTest : public ::testing::Test {
 protected:
  Tvr_Editor* Box(int32_t visible, uint8_t alignment = 0) {
    auto* e = new Tvr_Editor(nullptr);
    owned_.emplace_back(e);
    e->SetAlignment(alignment);
    // A byte cell is 8 pixels wide and 6 pixels go to the edges, so Box(10) is 86 pixels wide and
    // yields VisibleChars 10.
    e->SetBounds(100, 50, 4 + 2 + visible * 8, 20);
    e->SetVisible(true);
    return e;
  }
  static void Type(Tvr_Editor& e, const std::string& bytes) {
    // The bytes of a GBK character are above 127 and would be negative as a signed char; the cast
    // keeps them in 0..255.
    for (char c : bytes) e.CharInput(static_cast<uint8_t>(c));
  }
  static void Key(Tvr_Editor& e, uint16_t key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Each press gets its own copy, so a KeyDown that changes its argument cannot spoil the
      // presses after it.
      uint16_t k = key;
      e.KeyDown(k, 0);
    }
  }
  // The display bytes the text window shows.
  static std::string Shown(const Tvr_Editor& e) {
    // VisibleRange counts bytes from 1 and includes both ends: 21..30 becomes substr(20, 10). An
    // end before the start means that nothing is shown.
    int32_t first = 0, last = 0;
    e.VisibleRange(first, last);
    return last < first ? std::string() : e.ShownText().substr(first - 1, last - first + 1);
  }

  vdtest::UiDriver ui_;
  // Declared after ui_, so the boxes are destroyed first, while the driver still exists.
  std::vector<std::unique_ptr<Tvr_Editor>> owned_;
};

TEST_F(EditorTest, DoubleByteCharactersAreTypedAndDeletedWhole) {
  Tvr_Editor& e = *Box(20);
  const std::string zhong = GBK("中");
  e.CharInput(static_cast<uint8_t>(zhong[0]));
  EXPECT_EQ(e.Text, "");  // the lead byte waits
  EXPECT_EQ(e.Caret, 0);
  e.CharInput(static_cast<uint8_t>(zhong[1]));
  Type(e, "a");
  EXPECT_EQ(e.Text, zhong + "a");
  EXPECT_EQ(e.Caret, 3);
  Key(e, kLeft);
  // The first press went from 3 to 2, past the a; this one passes both bytes of the character and
  // lands on 0.
  Key(e, kLeft);
  EXPECT_EQ(e.Caret, 0);  // never between the two bytes
  Key(e, kRight);
  EXPECT_EQ(e.Caret, 2);
  Key(e, kBack);
  EXPECT_EQ(e.Text, "a");
  EXPECT_EQ(e.DisplayLength, 1);
  // Control bytes act through KeyDown only; a digit-only box drops letters.
  Type(e, std::string("\x08\x0d\x1b\x09", 4));
  // As a key, 27 would clear the box; as a character it must leave the text alone.
  EXPECT_EQ(e.Text, "a");
}

TEST_F(EditorTest, MaxLengthRefusesWhatDoesNotFit) {
  struct Case {
    std::string typed;
    std::string expected;
  } cases[] = {
      {GBK("中"), "123456789"},  // 9 + 2 > 10
      {"x", "123456789x"},
      {"xy", "123456789x"},
  };
  for (const Case& c : cases) {
    Tvr_Editor& e = *Box(20);
    // The limit counts bytes and not characters. After nine digits one byte is left: x fits and
    // the y after it is refused, while a double-byte character is refused as a whole and leaves no
    // lead byte behind.
    e.SetMaxLength(10);
    Type(e, "123456789");
    Type(e, c.typed);
    EXPECT_EQ(e.Text, c.expected) << c.typed;
  }
}

TEST_F(EditorTest, OverwriteReplacesTheNextCharacterAndInsertsAtTheEnd) {
  Tvr_Editor& e = *Box(20);
  Type(e, "abc");
  // Insert switches to overwriting, and the mode lasts through the caret moves that follow.
  Key(e, kInsert);
  Key(e, kHome);
  // Overwriting replaces characters, not bytes: two bytes take the place of one and the text grows
  // from 3 to 4 bytes. Typing z below does the reverse, from 5 bytes to 4.
  Type(e, GBK("中"));  // over the single byte a
  EXPECT_EQ(e.Text, GBK("中") + "bc");
  Key(e, kEnd);
  Type(e, "d");  // at the end overwrite inserts
  EXPECT_EQ(e.Text, GBK("中") + "bcd");
  Key(e, kHome);
  Type(e, "z");  // over the double-byte character
  EXPECT_EQ(e.Text, "zbcd");
  EXPECT_EQ(e.DisplayLength, 4);
  Key(e, kDelete);
  EXPECT_EQ(e.Text, "zcd");
  Key(e, kEsc);
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(e.Caret, 0);
  EXPECT_EQ(e.DisplayLength, 0);
}

TEST_F(EditorTest, ScrollingKeepsFourBytesOfContext) {
  Tvr_Editor& e = *Box(10);
  ASSERT_EQ(e.VisibleChars, 10);
  // SetText puts the caret at the end of the 30 bytes, so the 10 cells show the last ten.
  e.SetText("abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(e.CaretColumn, 10);
  EXPECT_EQ(Shown(e), "uvwxyz0123");  // bytes 21..30
  Key(e, kLeft, 9);
  EXPECT_EQ(e.CaretColumn, 1);
  EXPECT_EQ(Shown(e), "uvwxyz0123");
  // The caret goes to byte 20, left of the window. The window then starts four bytes before the
  // caret, at 17, which puts the caret in column 4. Nine presses earlier no scrolling was needed,
  // because column 1 was still inside.
  Key(e, kLeft);
  EXPECT_EQ(e.CaretColumn, 4);
  EXPECT_EQ(Shown(e), "qrstuvwxyz");  // bytes 17..26
  // At the start of the text there is nothing to keep as context, so the column is 0.
  Key(e, kHome);
  EXPECT_EQ(e.CaretColumn, 0);
  EXPECT_EQ(Shown(e), "abcdefghij");
}

TEST_F(EditorTest, TheWindowNeverShowsHalfACharacter) {
  Tvr_Editor& e = *Box(5);
  // a + three double-byte characters: 7 bytes; from the end the window may not start on byte 3.
  e.SetText("a" + GBK("中文字"));
  Key(e, kHome);
  EXPECT_EQ(Shown(e), "a" + GBK("中文"));  // 5 cells, byte 5 would split
  // The last five bytes would start at byte 3, the second half of the first double-byte character.
  // The window starts at byte 4 instead and shows four bytes in five cells.
  Key(e, kEnd);
  std::string shown = Shown(e);
  EXPECT_EQ(shown, GBK("文字"));
}

// Link names come from two global tables: ItemIdMap turns the item number in a link into a slot of
// ItemTable. TearDown empties both, since tests that run later share them.
class LinkTest : public EditorTest {
 protected:
  void SetUp() override {
    ItemTable.assign(kItemTableSlots, Item3Record{});
    ItemTable[1].Name.assign(GBK("宝剑"));
    ItemTable[2].Name.assign(GBK("一二三四五六七八九十一二三四五六七八九十"));
    ItemIdMap.fill(0);
    ItemIdMap[0x1234] = 1;
    ItemIdMap[0x2222] = 2;
  }
  void TearDown() override {
    ItemTable.clear();
    ItemIdMap.fill(0);
  }
  // Item 0x1234, value 0x0506, byte 7.
  static std::string Link() { return std::string("\0\x34\x12\x06\x05\x07", 6); }
  // An item with a 40-byte name: its link shows 38 bytes more than it holds.
  static std::string LongLink() { return std::string("\0\x22\x22\x01\x00\x02", 6); }
  static std::string Times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }

  // The box's lengths and carets against the text it holds.
  static ::testing::AssertionResult Sound(Tvr_Editor& e) {
    // ExpandItemLinks also refreshes LinkCount and Links, which the caret check below reads.
    const std::string display = e.ExpandItemLinks(e.Text);
    if (display != e.DisplayText) return ::testing::AssertionFailure() << "display text is not the expansion";
    if (e.DisplayLength != static_cast<int32_t>(display.size()))
      return ::testing::AssertionFailure() << "DisplayLength " << e.DisplayLength << " for " << display.size();
    if (e.RawLength != static_cast<int32_t>(e.Text.size())) return ::testing::AssertionFailure() << "RawLength";
    if (e.ShownText().size() != display.size()) return ::testing::AssertionFailure() << "shown text";
    if (e.Caret < 0 || e.Caret > e.DisplayLength) return ::testing::AssertionFailure() << "Caret " << e.Caret;
    if (e.RawCaret < 0 || e.RawCaret > e.RawLength) return ::testing::AssertionFailure() << "RawCaret " << e.RawCaret;
    // The caret may stand where a character ends or directly behind the shown name of a link.
    // Links with an empty name are skipped, because they have no name to stand behind.
    bool afterLink = false;
    for (int32_t i = 0; i < e.LinkCount; ++i) {
      const auto& link = e.Links[static_cast<size_t>(i)];
      if (!link.Name.empty() && link.Pos + static_cast<int32_t>(link.Name.size()) == e.Caret) afterLink = true;
    }
    if (!e.EndsChar(e.Caret) && !afterLink) return ::testing::AssertionFailure() << "caret inside a character";
    int32_t first = 0, last = 0;
    e.VisibleRange(first, last);
    // An empty window, with its end before its start, is allowed; any other must lie within
    // 1..DisplayLength.
    if (last >= first && (first < 1 || last > e.DisplayLength)) return ::testing::AssertionFailure() << "window";
    return ::testing::AssertionSuccess();
  }
};

// Texts from outside (names of players near by, list entries, talker names)
// may hold zero bytes that are no whole link, more links than the box shows,
// or more bytes than its link positions reach. Whatever the text, the box
// keeps its lengths equal to the text it shows, through edits and caret moves.
TEST_F(LinkTest, StrayLinksAndLongTextsKeepTheLengthsOfTheShownText) {
  struct Row {
    const char* what;
    std::string given, kept;
    int32_t links;
  };
  const std::string zhong = GBK("中");
  // The limits in numbers: 65,535 bytes hold 32,767 whole double-byte characters, or 65,534 bytes,
  // and one single byte more. 65,532 letters plus a 6-byte link make 65,538, so the link is
  // dropped whole. Four long links show 44 bytes each, so after 65,476 letters the fifth link
  // would sit at 176 + 65,476 = 65,652, beyond 16 bits, although the raw text of 65,506 bytes
  // fits.
  const Row rows[] = {
      {"a cut link loses its zero byte", "ab" + std::string("\0\x34\x12", 3), "ab\x34\x12", 0},
      {"a sixth link stays raw", "x" + Times(6, Link()) + "y", "x" + Times(6, Link()) + "y", 5},
      {"70,000 bytes are cut after the last whole character", Times(35000, zhong), Times(32767, zhong), 0},
      {"a text may fill all 65,535 bytes", "a" + Times(35000, zhong), "a" + Times(32767, zhong), 0},
      {"a link across byte 65,535 goes whole", std::string(65532, 'a') + Link(), std::string(65532, 'a'), 0},
      {"a link past what a 16-bit position reaches stays raw", Times(4, LongLink()) + std::string(65476, 'a') + Link(),
       Times(4, LongLink()) + std::string(65476, 'a') + Link(), 4},
  };
  using Edit = std::variant<std::string, uint16_t>;
  // Strings are typed and numbers are pressed as keys. The order matters: edits happen at the end,
  // inside and at the start, and Insert is pressed twice so that both modes meet a double-byte
  // character.
  const std::vector<Edit> edits = {kEnd,    std::string("z"),
                                   kLeft,   kLeft,
                                   kLeft,   kBack,
                                   kHome,   kDelete,
                                   kRight,  kRight,
                                   kInsert, zhong,
                                   kDelete, kEnd,
                                   kBack,   kBack,
                                   kBack,   kHome,
                                   kRight,  kBack,
                                   kInsert, kEnd,
                                   zhong,   kLeft,
                                   kDelete};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Tvr_Editor& e = *Box(40);
    ASSERT_NO_THROW(e.SetText(row.given));
    // Compared with == so that a failure prints the size and not tens of thousands of bytes.
    EXPECT_TRUE(e.Text == row.kept) << e.Text.size() << " bytes kept";
    EXPECT_EQ(e.LinkCount, row.links);
    ASSERT_TRUE(Sound(e));
    for (size_t i = 0; i < edits.size(); ++i) {
      if (const auto* typed = std::get_if<std::string>(&edits[i]))
        ASSERT_NO_THROW(Type(e, *typed)) << "edit " << i;
      else
        ASSERT_NO_THROW(Key(e, std::get<uint16_t>(edits[i]))) << "edit " << i;
      ASSERT_TRUE(Sound(e)) << "edit " << i;
      ASSERT_NO_THROW(e.Draw()) << "edit " << i;
    }
  }
}

TEST_F(LinkTest, RemovingALinkLetsTheSixthShowAndTheLengthsFollow) {
  Tvr_Editor& e = *Box(80);
  e.SetText(Times(6, Link()));
  ASSERT_EQ(e.LinkCount, 5);
  // The bracketed name takes 8 bytes, so five names and one raw link show 5 * 8 + 6 = 46 bytes.
  // Once the first link is gone, all five left are names and 40 bytes remain.
  const int32_t name = static_cast<int32_t>(GBK("【宝剑】").size());
  EXPECT_EQ(e.DisplayLength, 5 * name + 6);
  Key(e, kHome);
  Key(e, kRight);
  Key(e, kBack);  // the first link goes; the sixth now shows as a name
  EXPECT_EQ(e.Text, Times(5, Link()));
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.DisplayLength, 5 * name);
  EXPECT_EQ(e.Caret, 0);
  EXPECT_TRUE(Sound(e));
  Key(e, kEnd);
  Type(e, "a");
  EXPECT_EQ(e.Text, Times(5, Link()) + "a");
  EXPECT_EQ(e.Caret, 5 * name + 1);
  // Five links of 6 raw bytes and the a make 31, while the display caret is at 41.
  EXPECT_EQ(e.RawCaret, 31);
  EXPECT_TRUE(Sound(e));
}

TEST_F(LinkTest, ALinkMovesAndDeletesAsOneCharacter) {
  Tvr_Editor& e = *Box(40);
  Type(e, "a");
  e.InsertItemLink(Link());
  Type(e, "b");
  const std::string name = GBK("【宝剑】");
  EXPECT_EQ(e.Text, "a" + Link() + "b");
  EXPECT_EQ(e.DisplayText, "a" + name + "b");
  EXPECT_EQ(e.DisplayLength, static_cast<int32_t>(2 + name.size()));
  // The block starts with the number of links; each link follows without its leading zero byte.
  EXPECT_EQ(e.GetLinkBlock(), std::string("\x01\x34\x12\x06\x05\x07", 6));

  Key(e, kLeft);  // past b
  EXPECT_EQ(e.RawCaret, 7);
  // One press moves the display caret 8 bytes, from 9 to 1, and the raw caret 6 bytes, from 7 to
  // 1.
  Key(e, kLeft);  // past the whole link
  EXPECT_EQ(e.Caret, 1);
  EXPECT_EQ(e.RawCaret, 1);
  Key(e, kRight);
  EXPECT_EQ(e.RawCaret, 7);
  Key(e, kBack);  // the link's 6 raw bytes
  EXPECT_EQ(e.Text, "ab");
  EXPECT_EQ(e.RawCaret, 1);
  // Without links the block is just the count byte, 0.
  EXPECT_EQ(e.GetLinkBlock(), std::string(1, '\0'));
}

TEST_F(LinkTest, AtMostFiveLinksAndOnlyWhenTheyFit) {
  Tvr_Editor& e = *Box(80);
  // Five links use 30 raw bytes and turn MayAddLink off. The sixth insert must change nothing, so
  // the size stays 30.
  for (int i = 0; i < 5; ++i) e.InsertItemLink(Link());
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.MayAddLink, 0);
  e.InsertItemLink(Link());
  EXPECT_EQ(e.Text.size(), 30u);

  Tvr_Editor& small = *Box(40);
  small.SetMaxLength(8);
  Type(small, "abc");
  small.InsertItemLink(Link());  // 3 + 6 > 8
  // A link that does not fit is refused whole; no part of its 6 bytes is added.
  EXPECT_EQ(small.Text, "abc");
  EXPECT_EQ(small.LinkCount, 0);
}

TEST_F(LinkTest, ACutLinkStaysRawButCounts) {
  Tvr_Editor& e = *Box(40);
  // The length is given because the literal has a zero byte inside. Three bytes are too few for a
  // link, which takes six.
  std::string cut("x\0\x34\x12", 4);
  EXPECT_EQ(e.ExpandItemLinks(cut), cut);
  EXPECT_EQ(e.LinkCount, 1);
  EXPECT_TRUE(e.Links[0].Raw.empty());
  // The cut link is counted, but its Raw is empty, so its five bytes in the block are zeros.
  EXPECT_EQ(e.GetLinkBlock(), std::string(6, '\0').replace(0, 1, "\x01"));
}

TEST_F(EditorTest, NumberModeKeepsDigitsWithinBounds) {
  struct Case {
    int32_t min, max;
    // The bounds act while typing: 90 stands, the next 0 makes 900 and is pulled down to 500, and
    // a 1 below the minimum of 5 becomes 5 at once. A maximum of 0 sets no upper bound, so 123
    // stays; the a is dropped.
    std::string typed, expected;
  } cases[] = {
      {0, 500, "9", "9"}, {0, 500, "90", "90"}, {0, 500, "900", "500"}, {0, 0, "12a3", "123"}, {5, 0, "1", "5"},
  };
  for (const Case& c : cases) {
    Tvr_Editor& e = *Box(10, 2);
    e.SetNumberMode(1);
    e.MinValue = c.min;
    e.MaxValue = c.max;
    Type(e, c.typed);
    EXPECT_EQ(e.Text, c.expected) << c.typed;
  }
}

TEST_F(EditorTest, RightAlignedTextEndsAtTheTextEdge) {
  Tvr_Editor& e = *Box(10, 2);
  e.SetNumberMode(1);
  Type(e, "123");
  // Drops what was drawn before, so that the one text found below comes from this Draw.
  ui_.canvas().Clear();
  e.Draw();
  auto texts = ui_.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "123");
  // For this alignment TextX is the right edge: three digits of 8 pixels start 24 pixels to its
  // left.
  EXPECT_EQ(texts[0].x + 3 * 8, e.TextX);
}

TEST_F(EditorTest, DisabledBoxIgnoresInputAndPasswordsDrawStars) {
  Tvr_Editor& e = *Box(10);
  e.Editable = 0;
  // With Editable at 0 both ways in are closed, characters as well as keys.
  Type(e, "ab");
  Key(e, kEsc);
  EXPECT_EQ(e.Text, "");

  Tvr_PasswdEditor p(nullptr);
  p.SetBounds(0, 0, 100, 20);
  p.SetText("abc");
  ui_.canvas().Clear();
  p.Draw();
  // One star is drawn for each byte of the text, so abc gives three.
  EXPECT_EQ(ui_.canvas().Texts(), std::vector<std::string>{"***"});
}

}  // namespace
