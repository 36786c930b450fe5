// The lantern riddles: the event's messages of code 181, the clicks that ask
// for a riddle, the riddle quiz and its answer, and where lanterns are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/events/guess_light_handler.h"
#include "features/minigames/marn_stitch_qa.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/festival_world.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "world/scene/map_ctrl.h"

namespace festival_lantern_test {

using vdtest::PayloadBuilder;

class FestivalLanterns : public ::testing::Test {
 protected:
  void SetUp() override {
    vdtest::WriteQuizFile(2, vdtest::NumberedQuizRecords(30));
    ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(17).Bytes()));
    ASSERT_NE(vr_GuessLightHandler, nullptr);
  }
  TMarn_GuessLight& L(int32_t n) { return *vr_GuessLightHandler->Lantern(n); }

  vdtest::FestivalWorld w;
  vdtest::ScopedItemRecords items{{vdtest::MakeItem(40001, "Lamp")}};
};

TEST_F(FestivalLanterns, EachRiddleMessageActsOnItsLanterns) {
  EXPECT_EQ(L(1).FPicture, L(11).FPicture);
  EXPECT_EQ(L(12).FX, 1256);
  EXPECT_EQ(L(20).FY, 945);
  struct Row {
    const char* what;
    std::string payload;
    std::function<void()> check;
  };
  const std::vector<Row> rows = {
      {"19: riddle numbers from lantern 1; 0 is answered; six bytes reach three lanterns",
       vdtest::RiddleNumbers181(19, {5, 0, 7}),
       [&] {
         EXPECT_EQ(L(1).FRiddleText, "Q5");
         EXPECT_EQ(L(2).FActive, 0);
         EXPECT_EQ(L(2).FRiddleText, GBK("已被答过！"));
         EXPECT_EQ(L(3).FRiddleNo, 7);
         EXPECT_EQ(L(4).FRiddleNo, 0);
         EXPECT_EQ(L(4).FActive, 1);
       }},
      {"25: the same; numbers past the twentieth lantern are ignored",
       vdtest::RiddleNumbers181(25, std::vector<uint16_t>(22, 9)),
       [&] {
         EXPECT_EQ(L(20).FRiddleText, "Q9");
         EXPECT_EQ(L(2).FActive, 1);
       }},
      {"20: lanterns put out, one outside 1..20 ignored", PayloadBuilder().Byte(20).Byte(3).Byte(21).Byte(5).Bytes(),
       [&] {
         EXPECT_EQ(L(3).FActive, 0);
         EXPECT_EQ(L(5).FActive, 0);
         EXPECT_EQ(L(4).FActive, 1);
       }},
      {"21: a new riddle opens the lantern", PayloadBuilder().Byte(21).Byte(3).Word(12).Bytes(),
       [&] {
         EXPECT_EQ(L(3).FActive, 1);
         EXPECT_EQ(L(3).FRiddleText, "Q12");
       }},
      {"21: a riddle number outside the file leaves no text", PayloadBuilder().Byte(21).Byte(4).Word(31).Bytes(),
       [&] { EXPECT_EQ(L(4).FRiddleText, ""); }},
      {"23: the winner, the answer and the prize; the own win is told", vdtest::LanternWinner181(3, 4711, 40001),
       [&] {
         EXPECT_EQ(L(3).FActive, 0);
         EXPECT_EQ(L(3).FAnswerText, "R12");
         EXPECT_EQ(L(3).FWinnerName, "Hero");
         EXPECT_EQ(L(3).FPrizeName, "Lamp");
         EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("获得奖品：") + "Lamp"});
       }},
      {"24: a right guess starts the firework show", PayloadBuilder().Byte(24).Byte(1).Bytes(),
       [&] {
         ASSERT_NE(vr_MapCtrl, nullptr);
         EXPECT_EQ(vr_MapCtrl->FShowCounter, 70);
       }},
      {"24: a wrong one is told", PayloadBuilder().Byte(24).Byte(2).Bytes(),
       [&] { EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你猜错了！")}); }},
  };
  w.leisure.Camera();
  w.leisure.AddPlayer(4711, "Hero");
  w.leisure.role.FMyId = 4711;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.Notices();
    ASSERT_TRUE(w.Send(181, r.payload));
    r.check();
  }
  // 18 ends the event.
  ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(18).Bytes()));
  EXPECT_EQ(vr_GuessLightHandler, nullptr);
}

TEST_F(FestivalLanterns, AClickAsksForTheRiddleAndTheQuizAnswersIt) {
  ASSERT_TRUE(w.Send(181, vdtest::RiddleNumbers181(19, {4, 6})));
  L(2).Click();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(148).Byte(15).Byte(2).Bytes()});
  // The riddle of another lantern does not open.
  const uint8_t code = vdtest::QuizCodeFor(2, vdtest::QuizPersonalValue(w.leisure.role, 2));
  ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(22).Byte(1).Byte(code).Bytes()));
  EXPECT_EQ(vr_StitchQA, nullptr);
  ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(22).Byte(2).Byte(code).Bytes()));
  ASSERT_NE(vr_StitchQA, nullptr);
  EXPECT_EQ(vr_StitchQA->FQuestions[0].Question, "Q6");
  EXPECT_EQ(vr_StitchQA->FQuestions[0].Answers[1], "R6");
  EXPECT_EQ(vr_StitchQA->FSecondsLeft, 10);
  // While the quiz is open no lantern asks.
  L(1).Click();
  L(2).Click();
  EXPECT_TRUE(w.Take().empty());
  vr_StitchQA->FSelected = 1;
  vr_StitchQA->OkClick();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(148).Byte(16).Byte(2).Byte(2).Bytes()});
  EXPECT_EQ(vr_GuessLightHandler->FQuizOpen, 0);
  // A lantern already answered asks nothing.
  ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(20).Byte(1).Bytes()));
  L(1).Click();
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(FestivalLanterns, LanternsAreQueuedOnlyOnTheirMapAndInView) {
  Tvr_MapCtrl& camera = w.leisure.Camera();
  camera.ClearDrawList();
  vr_GuessLightHandler->Draw(0, 0);
  EXPECT_EQ(camera.FDrawCount, 0) << "map 1000";
  w.leisure.scene.FMapId = 2808;
  vr_GuessLightHandler->Draw(0, 400);
  // Lanterns 1..8 lie within (-95, 196)..(895, 1144) of the view.
  EXPECT_EQ(camera.FDrawCount, 8);
}

TEST_F(FestivalLanterns, TheEventIsReleasedByCode188) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(77).Byte(2).Bytes()));
  EXPECT_EQ(vr_GuessLightHandler, nullptr);
}

}  // namespace festival_lantern_test
