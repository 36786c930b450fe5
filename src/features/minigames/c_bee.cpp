/*
 * Runs a timed game of carrying bees to flowers. Update drives three independent timers for the
 * wings, the moves and the seconds; the last one also brings in new bees and ends the game. A
 * caught bee leaves its slot at once, and from then on only the cursor kind records that the
 * player holds one. MouseDownAt and MouseUpAt therefore work as a small state machine over
 * FCursorKind: empty hand, then holding or missed, then empty hand again.
 */
#include "features/minigames/c_bee.h"

#include <cstdlib>
#include <string>

#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kBeeWingMs = 180, kBeeMoveMs = 100, kBeeSecondMs = 1000;
constexpr int32_t kBeeGrabReach = 13, kBeeDropReach = 30;

// Restarts the interval from now, so after a long pause a step runs once and the missed ones are
// not made up.
bool BeeStepDue(uint32_t& Last, uint32_t Ms) {
  const uint32_t now = vr_NowTime;
  if (now - Last <= Ms) return false;
  Last = now;
  return true;
}

void BeeText(int32_t X, int32_t Colour, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, 0, 0, Colour, 0, 640, 24, Text, BackBuffer, true);
}

}  // namespace

TPoint RandomBeePoint() {
  const int32_t x = 80 + static_cast<int32_t>(vd::Rng().Next(600));
  const int32_t y = 200 + static_cast<int32_t>(vd::Rng().Next(260));
  return TPoint{x, y};
}

CBee::CBee(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("pic\\ux_jpg.mrg", "bee", 640, 480);
  if (FBack) FBack->SetKeyEnabled(1);
  FSheet = Pell::LoadMrgPicture8("pic\\ux_bmp.mrg", "bee");
  if (vr_Cursor) {
    vr_Cursor->LoadSlotFile(kEmptyHand, "cursor\\Cur82_01.ani");
    vr_Cursor->LoadSlotFile(kMissed, "cursor\\Cur82_02.ani");
    vr_Cursor->LoadSlotFile(kHolding, "cursor\\Cur82_03.ani");
  }
  ShowCursor(kEmptyHand);
  FMarked = static_cast<int32_t>(vd::Rng().Next(3));
}

CBee::~CBee() {
  if (vr_Cursor) vr_Cursor->ApplyCursor(0);
}

void CBee::ShowCursor(int32_t Kind) {
  FCursorKind = Kind;
  if (vr_Cursor) vr_Cursor->ApplyCursor(Kind);
}

// Fills the first free slot; with all five in use, no bee comes this second.
void CBee::SpawnBee() {
  for (TBeeSlot& b : FBees) {
    if (b.State != -1) continue;
    b.State = 1;
    const bool right = vd::Rng().Next(2) == 1;
    b.Direction = right ? 1 : -1;
    b.X = right ? 110 : 680;
    b.Y = RandomBeePoint().Y;
    const TPoint target = RandomBeePoint();
    b.TargetX = target.X;
    b.TargetY = target.Y;
    return;
  }
}

// Leaving by the sides or below 440 frees the slot, while rising above 200 only brings a new
// target. Targets reach down to 459, so a bee chasing a low one may fly out.
void CBee::CheckTarget(TBeeSlot& Bee) {
  if (std::abs(Bee.X - Bee.TargetX) < 15 && std::abs(Bee.Y - Bee.TargetY) < 15) {
    const TPoint t = RandomBeePoint();
    Bee.TargetX = t.X;
    Bee.TargetY = t.Y;
  }
  if (Bee.X < 70 || Bee.X > 680 || Bee.Y > 440) Bee.State = -1;
  if (Bee.Y < 200) {
    const TPoint t = RandomBeePoint();
    Bee.TargetX = t.X;
    Bee.TargetY = t.Y;
  }
}

void CBee::MoveBees() {
  for (TBeeSlot& b : FBees) {
    if (b.State != 1) continue;
    CheckTarget(b);
    b.Direction = b.TargetX > b.X ? 1 : -1;
    // Steps are fixed at 8 and 5 pixels and rarely hit a target exactly, hence the 15-pixel
    // tolerance in CheckTarget.
    b.X += b.TargetX > b.X ? 8 : -8;
    b.Y += b.TargetY > b.Y ? 5 : -5;
    CheckTarget(b);
  }
}

// Where bees overlap, only the first in slot order is taken.
int32_t CBee::HitBee(int32_t X, int32_t Y) {
  for (TBeeSlot& b : FBees) {
    if (b.State != 1 || std::abs(b.X - X) >= kBeeGrabReach || std::abs(b.Y - Y) >= kBeeGrabReach) continue;
    b.State = -1;
    return 1;
  }
  return -1;
}

void CBee::Update() {
  if (FEndAsked) return;
  if (BeeStepDue(FWingTime, kBeeWingMs)) {
    FFlowerFrame = FFlowerFrame == 0 ? 1 : 0;
    // Bees move on this timer as well as on the 100 ms one, so changing either interval changes
    // their speed.
    MoveBees();
  }
  if (BeeStepDue(FMoveTime, kBeeMoveMs)) MoveBees();
  if (BeeStepDue(FSecondTime, kBeeSecondMs)) {
    SpawnBee();
    if (--FCountdown <= 0) {
      FCountdown = 0;
      FEndAsked = true;
      vr_GameResult = FDelivered;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    }
  }
}

void CBee::Draw() {
  if (FBack) BackBuffer.DrawPic(80, 0, *FBack, 0);
  if (FSheet) {
    for (int32_t i = 0; i < 3; ++i) {
      const TPoint& f = kFlowers[static_cast<size_t>(i)];
      const TRect cell = i == FMarked ? TRect{80 * FFlowerFrame, 100, 80 * FFlowerFrame + 80, 200} : TRect{0, 0, 80, 100};
      BackBuffer.DrawPicRect(f.X - 40, f.Y - 50, *FSheet, cell, 1);
    }
    for (const TBeeSlot& b : FBees)
      if (b.State == 1)
        BackBuffer.DrawPicRect(b.X - 12, b.Y - 12, *FSheet, b.Direction > 0 ? TRect{280, 25, 305, 50} : TRect{280, 0, 305, 25},
                               1);
    BackBuffer.DrawPicRect(80, 0, *FSheet, TRect{280, 120, 320, 160}, 1);
  }
  BeeText(120, 0xFFE0, std::to_string(FDelivered));
  BeeText(400, 0xF800, std::to_string(FCountdown));
}

void CBee::MouseDownAt(int32_t X, int32_t Y) {
  if (FEndAsked || FCursorKind != kEmptyHand) return;
  // A miss also leaves the empty hand, so the button must be released before the next try.
  ShowCursor(HitBee(X, Y) == 1 ? kHolding : kMissed);
}

void CBee::MouseUpAt(int32_t X, int32_t Y) {
  if (FEndAsked) return;
  if (FCursorKind == kHolding) {
    const TPoint& f = kFlowers[static_cast<size_t>(FMarked)];
    // A bee dropped elsewhere is lost without a point. The newly marked flower may be the same one
    // again.
    if (std::abs(X - f.X) < kBeeDropReach && std::abs(Y - f.Y) < kBeeDropReach) {
      ++FDelivered;
      FMarked = static_cast<int32_t>(vd::Rng().Next(3));
    }
    ShowCursor(kEmptyHand);
  } else if (FCursorKind == kMissed) {
    ShowCursor(kEmptyHand);
  }
}
