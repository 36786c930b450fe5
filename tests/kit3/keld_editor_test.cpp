// The mail compose boxes: key handling on the text alone with their own
// column rules, and the mail reading window's picture.
#include "ui/keld_editor.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/keld_image.h"

namespace {

constexpr uint16_t kBack = 8, kTab = 9, kEnter = 13, kEsc = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
                   kLeft = 37, kRight = 39, kInsert = 45, kDelete = 46;

// A box 86 pixels wide without caption: ten byte cells (VisibleChars 10).
struct MailBox {
  vdtest::UiDriver ui;
  // Must stand before the box: members are built in the order of their declaration, and the box
  // picks up its caret picture when it is created.
  int32_t caret = ui.canvas().AddPicture("crt001", 1, 15);
  vdtest::TestWindow window{100, 50, 300, 200};
  TKeld_Editor* box = new TKeld_Editor(&window);
  MailBox() { box->SetBounds(10, 10, 86, 20); }
  void Press(uint16_t key) {
    // The key goes in as a local variable because the key handlers receive it by reference and may
    // change it.
    uint16_t k = key;
    box->KeyDown(k, 0);
  }
};

TEST(MailBox, CreatedAsTheComposeWindowWantsIt) {
  MailBox m;
  EXPECT_EQ(m.box->VisibleChars, 10);
  EXPECT_EQ(m.box->CaretPicture, m.caret);
  EXPECT_EQ(m.box->FontColor, 0xFFFF);
  EXPECT_EQ(m.box->CaptionColor, 2016);
  EXPECT_EQ(m.box->InsertMode, 1);
  EXPECT_EQ(m.box->Alignment, 0);
}

// Caret is a byte offset into the text, CaretColumn the cell it is shown in, so caret minus column
// is the first byte in view for left-aligned text. Scrolling left puts the caret on column 4, or
// on the caret itself when fewer bytes precede it (caret 7 gives 4, caret 1 gives 1); scrolling
// right puts it on column 6. Right-aligned text ends at column 10, so Home on "abc" gives 10 - 3 =
// 7.
TEST(MailBox, KeysEditTheTextAndMoveTheColumn) {
  const std::string twelve = "abcdefghijkl";
  // Four bytes in three characters: a step over the last one must move the caret by two, never
  // into its middle.
  const std::string wide = "ab" + GBK("中");
  struct Case {
    const char* name;
    std::string text;
    uint8_t alignment;
    int32_t caret, column;
    uint16_t key;
    std::string expText;
    int32_t expCaret, expColumn;
  } cases[] = {
      {"backspace removes a double-byte character", wide, 0, 4, 4, kBack, "ab", 2, 2},
      {"backspace at column 0 scrolls to the margin", twelve, 0, 8, 0, kBack, "abcdefgijkl", 7, 4},
      {"backspace at the start does nothing", twelve, 0, 0, 0, kBack, twelve, 0, 0},
      {"left at column 1 gives column 0", twelve, 0, 3, 1, kLeft, twelve, 2, 0},
      {"left at column 0 goes to the left margin", twelve, 0, 2, 0, kLeft, twelve, 1, 1},
      {"left over a double-byte character", wide, 0, 4, 4, kLeft, wide, 2, 2},
      {"right inside the window", twelve, 0, 3, 3, kRight, twelve, 4, 4},
      {"right past the window goes to the right margin", twelve, 0, 10, 10, kRight, twelve, 11, 6},
      {"right at the end does nothing", twelve, 0, 12, 10, kRight, twelve, 12, 10},
      {"delete inside at column 9 keeps the column", twelve, 0, 9, 9, kDelete, "abcdefghikl", 9, 9},
      {"delete at column 10 goes to the right margin", twelve, 0, 10, 10, kDelete, "abcdefghijl", 10, 6},
      {"delete at the end does nothing", twelve, 0, 12, 10, kDelete, twelve, 12, 10},
      {"end of a short text", "abc", 0, 0, 0, kEnd, "abc", 3, 3},
      {"end of a long text", twelve, 0, 0, 0, kEnd, twelve, 12, 10},
      {"home", twelve, 0, 12, 10, kHome, twelve, 0, 0},
      {"right-aligned home of a short text", "abc", 2, 3, 10, kHome, "abc", 0, 7},
      {"right-aligned end", twelve, 2, 0, 0, kEnd, twelve, 12, 10},
      {"right-aligned left within the column", twelve, 2, 12, 10, kLeft, twelve, 11, 9},
      {"right-aligned backspace keeps the column", twelve, 2, 12, 10, kBack, "abcdefghijk", 11, 10},
      {"right-aligned right at the window edge", twelve, 2, 5, 10, kRight, twelve, 6, 6},
      {"tab does nothing", twelve, 0, 5, 5, kTab, twelve, 5, 5},
      {"page down does nothing", twelve, 0, 5, 5, kPageDown, twelve, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailBox m;
    int fired = 0;
    // The handlers are set so that a key that reached one would be counted; in this box Tab and
    // the paging key must stay without effect.
    m.box->OnTab = m.box->OnPageUp = m.box->OnPageDown = [&](uint16_t&, TShiftState) { ++fired; };
    m.box->Alignment = c.alignment;
    m.box->SetText(c.text);
    // Set after SetText, which itself moves the caret to the end of the text. Writing both fields
    // directly also allows scroll positions that would otherwise take many key presses.
    m.box->Caret = c.caret;
    m.box->CaretColumn = c.column;
    m.Press(c.key);
    EXPECT_EQ(m.box->Text, c.expText);
    EXPECT_EQ(m.box->DisplayLength, static_cast<int32_t>(c.expText.size()));
    EXPECT_EQ(m.box->Caret, c.expCaret);
    EXPECT_EQ(m.box->CaretColumn, c.expColumn);
    EXPECT_EQ(fired, 0);
  }
}

TEST(MailBox, SteppingLeftFromColumnOneScrollsOnlyAtColumnZero) {
  MailBox m;
  m.box->SetText("abcdefghijkl");
  // SetText leaves caret 12 at column 10, and nine steps lead to caret 3 at column 1, with byte 2
  // the first in view. The next step still fits the view; only the one after it has to scroll,
  // back to byte 0.
  for (int i = 0; i < 9; ++i) m.Press(kLeft);
  ASSERT_EQ(m.box->CaretColumn, 1);
  m.Press(kLeft);
  EXPECT_EQ(m.box->CaretColumn, 0);
  EXPECT_EQ(m.box->Caret, 2);
  m.Press(kLeft);
  EXPECT_EQ(m.box->CaretColumn, 1);  // the left margin, one column before the caret's text
  EXPECT_EQ(m.box->Caret, 1);
}

TEST(MailBox, EnterEscInsertAndLockedBox) {
  MailBox m;
  int entered = 0;
  m.box->OnEnter = [&](uint16_t&, TShiftState) { ++entered; };
  m.box->SetText("abc");
  m.Press(kEnter);
  EXPECT_EQ(entered, 1);
  m.Press(kInsert);
  EXPECT_EQ(m.box->InsertMode, 0);
  m.Press(kInsert);
  EXPECT_EQ(m.box->InsertMode, 1);
  // A locked box ignores both Backspace and Esc. Once unlocked, Esc empties the whole text.
  m.box->Editable = 0;
  m.Press(kBack);
  m.Press(kEsc);
  EXPECT_EQ(m.box->Text, "abc");
  m.box->Editable = 1;
  m.Press(kEsc);
  EXPECT_EQ(m.box->Text, "");
  EXPECT_EQ(m.box->DisplayLength, 0);
}

TEST(MailBox, TypedTextLandsAtTheCaretAfterKeys) {
  MailBox m;
  m.box->SetText("acd");
  m.Press(kHome);
  m.Press(kRight);
  // Typing has to use the caret that the keys moved, here between a and c. InsertMode is 1 from
  // the start, so the c is pushed on and not overwritten.
  m.box->CharInput('b');
  EXPECT_EQ(m.box->Text, "abcd");
  EXPECT_EQ(m.box->Caret, 2);
}

TEST(MailBox, ATextWithAnItemLinkIsEditedWholeAndKeepsItsRawLength) {
  MailBox m;
  // The length must be given: the link starts with a zero byte, and a string built from the bare
  // literal would end there and be empty. The check below guards against that.
  const std::string link("\0\x07\x00\x01\x00\x02", 6);
  ASSERT_EQ(link.size(), 6u);
  // The steps run one after another on the same box, each from the text the previous one left. The
  // third Backspace takes all six link bytes at once, since a partly deleted link would leave
  // stray bytes in the text.
  struct Step {
    uint16_t key;
    std::string text;
  } steps[] = {
      {kBack, "ab" + link + "c"},
      {kBack, "ab" + link},
      {kBack, "ab"},  // the link goes as one character
      {kHome, "ab"},
      {kDelete, "b"},
  };
  m.box->SetText("ab" + link + "cd");
  ASSERT_EQ(m.box->HasLinks, 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    m.Press(s.key);
    EXPECT_EQ(m.box->Text, s.text);
    // The raw length counts the link's bytes too and must follow each edit; a raw caret beyond it
    // would point outside the text.
    EXPECT_EQ(m.box->RawLength, static_cast<int32_t>(m.box->Text.size()));
    EXPECT_LE(m.box->RawCaret, m.box->RawLength);
  }
  // Typing after the link lands where the caret is shown.
  m.box->SetText("ab" + link);
  m.box->CharInput('z');
  EXPECT_EQ(m.box->Text, "ab" + link + "z");
  // Two letters, six link bytes and the new z.
  EXPECT_EQ(m.box->RawLength, 9);
}

TEST(MailPicture, DrawnWholeAndOpaqueAlsoWhenEmpty) {
  vdtest::UiDriver ui;
  const int32_t pic = ui.canvas().AddPicture("mail01", 40, 30);
  auto* window = new vdtest::TestWindow(100, 50, 300, 200);
  ui.menus().RegisterForm(window);
  auto* image = new TKeld_Image(window);
  image->SetBounds(12, 8, 40, 30);
  image->Picture = pic;
  // Even marked as empty, the picture is expected to be drawn in full.
  image->SetEmpty(true);
  window->SetVisible(true);
  ui.Frame();
  const auto drawn = ui.canvas().PicturesDrawn(pic);
  ASSERT_EQ(drawn.size(), 1u);
  // The window's corner plus the picture's own offset: 100 + 12 and 50 + 8.
  EXPECT_EQ(drawn[0].x, 112);
  EXPECT_EQ(drawn[0].y, 58);
  EXPECT_FALSE(drawn[0].transparent);
  EXPECT_EQ(drawn[0].src, Rect(0, 0, 40, 30));
  // Taken off the menu list before the delete, so that the list does not keep a pointer to a
  // destroyed window.
  ui.menus().UnregisterForm(window);
  delete window;
}

}  // namespace
