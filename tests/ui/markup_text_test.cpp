/*
 * Runs the markup functions on short literals and compares the results with hand-computed tables.
 * The drawing test sends each text through DrawMarkupText, lets a RecordingCanvas note the
 * resulting operations and reduces them with Drawn to runs of text, position and colours. The
 * remaining tests check StripMarkup on similar block shapes, the name and size lookups, and the
 * frame tick under a headless host whose clock moves only when told to.
 */
#include "ui/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/ui_recording_canvas.h"
#include "ui/now_time.h"

namespace {

using vdtest::RecordingCanvas;

// The defaulted equality compares all four fields, which lets EXPECT_EQ compare whole vectors of
// runs.
struct TextRun {
  std::string text;
  int32_t x;
  int32_t fore, back;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// GoogleTest prints runs through this when a comparison fails. std::hex stays set on the stream,
// so std::dec must follow, or the x of the next run would come out in hex.
std::ostream& operator<<(std::ostream& os, const TextRun& p) {
  return os << "{" << p.text << " @" << p.x << " " << std::hex << p.fore << "/" << p.back << std::dec << "}";
}

// Keeps text operations only and drops their y, font size, wrap and line height; the test below
// checks those on canvas.ops directly.
std::vector<TextRun> Drawn(const RecordingCanvas& canvas) {
  std::vector<TextRun> out;
  for (const auto& op : canvas.OfKind(RecordingCanvas::OpKind::Text)) out.push_back({op.text, op.x, op.fore, op.back});
  return out;
}

TEST(MarkupText, BlocksChangeTheColoursOfWhatFollows) {
  constexpr uint16_t F = 0x0841, B = 0x1234;  // starting colours
  struct Case {
    const char* what;
    std::string text;
    std::vector<TextRun> runs;
  };
  const std::string zhong = GBK("中");
  // Expected x values follow from the 8-pixel cell of font size 0, one cell per byte. "AB" starts
  // at 10, so "CD" starts at 10 + 2 * 8 = 26; the four bytes before the last block put "B" at 10 +
  // 4 * 8 = 42.
  const Case cases[] = {
      {"block at the start", "[[[FontColor=Red]]]Hello", {{"Hello", 10, 0xF800, B}}},
      {"block in the middle: the rest continues on the line",
       "AB[[[FontColor=Red]]]CD",
       {{"AB", 10, F, B}, {"CD", 26, 0xF800, B}}},
      {"both colours in one block", "[[[FontColor=Blue BackColor=Yellow]]]X", {{"X", 10, 0x001F, 0xFFE0}}},
      {"two blocks in a row", "[[[FontColor=Red]]][[[BackColor=Sky]]]Z", {{"Z", 10, 0xF800, 0x07FF}}},
      {"lower-case names", "[[[fontcolor=darkgreen]]]x", {{"x", 10, 0x0540, B}}},
      {"unknown setting name is skipped", "A[[[Size=Big]]]B", {{"A", 10, F, B}, {"B", 18, F, B}}},
      {"setting without '=' is skipped", "A[[[FontColor]]]B", {{"A", 10, F, B}, {"B", 18, F, B}}},
      {"unknown colour ends the drawing", "A[[[FontColor=Bogus]]]B", {{"A", 10, F, B}}},
      {"settings joined by a comma form one unknown colour", "A[[[FontColor=Red,BackColor=Blue]]]B", {{"A", 10, F, B}}},
      {"no closing marks: drawn unchanged", "A[[[FontColor=Red", {{"A[[[FontColor=Red", 10, F, B}}},
      {"closing marks before the opening ones: drawn whole",
       "]]]A[[[FontColor=Red]]]B",
       {{"]]]A[[[FontColor=Red]]]B", 10, F, B}}},
      {"a double-byte character advances two cells",
       zhong + "[[[FontColor=Red]]]A",
       {{zhong, 10, F, B}, {"A", 26, 0xF800, B}}},
      {"empty text", "", {}},
      // GBK trail bytes may be '[' or ']': marks count only where a character starts.
      {"a trail byte '[' before a block",
       "\x81\x5B[[[FontColor=Red]]]B",
       {{"\x81\x5B", 10, F, B}, {"B", 26, 0xF800, B}}},
      {"a trail byte '[' and two brackets are no block",
       "A\x81\x5B[[FontColor=Red]]]B",
       {{"A\x81\x5B[[FontColor=Red]]]B", 10, F, B}}},
      {"a trail byte ']' and two brackets do not close before the block",
       "\x81\x5D]][[[FontColor=Red]]]B",
       {{"\x81\x5D]]", 10, F, B}, {"B", 42, 0xF800, B}}},
  };
  for (const Case& c : cases) {
    // A new canvas for each case keeps earlier operations out of the comparison. It is not passed
    // to DrawMarkupText, so it has to exist before the call.
    RecordingCanvas canvas;
    DrawMarkupText(10, 20, 300, F, B, 0, c.text);
    EXPECT_EQ(Drawn(canvas), c.runs) << c.what;
    for (const auto& op : canvas.ops) {
      EXPECT_EQ(op.y, 20) << c.what;
      EXPECT_EQ(op.fontSize, 0) << c.what;
      EXPECT_EQ(op.wrap, 300) << c.what;
      EXPECT_EQ(op.lineHeight, 15) << c.what;
      EXPECT_TRUE(op.transparent) << c.what;
    }
  }
  RecordingCanvas canvas;
  DrawMarkupText(0, 0, 300, F, B, 2, "A");
  // Font size 2 has a line height of 24, the same as in the FontCellSize table below. at(0) throws
  // if nothing was drawn, so an empty recording fails the test.
  EXPECT_EQ(canvas.ops.at(0).lineHeight, 24);
}

TEST(MarkupText, StripRemovesOnlyCompleteBlocks) {
  struct Case {
    std::string text, plain;
  };
  // Closing marks ahead of the first block leave the whole text as it is, while loose ones after a
  // block merely stay in the output. One literal is split before its "B" because B is a hex digit
  // and would be read as part of the \x5B escape.
  const Case cases[] = {
      {"A[[[FontColor=Red]]]B", "AB"},
      {"[[[a]]][[[b]]]C", "C"},
      {"A[[[x", "A[[[x"},
      {"]]]A[[[x]]]B", "]]]A[[[x]]]B"},
      {"A]]]B", "A]]]B"},
      {"[[[a]]]B]]]C", "B]]]C"},
      {"\x81\x5B[[[a]]]B",
       "\x81\x5B"
       "B"},
      {"A\x81\x5B[[a]]]B", "A\x81\x5B[[a]]]B"},
      {"\x81\x5D]][[[a]]]B", "\x81\x5D]]B"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The old content shows that the result replaces what the string held, even when the input is
    // empty.
    std::string plain = "stale";
    StripMarkup(c.text, plain);
    EXPECT_EQ(plain, c.plain) << c.text;
  }
}

TEST(MarkupText, ColourTableAndFontCells) {
  // 2113 is 0x0841, the starting text colour used in the drawing test.
  EXPECT_EQ(MarkupColor(TColorType::NearBlack), 2113);
  EXPECT_EQ(MarkupColor(TColorType::DarkGray), 0x528A);
  EXPECT_EQ(ColorTypeByName("GOLD"), TColorType::Gold);
  // Names match as a whole, in any case: "GOLD" is found, but "Golden" is not taken for Gold.
  EXPECT_EQ(ColorTypeByName("Golden"), std::nullopt);
  EXPECT_EQ(CommandTypeByName("backcolor"), TCommandType::BackColor);

  struct Case {
    int32_t size, width, height;
  };
  for (const Case& c : {Case{0, 8, 15}, Case{1, 10, 19}, Case{2, 12, 24}, Case{3, 7, 7}, Case{-1, 7, 7}}) {
    // The 7 x 7 preset reveals that sizes outside 0 to 2 leave the cell untouched.
    TFontCell cell{7, 7};
    FontCellSize(c.size, cell);
    EXPECT_EQ(cell.Width, c.width) << c.size;
    EXPECT_EQ(cell.Height, c.height) << c.size;
  }
}

TEST(NowTime, TickStartsNear432000AndIsTheFrameTick) {
  platform::ScopedHeadlessHost host;
  // With the origin set just before the update, no time has passed and the tick reads exactly
  // 432000. After 1234 ms and a second update it reads 433234.
  SetTickOrigin();
  UpdateFrameTick();
  EXPECT_EQ(FrameTick, 432000u);
  host->Advance(1234);
  EXPECT_EQ(FrameTick, 432000u) << "the tick is taken once per frame";
  UpdateFrameTick();
  EXPECT_EQ(vr_NowTime, 433234u);
  // Equal addresses mean both names are one variable, so updating the tick needs no second
  // assignment.
  EXPECT_EQ(&vr_NowTime, &FrameTick);
}

}  // namespace
