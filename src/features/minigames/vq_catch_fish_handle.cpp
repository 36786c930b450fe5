/*
 * Runs a fishing game in which holding the mouse builds up power and releasing it over water
 * throws at the fish there. Draw drives everything: it calls UpdateFrame to advance power,
 * animations and fish, then paints from back to front and checks the clock. Fish begin in FFar
 * and, once close enough, continue as new entries in FNear or FNear2, the lists MouseUpAt tests.
 * Caught and matured fish stay in their lists with Alive cleared, so the live counters, not the
 * list sizes, tell how many remain.
 */
#include "features/minigames/vq_catch_fish_handle.h"

#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kFishSpawnMs = 2500, kFishCursorMs = 200, kFishAnimMs = 100, kFishWaterMs = 200,
                   kFishSnowMs = 150, kFishEndMs = 3000;
constexpr int32_t kFishMaxPower = 22, kFishThrowPower = 19;

int32_t FishRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

// Frame F of a sheet whose W x H frames lie one below the other, Pitch apart.
void DrawFishFrame(const std::unique_ptr<Tvr_Mem8bit>& Sheet, int32_t X, int32_t Y, int32_t W, int32_t H,
                   int32_t F, uint8_t Mode, int32_t Pitch = 0) {
  if (!Sheet) return;
  // Some sheets leave space between frames, which Pitch covers. Frame 2 of a 169-high effect with
  // pitch 171 starts at 342 and ends at 511.
  const int32_t top = F * (Pitch ? Pitch : H);
  BackBuffer.DrawPicRect(X, Y, *Sheet, TRect{0, top, W, top + H}, Mode);
}

void FishText(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, 0xFFE0, 0, 200, 30, Text, BackBuffer, true);
}

// One step of an animation that runs every Ms (every frame for 0); it stops
// after its frame Last. True when it stopped in this step.
bool StepFishAnim(TVQ_CatchFishHandle::TFishAnim& A, uint32_t Ms, int32_t Last) {
  if (!A.Running) return false;
  if (Ms) {
    A.Timer.StartInterval();
    if (!A.Timer.IntervalPassed(Ms)) return false;
  }
  // The last frame gets its full interval before the animation stops. Running is cleared in the
  // same step, so true is returned once per run and can safely trigger a follow-up.
  if (A.Frame >= Last) {
    A.Running = 0;
    return true;
  }
  ++A.Frame;
  return false;
}

}  // namespace

TVQ_CatchFishHandle::TVQ_CatchFishHandle(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("pic\\CatchBG.mrg", "FishBG", 800, 600);
  std::unique_ptr<Tvr_MrgFile> pics = Tvr_MrgFile::OpenOrEmpty("pic\\CatchPic.mrg");
  auto load = [&](const char* Name) { return Pell::LoadMrgPicture8(*pics, Name); };
  FWaterfallPic = load("WaterFall");
  FFarPic = load("FishFar");
  FNearPic = load("FishNear");
  FNear2Pic = load("NearFish2");
  FHandPic = load("FishHand");
  FEffectPic = load("FishKF");
  FCatchPic = load("FishCol");
  FEmptyPic = load("EmptyCol");
  FCursorPic = load("Cursor");
  FCursor2Pic = load("Cursor2");
  FSnowPic = load("snow");
  FTableBG = load("TableBG");
  FTable = load("Table");
  FFishLeft = load("FishLeft");
  FFishLeft2 = load("FishLeft2");
  // The colours mark the power reached: ten red, nine yellow, then green. The 19 points a throw
  // needs therefore light all the red and yellow tokens.
  for (size_t i = 0; i < FTokens.size(); ++i) FTokens[i] = load(i < 10 ? "FishRed" : i < 19 ? "Yellow" : "green");
  FHand.X = 100;
  FHand.Y = 300;
  // The game draws its own cursor, so the usual one is hidden until the destructor brings it back.
  if (vr_Cursor) vr_Cursor->Hidden = 1;
  FStartTime = vr_NowTime;
}

TVQ_CatchFishHandle::~TVQ_CatchFishHandle() {
  if (!vr_Cursor) return;
  vr_Cursor->Hidden = 0;
  vr_Cursor->ApplyCursor(0);
}

void TVQ_CatchFishHandle::AddFarFish(int32_t Lane) {
  TFish& f = FFar.emplace_back();
  f.Lane = Lane;
  f.X = 234 + 100 * Lane;
  f.Y = 280;
  f.Alive = 1;
  // Each fish gets its own pace of 5 to 104 ms a step, which it keeps when it becomes a near fish.
  f.StepMs = 5 + FishRandom(100);
  ++FLiveFar;
}

void TVQ_CatchFishHandle::AddNear(std::vector<TFish>& Fish, int32_t& Live, const TFish& Far) {
  TFish& f = Fish.emplace_back();
  f.Lane = Far.Lane;
  f.X = 234 + 100 * Far.Lane;
  f.Y = 320;
  f.Alive = 1;
  f.StepMs = Far.StepMs;
  f.Direction = FishRandom(4);
  ++Live;
}

void TVQ_CatchFishHandle::AddNearFish(const TFish& Far) {
  AddNear(FNear, FLiveNear, Far);
}

void TVQ_CatchFishHandle::AddNearFish2(const TFish& Far) {
  AddNear(FNear2, FLiveNear2, Far);
}

void TVQ_CatchFishHandle::TurnFish(TFish& Fish) {
  // Drawing again until the value differs makes sure that the fish really changes course.
  int32_t d = Fish.Direction;
  while (d == Fish.Direction) d = FishRandom(4);
  Fish.Direction = d;
}

void TVQ_CatchFishHandle::TurnFish2(TFish& Fish) {
  TurnFish(Fish);
}

void TVQ_CatchFishHandle::SpawnFarFish() {
  if (FEnded) return;
  // The limit of ten counts far fish and those in FNear; fish in FNear2 are outside it.
  if (FLiveNear + FLiveFar < 10) AddFarFish(FishRandom(4));
}

void TVQ_CatchFishHandle::StartThrow(int32_t X, int32_t Y) {
  FHand.Frame = 0;
  FHand.Running = 1;
  FEffect.X = X;
  FEffect.Y = Y - 20;
  FEffect.Frame = 0;
  FEffect.Running = 1;
}

void TVQ_CatchFishHandle::StartCatchAnim(int32_t X, int32_t Y) {
  StartResultAnim(FCatchAnim, X, Y);
}

void TVQ_CatchFishHandle::StartEmptyAnim(int32_t X, int32_t Y) {
  StartResultAnim(FEmptyAnim, X, Y);
}

void TVQ_CatchFishHandle::StartResultAnim(TFishAnim& Anim, int32_t X, int32_t Y) {
  Anim.X = X - 90;
  Anim.Y = Y - 260;
  Anim.Frame = 0;
  // A fresh timer keeps the previous run's start from shortening the first frame.
  Anim.Timer = TvqTime();
  Anim.Running = 1;
}

void TVQ_CatchFishHandle::MoveNear(std::vector<TFish>& Fish, int32_t StepX, int32_t StepY, void (*Turn)(TFish&)) {
  for (TFish& f : Fish) {
    f.Timer.StartInterval();
    if (!f.Timer.IntervalPassed(static_cast<uint32_t>(f.StepMs))) continue;
    ++f.Frame;
    ++f.Steps;
    // Frames 0 to 10 make one swimming cycle, and the fish changes direction at the end of each.
    if (f.Frame > 10) {
      f.Frame = 0;
      Turn(f);
    }
    switch (f.Direction) {
      case 0: f.X += StepX; break;
      case 1: f.Y += StepY; break;
      case 2: f.X -= StepX; break;
      default: f.Y -= StepY; break;
    }
    // An edge pushes the fish back by 20 and turns it. With a step of 35 that may not be enough at
    // once: 690 becomes 725, then 705, and a later step has to bring it back inside.
    if (f.X >= 700) {
      f.X -= 20;
      Turn(f);
    }
    if (f.X <= 40) {
      f.X += 20;
      Turn(f);
    }
    if (f.Y >= 450) {
      f.Y -= 20;
      Turn(f);
    }
    // Near fish start exactly on this limit. One heading down goes to 328 or 332 and swims on; one
    // heading elsewhere is pushed down and turned on its first step.
    if (f.Y <= 320) {
      f.Y += 20;
      Turn(f);
    }
  }
}

void TVQ_CatchFishHandle::UpdateFrame() {
  FSpawnTimer.StartInterval();
  // Power grows by one per drawn frame rather than by time, and stops at 22.
  if (FHolding && FPower < kFishMaxPower) ++FPower;
  StepFishAnim(FHand, 0, 5);
  // The result is shown only when the splash has finished. A new throw needs at least 19 held
  // frames while the splash lasts 7, so the FLast values still belong to this throw.
  if (StepFishAnim(FEffect, 0, 6)) {
    if (FLastCaught)
      StartCatchAnim(FLastX, FLastY);
    else
      StartEmptyAnim(FLastX, FLastY);
  }
  FCursor.Timer.StartInterval();
  if (FCursor.Timer.IntervalPassed(kFishCursorMs)) FCursor.Frame = FCursor.Frame >= 4 ? 0 : FCursor.Frame + 1;
  StepFishAnim(FEmptyAnim, kFishAnimMs, 5);
  StepFishAnim(FCatchAnim, kFishAnimMs, 5);
  FWaterfall.Timer.StartInterval();
  if (FWaterfall.Timer.IntervalPassed(kFishWaterMs)) FWaterfall.Frame = FWaterfall.Frame >= 3 ? 0 : FWaterfall.Frame + 1;
  // Far fish come closer; at frame 10 one becomes a near fish of its lane.
  for (size_t i = 0; i < FFar.size(); ++i) {
    TFish& f = FFar[i];
    if (!f.Alive) continue;
    f.Timer.StartInterval();
    if (!f.Timer.IntervalPassed(static_cast<uint32_t>(f.StepMs))) continue;
    ++f.Frame;
    ++f.Steps;
    // By its ninth step a far fish is drawn at 280 + 4 * 9 = 316, so the near fish that replaces
    // it at 320 seems to carry on the same path. One in five goes to the faster FNear2.
    if (f.Frame < 10) continue;
    f.Alive = 0;
    --FLiveFar;
    const TFish far = f;  // the arrays below may grow
    if (FishRandom(5) == 0)
      AddNearFish2(far);
    else
      AddNearFish(far);
  }
  MoveNear(FNear, 25, 8, &TVQ_CatchFishHandle::TurnFish);
  MoveNear(FNear2, 35, 12, &TVQ_CatchFishHandle::TurnFish2);
  FSnow.Timer.StartInterval();
  if (FSnow.Timer.IntervalPassed(kFishSnowMs)) FSnow.Frame = FSnow.Frame >= 2 ? 0 : FSnow.Frame + 1;
}

void TVQ_CatchFishHandle::Draw() {
  // After the end has been asked for, nothing more is updated or drawn, so EndStageGame is called
  // once.
  if (FEndAsked) return;
  UpdateFrame();
  if (FSpawnTimer.IntervalPassed(kFishSpawnMs)) SpawnFarFish();
  if (FBack) BackBuffer.DrawPic(0, 0, *FBack, 0);
  DrawFishFrame(FWaterfallPic, 220, -70, 238, 410, FWaterfall.Frame, 0);
  if (FTableBG) BackBuffer.DrawPic(567, 10, *FTableBG, 1);
  if (FTable) BackBuffer.DrawPic(564, 2, *FTable, 1);
  for (int32_t i = 0; i < FPower && i < kFishMaxPower; ++i)
    if (const auto& token = FTokens[static_cast<size_t>(i)]) BackBuffer.DrawPic(572 + 10 * i, 10, *token, 1);
  for (const TFish& f : FFar)
    if (f.Alive) DrawFishFrame(FFarPic, f.X, f.Y + 4 * f.Steps, 44, 66, f.Frame, 1);
  auto drawNear = [](const std::unique_ptr<Tvr_Mem8bit>& Sheet, const std::vector<TFish>& Fish) {
    if (!Sheet) return;
    for (const TFish& f : Fish)
      if (f.Alive)
        BackBuffer.DrawPicRect(f.X, f.Y, *Sheet,
                               TRect{119 * f.Frame, 65 * f.Direction, 119 * f.Frame + 119, 65 * f.Direction + 65}, 1);
  };
  drawNear(FNearPic, FNear);
  drawNear(FNear2Pic, FNear2);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0, my = MenuHandler ? MenuHandler->FMouseY : 0;
  // The 32 x 32 cursor is centred on the mouse and changes its picture as soon as a release would
  // count as a throw.
  DrawFishFrame(FPower < kFishThrowPower ? FCursorPic : FCursor2Pic, mx - 16, my - 16, 32, 32, FCursor.Frame, 1);
  if (FEmptyAnim.Running) DrawFishFrame(FEmptyPic, FEmptyAnim.X, FEmptyAnim.Y, 200, 302, FEmptyAnim.Frame, 1);
  if (FCatchAnim.Running) DrawFishFrame(FCatchPic, FCatchAnim.X, FCatchAnim.Y, 200, 302, FCatchAnim.Frame, 1);
  if (FHand.Running) DrawFishFrame(FHandPic, 100, 300, 620, 200, FHand.Frame, 1);
  if (FEffect.Running) DrawFishFrame(FEffectPic, FEffect.X, FEffect.Y, 306, 169, FEffect.Frame, 1, 171);
  if (FFishLeft) BackBuffer.DrawPic(605, 117, *FFishLeft, 1);
  if (FFishLeft2) BackBuffer.DrawPic(605, 173, *FFishLeft2, 1);
  DrawFishFrame(FSnowPic, 0, 0, 800, 525, FSnow.Frame, 1);
  FishText(644, 130, "X " + std::to_string(FCaughtFirst));
  FishText(644, 185, "X " + std::to_string(FCaughtSecond));
  // Unsigned subtraction keeps the elapsed time right across a wrap of the tick value.
  const uint32_t now = vr_NowTime, elapsed = now - FStartTime;
  if (!FEnded && elapsed >= static_cast<uint32_t>(FGameSeconds) * 1000) {
    FEnded = 1;
    FEndTime = now;
  }
  if (FEnded) {
    FishText(591, 70, GBK("剩余时间:0"));
    if (now - FEndTime >= kFishEndMs) {
      FEndAsked = true;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    }
    return;
  }
  // Whole elapsed seconds are taken off, so the display rounds up: the last second shows 1, and 0
  // appears with the ending.
  FishText(591, 70, GBK("剩余时间:") + std::to_string(FGameSeconds - static_cast<int32_t>(elapsed / 1000)));
}

void TVQ_CatchFishHandle::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  // Any button at any place starts the build-up; the position matters at release.
  FHolding = 1;
}

void TVQ_CatchFishHandle::MouseUpAt(int32_t X, int32_t Y) {
  if (FEnded) return;
  FHolding = 0;
  if (FPower >= kFishThrowPower && (kWater1.Contains(X, Y) || kWater2.Contains(X, Y))) {
    StartThrow(X, Y);
    // This is cleared before the tests below, since tryKind only ever sets it.
    FLastCaught = 0;
    FLastX = X;
    FLastY = Y;
    auto tryKind = [&](std::vector<TFish>& Fish, int32_t SideRight, int32_t& Live, int32_t& Caught) {
      for (TFish& f : Fish) {
        if (!f.Alive) continue;
        const bool side = f.Direction == 0 || f.Direction == 2;
        // The box follows the way the fish faces. At (300, 350) a sideways fish is hit within
        // (330, 370)-(391, 390) in FNear, an upright one within (340, 362)-(370, 395).
        const TRect hit = side ? TRect{f.X + 30, f.Y + 20, f.X + SideRight, f.Y + 40}
                               : TRect{f.X + 40, f.Y + 12, f.X + 70, f.Y + 45};
        if (!hit.Contains(X, Y)) continue;
        f.Alive = 0;
        --Live;
        ++Caught;
        FLastCaught = 1;
        return true;
      }
      return false;
    };
    // One throw catches at most one fish: the first live match in list order, with FNear2 tried
    // only when FNear has none.
    if (!tryKind(FNear, 91, FLiveNear, FCaughtFirst)) tryKind(FNear2, 90, FLiveNear2, FCaughtSecond);
  }
  // A release spends the power even when it was too weak or missed the water, so each throw must
  // be built up from zero.
  FPower = 0;
}
