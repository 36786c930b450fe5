// The running-light slot machine on the 20 ms clock: the light's steps and
// stop, the start button, the double-or-nothing light and the prize button,
// each as the player meets them on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/sivo_laba.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace laba_machine_test {

using vdtest::Bytes;
using vdtest::PrizeGameWorld;

constexpr uint16_t kPrize = 34350;
constexpr uint16_t kOther = 58181;

// Every cell holds kOther except those listed, which hold kPrize.
std::vector<uint16_t> CellsWithPrizeAt(std::initializer_list<int> cells) {
  // The machine has 22 cells, counted from 1, hence the c - 1 below.
  std::vector<uint16_t> laid(22, kOther);
  for (int c : cells) laid[static_cast<size_t>(c - 1)] = kPrize;
  return laid;
}

class LabaMachine : public ::testing::Test {
 protected:
  TSivo_Laba& OpenWith(std::initializer_list<int> prizeCells) {
    // The prizes are laid before the machine opens, so that it has its cells from the first frame.
    w.LayPrizes(CellsWithPrizeAt(prizeCells));
    TSivo_Laba& laba = OpenSivoLaba();
    w.ui.Frame();
    w.Sent();
    return laba;
  }
  // Frames until the light stops (at most 20 s): the ms since the start of
  // the run at every step and at the stop.
  struct Run {
    std::vector<uint32_t> steps;
    uint32_t stoppedAt = 0;
  };
  // Must be called right after StartSpin(), since times count from the call and not from the spin.
  // If the light is not running, the result has no steps and a stop time of 0.
  Run RunToStop(TSivo_Laba& laba) {
    Run run;
    const uint32_t start = vr_NowTime;
    for (int f = 0; f < 1000 && laba.FState == 1; ++f) {
      const uint8_t before = laba.FLightCell;
      w.ui.Frame();
      // A step shows as a changed cell, so at most one is noted per frame.
      if (laba.FLightCell != before) run.steps.push_back(vr_NowTime - start);
      if (laba.FState == 2) run.stoppedAt = vr_NowTime - start;
    }
    return run;
  }
  // Yes or no on the open double-or-nothing question (its buttons' actions).
  void AnswerQuestion(bool Yes) {
    ASSERT_NE(vr_SivoOkCancelForm, nullptr);
    if (Yes)
      vr_SivoOkCancelForm->Yes();
    else
      vr_SivoOkCancelForm->No();
    // Lets the answered question close before the check that it is gone.
    w.ui.Frames(2);
    EXPECT_EQ(vr_SivoOkCancelForm, nullptr);
  }
  void Press(Tvr_GrBasic* control) {
    const TRect r = control->ScreenRect();
    w.ui.Click(r.Left + 2, r.Top + 2);
    // These frames let the button act, but they also move the clock on by 300 ms. A run in
    // progress goes on meanwhile, and control may be gone afterwards if the press closed the
    // window.
    w.ui.Frames(15);
  }
  PrizeGameWorld w;
};

TEST_F(LabaMachine, TheLightSlowsDownInStagesAndStopsOnTheDrawnCell) {
  struct Row {
    const char* what;
    std::initializer_list<int> prizeCells;
    int target;
    // Cell 12 is reached already, so the light stops at the first frame past 3.4 s, at 3420. Cell
    // 13 needs one more step, at 3280 + 420 = 3700. Cell 11 is 21 steps on round the 22 cells, at
    // 3700 + 20 * 420 = 12100.
    uint32_t stoppedAt;
    size_t stepsAfter34;
  };
  // 99 steps before 3.4 s take the light from cell 1 to cell 12.
  const Row rows[] = {
      {"standing on the target when 3.4 s pass: no further step", {12}, 12, 3420, 0},
      {"two cells hold the prize: the lower one", {20, 13}, 13, 3700, 1},
      {"the target just passed: 21 more steps", {11}, 11, 12100, 21},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TSivo_Laba& laba = OpenWith(r.prizeCells);
    laba.StartSpin(kPrize);
    EXPECT_EQ(laba.FState, 1);
    // The target is fixed when the spin starts, before the light moves.
    EXPECT_EQ(laba.FTargetCell, r.target);
    EXPECT_EQ(PrizeGameWorld::Playing("labarun"), 1);
    const Run run = RunToStop(laba);
    EXPECT_EQ(run.stoppedAt, r.stoppedAt);
    EXPECT_EQ(laba.FLightCell, r.target);
    EXPECT_EQ(PrizeGameWorld::Playing("labarun"), 0) << "the sound ends with the light";
    size_t after = 0;
    for (uint32_t t : run.steps) after += t > 3400 ? 1 : 0;
    EXPECT_EQ(after, r.stepsAfter34);
    // The row that stops without a further step is left out, as its stop does not fall on a step.
    if (!run.steps.empty() && r.stepsAfter34 > 0) {
      EXPECT_EQ(run.steps.back(), r.stoppedAt) << "stops in the step's frame";
    }
    // Closes the machine and drops its requests, so that the next row starts on a new one.
    laba.CloseWindow();
    w.ui.Frame();
    w.Sent();
  }
}

TEST_F(LabaMachine, StepsComeOncePerFrameThenMoreThanEachIntervalApart) {
  // Cell 11 gives a long run that passes through every stage.
  TSivo_Laba& laba = OpenWith({11});
  laba.StartSpin(kPrize);
  const Run run = RunToStop(laba);
  // The clock moves in 20 ms frames and an interval must be exceeded, so each gap is the next
  // multiple of 20 above it: 50 gives 60, 100 gives 120, 150 gives 160, 200 gives 220 and 400
  // gives 420.
  std::vector<uint32_t> expected;
  for (uint32_t t = 20; t <= 1600; t += 20) expected.push_back(t);      // every frame
  // The last value here is 2380, and 120 ms later comes the 2500 of the next stage.
  for (uint32_t t = 1660; t <= 2400; t += 60) expected.push_back(t);    // more than 50 ms
  for (uint32_t t : {2500u, 2620u, 2740u}) expected.push_back(t);       // more than 100 ms
  for (uint32_t t : {2900u, 3060u}) expected.push_back(t);              // more than 150 ms
  expected.push_back(3280);                                             // more than 200 ms
  for (uint32_t t = 3700; t <= 12100; t += 420) expected.push_back(t);  // more than 400 ms
  EXPECT_EQ(run.steps, expected);
}

TEST_F(LabaMachine, TheStartButtonAsksOnlyWhileIdleAndADrawWithoutACellChangesNothing) {
  TSivo_Laba& laba = OpenWith({5});
  EXPECT_EQ(w.ui.menus().FModalForm, &laba);
  // No cell holds this number, so the spin is refused and the machine stays idle.
  laba.StartSpin(kPrize + 1);
  EXPECT_EQ(laba.FState, 0);
  EXPECT_EQ(laba.FTargetCell, 0);
  Press(laba.FStartButton);
  // The button merely asks the server. The light starts with StartSpin(), which the test calls in
  // the server's place.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x40})});
  laba.StartSpin(kPrize);
  Press(laba.FStartButton);
  EXPECT_TRUE(w.Sent().empty()) << "running";
  RunToStop(laba);
  Press(laba.FStartButton);
  EXPECT_TRUE(w.Sent().empty()) << "stopped";
}

TEST_F(LabaMachine, DoubleOrNothingSettlesOnTheChosenButton) {
  TSivo_Laba& laba = OpenWith({12});
  // The button areas take no click before the light stopped.
  w.ui.Click(370, 140);
  EXPECT_EQ(laba.FChoice, 0);
  laba.StartSpin(kPrize);
  RunToStop(laba);
  // A side clicked is the offer: the question asks before anything is sent.
  w.ui.Click(370, 140);
  EXPECT_EQ(laba.FChoice, 1);
  ASSERT_NE(vr_SivoOkCancelForm, nullptr);
  EXPECT_EQ(vr_SivoOkCancelForm->QuestionLine(0), GBK("赌大小输了将没收奖励！是否愿意「赌大小」？"));
  // The machine hides behind its question and comes back after the answer.
  EXPECT_EQ(laba.FShown, 0);
  AnswerQuestion(false);
  EXPECT_EQ(laba.FShown, 1);
  EXPECT_TRUE(w.Sent().empty()) << "no: nothing staked";
  w.ui.Click(530, 140);
  EXPECT_EQ(laba.FChoice, 2);
  AnswerQuestion(true);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x41, 0x02})});

  struct Row {
    const char* what;
    uint8_t result;
    // Set by hand for each row. A win doubles it within one byte: 1 becomes 2, while 200 would
    // become 400 and is held at 255. A loss makes it 0.
    uint8_t multiplierBefore;
    uint8_t multiplierAfter;
    const char* notice;
    const char* sound;
  };
  const Row rows[] = {
      {"won: doubled", 1, 1, 2, "赌倍成功", "E016"},
      {"won past one byte: 255, never 0", 1, 200, 255, "赌倍成功", "E016"},
      {"lost: nothing", 0, 4, 0, "赌倍失败", "N_N_N_NO"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Clears old sounds and notices, so that those checked below come from this draw.
    w.sounds.Take();
    w.noteForm.FNotices.clear();
    laba.FMultiplier = r.multiplierBefore;
    w.ui.Click(530, 140);
    AnswerQuestion(true);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x41, 0x02})});
    // The server's draw: code 50, sub-code 98 (a word, then the result).
    ASSERT_TRUE(w.Send(50, vdtest::PayloadBuilder().Byte(98).Word(0).Byte(r.result).Bytes()));
    EXPECT_EQ(laba.FState, 3);
    w.ui.Click(370, 140);
    EXPECT_EQ(laba.FChoice, 2) << "no choice while the light runs";
    // 200 frames are 4 s, enough for the light to settle on the chosen side.
    w.ui.Frames(200);
    EXPECT_EQ(laba.FState, 2);
    EXPECT_EQ(laba.FMultiplier, r.multiplierAfter);
    EXPECT_EQ(w.LastNotice(), ::platform::Utf8ToGbk(r.notice));
    EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{r.sound});
    // The choice is cleared and the light back at 1, so the next row can stake again. The lost row
    // must stay last, because the checks after the loop need a multiplier of 0.
    EXPECT_EQ(laba.FChoice, 0);
    EXPECT_EQ(laba.FGambleLight, 1);
  }
  // Lost: the prize button does nothing and the line says so; with nothing
  // left to stake a side asks nothing.
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(vdtest::LabaPrizeName(kPrize) + " X 0"), 0);
  w.ui.Click(370, 140);
  EXPECT_EQ(vr_SivoOkCancelForm, nullptr);
  w.ui.Click(450, 300);
  EXPECT_TRUE(w.Sent().empty());
  Press(laba.FCloseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x42})});
  EXPECT_EQ(vr_SivoLaba, nullptr);
}

TEST_F(LabaMachine, WithoutAChoiceTheDoubleOrNothingLightNeverSettles) {
  TSivo_Laba& laba = OpenWith({12});
  laba.StartSpin(kPrize);
  RunToStop(laba);
  // Started directly, without a click on a side, so there is no choice to settle on.
  laba.StartGamble(1);
  uint8_t lights = 0;
  for (int f = 0; f < 500; ++f) {
    w.ui.Frame();
    // The light is 1 or 2 for the two buttons, so collecting the bits gives 3 once both have been
    // lit.
    lights |= laba.FGambleLight;
  }
  EXPECT_EQ(laba.FState, 3);
  EXPECT_EQ(lights, 3) << "both buttons lit in turn";
  EXPECT_EQ(laba.FMultiplier, 1);
  // The machine can still be closed while this light runs.
  Press(laba.FCloseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x42})});
}

TEST_F(LabaMachine, ThePrizeButtonTakesThePrizeAndCloses) {
  TSivo_Laba& laba = OpenWith({12});
  w.ui.Click(450, 300);
  EXPECT_TRUE(w.Sent().empty()) << "idle";
  laba.StartSpin(kPrize);
  w.ui.Frame();
  w.ui.Click(450, 300);
  EXPECT_TRUE(w.Sent().empty()) << "running";
  RunToStop(laba);
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(vdtest::LabaPrizeName(kPrize) + " X 1"), 0);
  w.ui.Click(450, 300);
  // The prize is asked for first and the closing reported second. The third byte 03 takes the
  // prize, where 02 staked it on the second side.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x31, 0x41, 0x03}), Bytes({0x31, 0x42})}));
  EXPECT_EQ(vr_SivoLaba, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(LabaMachine, WhileTheQuestionIsOpenTheMachineIsNeitherDrawnNorHit) {
  TSivo_Laba& laba = OpenWith({12});
  laba.StartSpin(kPrize);
  RunToStop(laba);
  w.ui.Click(370, 140);
  ASSERT_NE(vr_SivoOkCancelForm, nullptr);
  w.ui.Frame();
  // A negative index means that the text was not drawn.
  EXPECT_LT(w.ui.canvas().FirstIndexOfText(vdtest::LabaPrizeName(kPrize) + " X 1"), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("赌大小输了将没收奖励！是否愿意「赌大小」？")), 0);
  // Calls the handler directly at the second side's place, past the modal question. The choice
  // stays 1, so the machine itself ignores clicks while hidden.
  laba.LeftButtonDown(0, 530, 140);
  EXPECT_EQ(laba.FChoice, 1);
  AnswerQuestion(false);
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(vdtest::LabaPrizeName(kPrize) + " X 1"), 0);
  EXPECT_EQ(w.ui.menus().FModalForm, &laba) << "the machine is modal again";
}

TEST(LabaCellPictures, SharedPicturesAndTheDefaultName) {
  const std::pair<uint16_t, const char*> rows[] = {{28301, "Lab28282"}, {28307, "Lab28202"}, {28308, "Lab28170"},
                                                   {34361, "Lab34110"}, {34363, "Lab34110"}, {34402, "Lab34150"},
                                                   {34463, "Lab34210"}, {34464, "Lab34464"}, {45421, "Lab45421"}};
  // Several numbers share one picture, as 34361 and 34363 do. A number without a shared picture
  // uses its own: 34463 still maps to Lab34210, but 34464 gives Lab34464.
  for (const auto& [id, name] : rows) EXPECT_EQ(TSivo_Laba::LabaCellPictureName(id), name) << id;
}

}  // namespace laba_machine_test
