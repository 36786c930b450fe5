#include "ui/editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/ui_driver.h"

namespace {

using vdtest::RecordingCanvas;

constexpr uint16_t kBack = 8, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kInsert = 45, kDelete = 46, kEsc = 27;

// A box without prompt whose text window is V byte cells wide (font 0).
class EditorTest : public ::testing::Test {
 protected:
  Tvr_Editor* Box(int32_t visible, uint8_t alignment = 0) {
    auto* e = new Tvr_Editor(nullptr);
    owned_.emplace_back(e);
    e->SetAlignment(alignment);
    e->SetBounds(100, 50, 4 + 2 + visible * 8, 20);
    e->SetVisible(true);
    return e;
  }
  static void Type(Tvr_Editor& e, const std::string& bytes) {
    for (char c : bytes) e.CharInput(static_cast<uint8_t>(c));
  }
  static void Key(Tvr_Editor& e, uint16_t key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      uint16_t k = key;
      e.KeyDown(k, 0);
    }
  }
  // The display bytes the text window shows.
  static std::string Shown(const Tvr_Editor& e) {
    int32_t first = 0, last = 0;
    e.VisibleRange(first, last);
    return last < first ? std::string() : e.ShownText().substr(first - 1, last - first + 1);
  }

  vdtest::UiDriver ui_;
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
  Key(e, kLeft);
  EXPECT_EQ(e.Caret, 0);  // never between the two bytes
  Key(e, kRight);
  EXPECT_EQ(e.Caret, 2);
  Key(e, kBack);
  EXPECT_EQ(e.Text, "a");
  EXPECT_EQ(e.DisplayLength, 1);
  // Control bytes act through KeyDown only; a digit-only box drops letters.
  Type(e, std::string("\x08\x0d\x1b\x09", 4));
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
    e.SetMaxLength(10);
    Type(e, "123456789");
    Type(e, c.typed);
    EXPECT_EQ(e.Text, c.expected) << c.typed;
  }
}

TEST_F(EditorTest, OverwriteReplacesTheNextCharacterAndInsertsAtTheEnd) {
  Tvr_Editor& e = *Box(20);
  Type(e, "abc");
  Key(e, kInsert);
  Key(e, kHome);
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
  e.SetText("abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(e.CaretColumn, 10);
  EXPECT_EQ(Shown(e), "uvwxyz0123");  // bytes 21..30
  Key(e, kLeft, 9);
  EXPECT_EQ(e.CaretColumn, 1);
  EXPECT_EQ(Shown(e), "uvwxyz0123");
  Key(e, kLeft);
  EXPECT_EQ(e.CaretColumn, 4);
  EXPECT_EQ(Shown(e), "qrstuvwxyz");  // bytes 17..26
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
  Key(e, kEnd);
  std::string shown = Shown(e);
  EXPECT_EQ(shown, GBK("文字"));
}

class LinkTest : public EditorTest {
 protected:
  void SetUp() override {
    ItemTable.assign(kItemTableSlots, Item3Record{});
    ItemTable[1].Name.assign(GBK("宝剑"));
    ItemIdMap.fill(0);
    ItemIdMap[0x1234] = 1;
  }
  void TearDown() override {
    ItemTable.clear();
    ItemIdMap.fill(0);
  }
  // Item 0x1234, value 0x0506, byte 7.
  static std::string Link() { return std::string("\0\x34\x12\x06\x05\x07", 6); }
};

TEST_F(LinkTest, ALinkMovesAndDeletesAsOneCharacter) {
  Tvr_Editor& e = *Box(40);
  Type(e, "a");
  e.InsertItemLink(Link());
  Type(e, "b");
  const std::string name = GBK("【宝剑】");
  EXPECT_EQ(e.Text, "a" + Link() + "b");
  EXPECT_EQ(e.DisplayText, "a" + name + "b");
  EXPECT_EQ(e.DisplayLength, static_cast<int32_t>(2 + name.size()));
  EXPECT_EQ(e.GetLinkBlock(), std::string("\x01\x34\x12\x06\x05\x07", 6));

  Key(e, kLeft);  // past b
  EXPECT_EQ(e.RawCaret, 7);
  Key(e, kLeft);  // past the whole link
  EXPECT_EQ(e.Caret, 1);
  EXPECT_EQ(e.RawCaret, 1);
  Key(e, kRight);
  EXPECT_EQ(e.RawCaret, 7);
  Key(e, kBack);  // the link's 6 raw bytes
  EXPECT_EQ(e.Text, "ab");
  EXPECT_EQ(e.RawCaret, 1);
  EXPECT_EQ(e.GetLinkBlock(), std::string(1, '\0'));
}

TEST_F(LinkTest, AtMostFiveLinksAndOnlyWhenTheyFit) {
  Tvr_Editor& e = *Box(80);
  for (int i = 0; i < 5; ++i) e.InsertItemLink(Link());
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.MayAddLink, 0);
  e.InsertItemLink(Link());
  EXPECT_EQ(e.Text.size(), 30u);

  Tvr_Editor& small = *Box(40);
  small.SetMaxLength(8);
  Type(small, "abc");
  small.InsertItemLink(Link());  // 3 + 6 > 8
  EXPECT_EQ(small.Text, "abc");
  EXPECT_EQ(small.LinkCount, 0);
}

TEST_F(LinkTest, ACutLinkStaysRawButCounts) {
  Tvr_Editor& e = *Box(40);
  std::string cut("x\0\x34\x12", 4);
  EXPECT_EQ(e.ExpandItemLinks(cut), cut);
  EXPECT_EQ(e.LinkCount, 1);
  EXPECT_TRUE(e.Links[0].Raw.empty());
  EXPECT_EQ(e.GetLinkBlock(), std::string(6, '\0').replace(0, 1, "\x01"));
}

TEST_F(EditorTest, NumberModeKeepsDigitsWithinBounds) {
  struct Case {
    int32_t min, max;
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
  ui_.canvas().Clear();
  e.Draw();
  auto texts = ui_.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "123");
  EXPECT_EQ(texts[0].x + 3 * 8, e.TextX);
}

TEST_F(EditorTest, DisabledBoxIgnoresInputAndPasswordsDrawStars) {
  Tvr_Editor& e = *Box(10);
  e.Editable = 0;
  Type(e, "ab");
  Key(e, kEsc);
  EXPECT_EQ(e.Text, "");

  Tvr_PasswdEditor p(nullptr);
  p.SetBounds(0, 0, 100, 20);
  p.SetText("abc");
  ui_.canvas().Clear();
  p.Draw();
  EXPECT_EQ(ui_.canvas().Texts(), std::vector<std::string>{"***"});
}

}  // namespace
