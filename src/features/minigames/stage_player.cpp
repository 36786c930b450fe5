/*
 * Moves a figure towards the mouse and decides whether it survives the arrows. Update does the
 * steering and Draw does the rest: it animates, tests for hits, announces the outcome and stamps
 * FDrawTick, from which the next Update measures its step. A hit freezes the steering and switches
 * Draw from walking to falling, and FSoundOn lets the closing sound play once.
 */
#include "features/minigames/stage_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "features/minigames/enemy_fight.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kFigureWalkFrameMs = 40, kFigureFallFrameMs = 100;
constexpr int32_t kFigurePlayX = 74, kFigurePlayY = 4;

int32_t FigureFieldCountdown() {
  // With no field object the countdown reads as still running, so the figure can be steered and
  // does not win.
  return vr_EnemyFight ? vr_EnemyFight->FCountdown : 1;
}

// The share of a step of Dist along (D, Other) that falls on D's axis.
int32_t FigureAxisStep(int32_t D, int32_t Other, double Dist) {
  // Leaving early also avoids dividing zero by zero when the figure is already on its target. For
  // D = 30, Other = 40 and Dist = 10 the length is 50 and the step 6; the other axis gets 8.
  // Fractions are dropped, so a share below one pixel does not move the figure.
  if (D == 0) return 0;
  const double len = std::sqrt(static_cast<double>(D) * D + static_cast<double>(Other) * Other);
  const int32_t s = static_cast<int32_t>(std::trunc(std::fabs(D * Dist) / len));
  return D > 0 ? s : -s;
}

}  // namespace

TPlayer::TPlayer(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  vd::Random& rng = vd::Rng();
  for (;;) {
    int32_t x = 0, y = 0;
    do x = static_cast<int32_t>(rng.Next(640));
    while (!(x > 0 && x < 670));
    do y = static_cast<int32_t>(rng.Next(480));
    while (!(y > 0 && y < 400));
    // Both values are drawn again until the point lies below the diagonal. At x = 400 the line is
    // at 260, so y from 261 to 399 passes; at x = 200 it is at 410 and no y can.
    if (y > 560 - 3 * x / 4) {
      FX = x;
      FY = y;
      break;
    }
  }
  FPrevX = FX;
  FPrevY = FY;
  const uint32_t now = vr_NowTime;
  FDrawTick = FWalkTick = FFallTick = FEndTick = now;
  FSprite = Pell::LoadMrgPicture8("pic\\MarnGame.mrg", "Dodge02");
}

TPlayer::~TPlayer() = default;

void TPlayer::LimitTarget(int32_t& TX, int32_t& TY) {
  // TX must be fitted first because the diagonal bound on TY depends on it. The cap of 435 comes
  // last and wins at the left edge: TX = 135 asks for at least 469 but ends at 435.
  TX = std::min(std::max(TX, 135), 600);
  TY = std::max(TY, 570 - 3 * TX / 4);
  TY = std::min(TY, 435);
}

void TPlayer::Update(int32_t TX, int32_t TY) {
  if (FigureFieldCountdown() <= 0 || FHit) return;
  LimitTarget(TX, TY);
  FPrevX = FX;
  FPrevY = FY;
  StepTowards(TX, TY);
}

void TPlayer::StepTowards(int32_t TX, int32_t TY) {
  // The distance follows the time since the last draw, so speed does not depend on the frame rate:
  // 40 ms at speed 50 gives 14 pixels.
  const double d = static_cast<double>(vr_NowTime - FDrawTick) * FSpeed * 0.007;
  // It is the hot point, not the picture's corner, that is led to the target. Both directions are
  // taken before either coordinate changes, so the two axis steps share one line.
  FDirX = TX - FX - FHotX;
  FDirY = TY - FY - FHotY;
  FX += FigureAxisStep(FDirX, FDirY, d);
  FY += FigureAxisStep(FDirY, FDirX, d);
  // The figure stops on the target rather than pass it.
  if ((FDirX > 0 && FX + FHotX > TX) || (FDirX < 0 && FX + FHotX < TX)) FX = TX - FHotX;
  if ((FDirY > 0 && FY + FHotY > TY) || (FDirY < 0 && FY + FHotY < TY)) FY = TY - FHotY;
}

void TPlayer::HitTest() {
  const TRect body{FX + 37, FY + 36, FX + 66, FY + 85};
  for (const ArcherRecord& a : vr_Archers) {
    const int32_t tipX = a.ArrowX + 86, tipY = a.ArrowY + 44;
    if (body.Contains(tipX, tipY)) {
      FHit = 1;
      vr_GameResult = 0;
      PlaySoundEffect("sg11", true);
      FEndTick = vr_NowTime;
      return;
    }
  }
}

void TPlayer::Draw() {
  const uint32_t now = vr_NowTime;
  if (now - FWalkTick > kFigureWalkFrameMs) {
    FWalkFrame = static_cast<uint16_t>(FWalkFrame >= 6 ? 1 : FWalkFrame + 1);
    FWalkTick = now;
  }
  // The fall has its own slower clock and stays on frame 3, where its sound plays.
  if (FHit && now - FFallTick > kFigureFallFrameMs) {
    if (FFallFrame < 3) ++FFallFrame;
    FFallTick = now;
    if (FFallFrame == 3 && FSoundOn) {
      PlaySoundEffect("sg01", true);
      FSoundOn = 0;
    }
  }
  if (FHit) {
    // Fall frame 0 is the moment of the hit: nothing to show yet.
    if (FFallFrame >= 1)
      DrawPlayAreaCell(FSprite.get(), FX + kFigurePlayX, FY + kFigurePlayY,
                       TRect{144 * (FFallFrame - 1), 216, 144 * FFallFrame, 360});
  } else {
    DrawPlayAreaCell(FSprite.get(), FX + kFigurePlayX, FY + kFigurePlayY, TRect{108 * (FWalkFrame - 1), 0, 108 * FWalkFrame, 108});
    HitTest();
  }
  const int32_t countdown = FigureFieldCountdown();
  if (vr_Chinese && (countdown <= 0 || FHit))
    vr_Chinese->DrawTextOnPic24(364, 404, 0, 0xFFE0, 0xF800, 300, 20, FHit ? "Loser!" : "Winner!", BackBuffer, true);
  // The hit test has already run in this frame, so an arrow that strikes as the countdown ends
  // still loses.
  if (countdown <= 0 && !FHit && FSoundOn) {
    PlaySoundEffect("sg17", true);
    vr_GameResult = 1;
    FSoundOn = 0;
    FEndTick = now;
  }
  if (vr_EnemyFight) vr_EnemyFight->DrawBorder();
  FDrawTick = now;
}
