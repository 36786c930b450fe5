/*
 * Update holds the rules and Draw holds the pictures plus the parts of play tied to them. Update
 * moves three eagles, tests the rider for a landing or a fall and counts the seconds; Draw scrolls
 * the background, carries out the change of stage and flies the last eagle out. They meet in
 * shared flags and ticks: Update raises FShifting and StageShift, run from Draw, clears it, while
 * the DrawTick renewed by drawing is the base for each distance flown.
 */
#include "features/minigames/big_eagle.h"

#include <cmath>
#include <string>

#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kEagleMoveMs = 30, kEagleWingMs = 50, kEagleRiderFrameMs = 150, kEagleShiftMs = 30, kEagleEndMs = 3000;
constexpr uint32_t kEagleWaitMs = 1000, kEagleRideAgainMs = 1500, kEagleSecondMs = 1001;
constexpr int32_t kEaglePlayX = 74, kEaglePlayY = 4, kEagleSize = 160, kEagleManSize = 62;

struct EagleTypeValues {
  uint16_t Speed;
  int16_t LeftTurn, RightTurn;
};
constexpr EagleTypeValues kEagleTypes[9] = {{0, -10, 480},  {5, -10, 480},  {10, -10, 480}, {15, -10, 480}, {20, -10, 480},
                                       {25, -10, 480}, {15, 350, 480}, {25, 150, 400}, {15, -10, 250}};

// Turns elapsed milliseconds into whole pixels and drops the fraction: 33 ms at speed 25 is 5.775,
// so 5 pixels, while speed 5 needs 29 ms to move by one.
int32_t EagleMoved(uint32_t Since, double Speed) {
  return static_cast<int32_t>(std::trunc(static_cast<double>(vr_NowTime - Since) * Speed * 0.007));
}

void EagleText(int32_t X, int32_t Y, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, 0x07FF, 0, Wrap, 20, Text, BackBuffer, true);
}

}  // namespace

TBigEagle::TBigEagle(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  static const char* const kBackNames[3] = {"m1", "m2", "m3"};
  for (size_t i = 0; i < 3; ++i) FBacks[i] = LoadStageJpeg("pic\\MarnGB2.mrg", kBackNames[i], 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame2.mrg");
  FEaglePic = Pell::LoadMrgPicture8(*sprites, "Eagle");
  FManPic = Pell::LoadMrgPicture8(*sprites, "EagleMan");
  FStrips = std::make_unique<TStageFrameStrips>();
  FEagles.assign(4, FlyingEagle{});
  for (size_t i = 0; i < 3; ++i) {
    FlyingEagle& e = FEagles[i];
    e.X = 250;
    e.Y = 340 - 170 * static_cast<int32_t>(i);
    e.DrawTick = e.MoveTick = now;
  }
  // The rider's starting point 295, 350 is this eagle's corner 250, 340 plus the seat offset 45,
  // 10.
  FEagles[0].Ridden = 1;
  SetStageTypes();
  FWingTick = FEndTick = FRiderTick = FShiftTick = FCountTick = FLeapTick = now;
}

TBigEagle::~TBigEagle() = default;

// Neighbouring stages share a digit: stage 1 reads positions 0 to 2 (1, 4, 6) and stage 3
// positions 2 to 4 (6, 7, 5), so the eagle that carried the rider up stays a type 6. Past the end
// of the string the type is 1.
void TBigEagle::SetStageTypes() {
  for (size_t j = 0; j < 3; ++j) {
    const size_t at = FStage + j - 1;
    FEagles[j].Type = static_cast<uint8_t>(at < FStageDigits.size() ? FStageDigits[at] - '0' : 1);
  }
}

void TBigEagle::SetTypeValues(FlyingEagle& E) {
  const EagleTypeValues& v = kEagleTypes[E.Type >= 1 && E.Type <= 9 ? E.Type - 1 : 0];
  E.Speed = v.Speed;
  E.LeftTurn = v.LeftTurn;
  E.RightTurn = v.RightTurn;
}

// A press that comes during a leap, a fall, a wait or a stage shift is dropped, not kept for
// later. FLeapTick is time zero of the arc in MoveEagle.
void TBigEagle::RequestLeap() {
  if (!FLeaping && !FFalling && FRiderState != 0 && FRiderState != 4 && !FShifting) FLeapRequested = 1;
  if (!FLeapRequested) return;
  FLeapTick = vr_NowTime;
  FLeaping = 1;
  FLeapRequested = 0;
}

void TBigEagle::Ride(size_t I) {
  // The rider belongs to one eagle only, whichever he leapt from.
  for (size_t j = 0; j < FEagles.size(); ++j) FEagles[j].Ridden = j == I ? 1 : 0;
}

void TBigEagle::MoveEagle(size_t I) {
  FlyingEagle& e = FEagles[I];
  const uint32_t now = vr_NowTime;
  if ((FLeaping || FFalling) && e.Ridden) {
    const double t = now - FLeapTick;
    // The rise of this one step, not a height. It peaks near t = 630 ms at 11.9, which lifts him
    // 11 pixels; past 1260 ms it is negative, and the same formula then carries him down faster
    // and faster.
    const double u = t * 5.4 * 0.007 - t * t * 0.006 * 0.005;
    FRiderY -= static_cast<int32_t>(std::trunc(u));
    if (u < 0 && !FFalling) {
      FFalling = 1;
      FLeaping = 0;
    }
  }
  // A turn needs the matching direction flag too, so an eagle that starts outside a narrow range
  // flies back into it instead of flipping on every step.
  if (e.FlyingRight && e.X > e.RightTurn) {
    e.FlyingRight = 0;
    e.FlyingLeft = 1;
  } else if (e.FlyingLeft && e.X < e.LeftTurn) {
    e.FlyingLeft = 0;
    e.FlyingRight = 1;
  }
  const int32_t d = EagleMoved(e.DrawTick, e.Speed);
  if (e.FlyingLeft) e.X -= d;
  if (e.FlyingRight) e.X += d;
  // In the air FRiderX stays put, so the leap is vertical while the eagle flies on.
  if (!FLeaping && !FFalling && e.Ridden) FRiderX = e.X + 45;
  if (e.Ridden) {
    FFacingLeft = e.FlyingLeft;
    FFacingRight = e.FlyingRight;
  }
  e.MoveTick = now;
}

void TBigEagle::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FLost || FWon || FSecondsLeft < 1) {
    if (now - FEndTick > kEagleEndMs) {
      FEndAsked = true;
      vr_GameResult = (FStage - 1) / 2;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    }
    return;
  }
  // Play and clock stop here at stage 19; FinalFlight, run from Draw, takes over and sets FWon.
  if (FStage == 19) return;
  for (size_t i = 0; i < 3; ++i) {
    FlyingEagle& e = FEagles[i];
    SetTypeValues(e);
    if (now - e.MoveTick > kEagleMoveMs) MoveEagle(i);
    // The low eagle is no landing place. Rising and falling riders can both land, when one point
    // of the rider meets a 35 by 20 band on the eagle's back.
    if ((FLeaping || FFalling) && i >= 1 && !e.Ridden &&
        TRect{e.X + 60, e.Y + 60, e.X + 95, e.Y + 80}.Contains(FRiderX + 30, FRiderY + 42)) {
      Ride(i);
      FRiderY = e.Y + 10;
      FRiderX = e.X + 45;
      FLeaping = FFalling = 0;
      PlaySoundEffect("sg17", true);
      if (i == 2) {
        FStage = static_cast<uint8_t>(FStage + 2);
        SetStageTypes();
        FShifting = 1;
      }
    }
    if (e.Ridden && FFalling) {
      if (FRiderY > 240) PlaySoundEffect("sg09", true);
      // Below Y 460 he returns to the eagle he last sat on, hidden in state 0. FLeapTick now times
      // his return: state 4 after 1000 ms, state 1 after 1500 ms.
      if (FRiderY + 20 > 480) {
        FRiderY = e.Y + 10;
        FLeaping = FFalling = 0;
        FRiderState = 0;
        if (FLives == 1) {
          FLost = 1;
          FEndTick = now;
        }
        --FLives;
        FLeapTick = now;
      }
    }
  }
  if (FRiderState == 0 && now - FLeapTick > kEagleWaitMs) FRiderState = 4;
  if (FRiderState == 4 && now - FLeapTick > kEagleRideAgainMs) FRiderState = 1;
  if (now - FCountTick >= kEagleSecondMs && !FLost) {
    if (--FSecondsLeft < 1) {
      FLost = 1;
      FEndTick = now;
    }
    FCountTick = now;
  }
}

// The type belongs to the slot: SetStageTypes has already written the new stage's types when the
// shift starts, and copying the old ones would undo that.
void TBigEagle::CopyEagle(const FlyingEagle& From, FlyingEagle& To) {
  const uint8_t type = To.Type;
  To = From;
  To.Type = type;
}

// Moves the eagles down a level, then renames the slots. From 0, 170 and 340 with 33 ms frames,
// the top one sinks to 340 in 85 steps of 4 pixels. The others take steps of 6, wrap from the
// bottom to -160 and stop at 200 and 32, the places of the new middle and top.
void TBigEagle::StageShift() {
  const uint32_t now = vr_NowTime;
  if (now - FShiftTick <= kEagleShiftMs) return;
  FlyingEagle &low = FEagles[0], &middle = FEagles[1], &top = FEagles[2];
  if (top.Y < 340) top.Y += EagleMoved(top.DrawTick, 18);
  const bool topSettled = top.Y >= 340;
  auto lower = [&](FlyingEagle& E, int32_t SettledBelow) {
    if (topSettled && E.Y > SettledBelow) return true;
    E.Y += EagleMoved(E.DrawTick, 26);
    if (!topSettled && E.Y >= 480) E.Y = -160;
    return false;
  };
  const bool lowSettled = lower(low, 170);
  const bool middleSettled = lower(middle, 0);
  FRiderY = top.Y + 10;
  FShiftTick = now;
  if (!topSettled || !lowSettled || !middleSettled) return;
  // A rotation through the spare fourth slot: top becomes low, low becomes middle, middle becomes
  // top. Each copy overwrites a slot that was saved just before.
  CopyEagle(top, FEagles[3]);
  CopyEagle(middle, top);
  CopyEagle(low, middle);
  CopyEagle(FEagles[3], low);
  Ride(0);
  FRiderY = low.Y + 10;
  FFacingLeft = low.FlyingLeft;
  FFacingRight = low.FlyingRight;
  FShifting = 0;
}

// Drawing the ridden eagle also derives FRiderState from the leap and fall flags, so DrawRider has
// to run afterwards. While he sits, states 0 and 4 are left for Update's timers to end.
void TBigEagle::DrawEagle(size_t I) {
  FlyingEagle& e = FEagles[I];
  const int32_t col = (FWingFrame - 1) * kEagleSize, row = e.FlyingLeft ? kEagleSize : 0;
  DrawPlayAreaCell(FEaglePic.get(), e.X + kEaglePlayX, e.Y + kEaglePlayY, TRect{col, row, col + kEagleSize, row + kEagleSize});
  if (!e.Ridden) return;
  if (!FLeaping && !FFalling && FRiderState != 0 && FRiderState != 4)
    FRiderState = 1;
  else if (FLeaping && !FFalling)
    FRiderState = 2;
  else if (FFalling)
    FRiderState = 3;
}

// Update no longer moves anything at this stage, so the movement happens here. The step per frame
// grows with the time since the shift: 1 pixel at 100 ms, 15 at 1100 ms.
void TBigEagle::FinalFlight() {
  FlyingEagle& e = FEagles[0];
  // The draw tick stays where the shift left it, so the flight speeds up.
  const int32_t d = EagleMoved(e.DrawTick, 2);
  e.X += e.FlyingRight ? d : -d;
  e.Y -= d;
  FRiderX = e.X + 45;
  FRiderY = e.Y + 10;
  FFacingLeft = e.FlyingLeft;
  FFacingRight = e.FlyingRight;
  DrawEagle(0);
  if ((e.FlyingRight && e.X > 640) || (!e.FlyingRight && e.X < -160)) {
    FWon = 1;
    FEndTick = vr_NowTime;
  }
}

void TBigEagle::DrawEagles() {
  if (FWon) return;
  const uint32_t now = vr_NowTime;
  if (FShifting) {
    StageShift();
    for (size_t i = FStage == 19 ? 2 : 0; i < 3; ++i) {
      DrawEagle(i);
      FEagles[i].DrawTick = now;
    }
    return;
  }
  if (FStage == 19) return FinalFlight();
  for (size_t i = 0; i < 3; ++i) {
    DrawEagle(i);
    FEagles[i].DrawTick = now;
  }
}

void TBigEagle::DrawRider() {
  const uint32_t now = vr_NowTime;
  const int32_t x = FRiderX + kEaglePlayX, y = FRiderY + kEaglePlayY;
  const int32_t facing = FFacingLeft ? kEagleManSize : 0;
  switch (FRiderState) {
    case 1:
      DrawPlayAreaCell(FManPic.get(), x, y, TRect{facing, 0, facing + kEagleManSize, kEagleManSize});
      break;
    case 2:
      DrawPlayAreaCell(FManPic.get(), x, y, TRect{facing, kEagleManSize, facing + kEagleManSize, 2 * kEagleManSize});
      break;
    case 3: {
      if (now - FRiderTick > kEagleRiderFrameMs) {
        FRiderFrame = static_cast<uint8_t>(FRiderFrame >= 4 ? 1 : FRiderFrame + 1);
        FRiderTick = now;
      }
      const int32_t col = (FRiderFrame - 1) * kEagleManSize;
      DrawPlayAreaCell(FManPic.get(), x, y, TRect{col, 2 * kEagleManSize, col + kEagleManSize, 3 * kEagleManSize});
      break;
    }
    case 4:
      DrawPlayAreaCell(FManPic.get(), x, y, TRect{2 * kEagleManSize + facing, 0, 3 * kEagleManSize + facing, kEagleManSize});
      break;
    default:
      break;
  }
}

void TBigEagle::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  const Tvr_PlainPic* upper = FBacks[FPhase == 1 ? 0 : 1].get();
  const Tvr_PlainPic* lowerPic = FPhase == 1 ? FBacks[1].get() : FBacks[FStage <= 16 ? 0 : 2].get();
  // With FScrolled 126 and FSplit 354, the upper picture's first 354 rows lie 126 pixels down, and
  // the other picture's last 126 rows fill the gap above them.
  if (upper && FSplit > 0) BackBuffer.DrawPicRect(kEaglePlayX, FScrolled + kEaglePlayY, *upper, TRect{0, 0, 640, FSplit}, 0);
  if (lowerPic && FSplit < 480) BackBuffer.DrawPicRect(kEaglePlayX, kEaglePlayY, *lowerPic, TRect{0, FSplit, 640, 480}, 0);
  EagleText(646, 434, 40, std::to_string(FSecondsLeft));
  EagleText(646, 34, 240, std::to_string(FStage / 2) + "/9");
  if (FManPic)
    for (int32_t n = 1; n <= FLives; ++n)
      BackBuffer.DrawPicRect(n <= 5 ? 74 + 16 * n : 16 * n - 6, n <= 5 ? 14 : 36, *FManPic,
                             TRect{138, 98, 155, 120}, 1);
  if (now - FWingTick > kEagleWingMs) {
    FWingFrame = static_cast<uint8_t>(FWingFrame >= 8 ? 1 : FWingFrame + 1);
    // The seam moves only during a shift and stays where it is if the shift ends midway. After 480
    // pixels the pictures change roles through FPhase.
    if (FShifting) {
      const int32_t s = EagleMoved(FWingTick, FScrollSpeed);
      FSplit -= s;
      FScrolled += s;
      if (FSplit <= 0) FSplit = FStage >= 19 ? 0 : 480;
      if (FScrolled >= 480) {
        FScrolled = 0;
        FPhase = FStage <= 16 ? static_cast<uint8_t>(FPhase == 1 ? 0 : 1) : 0;
      }
    }
    FWingTick = now;
  }
  DrawEagles();
  if (FLost)
    EagleText(294, 224, 300, GBK("飞出山谷，指日可待"));
  else
    DrawRider();
  if (FWon) EagleText(350, 224, 300, GBK("恭喜过关"));
  if (FStrips) FStrips->Draw();
}
