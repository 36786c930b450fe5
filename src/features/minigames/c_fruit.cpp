/*
 * Moves the carrier and the falling items and keeps the score, paced by four separate clocks
 * measured against vr_NowTime. Update drops the items, releases a new one, walks the carrier and
 * tests for a catch, then ages the mood; Draw only reads that state. A click changes nothing but
 * the carrier's target. An item lives in a fixed slot that CheckCatch or FallStep frees and
 * SpawnFruit takes again.
 */
#include "features/minigames/c_fruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kFruitFallMs = 90, kFruitReleaseMs = 1400, kFruitRoleMs = 120, kFruitMoodMs = 100;

// True, and the step's time renewed, when more than Ms have passed.
bool FruitStepDue(uint32_t& Last, uint32_t Ms) {
  const uint32_t now = vr_NowTime;
  // Unsigned subtraction keeps the interval right when the clock wraps past zero. After a long gap
  // the step runs once, not once per missed interval.
  if (now - Last <= Ms) return false;
  Last = now;
  return true;
}

}  // namespace

// -- Role ------------------------------------------------------------------------------

void Role::SetMode(int32_t NewMode) {
  if (NewMode == Mode) return;
  WalkFrame = 0;
  if (NewMode == 1) Direction = 0;
  Mode = NewMode;
}

void Role::Step() {
  Direction = TargetX > X ? 1 : -1;
  // SetMode clears Direction on the change to standing, so Direction is set before it. The carrier
  // cannot swing to and fro: from 10 away a step lands 5 past the target, from 24 away 9 short.
  SetMode(std::abs(TargetX - X) >= 10 ? 2 : 1);
  if (Mode == 1) {
    WalkFrame = 0;
  } else {
    X += 15 * Direction;
    WalkFrame = (WalkFrame + 1) % 4;
  }
  X = std::clamp(X, kMinX, kMaxX);
}

TRect Role::FrameRect() const {
  if (Mode != 2) return TRect{0, 300, 120, 410};
  const int32_t top = Direction < 0 ? 190 : 80;
  return TRect{120 * WalkFrame, top, 120 * WalkFrame + 120, top + 110};
}

TFruitKind FruitKindInfo(int32_t Kind) {
  return Kind == CFruit::kHarmful ? TFruitKind{Kind, 0, 1} : TFruitKind{Kind, 0, -1};
}

// -- CFruit ----------------------------------------------------------------------------

CFruit::CFruit(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("pic\\ux_jpg.mrg", "fruit", 640, 480);
  if (FBack) {
    FBack->SetKeyColor(0x07E0);
    FBack->SetKeyEnabled(1);
  }
  FSheet = Pell::LoadMrgPicture8("pic\\ux_bmp.mrg", "fruit");
}

CFruit::~CFruit() = default;

void CFruit::SpawnFruit() {
  for (TSlot& s : FSlots) {
    if (s.State != -1) continue;
    s.X = 130 + static_cast<int32_t>(vd::Rng().Next(540));
    s.Y = 0;
    s.State = 1;
    s.Kind = static_cast<int32_t>(vd::Rng().Next(6));
    // Harmful items do not bring the end nearer. With all 20 slots falling nothing is released and
    // the count stays.
    if (s.Kind != kHarmful) ++FReleased;
    return;
  }
}

void CFruit::FallStep() {
  for (TSlot& s : FSlots) {
    if (s.State != 1) continue;
    s.Y += 10;
    if (s.Y <= 460) continue;
    s.Y = 460;
    s.State = -1;
    if (FruitKindInfo(s.Kind).Effect < 0) {
      FDropX = s.X;
      FDropY = 460;
    }
  }
}

void CFruit::CheckCatch() {
  for (TSlot& s : FSlots) {
    // The carrier is at Y 405 and items fall in tens, so one can be caught at Y 390, 400, 410 or
    // 420.
    if (s.State != 1 || std::abs(s.X - FRole.X) >= 20 || std::abs(s.Y - FRole.Y) >= 20) continue;
    s.State = -1;
    if (FruitKindInfo(s.Kind).Effect > 0) {
      FRole.Mood = 1;
      FScore = std::max(0, FScore - 5);
    } else {
      FRole.Mood = 2;
      ++FScore;
    }
    FRole.MoodFrame = 0;
  }
}

void CFruit::Update() {
  if (FEndAsked) return;
  if (FruitStepDue(FFallTime, kFruitFallMs)) FallStep();
  if (FruitStepDue(FReleaseTime, kFruitReleaseMs)) {
    SpawnFruit();
    if (FReleased == kLastFruit) {
      FEndAsked = true;
      vr_GameResult = FScore;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
  }
  if (FruitStepDue(FRoleTime, kFruitRoleMs)) {
    FRole.Step();
    CheckCatch();
  }
  // FruitStepDue comes first, so this clock also runs while there is no mood. The third step after
  // a catch clears the mood.
  if (FruitStepDue(FMoodTime, kFruitMoodMs) && FRole.MoodFrame != -1 && ++FRole.MoodFrame > 2) {
    FRole.Mood = -1;
    FRole.MoodFrame = -1;
  }
}

void CFruit::Draw() {
  if (FBack) BackBuffer.DrawPic(80, 0, *FBack, 0);
  if (FSheet) {
    const TPoint at = FRole.DrawPos();
    const TRect cell = FRole.FrameRect();
    if (FRole.Mood == 1)
      BackBuffer.DrawPicRectScaled(at.X, at.Y, *FSheet, 40, cell, 1);
    else if (FRole.Mood == 2)
      BackBuffer.DrawPicRectScaled(at.X, at.Y, *FSheet, 128, cell, 1);
    else
      BackBuffer.DrawPicRect(at.X, at.Y, *FSheet, cell, 1);
    for (const TSlot& s : FSlots)
      if (s.State == 1)
        BackBuffer.DrawPicRect(s.X - 20, s.Y - 20, *FSheet, TRect{40 * s.Kind, 0, 40 * s.Kind + 40, 40}, 1);
    if (FDropX != 0 && FDropY != 0) BackBuffer.DrawPicRect(FDropX - 20, FDropY - 20, *FSheet, TRect{0, 40, 40, 80}, 1);
  }
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic24(80, 0, 0, 0xFFE0, 0, 640, 24,
                                GBK("分数=") + std::to_string(FScore) + "/" + std::to_string(FReleased), BackBuffer, true);
}

void CFruit::MouseDownAt(int32_t X, int32_t /*Y*/) {
  // Same range as the clamp in Role::Step; a target well beyond it would leave the carrier walking
  // on the spot at the edge.
  FRole.TargetX = std::clamp(X, Role::kMinX, Role::kMaxX);
}
