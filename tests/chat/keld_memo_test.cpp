/*
 * Plays scripts of typed text and keys into a multi-line memo and compares the line list, caret
 * and scroll position with what is expected. An entry of the list is normally a line's text plus
 * one terminator byte, and TotalLength and MaxLength count that byte. One table checks end states;
 * a second table and a random run check KeldSound after each step. Single tests cover loading
 * text, scrolling, read-only input and the blinking caret, and two more check Tqe_GeneralMemo,
 * which cuts loaded text by rules of its own.
 */
#include "ui/keld_memo.h"

#include <gtest/gtest.h>

#include "memo_steps.h"
#include "platform/code_page.h"
#include "support/ui_recording_canvas.h"
#include "ui/form.h"
#include "ui/now_time.h"
#include "ui/qe_general_memo.h"

using namespace memo_steps;

namespace {

// Counts the scroll notices a memo sends its window, so a test can tell one scroll from two or
// none.
class ScrollWindow : public Tvr_Form {
 public:
  void ChildScrolled() override { ++scrolled; }
  int scrolled = 0;
};

// A window with a memo of 6 bytes a line and 3 visible rows (or as given;
// the mail windows' memos hold 24 bytes a line).
struct MemoFixture {
  vdtest::RecordingCanvas canvas;
  ScrollWindow window;
  TKeld_Memo* memo = new TKeld_Memo(&window);
  explicit MemoFixture(int32_t lineBytes = 6, int32_t rows = 3) {
    // Turns a line width and a row count into bounds: 8 pixels a byte, 20 a row, and 8 over each
    // way. The defaults give 56 by 68, from which the memo works out LineWidth 6 and VisibleRows
    // 3.
    memo->SetBounds(10, 20, 8 + lineBytes * 8, 8 + rows * 20);
  }
};

// What must hold after every byte and key: the caret on its line, inside it
// and between two characters, every line whole and within the line width,
// and the bookkeeping equal to the line list.
::testing::AssertionResult KeldSound(const TKeld_Memo& m) {
  if (m.LineCount != static_cast<int32_t>(m.Lines.size())) return ::testing::AssertionFailure() << "LineCount";
  int32_t total = 0;
  for (size_t i = 0; i < m.Lines.size(); ++i) {
    const std::string& e = m.Lines[i];
    // Tested before the text is taken, since e.size() - 1 would wrap around on an empty entry.
    if (e.empty()) return ::testing::AssertionFailure() << "entry " << i << " has no terminator";
    total += static_cast<int32_t>(e.size());
    const std::string_view text(e.data(), e.size() - 1);
    if (!WholeText(text)) return ::testing::AssertionFailure() << "line " << i << " holds half a character";
    // The terminator is outside the width, so with LineWidth 6 an entry may have 7 bytes.
    if (static_cast<int32_t>(text.size()) > m.LineWidth)
      return ::testing::AssertionFailure() << "line " << i << " is longer than the line width";
  }
  if (total != m.TotalLength)
    return ::testing::AssertionFailure() << "TotalLength " << m.TotalLength << " of " << total;
  if (m.TotalLength > m.MaxLength) return ::testing::AssertionFailure() << "past MaxLength";
  if (m.CaretRow < 0 || m.CaretRow >= m.VisibleRows) return ::testing::AssertionFailure() << "caret row out of view";
  // CaretRow counts from the top visible line: top 1 and row 2 mean entry 3. Both the row and the
  // sum are tested, as a short list leaves visible rows without an entry.
  const int32_t index = m.TopLine + m.CaretRow;
  if (index < 0 || index >= static_cast<int32_t>(m.Lines.size()))
    return ::testing::AssertionFailure() << "caret off the lines";
  // The caret's line is held a second time in CurrentLine, without its terminator, and an edit
  // must leave the two equal.
  if (m.CurrentLine != m.LineText(index)) return ::testing::AssertionFailure() << "CurrentLine differs from its entry";
  if (m.CurrentLength != static_cast<int32_t>(m.CurrentLine.size()))
    return ::testing::AssertionFailure() << "CurrentLength";
  // Columns count bytes: after one double-byte character the caret is at 2, and column 1 would
  // split it.
  if (!OnCharacterEdge(m.CurrentLine, m.CaretColumn))
    return ::testing::AssertionFailure() << "caret column " << m.CaretColumn << " inside a character or past the line";
  return ::testing::AssertionSuccess();
}

const std::string kZhong = GBK("中");
const std::string kWen = GBK("文");

struct EditCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int32_t maxLength;
  std::vector<Step> steps;
  std::vector<std::string> lines;
  // The column is in bytes, row counts from the top visible line, and top is that line's index in
  // the list.
  int32_t column, row, top;
};

class KeldMemoEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(KeldMemoEdit, GivesLinesCaretAndTopLine) {
  const EditCase& c = GetParam();
  MemoFixture f;
  f.memo->MaxLength = c.maxLength;
  Play(*f.memo, c.steps);
  EXPECT_EQ(f.memo->Lines, c.lines);
  EXPECT_EQ(f.memo->CaretColumn, c.column);
  EXPECT_EQ(f.memo->CaretRow, c.row);
  EXPECT_EQ(f.memo->TopLine, c.top);
  // The bookkeeping always matches the line list.
  int32_t total = 0;
  for (const auto& l : f.memo->Lines) total += static_cast<int32_t>(l.size());
  EXPECT_EQ(f.memo->TotalLength, total);
  EXPECT_EQ(f.memo->LineCount, static_cast<int32_t>(f.memo->Lines.size()));
  EXPECT_EQ(f.memo->CurrentLine, f.memo->LineText(f.memo->TopLine + f.memo->CaretRow));
  EXPECT_EQ(f.memo->CurrentLength, static_cast<int32_t>(f.memo->CurrentLine.size()));
}

const std::string Z = kZhong, W = kWen;

// With a limit of 8, "abc\r" and "def\r" use it up, so the g and a further Enter are dropped. In
// WrapNeedsRoomForTerminator "abcdef\r" is 7 bytes; g would need itself and a new terminator, 9 in
// all, so it is dropped although one byte is free. Backspace at a line start takes the last
// character of the line above and keeps the two lines apart; Delete at a line end joins nothing
// either. Text pushed off a full line by an insert in the middle moves to a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeldMemoEdit,
    ::testing::Values(
        EditCase{"TypeThree", 225, {std::string("abc")}, {"abc\r"}, 3, 0, 0},
        EditCase{"FullLineWrapsTypedChar", 225, {std::string("abcdefg")}, {"abcdef\r", "g\r"}, 1, 1, 0},
        EditCase{"DoubleByteMovesWhole", 225, {"abcde" + Z}, {"abcde\r", Z + "\r"}, 2, 1, 0},
        EditCase{
            "OverwriteSameWidth", 225, {std::string("abcdef"), kHome, kIns, std::string("X")}, {"Xbcdef\r"}, 1, 0, 0},
        EditCase{"OverwriteDoubleByte",
                 225,
                 {"ab" + Z + "cd", kHome, kRight, kRight, kIns, W},
                 {"ab" + W + "cd\r"},
                 4,
                 0,
                 0},
        EditCase{"MiddleInsertGrowsByNewLine",
                 225,
                 {std::string("abcdef"), kHome, std::string("X")},
                 {"Xabcde\r", "f\r"},
                 1,
                 0,
                 0},
        EditCase{"EnterSplitsAtCaret", 225, {std::string("abcd"), kLeft, kLeft, kEnter}, {"ab\r", "cd\r"}, 0, 1, 0},
        EditCase{"BackspaceAtLineStartDropsPrevChar",
                 225,
                 {std::string("abc"), kEnter, std::string("de"), kHome, kBack},
                 {"ab\r", "de\r"},
                 2,
                 0,
                 0},
        EditCase{"BackspaceAtLineStartDoubleByte", 225, {"a" + Z, kEnter, kBack}, {"a\r", "\r"}, 1, 0, 0},
        EditCase{"BackspaceDoubleByte", 225, {"a" + Z, kBack}, {"a\r"}, 1, 0, 0},
        EditCase{"LeftRightStepOverDoubleByte", 225, {Z + "a", kHome, kRight}, {Z + "a\r"}, 2, 0, 0},
        EditCase{"LeftFromAfterDoubleByte", 225, {Z + "a", kHome, kRight, kLeft, kLeft}, {Z + "a\r"}, 0, 0, 0},
        EditCase{"DeleteDoubleByte", 225, {"a" + Z + "b", kHome, kRight, kDel}, {"ab\r"}, 1, 0, 0},
        EditCase{"DeleteAtEndNeverJoins",
                 225,
                 {std::string("ab"), kEnter, std::string("c"), kUp, kEnd, kDel},
                 {"ab\r", "c\r"},
                 2,
                 0,
                 0},
        EditCase{"UpStepsOffTrailByte",
                 225,
                 {"a" + Z + "b", kEnter, std::string("xyzw"), kHome, kRight, kRight, kUp},
                 {"a" + Z + "b\r", "xyzw\r"},
                 1,
                 0,
                 0},
        EditCase{"UpClampsColumn", 225, {std::string("a"), kEnter, std::string("xyz"), kUp}, {"a\r", "xyz\r"}, 1, 0, 0},
        EditCase{
            "DownOnLastLineNothing", 225, {std::string("a"), kEnter, std::string("b"), kDown}, {"a\r", "b\r"}, 1, 1, 0},
        EditCase{"EnterPastLastRowScrolls",
                 225,
                 {std::string("a"), kEnter, std::string("b"), kEnter, std::string("c"), kEnter, std::string("d")},
                 {"a\r", "b\r", "c\r", "d\r"},
                 1,
                 2,
                 1},
        EditCase{"UpAboveFirstRowScrolls",
                 225,
                 {std::string("a"), kEnter, std::string("b"), kEnter, std::string("c"), kEnter, std::string("d"), kUp,
                  kUp, kUp},
                 {"a\r", "b\r", "c\r", "d\r"},
                 1,
                 0,
                 0},
        EditCase{"LastCharFitsThenDropped",
                 8,
                 {std::string("abc"), kEnter, std::string("defg")},
                 {"abc\r", "def\r"},
                 3,
                 1,
                 0},
        EditCase{"EnterRefusedAtLimit",
                 8,
                 {std::string("abc"), kEnter, std::string("def"), kEnter},
                 {"abc\r", "def\r"},
                 3,
                 1,
                 0},
        EditCase{"WrapNeedsRoomForTerminator", 8, {std::string("abcdefg")}, {"abcdef\r"}, 6, 0, 0},
        EditCase{"ControlBytesIgnored", 225, {std::string("a\tb\x1b")}, {"ab\r"}, 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing as a player does, in Chinese and ASCII, checked after every byte and key.
struct TypingCase {
  const char* name;
  // Becomes LineWidth through the fixture's bounds. MaxLength is not set in these cases and stays
  // at a new memo's 225.
  int32_t lineBytes;
  std::vector<Step> steps;
  std::vector<std::string> lines;
  int32_t column, row, top;
};

class KeldMemoTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(KeldMemoTyping, KeepsTheCaretOnCharacterEdges) {
  const TypingCase& c = GetParam();
  MemoFixture f(c.lineBytes);
  PlayChecked(*f.memo, c.steps, [&](const std::string& where) {
    const auto sound = KeldSound(*f.memo);
    EXPECT_TRUE(sound) << where;
    return static_cast<bool>(sound);
  });
  EXPECT_EQ(f.memo->Lines, c.lines);
  EXPECT_EQ(f.memo->CaretColumn, c.column);
  EXPECT_EQ(f.memo->CaretRow, c.row);
  EXPECT_EQ(f.memo->TopLine, c.top);
}

// The six-byte strings fill a line of 6 exactly; in a line of 7 they leave one byte that no
// double-byte character can use.
const std::string ZW = Z + W, ZWZ = Z + W + Z, WZW = W + Z + W;

// In UpAcrossLinesOfMixedWidth, Up from column 3 would fall inside a character, so the caret steps
// back to 2; the next Up starts from that 2, falls inside a character again and ends at 1, where x
// goes in. In OverwriteMixesWidths a typed character replaces one whole character whatever the
// widths: x takes the place of two bytes, the next one replaces only a, Right passes b, y replaces
// the last character and z is added at the end, which gives column 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeldMemoTyping,
    ::testing::Values(
        // Column 2 of the line below is after the first character, not on its trail byte.
        TypingCase{"UpFromColumnTwoLandsAfterTheCharacter",
                   6,
                   {ZW, kEnter, std::string("ab"), kUp, std::string("x")},
                   {Z + "x" + W + "\r", "ab\r"},
                   3,
                   0,
                   0},
        TypingCase{"DownIntoACharacterStepsBack",
                   6,
                   {std::string("abc"), kEnter, ZW, kUp, kEnd, kDown, std::string("y")},
                   {"abc\r", Z + "y" + W + "\r"},
                   3,
                   1,
                   0},
        // Overwriting the last byte of a full line by a double-byte character
        // wraps it, and the caret goes with it to the new line.
        TypingCase{"OverwriteAtAFullLinesEndWrapsWithTheCaret",
                   6,
                   {std::string("abcdef"), kHome, kRight, kRight, kRight, kRight, kRight, kIns, Z, std::string("x")},
                   {"abcde\r", Z + "x\r"},
                   3,
                   1,
                   0},
        TypingCase{"InsertBeforeTheLastCharacterOfAFullLine",
                   6,
                   {"abcd" + Z, kHome, kRight, kRight, kRight, kRight, W},
                   {"abcd" + W + "\r", Z + "\r"},
                   6,
                   0,
                   0},
        TypingCase{"BackspaceAtALineStartTakesAWholeCharacter",
                   6,
                   {Z + "a", kEnter, std::string("b"), kHome, kBack},
                   {Z + "\r", "b\r"},
                   2,
                   0,
                   0},
        TypingCase{"ChineseFillsLinesOfOddWidth", 7, {ZWZ + W + Z}, {ZWZ + "\r", W + Z + "\r"}, 4, 1, 0},
        TypingCase{"UpAcrossLinesOfMixedWidth",
                   7,
                   {"a" + Z + "b", kEnter, Z + Z + "c", kEnter, std::string("abcdef"), kHome, kRight, kRight, kRight,
                    kUp, kUp, std::string("x")},
                   {"ax" + Z + "b\r", Z + Z + "c\r", "abcdef\r"},
                   2,
                   0,
                   0},
        TypingCase{"OverwriteMixesWidths",
                   24,
                   {Z + "ab" + W, kHome, kIns, std::string("x"), W, kRight, std::string("yz")},
                   {"x" + W + "byz\r"},
                   6,
                   0,
                   0},
        TypingCase{"FullLinesScrollAndTheCaretFollowsTheTypedCharacter",
                   6,
                   {ZWZ + WZW + ZWZ + W, kUp, kUp, kUp, std::string("a")},
                   {Z + "a" + W + "\r", Z + "\r", WZW + "\r", ZWZ + "\r", W + "\r"},
                   3,
                   0,
                   0},
        TypingCase{"OverwriteThenTypeAtTheEndOfAFullLine",
                   7,
                   {std::string("abcde") + Z, kHome, kIns, kRight, kRight, kRight, kRight, kRight, W, W},
                   {"abcde" + W + "\r", W + "\r"},
                   2,
                   1,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// A few thousand keys of random typing per geometry: the invariants hold
// after every one of them.
TEST(KeldMemo, RandomTypingKeepsEveryLineWholeAndTheCaretOnAnEdge) {
  struct Geometry {
    int32_t lineBytes, rows;
    uint32_t seed;
  };
  // An even width, an odd one that double-byte text alone cannot fill, and the 24 bytes of the
  // mail windows. The seed goes into the failure text to tell the runs apart.
  for (const Geometry g : {Geometry{6, 3, 11}, Geometry{7, 4, 12}, Geometry{24, 8, 13}}) {
    MemoFixture f(g.lineBytes, g.rows);
    size_t checked = 0;
    PlayChecked(*f.memo, RandomSteps(g.seed, 3000), [&](const std::string& where) {
      ++checked;
      const auto sound = KeldSound(*f.memo);
      EXPECT_TRUE(sound) << "seed " << g.seed << " " << where;
      return static_cast<bool>(sound);
    });
    // One step can type several bytes, each of them checked, so the count must exceed the 3000
    // steps asked for.
    EXPECT_GT(checked, 3000u);
  }
}

TEST(KeldMemo, NewMemoHoldsOneTerminator) {
  MemoFixture f;
  // An empty memo still has one line, just its terminator, so the caret has an entry to stand on
  // and TotalLength starts at 1.
  EXPECT_EQ(f.memo->Lines, std::vector<std::string>{"\r"});
  EXPECT_EQ(f.memo->TotalLength, 1);
  EXPECT_EQ(f.memo->LineCount, 1);
  EXPECT_EQ(f.memo->LineWidth, 6);
  EXPECT_EQ(f.memo->VisibleRows, 3);
  EXPECT_EQ(f.memo->MaxLength, 225);
}

TEST(KeldMemo, ReadOnlyAndDigitsOnlyDropInput) {
  MemoFixture f;
  f.memo->DigitsOnly = 1;
  Play(*f.memo, {"1a" + kZhong + "2"});
  EXPECT_EQ(f.memo->Lines, std::vector<std::string>{"12\r"});
  f.memo->ReadOnly = 1;
  // Home comes before Delete, so Delete is pressed in front of the 1, where it would have
  // something to take if read-only let it through.
  Play(*f.memo, {std::string("3"), kBack, kEnter, kHome, kDel});
  EXPECT_EQ(f.memo->Lines, std::vector<std::string>{"12\r"});
  EXPECT_EQ(f.memo->CaretColumn, 0);  // caret keys still act
}

TEST(KeldMemo, BackspaceOnFirstVisibleRowScrollsUpOnce) {
  MemoFixture f;
  Play(*f.memo,
       {std::string("a"), kEnter, std::string("b"), kEnter, std::string("c"), kEnter, std::string("d"), kUp, kUp});
  // Four lines in three rows leave TopLine 1 and CaretRow 2; two Ups bring the caret to b on the
  // top visible row, with a hidden above it.
  ASSERT_EQ(f.memo->TopLine, 1);
  ASSERT_EQ(f.memo->CaretRow, 0);
  const int before = f.window.scrolled;
  // Backspace at the start of b takes the a from the line above. That line is out of view, so
  // TopLine drops by one and the window is told once; the emptied line stays in the list.
  Play(*f.memo, {kHome, kBack});
  EXPECT_EQ(f.window.scrolled, before + 1);
  EXPECT_EQ(f.memo->TopLine, 0);
  EXPECT_EQ(f.memo->CaretRow, 0);
  EXPECT_EQ(f.memo->CaretColumn, 0);
  EXPECT_EQ(f.memo->Lines, (std::vector<std::string>{"\r", "b\r", "c\r", "d\r"}));
  EXPECT_EQ(f.memo->CurrentLine, "");
}

TEST(KeldMemo, OwnerScrollIsUndoneOnNextKey) {
  MemoFixture f;
  Play(*f.memo, {std::string("a"), kEnter, std::string("b"), kEnter, std::string("c"), kEnter, std::string("d")});
  // The window's scroll-up button: the caret keeps its line, now past the last row.
  f.memo->TopLine -= 1;
  // TopLine + CaretRow is still 3, the line of d, but row 3 is one past the last of the three
  // visible rows.
  f.memo->CaretRow += 1;
  const int before = f.window.scrolled;
  uint16_t key = kHome;
  // Home changes no text, yet it brings the caret's line back into view: TopLine and CaretRow
  // return to 1 and 2 with one notice to the window.
  f.memo->KeyDown(key, 0);
  EXPECT_EQ(f.memo->TopLine, 1);
  EXPECT_EQ(f.memo->CaretRow, 2);
  EXPECT_EQ(f.window.scrolled, before + 1);
}

TEST(KeldMemo, SetTextCutsChunksOf24) {
  MemoFixture f;
  f.memo->SetText(std::string(30, 'x') + " ");
  // The cut is at 24 bytes although this memo's LineWidth is 6. The first chunk gets an added
  // blank as terminator; in the second the blank that ended the text serves as one. That makes 25
  // + 7 = 32 for the 31 bytes given.
  EXPECT_EQ(f.memo->Lines, (std::vector<std::string>{std::string(24, 'x') + " ", "xxxxxx "}));
  EXPECT_EQ(f.memo->CurrentLine, std::string(24, 'x'));
  EXPECT_EQ(f.memo->TotalLength, 32);
  EXPECT_EQ(f.memo->LineCount, 2);
  EXPECT_EQ(f.memo->CaretRow, 0);
  EXPECT_EQ(f.memo->CaretColumn, 0);

  // A character straddling the 24th byte goes whole with the first chunk.
  f.memo->SetText(std::string(23, 'a') + kZhong + "b ");
  EXPECT_EQ(f.memo->Lines, (std::vector<std::string>{std::string(23, 'a') + kZhong + " ", "b "}));

  f.memo->SetText("");
  EXPECT_EQ(f.memo->Lines, std::vector<std::string>{"\r"});
}

TEST(KeldMemo, EditedLoadedLineGetsReturnTerminator) {
  MemoFixture f;
  f.memo->SetText("abc ");
  // End stops before the blank that closes the loaded line, so d goes in at column 3, and the
  // edited entry then ends in a return instead of the blank.
  Play(*f.memo, {kEnd, std::string("d")});
  EXPECT_EQ(f.memo->Lines, std::vector<std::string>{"abcd\r"});
}

TEST(GeneralMemo, SetTextCutsAtBreaksAndLineWidth) {
  vdtest::RecordingCanvas canvas;
  ScrollWindow window;
  auto* memo = new Tqe_GeneralMemo(&window);
  memo->SetBounds(0, 0, 8 + 6 * 8, 8 + 3 * 20);
  memo->SetText("ab\rcd");
  // A return stays in its entry as the terminator; the last piece had none in the text and is kept
  // without one.
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"ab\r", "cd"}));
  EXPECT_EQ(memo->CurrentLine, "ab");

  // Longer than LineWidth: cut into pieces of LineWidth bytes, each with a
  // hidden blank terminator; no byte is lost.
  memo->SetText("abcdefghij\rxy\r");
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"abcdef ", "ghij\r", "xy\r"}));
  EXPECT_EQ(memo->LineCount, 3);
  // 7 + 5 + 3: the 14 bytes given and one added blank. The return at the end of the text opens no
  // empty fourth line.
  EXPECT_EQ(memo->TotalLength, 15);

  memo->MoveCaretToLineEnd();
  EXPECT_EQ(memo->CaretColumn, 6);

  // A double-byte character across the cut goes whole to the next piece.
  const std::string zhong = GBK("中");
  // After abcde one byte of the six is left, too few for the character. TKeld_Memo::SetText
  // settles this the other way and keeps such a character in the first chunk.
  memo->SetText("abcde" + zhong + "fg\rxy");
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"abcde ", zhong + "fg\r", "xy"}));
  EXPECT_EQ(memo->CurrentLine, "abcde");
}

TEST(GeneralMemo, DrawHidesTerminators) {
  vdtest::RecordingCanvas canvas;
  ScrollWindow window;
  auto* memo = new Tqe_GeneralMemo(&window);
  memo->SetBounds(0, 0, 8 + 6 * 8, 8 + 3 * 20);
  memo->SetText("ab\rcd");
  memo->Draw();
  // Draw leaves off the last byte of each entry here, whatever it is; cd was loaded without a
  // terminator, so its d is the byte that goes.
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"ab", "c"}));
}

// Whether the caret was drawn in each of a series of frames.
std::vector<bool> CaretFrames(TKeld_Memo& memo, vdtest::RecordingCanvas& canvas, const std::vector<uint32_t>& times) {
  std::vector<bool> drawn;
  for (uint32_t t : times) {
    // Draw takes the time from this global, so the frames follow the given times without waiting.
    vr_NowTime = t;
    canvas.Clear();
    memo.Draw();
    drawn.push_back(!canvas.OfKind(vdtest::RecordingCanvas::OpKind::Picture).empty());
  }
  return drawn;
}

TEST(KeldMemo, CaretBlinksOnlyWhenFocusedAndEditable) {
  MemoFixture f;
  const uint32_t saved = vr_NowTime;
  f.canvas.AddPicture("crt002", 2, 20);
  auto* memo = new TKeld_Memo(&f.window);
  memo->SetBounds(10, 20, 56, 68);
  Play(*memo, {std::string("ab")});
  const std::vector<uint32_t> times{1000, 1100, 1200, 1300, 1400, 1500, 1600};

  // Without focus the caret shows in each frame and does not blink; the next check finds the same
  // for a focused memo that is read-only.
  EXPECT_EQ(CaretFrames(*memo, f.canvas, times), std::vector<bool>(7, true));
  memo->Focused = 1;
  memo->ReadOnly = 1;
  EXPECT_EQ(CaretFrames(*memo, f.canvas, times), std::vector<bool>(7, true));
  memo->ReadOnly = 0;
  // Starts the blink from a known point: lit, last changed at 1000. At 1200 just 200 ms have
  // passed; at 1300 it is 300, so the caret goes dark and the count restarts, and at 1600 another
  // 300 light it again.
  memo->CaretTick = 1000;
  memo->CaretPhase = 1;
  // Phase changes once more than 250 ms have passed.
  EXPECT_EQ(CaretFrames(*memo, f.canvas, times), (std::vector<bool>{true, true, true, false, false, false, true}));

  memo->Focused = 0;
  f.canvas.Clear();
  memo->Draw();
  const auto pics = f.canvas.OfKind(vdtest::RecordingCanvas::OpKind::Picture);
  ASSERT_EQ(pics.size(), 1u);
  const TPoint o = f.window.GetClientOrigin();
  // The memo's left edge at 10, a margin of 4, then two columns of 8 pixels for the typed ab.
  EXPECT_EQ(pics[0].x, o.X + 10 + 4 + 2 * 8);
  EXPECT_EQ(pics[0].y, o.Y + 20 + 8 - 1);
  EXPECT_EQ(pics[0].src, Rect(0, 0, 1, 18));
  EXPECT_FALSE(pics[0].transparent);

  // A caret scrolled out of the rows is not drawn.
  memo->CaretRow = 3;
  // Row 3 would be the fourth of three; clearing the canvas keeps the caret of the previous Draw
  // from being counted.
  f.canvas.Clear();
  memo->Draw();
  EXPECT_TRUE(f.canvas.OfKind(vdtest::RecordingCanvas::OpKind::Picture).empty());
  vr_NowTime = saved;
}

}  // namespace
