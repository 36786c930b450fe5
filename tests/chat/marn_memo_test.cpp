/*
 * Plays scripted bytes and keys into a memo, then compares its stored lines, line index and caret
 * column with the expected values. MarnFixture builds the memo, Load sets its starting state, and
 * Play or PlayChecked from memo_steps.h feeds the script. The first table looks at the end state,
 * while the second table and the random run also apply MarnSound after each byte and key. The
 * remaining tests cover line creation, length and input switches, overlong joins, caret drawing
 * and the joined window text. Columns and line lengths are counted in bytes, so a Chinese
 * character takes two.
 */
#include "ui/marn_memo.h"

#include <gtest/gtest.h>

#include "memo_steps.h"
#include "platform/code_page.h"
#include "support/ui_recording_canvas.h"
#include "ui/form.h"

using namespace memo_steps;

namespace {

// The free-text windows' memo: 30 bytes a line, rows 0 to 5 (Height 102 at
// font size 0), so lines 0 to 4 may exist.
struct MarnFixture {
  vdtest::RecordingCanvas canvas;
  Tvr_Form window;
  TMarn_Memo* memo = new TMarn_Memo(&window);
  int enters = 0;
  MarnFixture() {
    memo->SetBounds(4, 6, 240, 102);
    memo->SetMaxLength(100);
    // The handler captures this, so the fixture must stay where it was constructed; a copy would
    // still count into the original.
    memo->OnEnter = [this](uint16_t&, TShiftState) { ++enters; };
  }
  // Puts stored lines in and the caret at the end of line Index.
  void Load(std::vector<std::string> lines, int32_t index) {
    // Lines must be filled before the next two statements, because SetText is given the entry that
    // index selects. The index must therefore name an existing line.
    memo->Lines = std::move(lines);
    memo->LineIndex = index;
    memo->SetText(memo->Lines[index]);
  }
};

const std::string kMemoZhong = GBK("中");

// One scripted edit: start and startIndex go to Load, steps are played, and lines, index and
// column describe the state afterwards. The column is a byte offset, so a caret after one Chinese
// character stands at 2.
struct MarnCase {
  const char* name;
  std::vector<std::string> start;
  int32_t startIndex;
  std::vector<Step> steps;
  std::vector<std::string> lines;
  int32_t index, column;
};

class MarnMemoEdit : public ::testing::TestWithParam<MarnCase> {};

TEST_P(MarnMemoEdit, GivesLinesAndCaret) {
  const MarnCase& c = GetParam();
  MarnFixture f;
  f.Load(c.start, c.startIndex);
  Play(*f.memo, c.steps);
  for (const std::string& line : f.memo->Lines) EXPECT_LE(line.size(), static_cast<size_t>(f.memo->LineLimit)) << line;
  EXPECT_EQ(f.memo->Lines, c.lines);
  EXPECT_EQ(f.memo->LineIndex, c.index);
  EXPECT_EQ(f.memo->CaretColumn, c.column);
  // CurrentLine is held apart from Lines, so an edit must update both. The at call throws on a bad
  // index instead of reading outside the vector.
  EXPECT_EQ(f.memo->CurrentLine, f.memo->Lines.at(f.memo->LineIndex));
}

// Lengths on both sides of the break: a 29th single byte still fits on a line, the next one opens
// a new line, and 30 is the full width.
const std::string X28(28, 'x'), X29(29, 'x'), X30(30, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, MarnMemoEdit,
    ::testing::Values(
        MarnCase{"TypePastByte28Breaks", {""}, 0, {X29, std::string("y")}, {X29, "y"}, 1, 1},
        MarnCase{"LastLineStopsAt28", {"a", "b", "c", "d", ""}, 4, {X28 + "yz"}, {"a", "b", "c", "d", X28}, 4, 28},
        MarnCase{"LastLineDoubleByteNoRoom",
                 {"a", "b", "c", "d", std::string(27, 'x')},
                 4,
                 {kMemoZhong},
                 {"a", "b", "c", "d", std::string(27, 'x')},
                 4,
                 27},
        // The re-flow moves the typed character to the end of the line above;
        // the caret goes with it.
        MarnCase{"MiddleOfFullLineReflows",
                 {"abc", X30},
                 1,
                 {kHome, std::string("y")},
                 {"abcy" + std::string(25, 'x'), std::string(5, 'x')},
                 0,
                 4},
        MarnCase{"ReflowKeepsDoubleByteWhole",
                 {std::string(28, 'a') + kMemoZhong},
                 0,
                 {kHome, std::string("y")},
                 {"y" + std::string(28, 'a'), kMemoZhong},
                 0,
                 1},
        MarnCase{"BackspaceEmptyLineGoesUp", {"abc", ""}, 1, {kBack}, {"abc"}, 0, 3},
        MarnCase{"BackspaceOnlyLineStaysEmpty", {""}, 0, {kBack}, {""}, 0, 0},
        MarnCase{"BackspaceDoubleByte", {"a" + kMemoZhong}, 0, {kBack}, {"a"}, 0, 1},
        MarnCase{"BackspaceAfterFullLineNothing", {X30, "ab"}, 1, {kHome, kBack}, {X30, "ab"}, 1, 0},
        MarnCase{"BackspaceJoins", {"abc", "de"}, 1, {kHome, kBack}, {"abcde"}, 0, 3},
        MarnCase{"JoinOverflowSplits", {"abc", X28}, 1, {kHome, kBack}, {"abc" + std::string(26, 'x'), "xx"}, 0, 3},
        MarnCase{"JoinOfBlanksKeepsOneLine", {"  ", "  "}, 1, {kHome, kBack}, {"    "}, 0, 2},
        MarnCase{"EnterSplitsAtCaret", {"abcd"}, 0, {kLeft, kLeft, kEnter}, {"ab", "cd"}, 1, 0},
        MarnCase{"EnterAtStartOpensLineBelow", {"abc"}, 0, {kHome, kEnter}, {"abc", ""}, 1, 0},
        MarnCase{"DeleteEmptyLastLine", {"abc", ""}, 1, {kDel}, {"abc"}, 0, 0},
        MarnCase{"DeleteDoubleByteNoJoin", {"a" + kMemoZhong, "b"}, 0, {kHome, kRight, kDel, kDel}, {"a", "b"}, 0, 1},
        MarnCase{"OverwriteStoresAtOnce", {"abc"}, 0, {kHome, kIns, kMemoZhong}, {kMemoZhong + "bc"}, 0, 2},
        MarnCase{"OverwriteDoubleByteBySingle", {kMemoZhong + "b"}, 0, {kHome, kIns, std::string("x")}, {"xb"}, 0, 1},
        MarnCase{"UpDownKeepColumnWithin", {"abcdef", "ab"}, 0, {kDown, kUp}, {"abcdef", "ab"}, 0, 2},
        // A double-byte character typed after byte 29 would leave a line of
        // 31 bytes behind the break: the text is re-flowed instead.
        MarnCase{"HanziAfterByte29Reflows", {X29}, 0, {kMemoZhong}, {X29, kMemoZhong}, 1, 2},
        // Overwriting a single byte with a double-byte character widens a
        // full line: it is re-flowed as typing would.
        MarnCase{"OverwriteWideningAFullLineReflows",
                 {X30},
                 0,
                 {kHome, kIns, kMemoZhong},
                 {kMemoZhong + std::string(27, 'x'), "xx"},
                 0,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// What must hold after every byte and key: the caret on an existing line,
// inside it and between two characters, and every line whole.
::testing::AssertionResult MarnSound(const TMarn_Memo& m) {
  // This check comes first because the later ones use LineIndex as a subscript.
  if (m.LineIndex < 0 || m.LineIndex >= static_cast<int32_t>(m.Lines.size()))
    return ::testing::AssertionFailure() << "caret off the lines";
  // The check also runs between the two bytes of a typed character, so a lead byte must not appear
  // in Lines until its trail byte has arrived.
  for (size_t i = 0; i < m.Lines.size(); ++i)
    if (!WholeText(m.Lines[i])) return ::testing::AssertionFailure() << "line " << i << " holds half a character";
  if (m.CurrentLine != m.Lines[static_cast<size_t>(m.LineIndex)])
    return ::testing::AssertionFailure() << "CurrentLine differs from its entry";
  if (m.CurrentLength != static_cast<int32_t>(m.CurrentLine.size()))
    return ::testing::AssertionFailure() << "CurrentLength";
  // In a line of "a" followed by one Chinese character the valid columns are 0, 1 and 3; column 2
  // would let the next edit split the character.
  if (!OnCharacterEdge(m.CurrentLine, m.CaretColumn))
    return ::testing::AssertionFailure() << "caret column " << m.CaretColumn << " inside a character or past the line";
  return ::testing::AssertionSuccess();
}

// Typing as a player does, in Chinese and ASCII, checked after every byte and key.
class MarnMemoTyping : public ::testing::TestWithParam<MarnCase> {};

TEST_P(MarnMemoTyping, KeepsTheCaretOnCharacterEdges) {
  const MarnCase& c = GetParam();
  MarnFixture f;
  f.Load(c.start, c.startIndex);
  // Returning false ends the script at the first unsound state, so the message names the step that
  // caused it and not later consequences.
  PlayChecked(*f.memo, c.steps, [&](const std::string& where) {
    const auto sound = MarnSound(*f.memo);
    EXPECT_TRUE(sound) << where;
    return static_cast<bool>(sound);
  });
  EXPECT_EQ(f.memo->Lines, c.lines);
  EXPECT_EQ(f.memo->LineIndex, c.index);
  EXPECT_EQ(f.memo->CaretColumn, c.column);
}

const std::string kMemoWen = GBK("文");

// Vertical moves keep the byte column, stepping back when it falls inside a character. In
// UpAcrossLinesOfMixedWidth the caret starts at 3, becomes 2 on the middle line and 1 on the top
// line, so x lands after "a" and leaves the caret at 2. ChineseBreaksTheLinePastByte28 shows a
// character starting at byte 28 filling the line to 30. In ReflowAroundACharacterAtTheCut the
// joined 34 bytes split into 29 and 5, and the caret stays behind the typed character at 3 + 2 + 2
// = 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarnMemoTyping,
    ::testing::Values(
        MarnCase{"UpIntoACharacterStepsBack",
                 {kMemoZhong + kMemoWen + "c", "abc"},
                 1,
                 {kUp, std::string("x")},
                 {kMemoZhong + "x" + kMemoWen + "c", "abc"},
                 0,
                 3},
        MarnCase{"DownIntoACharacterThenOverwrite",
                 {"abc", kMemoZhong + kMemoZhong},
                 0,
                 {kDown, kIns, std::string("x")},
                 {"abc", kMemoZhong + "x"},
                 1,
                 3},
        MarnCase{"ReflowKeepsTheCaretAfterTheTypedCharacter",
                 {"ab", X30},
                 1,
                 {kHome, std::string("y")},
                 {"aby" + std::string(26, 'x'), "xxxx"},
                 0,
                 3},
        MarnCase{"ChineseBreaksTheLinePastByte28", {""}, 0, {X28 + kMemoZhong, kMemoZhong + kMemoWen}, {X28 + kMemoZhong, kMemoZhong + kMemoWen}, 1, 4},
        MarnCase{"ReflowAroundACharacterAtTheCut",
                 {"abc", std::string(27, 'x') + kMemoZhong},
                 1,
                 {kHome, kRight, kRight, kMemoWen},
                 {"abcxx" + kMemoWen + std::string(22, 'x'), "xxx" + kMemoZhong},
                 0,
                 7},
        MarnCase{"OverwriteMixesWidths", {"abcd"}, 0, {kHome, kIns, kMemoZhong, kRight, std::string("x")}, {kMemoZhong + "bxd"}, 0, 4},
        MarnCase{"UpAcrossLinesOfMixedWidth",
                 {"a" + kMemoZhong + "b", kMemoZhong + kMemoZhong + "c", "abcdef"},
                 2,
                 {kHome, kRight, kRight, kRight, kUp, kUp, std::string("x")},
                 {"ax" + kMemoZhong + "b", kMemoZhong + kMemoZhong + "c", "abcdef"},
                 0,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A few thousand keys of random typing: the invariants hold after every one.
TEST(MarnMemo, RandomTypingKeepsEveryLineWholeAndTheCaretOnAnEdge) {
  // Fixed seeds make a failing script repeatable; the seed and step in the message are enough to
  // find it again.
  for (uint32_t seed : {21u, 22u}) {
    MarnFixture f;
    size_t checked = 0;
    PlayChecked(*f.memo, RandomSteps(seed, 3000), [&](const std::string& where) {
      ++checked;
      const auto sound = MarnSound(*f.memo);
      EXPECT_TRUE(sound) << "seed " << seed << " " << where;
      return static_cast<bool>(sound);
    });
    // Each step is checked at least once and a two-byte character twice, so a full run of 3000
    // steps exceeds 3000. A script that stopped early or checked nothing is caught here.
    EXPECT_GT(checked, 3000u);
  }
}

TEST(MarnMemo, EnterCreatesAtMostLinesUpToFour) {
  MarnFixture f;
  EXPECT_EQ(f.memo->LastRow, 5);
  // The first four rounds each open a line and reach index 4. The fifth Enter opens nothing, so
  // the sixth "a" joins the fifth on the last line, giving "aa".
  for (int i = 0; i < 6; ++i) Play(*f.memo, {std::string("a"), kEnter});
  EXPECT_EQ(f.memo->Lines, (std::vector<std::string>{"a", "a", "a", "a", "aa"}));
  EXPECT_EQ(f.memo->LineIndex, 4);
  EXPECT_EQ(f.enters, 6);  // fired even where no line opens
}

TEST(MarnMemo, MaxLengthSwitch) {
  MarnFixture f;
  // With a limit of 3 the fourth byte is dropped. Zero turns the limit off, while the negative
  // values leave the switch as it was, whether on or off.
  f.memo->SetMaxLength(3);
  Play(*f.memo, {std::string("abcd")});
  EXPECT_EQ(f.memo->Lines[0], "abc");
  f.memo->SetMaxLength(-1);  // keeps the limit on
  EXPECT_EQ(f.memo->MaxLengthOn, 1);
  f.memo->SetMaxLength(0);
  EXPECT_EQ(f.memo->MaxLengthOn, 0);
  Play(*f.memo, {std::string("d")});
  EXPECT_EQ(f.memo->Lines[0], "abcd");
  f.memo->SetMaxLength(-5);
  EXPECT_EQ(f.memo->MaxLengthOn, 0);
}

TEST(MarnMemo, ReadOnlyAndDigitsOnly) {
  MarnFixture f;
  f.memo->DigitsOnly = 1;
  // Both bytes of the Chinese character must be refused along with the letter; letting one through
  // would leave half a character between the digits.
  Play(*f.memo, {"1a" + kMemoZhong + "2"});
  EXPECT_EQ(f.memo->Lines[0], "12");
  f.memo->ReadOnly = 1;
  Play(*f.memo, {std::string("3"), kBack});
  EXPECT_EQ(f.memo->Lines[0], "1");  // editing keys still act
}

TEST(MarnMemo, JoinNeverLosesTextOfAnOverlongLine) {
  MarnFixture f;
  // Overwriting single bytes by double-byte characters lengthens a line
  // without re-flow, so a line may hold more than two rows' worth.
  const std::string longLine = std::string(64, 'y');
  f.Load({"a", longLine}, 1);
  // Backspace at column 0 joins the lines into 65 bytes, which need at least three lines of 30.
  // The test fixes the total text and the width limit, not where the cuts fall.
  Play(*f.memo, {kHome, kBack});
  std::string joined;
  for (const auto& l : f.memo->Lines) joined += l;
  EXPECT_EQ(joined, "a" + longLine);
  for (const auto& l : f.memo->Lines) EXPECT_LE(l.size(), 30u);
  EXPECT_EQ(f.memo->LineIndex, 0);
}

TEST(MarnMemo, CaretBlinksEveryThirdFrameWhenFocused) {
  MarnFixture f;
  f.canvas.AddPicture("crt002", 2, 20);
  // A second memo on the same window is drawn directly, so the fixture's own memo adds nothing to
  // the recorded output.
  auto* memo = new TMarn_Memo(&f.window);
  memo->SetBounds(4, 6, 240, 102);
  memo->Lines = {"ab", "cd"};
  memo->LineIndex = 1;
  memo->SetText("cd");
  std::vector<bool> drawn;
  for (int i = 0; i < 7; ++i) {
    // Clearing before each draw makes the recording hold one frame, so a picture found in it means
    // the caret was drawn in that frame.
    f.canvas.Clear();
    memo->Draw();
    drawn.push_back(!f.canvas.OfKind(vdtest::RecordingCanvas::OpKind::Picture).empty());
  }
  EXPECT_EQ(drawn, std::vector<bool>(7, false));  // unfocused: no caret
  EXPECT_EQ(f.canvas.Texts(), (std::vector<std::string>{"ab", "cd"}));
  memo->Focused = 1;
  drawn.clear();
  for (int i = 0; i < 7; ++i) {
    f.canvas.Clear();
    memo->Draw();
    const auto pics = f.canvas.OfKind(vdtest::RecordingCanvas::OpKind::Picture);
    drawn.push_back(!pics.empty());
    if (!pics.empty()) {
      const TPoint o = f.window.GetClientOrigin();
      EXPECT_EQ(pics[0].x, o.X + 4 + 4 + 2 * 8);
      EXPECT_EQ(pics[0].y, o.Y + 6 + 2 + 1 * 17);
    }
  }
  // The state flips on the third and sixth draws, so the caret is hidden for two frames, shown for
  // three and hidden again.
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, true, true, false, false}));
}

// Lines are trimmed one by one and joined without a separator, within 100 bytes. After 99 letters
// a Chinese character would end at 101, so it is dropped whole; after 98 it ends exactly at 100
// and stays, and only the "b" is lost.
TEST(MarnMemo, WindowTextTrimsJoinsAndCutsAtACharacter) {
  EXPECT_EQ(MarnMemoText({"  ab ", " cd"}), "abcd");
  EXPECT_EQ(MarnMemoText({std::string(99, 'a') + kMemoZhong}), std::string(99, 'a'));
  EXPECT_EQ(MarnMemoText({std::string(98, 'a') + kMemoZhong + "b"}).size(), 100u);
}

}  // namespace
