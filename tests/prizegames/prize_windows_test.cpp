// The online slot machine's ring and buttons, and the treasure-box opening
// picture, on the 20 ms clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/pw_online_laba.h"
#include "features/events/sivo_laba_select2.h"
#include "features/events/sivo_show_bmp.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"

namespace prize_windows_test {

using vdtest::Bytes;
using vdtest::PrizeGameWorld;

// The ring is filled before the window opens, and requests sent up to then are dropped. The tests
// play both sides: Press is the player's click, and StartSpin stands for the server's answer that
// names the prize.
class OnlineSlot : public ::testing::Test {
 protected:
  OnlineSlot() {
    // Cell n holds entry n of group A, once. Group A has 24 entries, so 22 cells stay within the
    // table.
    for (size_t i = 0; i < 22; ++i) w.role.OnlineSlotPrizes[i] = {1, LabaPrizeGroupA[i], 1};
    // Cell 1's prize: the light's own cell at the start.
    w.role.OnlineSlotPrizes[0] = {2, 28301, 5};
    OpenOnlineLaba();
    w.ui.Frame();
    w.Sent();
  }
  TPW_Online_Laba& slot() { return *vr_OnlineLaba; }
  // The 15 frames after the click move the clock on by 300 ms, which counts towards the run if the
  // light is already moving.
  void Press(Tvr_GrBasic* control) {
    const TRect r = control->ScreenRect();
    w.ui.Click(r.Left + 2, r.Top + 2);
    w.ui.Frames(15);
  }
  // Frames until the light stops; the ms from the start to the stop.
  uint32_t RunToStop() {
    const uint32_t start = vr_NowTime;
    // The limit of 1,000 frames is 20 seconds, so a light that never stops makes the test fail and
    // not hang.
    for (int f = 0; f < 1000 && slot().FState == 1; ++f) w.ui.Frame();
    return vr_NowTime - start;
  }
  PrizeGameWorld w;
};

TEST_F(OnlineSlot, AWinningCellUnderTheLightStillRunsTheFullRing) {
  EXPECT_EQ(w.ui.menus().FModalForm, &slot());
  Press(slot().FStartButton);
  // The button only asks the server. The light stays where it is until StartSpin is called.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x80})});
  // A prize no cell holds exactly (another count) starts nothing.
  slot().StartSpin({2, 28301, 4});
  EXPECT_EQ(slot().FState, 0);
  slot().StartSpin({2, 28301, 5});
  // The light already stands on the target. A run that merely waited for the two to match would
  // end at once, and the times below show that it goes all the way round.
  EXPECT_EQ(slot().FTargetCell, 1);
  EXPECT_EQ(PrizeGameWorld::Playing("labarun"), 1);
  w.ui.Frames(171);  // 3.42 s: the light stands on cell 12
  EXPECT_EQ(slot().FState, 1);
  EXPECT_EQ(slot().FLitCell, 12);
  // The area after the stop takes no click while running.
  w.ui.Click(440, 330);
  EXPECT_TRUE(w.Sent().empty());
  // Eleven more steps, 420 ms apart, back to cell 1.
  EXPECT_EQ(RunToStop(), 7900u - 3440u);
  EXPECT_EQ(slot().FLitCell, 1);
  EXPECT_EQ(PrizeGameWorld::Playing("labarun"), 0);
  // The prize text and the offer of another run are read from the canvas, so one frame must draw
  // the stopped state first.
  w.ui.Frame();
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), vdtest::LabaPrizeName(28301) + " X 5"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), GBK("再玩一次")), texts.end());
}

TEST_F(OnlineSlot, OneMoreRunAfterTheFirstThenOnlyClosing) {
  Press(slot().FStartButton);
  slot().StartSpin({1, LabaPrizeGroupA[5], 1});
  Press(slot().FStartButton);
  // The list holds the request of the first press alone, so the second press added nothing.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x80})}) << "nothing while running";
  RunToStop();
  Press(slot().FStartButton);
  // The second run has its own request, 0x81 where the first had 0x80.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x81})});
  slot().StartSpin({1, LabaPrizeGroupA[10], 1});
  EXPECT_EQ(slot().FSpinCount, 2);
  RunToStop();
  // Entry 10 of the table counts from 0, and cells count from 1, hence 11.
  EXPECT_EQ(slot().FLitCell, 11);
  Press(slot().FStartButton);
  EXPECT_TRUE(w.Sent().empty()) << "no third run";
  w.ui.Frame();
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), GBK("再玩一次")), texts.end());
  // The same point took no click while the light was running. Now it closes the window and tells
  // the server.
  w.ui.Click(440, 330);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x82})});
  EXPECT_EQ(vr_OnlineLaba, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(OnlineSlot, TheCloseButtonTellsTheServerAndACellShowsItsPrize) {
  const TPoint cell5 = TPW_Online_Laba::CellPlace(5);
  EXPECT_EQ(cell5, (TPoint{489, 160}));
  w.ui.Hover(cell5.X + 3, cell5.Y + 3);
  w.ui.Frame();
  // CellPlace and FTipCell count from 1, so cell 5 shows table entry 4.
  EXPECT_EQ(slot().FTipCell, 5);
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), vdtest::LabaPrizeName(LabaPrizeGroupA[4]) + " X 1"), texts.end());
  Press(slot().FCloseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x82})});
  EXPECT_EQ(vr_OnlineLaba, nullptr);
}

// Each row calls one key's confirm handler and follows its picture to the request. The tag
// matters: the classic key asks with 0x7F for tag 0 and with 0x83 for tag 1. Closed and open are
// either two pictures of 16 by 16 or the left and right half of one that is 332 wide.
TEST(TreasureBoxPicture, ClosedThenOpenThenTheKindsRequestOnce) {
  struct Row {
    Tvr_ItemForm::TConfirmHandler key;
    int32_t tag;
    uint8_t kind;
    const char* closedPicture;
    TRect closedSrc;
    const char* openPicture;
    TRect openSrc;
    std::string request;
  };
  const Row rows[] = {
      {&Tvr_ItemForm::ConfirmClassicKey,
       0,
       0,
       "trbox01",
       {0, 0, 16, 16},
       "trbox02",
       {0, 0, 16, 16},
       Bytes({0x31, 0x7F})},
      {&Tvr_ItemForm::ConfirmUltimateKey,
       0,
       1,
       "m10_016",
       {0, 0, 166, 139},
       "m10_016",
       {166, 0, 332, 139},
       Bytes({0x31, 0x99})},
      {&Tvr_ItemForm::ConfirmClassicKey,
       1,
       2,
       "trbox01",
       {0, 0, 16, 16},
       "trbox02",
       {0, 0, 16, 16},
       Bytes({0x31, 0x83})},
      {&Tvr_ItemForm::ConfirmGoldenKey,
       0,
       3,
       "m10_016",
       {0, 0, 166, 139},
       "m10_016",
       {166, 0, 332, 139},
       Bytes({0x31, 0xB1})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    // A fresh world for each row, so no request, window or picture carries over.
    PrizeGameWorld w;
    // The canvas is given pictures of the sizes that the source rectangles in the table expect.
    for (const char* name : {"trbox01", "trbox02"}) w.ui.canvas().AddPicture(name, 16, 16);
    w.ui.canvas().AddPicture("m10_016", 332, 139);
    Tvr_ItemForm items;
    (items.*r.key)(true, r.tag);
    ASSERT_NE(vr_SivoShowBmp, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, vr_SivoShowBmp);
    // Looks for exactly one drawing of the picture. The ASSERT leaves only this lambda, so a
    // failure here does not end the row.
    auto shows = [&](const char* name, const TRect& src) {
      const auto drawn = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId(name));
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].x, 120 + 220);
      EXPECT_EQ(drawn[0].y, 10 + 200);
      EXPECT_EQ(drawn[0].src, src);
    };
    w.ui.Frames(25);  // 500 ms
    shows(r.closedPicture, r.closedSrc);
    w.ui.Frames(50);  // 1,500 ms
    shows(r.openPicture, r.openSrc);
    // 25 + 50 + 45 = 120 frames, exactly 2,400 ms, and still no request.
    w.ui.Frames(45);  // 2,400 ms
    EXPECT_TRUE(w.Sent().empty());
    // Frame 121 is the first one past 2,400 ms. It sends the request and closes the window
    // together.
    w.ui.Frame();
    EXPECT_EQ(w.Sent(), std::vector<std::string>{r.request});
    EXPECT_EQ(vr_SivoShowBmp, nullptr);
    w.ui.Frames(5);
    EXPECT_TRUE(w.Sent().empty()) << "sent once";
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  }
}

}  // namespace prize_windows_test
