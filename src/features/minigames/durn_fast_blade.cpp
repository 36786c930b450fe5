/*
 * Runs the duel through flags that Update, KeyDown and Draw pass to one another. Update spins the
 * row, then opens the answer window; Draw shows the countdown and only then lets KeyDown take a
 * key. A full row, a wrong key or a time-out sets a strike flag, and StrikeTimer plays the poses.
 * DrawBlood restarts the blood clock while a second pose shows, and when that clock runs out the
 * next row or the outcome follows. Update and Draw must both run, as drawing carries part of the
 * rules.
 */
#include "features/minigames/durn_fast_blade.h"

#include <cstdio>
#include <string>

#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Indexed by TBladeSprite, so the names must keep the order of that enum.
constexpr const char* kBladeSpriteNames[TDurn_FastBlade::kBladeSprites] = {
    "QKLeft", "QKRight", "QKPStop", "QKNStop", "QKBarr", "QKInBG", "QKIN", "QKOarr",
    "QKPAtck1", "QKPAtck2", "QKNDefe", "QKNAtck1", "QKNAtck2", "QKPDefe", "QKBlood"};

constexpr uint32_t kBladeSpinStepMs = 60, kBladeSpinMs = 4000, kBladePoseMs = 250, kBladeAnswerMs = 3000,
                   kBladeBloodMs = 1000, kBladeEndMs = 3000, kBladeCountStepMs = 80;
// Thirty-two steps of 0.0938 take the shown figure from 3.0 to about 0. It is for display; the
// time-out itself comes from timer 3.
constexpr float kBladeCountStep = 0.0938f;
constexpr int32_t kBladeSlotX = 128, kBladeSlotStep = 71;

TRect BladeArrowCell(int32_t Arrow) {
  return TRect{50 * Arrow, 0, 50 * Arrow + 50, 50};
}

void BladeText(int32_t X, int32_t Y, int32_t Back, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xF800, Back, 300, 20, Text, BackBuffer, true);
}

}  // namespace

TDurn_FastBlade::TDurn_FastBlade(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("pic\\MarnGB3.mrg", "QKBG", 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (size_t i = 0; i < FSprites.size(); ++i) FSprites[i] = Pell::LoadMrgPicture8(*sprites, kBladeSpriteNames[i]);
  const uint32_t now = vr_NowTime;
  FSpinTime = FRowStart = FCountTime = FLeftTime = FRightTime = FBloodTime = FAnswerStart = FEndTime = now;
  NewArrows();
}

TDurn_FastBlade::~TDurn_FastBlade() = default;

void TDurn_FastBlade::NewArrows() {
  if (FSuccesses == 5 || FLives == 0) {
    FSpinning = 0;
    return;
  }
  for (uint8_t& a : FTarget) a = static_cast<uint8_t>(vd::Rng().Next(4));
  FSpinning = 1;
}

void TDurn_FastBlade::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FSpinning) {
    if (now - FSpinTime > kBladeSpinStepMs) {
      for (uint8_t& a : FTarget) a = static_cast<uint8_t>((a + 1) % 4);
      FSpinTime = now;
    }
    // Renewed on each spinning frame, so the 3 seconds for the answer start only when the row has
    // stopped.
    FAnswerStart = now;
    FCountTime = now;
    FWaiting = 1;
  }
  if (now - FRowStart > kBladeSpinMs) {
    FSpinning = 0;
    FRowStart = now;
  }
  if (FLeftStrike) RunTimer(1);
  if (FRightStrike) RunTimer(2);
  if (FWaiting) {
    RunTimer(3);
    if (!FSpinning) FCountdownShown = 1;
  }
  // Timer 3 sets this just above, so the life is lost in the same call; clearing the flag keeps it
  // to one life.
  if (FTimeOut) {
    FLeftStrike = 1;
    FCountdownShown = FTypedShown = FInputOn = 0;
    --FLives;
    FLeftTime = now;
    FTimeOut = 0;
  }
  if (FBloodShown) RunTimer(4);
  if (FNextRowDue) {
    if (FSuccesses == 5 || FLives == 0) {
      if (FSuccesses == 5) {
        FOutcome = 1;
        vr_GameResult = 1;
      } else {
        FOutcome = 2;
        vr_GameResult = 0;
      }
      FLeftStrike = FRightStrike = 0;
      FSpinning = 0;
      FEnded = 1;
      // FNextRowDue stays set once the duel is decided, so this branch runs again on later calls.
      // The pending flag lets the end time be taken once; if it were renewed each time, the 3
      // seconds would never pass.
      if (FEndTimePending) {
        FEndTime = now;
        FEndTimePending = 0;
      }
    } else {
      NewArrows();
      FSpinning = 1;
      // Every row flag goes; the end time stays to be taken at the end.
      FCountdownShown = FTypedShown = FLeftStrike = FInputOn = FRightStrike = FLeftPose2 = FRightPose2 = FWaiting =
          FTimeOut = FBloodShown = FNextRowDue = 0;
      FRowStart = FLeftTime = now;
      FInputPos = 0;
      FStrikeCount = 0;
      FCountdown = 3.0f;
    }
  }
  if (FEnded) RunTimer(5);
}

// Plays three blows of two poses; a pose changes once PoseTime is more than 250 ms old.
// FStrikeCount counts the changes: at 1, 3 and 5 the second pose begins, at 2 and 4 the strike is
// switched on again for another blow, and at 6 it stays off. Both sides share the count, which
// returns to 0 with a new row.
void TDurn_FastBlade::StrikeTimer(uint8_t& Strike, uint8_t& Pose2, uint32_t& PoseTime) {
  const uint32_t now = vr_NowTime;
  if (Pose2) {
    if (now - PoseTime > kBladePoseMs) {
      Strike = 0;
      Pose2 = 0;
      ++FStrikeCount;
      PoseTime = now;
    }
  } else if (now - PoseTime > kBladePoseMs) {
    Pose2 = 1;
    PoseTime = now;
    ++FStrikeCount;
  }
  if (FStrikeCount == 2 || FStrikeCount == 4) Strike = 1;
}

void TDurn_FastBlade::RunTimer(int32_t Kind) {
  const uint32_t now = vr_NowTime;
  switch (Kind) {
    case 1:
      StrikeTimer(FLeftStrike, FLeftPose2, FLeftTime);
      break;
    case 2:
      StrikeTimer(FRightStrike, FRightPose2, FRightTime);
      break;
    case 3:
      if (now - FAnswerStart > kBladeAnswerMs) {
        FInputOn = 0;
        FTimeOut = 1;
        FWaiting = 0;
      }
      break;
    case 4:
      if (now - FBloodTime > kBladeBloodMs) {
        FNextRowDue = 1;
        FBloodShown = 0;
      }
      break;
    case 5:
      if (now - FEndTime > kBladeEndMs && !FEndAsked) {
        FEndAsked = true;
        if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      }
      break;
    default:
      break;
  }
}

void TDurn_FastBlade::KeyDown(uint16_t& Key) {
  // FInputPos is the index into FTarget and FTyped, so a full row must not get past here.
  if (!FInputOn || FInputPos > 7) return;
  uint8_t arrow = 0;
  switch (Key) {
    case 38: arrow = 0; break;
    case 40: arrow = 1; break;
    case 37: arrow = 2; break;
    case 39: arrow = 3; break;
    default: return;
  }
  if (arrow == FTarget[static_cast<size_t>(FInputPos)]) {
    FTyped[static_cast<size_t>(FInputPos)] = arrow;
    ++FInputPos;
    FTypedShown = 1;
    FInputOn = 0;  // one key a frame: the next draw takes keys again
    if (FInputPos == kRowLength) {
      // Clearing FWaiting keeps timer 3 from timing out a row that is already complete.
      FWaiting = FCountdownShown = FTypedShown = 0;
      FRightStrike = 1;
      ++FSuccesses;
    }
    return;
  }
  FWaiting = FCountdownShown = FTypedShown = FInputOn = 0;
  FLeftStrike = 1;
  FLeftPose2 = 0;
  --FLives;
  FLeftTime = vr_NowTime;
}

void TDurn_FastBlade::DrawSprite(TBladeSprite Sprite, int32_t X, int32_t Y) {
  if (const auto& pic = FSprites[Sprite]) BackBuffer.DrawPic(X, Y, *pic, 1);
}

void TDurn_FastBlade::DrawCell(TBladeSprite Sprite, int32_t X, int32_t Y, const TRect& Cell) {
  // A bar can be used up: with 5 successes the left cell runs from 270 to 269, with 0 lives the
  // right one is 0 wide.
  if (Cell.Width() <= 0 || Cell.Height() <= 0) return;
  if (const auto& pic = FSprites[Sprite]) BackBuffer.DrawPicRect(X, Y, *pic, Cell, 1);
}

void TDurn_FastBlade::DrawLeftBar() {
  // The bar shrinks from its left end while its right end stays at 354: after 2 successes the cell
  // 108..269 is drawn at 193.
  DrawCell(kQKLeft, 85 + 54 * FSuccesses, 29, TRect{54 * FSuccesses, 0, 269, 18});
}

void TDurn_FastBlade::DrawRightBar() {
  DrawCell(kQKRight, 430, 29, TRect{0, 0, 54 * FLives, 18});
}

// Called on each frame of a second pose, this keeps pushing the blood clock forward. The gap
// between blows is about 250 ms, well under the 1000 ms of timer 4, so the next row falls due only
// after the third blow.
void TDurn_FastBlade::DrawBlood(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < 3; ++i) DrawCell(kQKBlood, X, Y, TRect{188 * i, 0, 188 * i + 188, 204});
  FBloodShown = 1;
  FBloodTime = vr_NowTime;
}

void TDurn_FastBlade::Draw() {
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPic(74, 4, *FBack, 0);
  DrawLeftBar();
  DrawRightBar();
  if (FCountdownShown) {
    DrawCell(kQKInBG, kBladeSlotX, 141, TRect{0, 0, 545, 50});
    DrawCell(kQKIN, kBladeSlotX, 141, TRect{50, 0, 100, 50});
    FInputOn = 1;
    if (now - FCountTime > kBladeCountStepMs) {
      FCountdown -= kBladeCountStep;
      FCountTime = now;
    }
    // Two decimals in the C locale, whatever the desktop's number format.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(FCountdown));
    BladeText(364, 204, 0xFFE0, text);
  }
  if (FTypedShown) {
    for (int32_t i = 0; i < FInputPos; ++i) {
      const int32_t x = kBladeSlotX + kBladeSlotStep * i;
      DrawCell(kQKOarr, x, 141, BladeArrowCell(FTyped[static_cast<size_t>(i)]));
      DrawCell(kQKIN, x, 141, TRect{0, 0, 50, 50});
    }
    // Slot i starts at 128 + 71 * i, so slot 3 is at 341. A full row has no next slot to mark.
    if (FInputPos < kRowLength) DrawCell(kQKIN, kBladeSlotX + kBladeSlotStep * FInputPos, 141, TRect{50, 0, 100, 50});
  }
  for (int32_t i = 0; i < kRowLength; ++i)
    DrawCell(kQKBarr, kBladeSlotX + kBladeSlotStep * i, 73, BladeArrowCell(FTarget[static_cast<size_t>(i)]));
  if (FLeftStrike) {
    if (FLeftPose2) {
      DrawSprite(kQKPAtck2, 114, 149);
      DrawSprite(kQKNDefe, 264, 189);
      DrawRightBar();
      DrawBlood(404, 194);
    } else {
      DrawSprite(kQKPAtck1, 124, 149);
    }
  }
  if (FRightStrike) {
    if (FRightPose2) {
      DrawSprite(kQKNAtck2, 264, 189);
      DrawSprite(kQKPDefe, 124, 149);
      DrawLeftBar();
      DrawBlood(194, 204);
    } else {
      DrawSprite(kQKNAtck1, 264, 189);
    }
  }
  // Each figure stands idle unless it strikes or the other's second pose already draws it
  // defending; without these tests it would appear twice.
  if (!(FRightStrike && FRightPose2) && !FLeftStrike) DrawSprite(kQKPStop, 124, 149);
  if (!FRightStrike && !(FLeftStrike && FLeftPose2)) DrawSprite(kQKNStop, 264, 189);
  if (FOutcome == 1) BladeText(364, 204, 0x001F, "Winer!");
  if (FOutcome == 2) BladeText(364, 204, 0x001F, "Loser!");
}
