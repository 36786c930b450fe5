// The small objects of the hall's card and tile tables: the countdown, the
// two result sheets, the small button, the emote panel's tooltip and the
// blank trimming of typed text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_feeling.h"
#include "features/tablegames/pell_game_btn.h"
#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "platform/code_page.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/filler_glyph_text.h"
#include "support/payload_builder.h"
#include "support/pell_game_fixtures.h"
#include "support/pell_table_test.h"
#include "ui/now_time.h"

namespace pell_objects_test {

using vdtest::PayloadBuilder;
using C = vdtest::PellColours;

// Sets fields, moves the shared clock vr_NowTime by hand and reads back state or pixels, so timing
// and layout are checked exactly. The countdown and the small button are built directly, while the
// two result sheets appear after StartPell and are reached through vr_PellScoreForm and
// vr_PellPScoreForm, which must be non-null before use. Tests that look for drawn pixels on a
// sheet clear the screen first, because a pixel left by an earlier paint would pass for a new one.
class PellObjects : public vdtest::PellTableTest {};

// Kind 0 takes off the whole seconds that have passed, so a 3500 ms gap brings 13 to 10. Kind 1
// takes off one per update however late it comes, so even 30000 ms only brings 13 to 12. The 5000
// ms step after zero shows that OnExpire does not fire again.
TEST_F(PellObjects, CountdownTakesLateSecondsAndFiresOnce) {
  struct Row {
    uint8_t kind;
    std::vector<uint32_t> steps;  // ms before each Update
    std::vector<int32_t> values;  // the value after it
  };
  const std::vector<Row> rows = {
      {0, {500, 501, 1001, 3500, 20, 9000, 1500, 5000}, {15, 14, 13, 10, 10, 1, 0, 0}},
      {1, {1001, 3500, 30000}, {14, 13, 12}},
      {0, {0, 20}, {0, 0}},  // started at 0: expires at the first update
  };
  for (const Row& row : rows) {
    TPell_Num num(row.kind);
    int32_t fired = 0;
    num.OnExpire = [&fired] { ++fired; };
    num.Start(row.values.front() == 0 && row.steps.front() == 0 ? 0 : 15);
    for (size_t i = 0; i < row.steps.size(); ++i) {
      vr_NowTime += row.steps[i];
      num.Update();
      EXPECT_EQ(num.FValue, row.values[i]) << int(row.kind) << " step " << i;
    }
    EXPECT_EQ(fired, row.values.back() == 0 ? 1 : 0) << int(row.kind);
    EXPECT_EQ(num.FRunning, row.values.back() == 0 ? 0 : 1) << int(row.kind);
  }
}

// A digit is 55 wide. Two digits meet at the left bound 300, tens from 245 and units from 300,
// while a single digit is centred on it from 273. The rows 0 and 100 lie just outside the range
// that is drawn.
TEST_F(PellObjects, CountdownDrawsOneOrTwoDigits) {
  struct Row {
    int32_t value;
    std::vector<std::pair<int32_t, uint16_t>> digits;  // left edge, colour
  };
  const std::vector<Row> rows = {
      {7, {{300 - 27, vdtest::DigitColour(7)}}},
      {10, {{300 - 55, vdtest::DigitColour(1)}, {300, vdtest::DigitColour(0)}}},
      {99, {{300 - 55, vdtest::DigitColour(9)}, {300, vdtest::DigitColour(9)}}},
      {0, {}},
      {100, {}},
  };
  TPell_Num num(0);
  num.SetBounds(300, 200, 55, 55);
  for (const Row& row : rows) {
    ClearScreen();
    num.FValue = row.value;
    num.FRunning = 1;
    num.Paint(w.menus);
    for (const auto& [left, colour] : row.digits) EXPECT_EQ(Pixel(left + 20, 220), colour) << row.value;
    if (row.digits.empty()) {
      EXPECT_EQ(Pixel(300 - 27 + 20, 220), 0) << row.value;
    }
    if (row.digits.size() == 1) {
      EXPECT_EQ(Pixel(300 - 55 + 5, 220), 0) << "no tens digit";
    }
  }
  num.FRunning = 0;
  num.FValue = 7;
  ClearScreen();
  num.Paint(w.menus);
  EXPECT_EQ(Pixel(300 - 27 + 20, 220), 0) << "a stopped countdown is not drawn";
}

// Bits 0 to 6 each select one pattern, in the order of the 0x7F row; 0x45 sets bits 0, 2 and 6.
// Selected patterns are packed without gaps, 26 pixels apart: the first three at x 10, the rest at
// x 160, starting again at y 89.
TEST_F(PellObjects, TileSheetLaysOutPatternsAndTotal) {
  StartPell(55);
  ASSERT_TRUE(Send(vdtest::TileSeats({kOwnId, kOtherId, kThirdId, kFourthId}, 20, 2, 10, 20, 7)));
  ASSERT_NE(vr_PellScoreForm, nullptr);
  TPell_ScoreForm& sheet = *vr_PellScoreForm;
  struct Line {
    std::string text;
    int32_t x, y;
  };
  struct Row {
    uint8_t bits;
    std::vector<Line> lines;
  };
  const std::vector<Row> rows = {
      {0x45, {{GBK("将帅同国 2台"), 10, 89}, {GBK("五卒连锁 5台"), 10, 115}, {GBK("自    摸 1台"), 10, 141}}},
      {0x7F,
       {{GBK("将帅同国 2台"), 10, 89},
        {GBK("清 一 色 1台"), 10, 115},
        {GBK("五卒连锁 5台"), 10, 141},
        {GBK("五兵连锁 5台"), 160, 89},
        {GBK("海底捞月 1台"), 160, 115},
        {GBK("天    胡 2台"), 160, 141},
        {GBK("自    摸 1台"), 160, 167}}},
  };
  for (const Row& row : rows) {
    sheet.ShowResult(1, 3, row.bits);
    ASSERT_EQ(sheet.FPatterns.size(), 7u);
    for (size_t k = 0; k < sheet.FPatterns.size(); ++k) {
      const TPell_StrList& got = sheet.FPatterns[k];
      if (k >= row.lines.size()) {
        EXPECT_TRUE(got.Text.empty()) << int(row.bits) << " line " << k;
        continue;
      }
      EXPECT_EQ(got.Text, row.lines[k].text) << int(row.bits) << " line " << k;
      EXPECT_EQ(got.X, row.lines[k].x) << int(row.bits) << " line " << k;
      EXPECT_EQ(got.Y, row.lines[k].y) << int(row.bits) << " line " << k;
    }
  }
  // The 3 is the count passed to ShowResult, not a sum of the lines, whose points add up to 17 for
  // 0x7F.
  EXPECT_EQ(sheet.FTotal.Text, GBK("总计:") + "3" + GBK("台") + " 70" + GBK("两"));
  EXPECT_EQ(sheet.FCountdown->FValue, 15);
  EXPECT_TRUE(sheet.FCountdown->FRunning);
}

TEST_F(PellObjects, DrawnHandSheetShowsNoTexts) {
  vdtest::FillerGlyphText text;
  StartPell(55);
  ASSERT_NE(vr_PellScoreForm, nullptr);
  TPell_ScoreForm& sheet = *vr_PellScoreForm;
  // Without a line of its own the sheet would have no name to suppress, and the check for an empty
  // name place would prove nothing.
  sheet.AddLine(GBK("甲"), std::string(), 1);
  sheet.ShowResult(3, 0, 0);
  ClearScreen();
  w.menus.FMouseX = w.menus.FMouseY = 0;
  sheet.Paint(w.menus);
  const int32_t x = sheet.FLeft, y = sheet.FTop;
  EXPECT_EQ(Pixel(x + 15, y + 60), C::kDrawn);
  EXPECT_EQ(Pixel(x + 15, y + 30), C::kCentre) << "no win mark";
  EXPECT_EQ(Pixel(x + 75 + 3, y + 31 - 5 + 10), C::kCentre) << "no name line";
  EXPECT_EQ(Pixel(x + 100 + 5, y + 225 + 5), C::kButtonFrames[1]);
  EXPECT_EQ(Pixel(x + 200 + 5, y + 225 + 5), C::kButtonFrames[1]);
  EXPECT_EQ(Pixel(x + 185 - 55 + 20, y + 135 + 20), vdtest::DigitColour(1));
  EXPECT_EQ(Pixel(x + 185 + 20, y + 135 + 20), vdtest::DigitColour(5));
}

TEST_F(PellObjects, CardSheetRowsAndDoublingMarks) {
  StartPell(56);
  ASSERT_NE(vr_PellPScoreForm, nullptr);
  TPell_PScoreForm& sheet = *vr_PellPScoreForm;
  // The bits are weighted, not counted: bit 1 gives one mark, bit 2 two, bit 3 three and bit 0
  // none, so 3 still gives 1.
  const std::vector<std::pair<uint8_t, int32_t>> doublings = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}};
  for (const auto& [bits, marks] : doublings) EXPECT_EQ(TPell_PScoreForm::DoublingCount(bits), marks) << int(bits);

  // The payload holds the winner and the total won, then for each loser an id, the cards left, the
  // doubling bits and the loss; 50 + 260 + 80 make the 390.
  sheet.ShowResult(PayloadBuilder()
                       .Int(kOtherId)
                       .Int(390)
                       .Int(kThirdId).Byte(5).Byte(0).Int(50)
                       .Int(kFourthId).Byte(13).Byte(4).Int(260)
                       .Int(kThirdId).Byte(8).Byte(8).Int(80));
  EXPECT_EQ(sheet.FLines[0].Text, GBK("棋友"));
  EXPECT_EQ(sheet.FLines[1].Text, GBK("获胜"));
  EXPECT_EQ(sheet.FLines[5].Text, GBK("剩余13张"));
  EXPECT_EQ(sheet.FLines2[0].Text, "        +390");
  EXPECT_EQ(sheet.FLines2[2].Text, "        -260");
  // The countdown's digits lie over the second row's marks.
  sheet.FCountdown->FRunning = 0;
  ClearScreen();
  w.menus.FMouseX = w.menus.FMouseY = 0;
  sheet.Paint(w.menus);
  const int32_t x = sheet.FLeft + 120 + 5, y = sheet.FTop + 37 + 5;
  const std::vector<int32_t> expected = {0, 2, 3};
  for (int32_t row = 1; row <= 3; ++row) {
    int32_t marks = 0;
    for (int32_t j = 0; j < 5; ++j) marks += Pixel(x + 26 * j, y + 54 * row) == C::kMark ? 1 : 0;
    EXPECT_EQ(marks, expected[static_cast<size_t>(row - 1)]) << "row " << row;
  }

  // An unknown loser ends the filling; the rows before it stay, the last
  // deal's later rows do not.
  sheet.ShowResult(
      PayloadBuilder().Int(kOtherId).Int(10).Int(kFourthId).Byte(1).Byte(2).Int(5).Int(777).Byte(1).Byte(2).Int(5));
  // Names sit at the even entries. Entry 2 is the first loser's and stays; entry 4 held the second
  // loser's name in the last deal and must be blank now, since 777 matches no seat.
  EXPECT_EQ(sheet.FLines[2].Text, GBK("乙"));
  EXPECT_TRUE(sheet.FLines[4].Text.empty());
  EXPECT_EQ(sheet.FDoublings[2], 0);
  EXPECT_TRUE(sheet.FVisible);
}

TEST_F(PellObjects, SmallButtonHighlightsAndClicksAfterThePress) {
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\PellGame.mrg");
  TPell_GameBtn button(*archive, "Btn_feeling", Rect(0, 20, 20, 40), true);
  button.SetBounds(100, 100, 20, 20);
  button.FMode = 2;
  button.FId = 2;
  std::vector<int32_t> clicks;
  button.OnClick = [&clicks](int32_t Id) { clicks.push_back(Id); };
  const auto frame = [&](int32_t MouseX) {
    w.menus.BeginFrame();
    w.menus.FMouseX = MouseX;
    w.menus.FMouseY = 105;
    button.Paint(w.menus);
    return Pixel(105, 105);
  };
  EXPECT_EQ(frame(50), vdtest::EmoteButtonColour(2, 1)) << "idle";
  EXPECT_EQ(frame(105), vdtest::EmoteButtonColour(2, 0)) << "under the mouse";
  ASSERT_EQ(TPell_GameBtn::FromObject(w.menus.FHoverObject), &button);
  button.MouseDown(0, 105, 105);
  // The press shows at once but holds the click back: nothing at 240 ms, the click at 260 ms. It
  // comes out of Paint, so a frame has to be drawn to receive it, and the next frame must not
  // repeat it.
  vr_NowTime += 240;
  EXPECT_EQ(frame(105), vdtest::EmoteButtonColour(2, 1)) << "pressed";
  EXPECT_TRUE(clicks.empty());
  vr_NowTime += 20;
  frame(105);
  EXPECT_EQ(clicks, std::vector<int32_t>{2});
  frame(105);
  EXPECT_EQ(clicks.size(), 1u);
}

// A tip is 8 pixels per byte plus 4 wide and is centred over its 20-pixel button, then pushed back
// inside 0 to 800. For id 1 that gives 684 - 8 = 676; for id 4 the right edge wins and the box
// starts at 800 - 116 = 684.
TEST_F(PellObjects, EmoteTooltipStaysOnTheScreen) {
  vdtest::FillerGlyphText text;
  TPell_Feeling panel(1);
  struct Row {
    int32_t panelX;
    int32_t id;
    int32_t left;  // where the tip's box starts
  };
  const std::vector<Row> rows = {
      {681, 1, 681 + 3 - (36 - 20) / 2},  // "好冷": 4 bytes, 36 wide
      {700, 4, 800 - 116},                 // 14 bytes, 116 wide: moved to end at 800
      {0, 5, 0},                           // "牌是你养的喔", 100 wide: kept from the left edge
  };
  for (const Row& row : rows) {
    panel.CreateButtons(row.panelX, 300);
    ClearScreen();
    panel.DrawHint(row.id);
    const int32_t tipY = 300 + 4 + 25 * ((row.id - 1) / 4) - 20;
    // If nothing is drawn this stays -1 and the check fails, since the smallest expected column is
    // 2.
    int32_t first = -1;
    for (int32_t x = 0; x < 800 && first < 0; ++x)
      for (int32_t y = tipY; y < tipY + 21 && first < 0; ++y)
        if (Pixel(x, y) != 0) first = x;
    EXPECT_EQ(first, row.left + 2) << row.id;
  }
}

// The text has to be walked from its start in whole characters. Seen as raw bytes from the end, B0
// A1 40 would seem to close with the blank A1 40, and cutting that would split the character B0 A1
// and lose the @. Blanks between other text stay.
TEST(PellTrimBlankText, BothEndsByWholeCharacters) {
  const std::string pair = "\xA1\x40";
  struct Row {
    std::string text, trimmed;
  };
  const std::vector<Row> rows = {
      {"  " + pair + "abc" + pair + " ", "abc"},
      {" \t" + pair + " ", ""},
      {"", ""},
      {"a", "a"},
      {"x" + pair + "y", "x" + pair + "y"},
      {"\xB0\xA1\x40", "\xB0\xA1\x40"},  // a character's trail byte A1 then "@"
      {GBK("名") + "  ", GBK("名")},
      // The ideographic space as GBK holds it is the same blank.
      {GBK("　") + "ab" + GBK("　") + pair, "ab"},
      {"\xB0\xA1\xA1", "\xB0\xA1\xA1"},  // a character's trail byte A1 then a lone A1
  };
  for (const Row& row : rows) EXPECT_EQ(TrimBlankText(row.text), row.trimmed) << row.text;
}

}  // namespace pell_objects_test
