// The horse windows: the stable list with its safety limits, stepping,
// collecting against the fee, the figure shift by the rider's figure code,
// the naming window's kept option and its requests, and the ice talisman's
// condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "windows/social/horse_form.h"
#include "windows/social/horse_name_form.h"

namespace horse_windows_test {

using vdtest::PayloadBuilder;
using vdtest::StableRecord;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Tests the stable window, the horse naming window and the ice talisman's condition. A list
// message goes through the stage's handler, which fills the stable window's records and fees; the
// tests then step, collect or draw a frame and read the recorded canvas. The naming window needs
// no message: it is opened directly, and its chosen option decides which dialog Confirm brings up
// and which request follows. Canvas checks need a frame after the change, because they see what
// the last frame drew.
class HorseWindows : public ::testing::Test {
 protected:
  // Byte 8 in front marks the message as a stable list. The rest must hold at least one whole
  // record, since otherwise no window is made and the dereference below has nothing to point to.
  Tvr_HorseForm& Stable(const std::string& rest) {
    w.stage.HandleSheetAndHorseMessage(std::string(1, static_cast<char>(8)) + rest);
    w.ui.Frame();
    return *vr_HorseForm;
  }
  std::string TextAt(int32_t x, int32_t y) {
    for (const auto& op : w.ui.canvas().OfKind(OpKind::Text))
      if (op.x == x && op.y == y) return op.text;
    return {};
  }
  vdtest::MercenaryWorld w;
};

TEST_F(HorseWindows, MoneyEqualToTheFeeCollectsAndOneLessDoesNot) {
  // Horse 7 is of kind 2, whose fee is 1000. The request names the horse by its id 7 and not by
  // its place in the list, which is 0.
  Tvr_HorseForm& f = Stable(StableRecord(7, 2, "Wind"));
  w.Take();
  w.role.FMoney = 999;
  f.Collect();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("钱不够")});
  EXPECT_TRUE(w.Take().empty());
  w.role.FMoney = 1000;
  f.Collect();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(6).Byte(7).Bytes()});
  EXPECT_EQ(w.role.FMoney, 1000u) << "the money is the server's to change";
}

TEST_F(HorseWindows, OneHorseReadsOneOfOneAndTheArrowsStay) {
  Tvr_HorseForm& f = Stable(StableRecord(1, 3, "Ash", 40, 90, 12));
  EXPECT_TRUE(f.Visible);
  // The page text ends at x 635: three characters of 8 pixels each put its start 24 to the left.
  EXPECT_EQ(TextAt(120 + 515 - 24, 140), "1/1");
  EXPECT_EQ(TextAt(280, 150), "Ash");
  EXPECT_EQ(TextAt(280, 180), "40");
  EXPECT_EQ(TextAt(280, 210), "90");
  EXPECT_EQ(TextAt(280, 240), "1000");
  EXPECT_EQ(TextAt(280, 270), "12");
  f.FRight->OnClick();
  f.FLeft->OnClick();
  EXPECT_EQ(f.FIndex, 0);
}

TEST_F(HorseWindows, AShorterLaterListNeverReachesTheOldRecords) {
  Tvr_HorseForm& f = Stable(StableRecord(1, 1, "A") + StableRecord(2, 2, "B") + StableRecord(3, 3, "C"));
  f.NextHorse();
  f.NextHorse();
  EXPECT_EQ(f.FIndex, 2);
  // The index stood at 2, which would lie past the end of this two-record list, so a new list must
  // set it back to 0. Three steps forward then stop at 1.
  Stable(StableRecord(4, 4, "D") + StableRecord(5, 5, "E"));
  EXPECT_EQ(f.FIndex, 0);
  f.NextHorse();
  f.NextHorse();
  f.NextHorse();
  EXPECT_EQ(f.FIndex, 1);
  w.ui.Frame();
  EXPECT_EQ(TextAt(280, 150), "E");
  EXPECT_EQ(TextAt(120 + 515 - 24, 140), "2/2");
}

TEST_F(HorseWindows, TheRidersFigureCodeShiftsTheHorsePicture) {
  // Codes 6, 8 and 132 to 134 add 6 to the figure number, and the codes just outside add nothing.
  // A kind 2 horse is drawn as 20582, or as 20588 for code 6.
  const struct {
    uint8_t code;
    int32_t shift;
  } rows[] = {{6, 6}, {8, 6}, {132, 6}, {133, 6}, {134, 6}, {5, 0}, {9, 0}, {131, 0}, {135, 0}};
  Tvr_HorseForm& f = Stable(StableRecord(1, 2, "B"));
  for (const auto& r : rows) {
    w.ownPlayer.FFigureCode = r.code;
    w.ui.Frame();
    const auto figures = w.ui.canvas().OfKind(OpKind::Figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].id, 20582 + r.shift) << int(r.code);
    EXPECT_EQ(figures[0].x, 500);
    EXPECT_EQ(figures[0].y, 320);
    EXPECT_EQ(figures[0].direction, 3);
    EXPECT_EQ(figures[0].action, 1);
  }
  EXPECT_EQ(f.ShownFigure(), 20582);
}

TEST_F(HorseWindows, TheListKeepsFourWholeRecordsAndCutsLongNames) {
  std::string rest;
  for (uint8_t i = 1; i <= 5; ++i) rest += StableRecord(i, 1, "H" + std::to_string(i));
  rest += "xyz";  // a cut record
  Tvr_HorseForm& f = Stable(rest);
  // Five whole records and three stray bytes arrive. The list stops at four, so neither the fifth
  // record nor the stray bytes are stored.
  EXPECT_EQ(f.FCount, 4);
  EXPECT_EQ(f.FHighIndex, 3);
  EXPECT_EQ(f.FRecords[3].Name, "H4");
  // A length byte above 14 reads 14 bytes of name; a kind outside 1..6 has
  // neither a fee nor a figure.
  Stable(StableRecord(9, 7, "abcdefghijklmn", 1, 2, 3, 200));
  EXPECT_EQ(f.FRecords[0].Name, "abcdefghijklmn");
  // The values after the name still read correctly although the length byte says 200, so they are
  // found at a fixed place and not by that length.
  EXPECT_EQ(f.FRecords[0].Stamina, 1);
  EXPECT_EQ(f.FRecords[0].Tameness, 3);
  EXPECT_EQ(f.FFees[0], 0);
  EXPECT_EQ(f.ShownFigure(), 0);
  w.ui.Frame();
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
}

TEST_F(HorseWindows, AnEmptyListIsToldAndACutOneRefused) {
  w.stage.HandleSheetAndHorseMessage(std::string(1, static_cast<char>(8)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("没有马匹可领")});
  EXPECT_EQ(vr_HorseForm, nullptr);
  // 21 bytes fall short of one record. That is refused silently, while a list with no bytes at all
  // gets a notice.
  w.stage.HandleSheetAndHorseMessage(std::string(1, static_cast<char>(8)) + StableRecord(1, 1, "A").substr(0, 21));
  EXPECT_EQ(vr_HorseForm, nullptr);
  EXPECT_TRUE(w.Notices().empty());
  w.stage.HandleSheetAndHorseMessage(std::string(1, static_cast<char>(9)) + StableRecord(1, 1, "A"));
  EXPECT_EQ(vr_HorseForm, nullptr);
}

TEST_F(HorseWindows, TheNamingWindowKeepsItsOption) {
  Tvr_HorseNameForm& f = Tvr_HorseNameForm::Ensure();
  f.Open();
  w.ui.Frame();
  EXPECT_TRUE(f.Visible);
  // Drops whatever opening the window sent, so that the next check sees the rename request alone.
  w.Take();
  // OK without touching an option renames; the name goes as typed.
  f.Confirm();
  w.AnswerText(true, GBK("赤兔"));
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(1).Raw(GBK("赤兔")).Bytes()});
  // Choosing release by a click on its text (row 2 at y 45 + 20).
  w.ui.Click(290 + 40 + 5, 180 + 65 + 5);
  EXPECT_EQ(f.FOption, 1);
  w.ui.Click(290 + 200, 180 + 100);  // outside both options
  EXPECT_EQ(f.FOption, 1);
  f.Confirm();
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要丢弃马匹吗？"));
  w.AnswerConfirm(false);
  EXPECT_TRUE(w.Take().empty());
  f.Confirm();
  w.AnswerConfirm(true);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(5).Bytes()});
  // Hidden and opened again: release is still chosen.
  w.ui.menus().QueueHide(&f);
  w.ui.Frame();
  Tvr_HorseNameForm::Ensure().Open();
  EXPECT_EQ(&Tvr_HorseNameForm::Ensure(), &f);
  EXPECT_EQ(f.FOption, 1);
  f.Confirm();
  w.AnswerText(false);
  EXPECT_TRUE(w.Take().empty()) << "the confirmation was asked, not the prompt";
}

TEST_F(HorseWindows, AChosenOptionIsRedAndTheHoveredOneBlueOnGreen) {
  Tvr_HorseNameForm& f = Tvr_HorseNameForm::Ensure();
  f.Open();
  w.ui.Hover(290 + 40 + 5, 180 + 65 + 5);
  bool rename = false, release = false;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Text)) {
    if (op.text == GBK("更改马匹姓名")) {
      rename = true;
      EXPECT_EQ(op.fore, 0xF800);
    } else if (op.text == GBK("丢弃马匹")) {
      release = true;
      EXPECT_EQ(op.fore, 0x001F);
      EXPECT_EQ(op.back, 0x07E0);
    }
  }
  // The loop checks colours just for the texts it meets, so without this line it would also pass
  // if neither option were drawn.
  EXPECT_TRUE(rename && release);
}

TEST(HorseItems, IceTalismanNeedsSchool36AndAnArtAtLevel50) {
  const struct {
    uint16_t school, art, level;
    bool ok;
  } rows[] = {{36, 3607, 50, true},  {36, 3616, 80, true},  {36, 3607, 49, false},
              {36, 3608, 90, false}, {35, 3607, 90, false}, {36, 0, 0, false}};
  for (const auto& r : rows) {
    // A new world for each row keeps an art learned in one row from satisfying the next.
    vdtest::MercenaryWorld world;
    world.SetSchool(r.school);
    // An art at level 99 that does not count towards the talisman: the rows expecting false show
    // that a high level alone is not enough.
    world.LearnArt(1000, 99);
    if (r.art != 0) world.LearnArt(r.art, r.level);
    EXPECT_EQ(CanUseIceTalisman(), r.ok) << r.school << " " << r.art << " " << r.level;
  }
}

}  // namespace horse_windows_test
