// The multi-purpose window (quiz texts and places, the countdown), the inner
// pill's buttons, the region map's projection and scrolling, and the zodiac
// choice and draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/economy/pages/pell_map_form.h"
#include "features/economy/pages/pell_normal_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/stall_world.h"
#include "ui/close_button.h"
#include "world/people/man.h"
#include "world/scene/weather_manager.h"

namespace pages_test {

using vdtest::PayloadBuilder;

// These tests feed server messages 189 and 169 to the quiz and inner pill window, the zodiac draw
// and the region map, or call their methods directly, and read the results from public fields,
// notices and requests. The windows are reached through global pointers, which turn null when a
// window closes itself. Time moves only when a test runs frames, with the milliseconds per frame
// as second argument, so countdowns and delays are exact sums. Reading notices or requests also
// empties them.
std::string G(const char* Utf8) { return platform::Utf8ToGbk(Utf8); }

class Pages : public ::testing::Test {
 protected:
  // The forms are unregistered before they are deleted, so the menu list never keeps a dead
  // pointer. The casts give the two form types one common base for the loop. PieceWeather is a
  // global as well and is cleared so that the next test starts without it.
  ~Pages() override {
    TPell_NormalForm::CloseWindow();
    s.ui.menus().ProcessQueues();
    for (Tvr_GrBasic* f : {static_cast<Tvr_GrBasic*>(vr_PellBallForm), static_cast<Tvr_GrBasic*>(vr_PellSelBallForm)})
      if (f) s.ui.menus().UnregisterForm(f);
    delete vr_PellBallForm;
    vr_PellBallForm = nullptr;
    delete vr_PellSelBallForm;
    delete PieceWeather;
    PieceWeather = nullptr;
  }
  void Quiz(uint16_t N, uint8_t Double) {
    ASSERT_TRUE(s.w.Send(189, PayloadBuilder().Byte(66).Word(N).Byte(Double).Raw(G("问题"))));
  }
  // Builds the 29-byte pill record by offset, with the bytes not set here left at zero. Numbers go
  // low byte first: level 995 is 0x03E3, so byte 5 holds 0xE3 and byte 6 holds 0x03.
  void Pill(uint8_t Element, uint16_t Level, uint32_t Value, uint8_t Gathered, uint8_t Grade) {
    std::string record(29, '\0');
    record[4] = static_cast<char>(Element);
    record[5] = static_cast<char>(Level & 0xFF);
    record[6] = static_cast<char>(Level >> 8);
    for (int k = 0; k < 4; ++k) record[8 + k] = static_cast<char>(Value >> (8 * k));
    record[12] = static_cast<char>(Gathered);
    record[17] = static_cast<char>(Grade);
    ASSERT_TRUE(s.w.Send(189, PayloadBuilder().Byte(69).Byte(2).Raw(record)));
  }
  std::vector<std::string> PillRequests() { return s.Requests(); }

  vdtest::StallWorld s;
};

TEST_F(Pages, QuizTextsAndPlaces) {
  struct Row {
    uint16_t N;
    uint8_t Double;
    const char* Points;  // UTF-8
    int32_t PointsX;
  };
  // The expected X values fit a text that ends at 470 with 8 pixels per GBK byte: the first has 19
  // bytes, 470 - 152 = 318, and the 200-point text has 21, 470 - 168 = 302. Question 31 has no
  // points, which leaves X at 470.
  const Row rows[] = {
      {11, 1, "名声:40 江湖历练:40", 318},
      {5, 0, "名声:20 江湖历练:20", 318},
      {30, 0, "名声:200 江湖历练:200", 302},
      {31, 0, "", 470},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.N);
    Quiz(r.N, r.Double);
    TPell_NormalForm& q = *vr_PellNormalForm;
    EXPECT_EQ(q.FMode, 1);
    EXPECT_EQ(q.FNumberLabel.X, 15);
    EXPECT_EQ(q.FPointsLabel.Text, G(r.Points));
    EXPECT_EQ(q.FPointsLabel.X, r.PointsX);
    EXPECT_EQ(q.FDoubleShown, r.Double == 1);
    EXPECT_FALSE(q.FCloseButton->Visible);
    EXPECT_EQ(q.FCountLabel.Text, G("倒数") + "5");
  }
  // The last row was not doubled, so a doubled question is sent again before its label is
  // measured.
  Quiz(11, 1);
  EXPECT_EQ(vr_PellNormalForm->FDoubleLabel.X, 65);
}

TEST_F(Pages, TheQuestionClosesAfterItsCountdown) {
  Quiz(3, 0);
  TPell_NormalForm* q = vr_PellNormalForm;
  // Four frames of just over a second leave the window open but well into its five seconds. The
  // bound of 2 leaves some slack for when the first second is counted.
  s.ui.Frames(4, 1001);
  ASSERT_EQ(vr_PellNormalForm, q);
  EXPECT_LE(q->FSeconds, 2);
  // A new question restarts at five.
  Quiz(4, 0);
  EXPECT_EQ(vr_PellNormalForm->FSeconds, 5);
  // Eight such frames outlast the five seconds, after which only the global pointer may be looked
  // at.
  s.ui.Frames(8, 1001);
  EXPECT_EQ(vr_PellNormalForm, nullptr);
}

TEST_F(Pages, InnerPillButtons) {
  s.w.role.FStudyPoints = 0;
  // The pill window is opened first; the records sent afterwards refill this same window, so p
  // stays valid through the loop.
  TPell_NormalForm::OpenNew(4).ShowQuestion(std::string());
  Pill(1, 995, 10, 0, 12);
  TPell_NormalForm& p = *vr_PellNormalForm;
  ASSERT_EQ(p.FInfoLines.size(), 6u);
  // The level packs two numbers: 995 / 100 gives grade 9 and the remainder 95 is the percentage.
  EXPECT_EQ(p.FInfoLines[1].Text, G("内丹等级:") + "9" + G("级") + "95%");
  EXPECT_EQ(p.FInfoLines[3].Text, G("增加攻") + "250");
  EXPECT_EQ(p.FInfoLines[5].Text, "(+18%)");
  struct Row {
    int32_t Id;
    uint8_t Gathered, Grade;
    const char* Notice;
  };
  // Without 学识点数 (169/150 has not brought any) training the level is
  // refused at once.
  for (const Row& r : {Row{1, 0, 12, "学识点数不足"}, Row{5, 0, 12, "已达最大上限"},
                       Row{6, 1, 12, "卸劲状态下才可强化"}, Row{5, 0, 3, "无足够定性珠"}, Row{2, 0, 3, "学点不足"}}) {
    SCOPED_TRACE(r.Id);
    Pill(1, 345, 10, r.Gathered, r.Grade);
    s.Notices();
    p.ButtonClick(r.Id);
    EXPECT_EQ(s.Notices(), std::vector<std::string>{G(r.Notice)});
  }
  EXPECT_EQ(p.FInfoLines[1].Text, G("内丹等级:") + "3" + G("级") + "45%");
  EXPECT_TRUE(s.Requests().empty());
  // 169/150 brings 50 学识点数 after the reputation and the rank: the level
  // may be trained with up to that many.
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(150).Int(0).Byte(0).Int(50)));
  p.ButtonClick(1);
  EXPECT_TRUE(s.Notices().empty());
  EXPECT_EQ(s.input.FPrompt, G("请输入要修炼的学识点数"));
  // 60 is more than the 50 points held, so it is refused only after being typed. The button must
  // be pressed again for a new question.
  s.input.Confirm("60");
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("学识点数不足")});
  p.ButtonClick(1);
  s.input.Confirm("40");
  // Three fixed bytes, then the amount as two bytes, low byte first: 40 becomes 40, 0.
  const std::string train{0x31, static_cast<char>(0xAF), 0x03, 40, 0};
  EXPECT_EQ(s.Requests(), std::vector<std::string>{train});
  // With the largest 学识点数 and the largest amount typed, the amount is
  // still capped at what the level lacks of 1000: 655 at level 345.
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(150).Int(0).Byte(0).Int(2147483647)));
  p.ButtonClick(1);
  s.input.Confirm("2147483647");
  EXPECT_TRUE(s.Notices().empty());
  // 1000 - 345 = 655, which is 2 * 256 + 143, so the bytes are 143 and 2. The cast is needed
  // because 143 does not fit a signed char inside braces.
  const std::string capped{0x31, static_cast<char>(0xAF), 0x03, static_cast<char>(655 & 0xFF), 655 >> 8};
  EXPECT_EQ(s.Requests(), std::vector<std::string>{capped});
  // Gathering while gathered closes the window without a request.
  Pill(1, 345, 10, 1, 3);
  // The window goes away within this call, so the check after it reads the global pointer and not
  // p.
  p.ButtonClick(3);
  EXPECT_EQ(vr_PellNormalForm, nullptr);
  EXPECT_TRUE(s.Requests().empty());
}

TEST_F(Pages, RegionMapProjectsAndScrolls) {
  TPell_MapForm map;
  TPoint point;
  uint8_t region = 0;
  map.Project(1, 1305, 1000, 1000, point, region);
  EXPECT_EQ(point, (TPoint{162, 189}));
  EXPECT_EQ(region, 1);
  map.Scroll(0);
  EXPECT_EQ(map.FViewX, 0);
  EXPECT_EQ(map.FViewY, 0);
  map.FViewX = 560;
  map.Scroll(2);
  EXPECT_EQ(map.FViewX, 574);
  // point and region still hold the values of the first projection, so the zeros show that Project
  // overwrites both even when it finds no place.
  map.Project(2, 3324, 10, 10, point, region);
  EXPECT_EQ(point, (TPoint{0, 0})) << "a region scene without an anchor";
  EXPECT_EQ(region, 0);
  map.Project(2, 8204, 10, 10, point, region);
  EXPECT_EQ(point, (TPoint{1239, 206}));
  EXPECT_FALSE(TPell_MapForm::IsRegionScene(2812));
}

TEST_F(Pages, ZodiacChoiceAndDraw) {
  vr_PellSelBallForm = new TPell_SelBallForm();
  s.ui.menus().RegisterForm(vr_PellSelBallForm);
  vr_PellSelBallForm->ShowModal();
  vr_PellSelBallForm->Choose();
  // The request leaves at once on choosing; only the closing waits for the frames below.
  EXPECT_EQ(s.Requests(), std::vector<std::string>{PayloadBuilder().Byte(0x31).Byte(0xC0).Byte(1).Byte(0)});
  s.ui.Frames(20);
  EXPECT_EQ(vr_PellSelBallForm, nullptr) << "closed 250 ms later";

  // The animated draws off: the result comes as a notice after three seconds.
  s.w.gameSet.SetSpecial(TSpecialOption::AnimatedBallDraws, 0);
  // Sub-code 3 brings the prize and sub-code 2 a drawn sign. The prize comes first and is held
  // back until the result is told.
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(212).Byte(3)));
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(212).Byte(2).Byte(4)));
  ASSERT_NE(vr_PellBallForm, nullptr);
  s.ui.Frames(2, 1000);
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(212).Byte(2).Byte(5)));
  s.Notices();
  // 3500 ms after the first draw but only 1500 ms after the second, so a spin that had not
  // restarted would already have spoken. The next frame brings it to 3100 ms.
  s.ui.Frames(1, 1500);
  EXPECT_TRUE(s.Notices().empty()) << "the second draw restarted the spin";
  s.ui.Frames(1, 1600);
  const std::vector<std::string> notices = s.Notices();
  ASSERT_EQ(notices.size(), 2u);
  // The sign is 5, from the second draw; the 4 of the first is never told.
  EXPECT_EQ(notices[0], G("元宵生肖猜猜乐:【") + ZodiacText(5) + G("】！"));
  EXPECT_EQ(notices[1].substr(0, G("恭喜获得").size()), G("恭喜获得"));
  EXPECT_EQ(Tvr_Role::OwnMan()->FBallNotice & 1, 0);
  // The draw window is hidden here, not deleted, so its pointer may still be read and a later draw
  // can use it.
  s.ui.Frames(3, 1600);
  EXPECT_FALSE(vr_PellBallForm->Visible);
  EXPECT_EQ(PieceWeather, nullptr);

  // The prize was told once: a later draw without a new prize message shows its result alone.
  ASSERT_TRUE(s.w.Send(169, PayloadBuilder().Byte(212).Byte(2).Byte(6)));
  s.Notices();
  // Two frames make 3200 ms, just past the three seconds of the spin.
  s.ui.Frames(2, 1600);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("元宵生肖猜猜乐:【") + ZodiacText(6) + G("】！")});
}

}  // namespace pages_test
