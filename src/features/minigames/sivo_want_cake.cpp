/*
 * Runs a guessing game on a 6 by 4 grid from two hooks: MouseDown spends a try and settles the
 * press at once, while Draw keeps the clock, moves the introduction on to play and shows the
 * result. FGameState links them: either side sets it to 2 together with vr_GameResult, and later
 * frames wait out the end delay before Finish asks the scene controller to end the game. Presses
 * count only after DrawIntro has set FClicksOn.
 */
#include "features/minigames/sivo_want_cake.h"

#include <string>

#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {
constexpr int32_t kCakeYellow = 0xFFE0, kCakeGreen = 0x07E0, kCakeRed = 0xF800, kCakeBlue = 0x001F;
constexpr uint32_t kCakeMissMs = 400, kCakeIntroMs = 5000, kCakeTokenMs = 3000;
}  // namespace

TSIVO_WantCake::TSIVO_WantCake(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FCakeBack = LoadStageJpeg("pic\\MarnGB3.mrg", "cakebg", 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  FOpenPic = Pell::LoadMrgPicture8(*sprites, "cakeopen");
  FMissPic = Pell::LoadMrgPicture8(*sprites, platform::Utf8ToGbk("未命中"));
  FStartPic = Pell::LoadMrgPicture8(*sprites, "start");
  FTokenPic = Pell::LoadMrgPicture8(*sprites, IsSimplifiedChinese(false) ? "tokenGB" : "token");
  for (size_t i = 0; i < FCakePics.size(); ++i)
    FCakePics[i] = Pell::LoadMrgPicture8(*sprites, "cake" + std::to_string(i + 1));
  // Cells are numbered down each column (index 4 * t + r) and measure 65 x 45, with gaps of 35 and
  // 55 between them. The point (250, 200) lies in column 1, row 1, so CellAt finds index 5 and
  // returns 6. A press in a gap gives 0 and costs no try.
  for (int32_t t = 0; t < 6; ++t)
    for (int32_t r = 0; r < 4; ++r)
      FCells[static_cast<size_t>(4 * t + r)] = TRect{135 + 100 * t, 85 + 100 * r, 200 + 100 * t, 130 + 100 * r};
  FStartTick = platform::TickMs();
}

TSIVO_WantCake::~TSIVO_WantCake() = default;

int32_t TSIVO_WantCake::CellAt(int32_t X, int32_t Y) const {
  for (size_t i = 0; i < FCells.size(); ++i)
    if (FCells[i].Contains(X, Y)) return static_cast<int32_t>(i) + 1;
  return 0;
}

bool TSIVO_WantCake::HitTest(int32_t Cell) {
  // Each factor makes its own draw of 1 to 5, so a cell's chance grows with the ways to write it
  // as factor times draw. Cell 4 fits 1 x 4, 2 x 2 and 4 x 1 and hits with 1 - 0.8^3 = 48.8%; cell
  // 20 fits just 4 x 5, which is 20%.
  for (int32_t factor = 1; factor <= 4; ++factor)
    if (Cell == factor * (static_cast<int32_t>(vd::Rng().Next(5)) + 1)) return true;
  return false;
}

void TSIVO_WantCake::MouseDown(int32_t Button, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (Button != 0 || !FClicksOn || FGameState == 2) return;
  const int32_t cell = CellAt(X, Y);
  if (cell == 0) return;
  FMissShown = true;
  if (FTries > 0) --FTries;
  // The loss for the last try is written before the test, so that a hit with that same press still
  // overwrites it with a win.
  if (FTries == 0) {
    vr_GameResult = 0;
    FGameState = 2;
  }
  if (HitTest(cell)) {
    FFound = true;
    vr_GameResult = 1;
    FGameState = 2;
  }
}

uint32_t TSIVO_WantCake::ElapsedMs() const {
  // The unsigned difference stays right when the tick counter wraps.
  return platform::TickMs() - FStartTick;
}

void TSIVO_WantCake::Text(int32_t X, int32_t Y, int32_t Colour, const std::string& Gbk, int32_t Wrap) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Colour, 0, Wrap, 30, Gbk, BackBuffer, true);
}

void TSIVO_WantCake::Finish() {
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TSIVO_WantCake::Draw() {
  if (FGameState == 2) {
    FEnding = true;
    FEndTimer.Mark();
    if (FEndTimer.IntervalPassed(kEndDelayMs)) {
      Finish();
      return;
    }
  }
  DrawBoard();
  if (FEnding) Text(351, 25, kCakeGreen, GBK("游戏即将结束"));
  if (FInIntro) {
    DrawIntro();
  } else {
    // Signed 64-bit arithmetic lets the rest fall below zero; in 32-bit unsigned it would wrap to
    // a huge value and time would not run out.
    const int64_t left = int64_t{FTimeLimit} * 1000 - ElapsedMs();
    if (left <= 0) {
      vr_GameResult = 0;
      FGameState = 2;
      Text(351, 25, kCakeGreen, GBK("游戏即将结束"));
      FEndTimer.Mark();
      if (FEndTimer.IntervalPassed(kEndDelayMs)) {
        Finish();
        return;
      }
    }
    // Once the game is over the counters give way to the ending notice, which uses the same place
    // as the tries.
    if (FGameState == 0) {
      Text(591, 25, kCakeYellow, GBK("剩余时间:") + std::to_string(FTimeLimit - static_cast<int32_t>(ElapsedMs() / 1000)));
      Text(351, 25, kCakeGreen, GBK("剩余次数:") + std::to_string(FTries));
    }
  }
  if (FMissShown) DrawMiss();
  if (FFound) DrawFound();
}

void TSIVO_WantCake::DrawBoard() {
  if (FCakeBack) BackBuffer.DrawPic(100, 0, *FCakeBack, 0);
  // The level runs from 1 to 6 frame by frame and bounds the draw: levels 1 and 2 give picture 1
  // everywhere, while level 6 gives 1 to 5 with 1 twice as likely, because 0 also becomes 1.
  if (++FCakeLevel > 6) FCakeLevel = 1;
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 4; ++j) {
      int32_t n = static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(FCakeLevel)));
      if (n == 0) n = 1;
      if (const auto& pic = FCakePics[static_cast<size_t>(n - 1)]) BackBuffer.DrawPic(10 + 100 * i, 100 * j - 50, *pic, 1);
    }
}

void TSIVO_WantCake::DrawIntro() {
  FIntroTimer.Mark();
  if (FOpenPic) BackBuffer.DrawPic(300, 160, *FOpenPic, 1);
  Text(361, 20, kCakeRed, GBK("找烧饼:"));
  Text(271, 50, kCakeBlue, GBK("玩家需于 20 秒内找到"), 260);
  if (FTokenTimer.IntervalPassed(kCakeTokenMs)) FShowToken = false;
  if (FShowToken) {
    if (FTokenPic) BackBuffer.DrawPic(380, 100, *FTokenPic, 1);
  } else if (FStartPic) {
    BackBuffer.DrawPic(280, 220, *FStartPic, 1);
  }
  // Taking off the 100 seconds of play leaves the introduction's own countdown: after 2.3 seconds
  // it shows 105 - 2 - 100 = 3.
  Text(591, 25, kCakeYellow,
       GBK("倒数开始:") + std::to_string(FTimeLimit - static_cast<int32_t>(ElapsedMs() / 1000) - 100));
  if (FIntroTimer.IntervalPassed(kCakeIntroMs)) {
    FInIntro = false;
    FClicksOn = true;
  }
}

void TSIVO_WantCake::DrawMiss() {
  FMissTimer.Mark();
  if (FOpenPic) BackBuffer.DrawPic(300, 160, *FOpenPic, 1);
  if (FMissPic) BackBuffer.DrawPic(300, 200, *FMissPic, 1);
  if (FMissTimer.IntervalPassed(kCakeMissMs)) FMissShown = false;
}

void TSIVO_WantCake::DrawFound() {
  if (FOpenPic) BackBuffer.DrawPic(300, 160, *FOpenPic, 1);
  if (FTokenPic) BackBuffer.DrawPic(380, 100, *FTokenPic, 1);
  Text(351, 55, kCakeYellow, GBK("你找到了藏在烧饼里的令牌!"));
}
