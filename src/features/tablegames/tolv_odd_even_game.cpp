/*
 * Plays one round of guessing whether two dice sum to odd or even. MouseDown only records wishes
 * in flags; Draw acts on them, starting the roll once both a throw and a guess are there, stepping
 * the animation and then comparing the sum with the guess. The result stays up for three seconds
 * before the game leaves, and the leave button ends it sooner.
 */
#include "features/tablegames/tolv_odd_even_game.h"

#include <string>

#include "features/tablegames/table_game_kit.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kOddEvenStepMs = 200, kOddEvenResultMs = 3000;

void OddEvenText(const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(330, 90, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void OddEvenSprite(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

void OddEvenCachePic(int32_t Id, int32_t X, int32_t Y) {
  if (Id >= 0 && vr_CachePicDB) vr_CachePicDB->DrawToPic(Id, BackBuffer, X, Y, true);
}

}  // namespace

Ttolv_OddEvenGame::Ttolv_OddEvenGame(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const bool gb = IsSimplifiedChinese(false);
  // Picks the simplified Chinese pictures, such as Throw1s for Throw1; dice and throw frames have
  // no such variant.
  const std::string s = gb ? "s" : "";
  FBackground = LoadStageJpeg("pic\\GambleB2.mrg", "BG2", 800, 600);
  std::unique_ptr<Tvr_MrgFile> group = Tvr_MrgFile::OpenOrEmpty("pic\\Gamble2.mrg");
  for (size_t i = 0; i < FDice.size(); ++i) FDice[i] = Pell::LoadMrgPicture8(*group, std::to_string(i + 1));
  // Pads the number to two digits after a leading 1: frame 9 is entry 109 and frame 10 is entry
  // 110.
  for (size_t n = 0; n < FThrowFrames.size(); ++n)
    FThrowFrames[n] = Pell::LoadMrgPicture8(*group, (n <= 9 ? "10" : "1") + std::to_string(n));
  FThrowPic = Pell::LoadMrgPicture8(*group, "Throw1" + s);
  FThrowDownPic = Pell::LoadMrgPicture8(*group, "Throw2" + s);
  std::unique_ptr<Tvr_MrgFile> single = Tvr_MrgFile::OpenOrEmpty("pic\\Gamble1.mrg");
  FLeavePic = Pell::LoadMrgPicture8(*single, "Leavea" + s);
  FLeaveDownPic = Pell::LoadMrgPicture8(*single, "Leaveb" + s);
  if (vr_CachePicDB) {
    FOddPic = vr_CachePicDB->GetPictureId("gbl001" + s);
    FOddOnPic = vr_CachePicDB->GetPictureId("gbl002" + s);
    FEvenPic = vr_CachePicDB->GetPictureId("gbl003" + s);
    FEvenOnPic = vr_CachePicDB->GetPictureId("gbl004" + s);
  }
}

Ttolv_OddEvenGame::~Ttolv_OddEvenGame() = default;

// The dice are held as 0..5 while their pictures are numbered from 1. Adding one to both adds two
// to the sum, so the parity is the same: 2 and 4 show pictures 3 and 5, and both 6 and 8 are even.
uint8_t Ttolv_OddEvenGame::SumIsEven() const {
  return (FDie1 + FDie2) % 2 == 0 ? 1 : 0;
}

void Ttolv_OddEvenGame::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeft) return;
  FFrameCount = 0;
  if (FThrowRect.Contains(X, Y)) {
    FThrowDown = 1;
    FThrowAsked = 1;
  }
  if (FLeaveRect.Contains(X, Y)) {
    FLeaveDown = 1;
    FLeaveAsked = 1;
  }
  if (kOddRect.Contains(X, Y)) {
    FOddOn = 1;
    FEvenOn = 0;
    // 0 is odd and 1 is even, matching SumIsEven, with which Draw compares it.
    FGuess = 0;
    FGuessMade = 1;
  }
  if (kEvenRect.Contains(X, Y)) {
    FEvenOn = 1;
    FOddOn = 0;
    FGuess = 1;
    FGuessMade = 1;
  }
}

void Ttolv_OddEvenGame::Leave() {
  FLeft = true;
  LeaveTableGame();
}

void Ttolv_OddEvenGame::Draw() {
  if (FLeft) return;
  if (FBackground) BackBuffer.DrawPicRect(0, 0, *FBackground, TRect{0, 0, 800, 600}, 0);
  OddEvenSprite((FThrowDown ? FThrowDownPic : FThrowPic).get(), 200, 420);
  OddEvenSprite((FLeaveDown ? FLeaveDownPic : FLeavePic).get(), 480, 420);
  OddEvenCachePic(FOddOn ? FOddOnPic : FOddPic, 150, 80);
  OddEvenCachePic(FEvenOn ? FEvenOnPic : FEvenPic, 150, 150);
  // The throw and the guess may come in either order; the roll waits for both.
  if (FThrowAsked && FGuessMade) FRolling = 1;
  if (FRolling) {
    FThrowTimer.StartInterval();
    if (FThrowTimer.IntervalPassed(kOddEvenStepMs)) {
      ++FFrame;
      ++FFrameCount;
    }
    if (FFrame >= 13) {
      FFrame = 0;
      // Cleared so that the test above does not start another roll once FRolling is dropped.
      FThrowAsked = 0;
      FDie1 = static_cast<int32_t>(vd::Rng().Next(6));
      FDie2 = static_cast<int32_t>(vd::Rng().Next(6));
    }
  } else if (FFrameCount != 13) {
    OddEvenText(GBK("请选择单或双"));
  }
  if (FFrame >= 1 && FFrame <= 12) {
    // Reached in the same frame that draws the dice values, after 13 steps of 200 ms. With
    // FRolling off the count stays at 13, so later frames keep showing the result.
    OddEvenSprite(FThrowFrames[static_cast<size_t>(FFrame)].get(), 300, 0);
  } else if (FFrameCount == 13) {
    FRolling = 0;
    OddEvenSprite(FDice[static_cast<size_t>(FDie1)].get(), 390, 230);
    OddEvenSprite(FDice[static_cast<size_t>(FDie2)].get(), 420, 205);
    const bool won = SumIsEven() == FGuess;
    vr_GameResult = won ? 1 : 0;
    OddEvenText(won ? GBK("你赢了") : GBK("你输了"));
    // The time is taken once; taken in each frame, the three seconds would not run out.
    if (!FResultShown) {
      FResultTime = vr_NowTime;
      FResultShown = 1;
    }
  }
  // Tested last, so the pressed leave button is still drawn in the final frame. Leaving before a
  // result does not touch vr_GameResult.
  if (FResultShown && vr_NowTime - FResultTime > kOddEvenResultMs)
    Leave();
  else if (FLeaveAsked)
    Leave();
}
