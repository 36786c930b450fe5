// The per-frame step of a man: his animation frame, the timed leg of a walk,
// the leap's arc, the heart ride, speech expiry, his followers and the own
// man's aura; the sea variant while the ship world is active.
#include <cmath>
#include <exception>

#include "base/file_log.h"
#include "features/sea/sea_projection.h"
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/man_travel_art.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace {

// A leg is animated only while it spans less than 3000 pixels each way.
bool LegTooLong(int64_t DX, int64_t DY) {
  return DX < -3000 || DX >= 3000 || DY < -3000 || DY >= 3000;
}

// The position on one axis E ms into a leg of length L at speed S:
// trunc(D * S * E / (L * 2000) + Start). D * S is a 32-bit product, E joins
// it in 64 bits; the leg length is a single, the rest is carried wider.
int64_t WalkLegAxis(int32_t Start, int64_t D, int32_t S, uint32_t E, float L) {
  const int32_t ds = vd::Narrow<int32_t>(D * S);
  const double moved =
      static_cast<double>(static_cast<int64_t>(ds) * static_cast<int64_t>(E)) / (static_cast<double>(L) * 2000.0);
  return static_cast<int64_t>(std::trunc(moved + Start));
}

// A new value never passes the target on its axis.
int64_t WalkLegClamp(int64_t V, int32_t Start, int32_t Target) {
  if (Target >= Start) return V > Target ? Target : V;
  return V < Target ? Target : V;
}

bool WalkLegForward(int32_t Now, int64_t New, int32_t Target) {
  return (Now <= Target && New >= Now) || (Now > Target && New < Now);
}

uint8_t SceneKindNow() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// Blocked walk cell under a map point of the current scene kind: 16-pixel
// blocks of the tile map, 20-pixel cells of a scene; other kinds have none.
bool WalkCellBlocked(uint8_t Kind, int32_t X, int32_t Y) {
  if (Kind == 0) return vr_KeldDraw && vr_KeldDraw->IsBlocked(X / 16, Y / 16);
  if (Kind == 1) return vr_SceneHandle && vr_SceneHandle->IsBlocked(Y / 20, X / 20);
  return false;
}

}  // namespace

Tvr_Man::TLegStep Tvr_Man::StepLeg(int32_t& PX, int32_t& PY, int32_t S, uint32_t E, bool ForwardOnly) const {
  const int64_t dx = static_cast<int64_t>(FTargetX) - FStartX;
  const int64_t dy = static_cast<int64_t>(FTargetY) - FStartY;
  if (dx == 0 && dy == 0) return TLegStep::Empty;
  if (LegTooLong(dx, dy)) {
    PX = FTargetX;
    PY = FTargetY;
    return TLegStep::Landed;
  }
  const float length = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  int64_t nx = WalkLegAxis(FStartX, dx, S, E, length);
  const int64_t ny = WalkLegAxis(FStartY, dy, S, E, length);
  // Men stand on points of even x + y.
  if (((nx + ny) & 1) != 0) ++nx;
  nx = WalkLegClamp(nx, FStartX, FTargetX);
  const int64_t cy = WalkLegClamp(ny, FStartY, FTargetY);
  // Clamped between start and target, both fit 32 bits again.
  if (!ForwardOnly || WalkLegForward(PX, nx, FTargetX)) PX = static_cast<int32_t>(nx);
  if (!ForwardOnly || WalkLegForward(PY, cy, FTargetY)) PY = static_cast<int32_t>(cy);
  return TLegStep::Moved;
}

void Tvr_Man::AdvanceFrame(uint32_t FrameTime) {
  if (vr_NowTime - FFrameTime <= FrameTime) return;
  FFrameTime = vr_NowTime;
  ++FFrame;
  if (FFrame >= FFrameCount) FFrame = 0;
}

void Tvr_Man::AddWalked(float Distance) {
  if (IsOwnMan() && vr_Role1) vr_Role1->EncounterDistance += Distance;
}

void Tvr_Man::StepFollowers() {
  // A follower that fails is left for this frame; the man and the others go on.
  for (Tvr_Car* follower : {FCart.get(), FMercenary.get(), FMaster.get(), FMaster2.get()}) {
    if (!follower) continue;
    try {
      follower->Step();
    } catch (const std::exception& e) {
      // Counted by kind, so a follower failing every frame cannot flood the log.
      if (vr_Mans)
        vr_Mans->FFaults.Note("follower step", &e);
      else
        WriteErrorLog(std::string("follower step: ") + e.what());
    }
  }
  if (FPet && FPet->FKind >= 1) FPet->Update();
  if (FHorse) FHorse->Tick();
}

void Tvr_Man::EndAura() {
  if (FAura == 0 || !IsOwnMan() || vr_NowTime - FAuraTime <= FAuraLength) return;
  if (vr_Role1 && vr_Role1->HasReadyItem40333()) {
    FAuraTime = vr_NowTime;
    return;
  }
  ClearAura();
  if (vr_MsgSender) vr_MsgSender->SendRequest112(1);
}

void Tvr_Man::Update() {
  if (ManStepProbe) ManStepProbe(*this);
  if (FFrameInterval > 0) {
    uint32_t frameTime = FFrameInterval;
    if (FAction == 0 || FAction == 5)
      frameTime = FFrameInterval + 50u;
    else if (FAction == 1)
      frameTime = static_cast<uint32_t>(FWalkFrameTime);
    else if (FAction == 4)
      frameTime = 50;
    AdvanceFrame(frameTime);
  }
  const int32_t speed = GetEffectiveSpeed();
  const uint32_t elapsed = vr_NowTime - FStepTime;

  if (FAction == 1) {
    const int32_t px = FX, py = FY;
    switch (StepLeg(FX, FY, speed, elapsed, true)) {
      case TLegStep::Empty:
        SetAction(0, 0, 100, 8);
        return;
      case TLegStep::Landed:
        SetAction(0, 0, 100, 8);
        AddWalked(1000);
        return;
      case TLegStep::Moved:
        break;
    }
    if (IsOwnMan()) {
      if (vr_Role1 && vr_Role1->FRaceRunning && vr_MapCtrl) vr_MapCtrl->CenterViewOn(FX, FY);
    } else if (vr_GmManDisplay == 0) {
      // Other men never walk through walls the own client knows: they stop
      // at the last free point, or on the target when that is free.
      const uint8_t kind = SceneKindNow();
      if (WalkCellBlocked(kind, FX, FY)) {
        if (WalkCellBlocked(kind, FTargetX, FTargetY)) {
          FX = px;
          FY = py;
        } else {
          FX = FTargetX;
          FY = FTargetY;
        }
        StopMove();
      }
    }
    if (FX == FTargetX && FY == FTargetY) SetAction(0, 0, 100, 8);
    const double mx = static_cast<double>(FX) - px, my = static_cast<double>(FY) - py;
    AddWalked(static_cast<float>(std::sqrt(mx * mx + my * my)));
  } else if (FAction == 4) {
    if (!LeapArcPointAt(FLeap, elapsed, FX, FY)) {
      FX = FTargetX;
      FY = FTargetY;
      SetAction(0, 0, 100, 8);
    }
  } else if (FAction == 5) {
    UpdateManKungFuState(*this);
  } else if (FAction == 6 && FHeartPaired) {
    StepHeartRide(elapsed);
  }
  if (FSaying && vr_NowTime - FSayTime > 2000) {
    FSaying = 0;
    FSayText.clear();
  }
  StepFollowers();
  EndAura();
}

void Tvr_Man::UpdateAtSea() {
  if (ManStepProbe) ManStepProbe(*this);
  if (FFrameInterval > 0) {
    uint32_t frameTime = FFrameInterval;
    if (FAction == 0)
      frameTime = FFrameInterval + 50u;
    else if (FAction == 1)
      frameTime = static_cast<uint32_t>(FWalkFrameTime);
    AdvanceFrame(frameTime);
  }
  const int32_t speed = GetEffectiveSpeed();
  const uint32_t elapsed = vr_NowTime - FStepTime;
  if (FAction == 1) {
    const int32_t px = FSeaX, py = FSeaY;
    switch (StepLeg(FSeaX, FSeaY, speed, elapsed, true)) {
      case TLegStep::Empty:
        SetAction(0, 0, 100, 8);
        return;
      case TLegStep::Landed:
        SetAction(0, 0, 100, 8);
        AddWalked(1000);
        return;
      case TLegStep::Moved:
        break;
    }
    if (FSeaX == FTargetX && FSeaY == FTargetY) SetAction(0, 0, 100, 8);
    const double mx = static_cast<double>(FSeaX) - px, my = static_cast<double>(FSeaY) - py;
    AddWalked(static_cast<float>(std::sqrt(mx * mx + my * my)));
  } else if (FAction == 6 && FHeartPaired) {
    StepHeartRide(elapsed);
  }
  if (FSaying && vr_NowTime - FSayTime > 2000) {
    FSaying = 0;
    FSayText.clear();
  }
}

void Tvr_Man::StepHeartRide(uint32_t E) {
  // A man linked to a ship rides at his sea position.
  int32_t& px = FBoat != 0 ? FSeaX : FX;
  int32_t& py = FBoat != 0 ? FSeaY : FY;
  const uint8_t kind = SceneKindNow();
  const bool lowScene = kind == 0 || kind == 8;
  const bool highScene = kind == 1 || kind == 6;
  // The ride circles the eight ring points, rising 2 pixels a leg up to the
  // scene's top; the speed drops as it rises.
  auto nextLeg = [&](bool SpeedByLift) {
    FHeartPoint = FHeartPoint >= 7 ? 0 : static_cast<uint8_t>(FHeartPoint + 1);
    FHeartLift = vd::Narrow<uint8_t>(FHeartLift + 2);
    if (lowScene && FHeartLift > 70) {
      FHeartLift = 70;
      FHeartSpeed = 100;
    } else if (highScene && FHeartLift > 90) {
      FHeartLift = 90;
      FHeartSpeed = 100;
    }
    // Other scene kinds keep the speed.
    if (SpeedByLift && (lowScene || highScene)) {
      const int32_t low = lowScene ? 20 : 30, middle = lowScene ? 40 : 60, top = lowScene ? 70 : 90;
      if (FHeartLift == low)
        FHeartSpeed = 205;
      else if (FHeartLift == middle)
        FHeartSpeed = 160;
      else if (FHeartLift == top)
        FHeartSpeed = 100;
    }
    const THeartPoint& point = FHeartPoints[FHeartPoint];
    FTargetX = point.X;
    FTargetY = static_cast<int32_t>(point.Y) - FHeartLift;
    FDir = static_cast<uint8_t>(FHeartPoint <= 3 ? FHeartPoint + 4 : FHeartPoint - 4);
    FStepTime = vr_NowTime;
  };

  if (FTargetX == FStartX && FTargetY == FStartY) {
    FStartX = px;
    FStartY = py;
    nextLeg(false);
    return;
  }
  StepLeg(px, py, FHeartSpeed, E, false);
  if (px != FTargetX || py != FTargetY) return;

  if (!FHeartEnding) {
    FStartX = px;
    FStartY = py;
    nextLeg(true);
    return;
  }
  FMarks = static_cast<uint8_t>(FMarks & ~2u);
  SetAction(0, 0, 100, 8);
  const bool own = IsOwnMan();
  if (FHeartSpeed == 100 && own) {
    // The server ends a ride that reached the top.
    if (vr_MsgSender) vr_MsgSender->SendCommand163(11, std::string());
  } else {
    if (vr_Mans) {
      for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot)
        if (vr_Mans->ManAt(slot) == this) {
          vr_Mans->ClearHeartMark(slot);
          break;
        }
    }
    if (own && vr_Role1) vr_Role1->SetAttribute((GetFigureCode() & 0x80) != 0 ? 26 : 22, 0);
  }
  if (own && vr_Cursor) vr_Cursor->Reset();
}

void Tvr_ManManager::ClearHeartMark(int32_t Slot) {
  vd::CheckIndex(Slot, 0, kCapacity - 1);
  Tvr_Man* man = ManAt(Slot);
  if (!man) return;
  man->FMarks = static_cast<uint8_t>(man->FMarks & ~2u);
  man->FAnchorX = 0;
  man->FAnchorY = 0;
  man->FHeartFrame = 0;
  man->FHeartStart = 0;
  man->FHeartFrameTime = 0;
  man->FHeartPoint = 0;
  man->FHeartLift = 0;
  man->FHeartSpeed = 0;
  man->FHeartSeconds = 0;
  man->FHeartEnding = 0;
  man->FHeartPaired = 0;
  man->FHeartFrameTick = 0;
  man->FHeartShown = 0;
}
