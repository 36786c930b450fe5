// How a child moves: timed legs on land and at sea, leaps, the short effects
// with which it shows up, fades in or vanishes, and the per-frame step of the
// child table.
#include <cmath>

#include "base/file_log.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_projection.h"
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/own/kid_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"

namespace child_movement_detail {

// The position on one axis E ms into a leg of length L at speed S:
// trunc(D * S * E / (L * 2000) + Start). D * S is a 32-bit product, E joins
// it in 64 bits; the leg length is a single.
int64_t ChildLegAxis(int32_t Start, int64_t D, int32_t S, uint32_t E, float L) {
  const int32_t ds = vd::Narrow<int32_t>(D * S);
  const double moved =
      static_cast<double>(static_cast<int64_t>(ds) * static_cast<int64_t>(E)) / (static_cast<double>(L) * 2000.0);
  return static_cast<int64_t>(std::trunc(moved + Start));
}

// A new value never passes the target on its axis.
int64_t ChildLegClamp(int64_t V, int32_t Start, int32_t Target) {
  if (Target >= Start && V >= Target) return Target;
  if (Target <= Start && V <= Target) return Target;
  return V;
}

bool SeaViewActive() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

// An 8-bit sprite of an archive entry with its colour key on; empty when the
// archive lacks it or the entry cannot be read.
std::unique_ptr<Tvr_Mem8bit> LoadChildSprite(Tvr_MrgFile& Archive, const std::string& Name) {
  auto pic = std::make_unique<Tvr_Mem8bit>();
  const int32_t index = Archive.IndexOf(Name);
  if (index >= 0) {
    try {
      Archive.Seek(index, 0);
      pic->LoadFromMrg(Archive, index);
    } catch (const std::exception& e) {
      WriteErrorLog("child effect picture " + Name + " of " + Archive.Path + ": " + e.what());
      pic = std::make_unique<Tvr_Mem8bit>();
    }
  }
  pic->SetKeyEnabled(1);
  pic->SetKeyColor(0);
  return pic;
}

}  // namespace child_movement_detail

void TMarn_ChildMan::SetAction(uint8_t Action, uint8_t Frame, uint16_t Interval, uint8_t Count) {
  if (Action == FAction) return;
  FAction = Action;
  FFrame = Frame;
  FFrameInterval = Interval;
  FFrameCount = Count;
}

void TMarn_ChildMan::PlaceAt(int32_t X, int32_t Y, uint8_t Dir) {
  FTargetX = FX = FStartX = X;
  FTargetY = FY = FStartY = Y;
  FStepTime = vr_NowTime;
  SetAction(0, 0, 100, 8);
  FDir = Dir;
}

void TMarn_ChildMan::WalkTo(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  SetAction(1, 0, 100, 8);
  FDir = FacingTo(FX, FY, X, Y);
}

void TMarn_ChildMan::WalkToAtSea(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FStartX = FSeaX;
  FStartY = FSeaY;
  FStepTime = vr_NowTime;
  SetAction(1, 0, 100, 8);
  FDir = FacingTo(FSeaX, FSeaY, X, Y);
}

void TMarn_ChildMan::LeapTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  if (X1 == FX && Y1 == FY) return;
  if (X0 == X1 && Y0 == Y1) {
    // A leap of no length has no arc (its speeds would divide by a zero
    // distance): the child is put on the point.
    PlaceAt(X1, Y1, FDir);
    return;
  }
  FX = FStartX = X0;
  FY = FStartY = Y0;
  FTargetX = X1;
  FTargetY = Y1;
  FStepTime = vr_NowTime;
  FDir = FacingTo(X0, Y0, X1, Y1);
  FAction = 4;  // the animation frame runs on
  FLeap = LeapArcBetween(X0, Y0, X1, Y1);
}

void TMarn_ChildMan::StepFrame(uint32_t FrameTime) {
  if (FFrameInterval == 0) return;
  if (vr_NowTime - FFrameTime <= FrameTime) return;
  FFrameTime = vr_NowTime;
  ++FFrame;
  if (FFrame >= FFrameCount) FFrame = 0;
}

bool TMarn_ChildMan::StepWalkLeg(int32_t& PX, int32_t& PY, uint32_t E) const {
  using namespace child_movement_detail;
  const int64_t dx = static_cast<int64_t>(FTargetX) - FStartX;
  const int64_t dy = static_cast<int64_t>(FTargetY) - FStartY;
  if (dx == 0 && dy == 0) return true;
  // A child walks through anything: no leg limit, no forward rule, no blocked cells.
  const float length = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  int64_t nx = ChildLegAxis(FStartX, dx, FSpeed, E, length);
  int64_t ny = ChildLegAxis(FStartY, dy, FSpeed, E, length);
  if (((nx + ny) & 1) != 0) ++nx;
  nx = ChildLegClamp(nx, FStartX, FTargetX);
  ny = ChildLegClamp(ny, FStartY, FTargetY);
  PX = vd::Narrow<int32_t>(nx);
  PY = vd::Narrow<int32_t>(ny);
  return PX == FTargetX && PY == FTargetY;
}

void TMarn_ChildMan::Update() {
  uint32_t frameTime = FFrameInterval;
  if (FAction == 0)
    frameTime = static_cast<uint32_t>(FFrameInterval) + 50;
  else if (FAction == 1)
    frameTime = static_cast<uint32_t>(FWalkFrameTime);
  else if (FAction == 4)
    frameTime = 50;
  StepFrame(frameTime);

  if ((FState == 5 || FState == 6) && IsOwnChild() && vr_NowTime - FRouteCheckTime > 300000) {
    FAction = 0;
    if (vr_MsgSender) vr_MsgSender->SendChildCommand(29, std::string());
    FRouteCheckTime = vr_NowTime;
    return;
  }

  const uint32_t e = vr_NowTime - FStepTime;
  if (FAction == 0) {
    if ((FEffectFlags & 2) != 0) UpdateEffect();
  } else if (FAction == 1) {
    const bool emptyLeg = FTargetX == FStartX && FTargetY == FStartY;
    int32_t px = FX, py = FY;
    const bool arrived = StepWalkLeg(px, py, e);
    if (!emptyLeg) {
      FX = px;
      FY = py;
    }
    if (arrived) {
      SetAction(0, 0, 100, 8);
      if (FState == 5 || FState == 6) RouteLegDone();
    }
  } else if (FAction == 4) {
    if (!LeapArcPointAt(FLeap, e, FX, FY)) {
      FX = FTargetX;
      FY = FTargetY;
      SetAction(0, 0, 100, 8);
    }
  }
}

void TMarn_ChildMan::UpdateAtSea() {
  uint32_t frameTime = FFrameInterval;
  if (FAction == 0)
    frameTime = static_cast<uint32_t>(FFrameInterval) + 50;
  else if (FAction == 1)
    frameTime = static_cast<uint32_t>(FWalkFrameTime);
  StepFrame(frameTime);
  if (FAction != 1) return;
  const bool emptyLeg = FTargetX == FStartX && FTargetY == FStartY;
  int32_t px = FSeaX, py = FSeaY;
  const bool arrived = StepWalkLeg(px, py, vr_NowTime - FStepTime);
  if (!emptyLeg) {
    FSeaX = px;
    FSeaY = py;
  }
  if (arrived) SetAction(0, 0, 100, 8);
}

void TMarn_ChildMan::UpdateEffect() {
  if (FFade == 255) return;
  if (vr_NowTime - FEffectTime > FEffectInterval) {
    ++FEffectStep;
    const bool lastStep = FEffectStep >= 24;
    if (lastStep) FEffectStep = 0;
    switch (FEffectKind) {
      case 1:
        if (lastStep) {
          StartRoute();
          FEffectFlags = static_cast<uint8_t>(FEffectFlags & ~2);
        }
        if (FEffectStep % 6 == 0) FFade = FFade + 10 >= 40 ? 255 : static_cast<uint8_t>(FFade + 10);
        break;
      case 2:
        if (lastStep) FEffectFlags = static_cast<uint8_t>(FEffectFlags & ~2);
        if (FEffectStep % 6 == 0) FFade = FFade > 0 ? static_cast<uint8_t>(FFade > 10 ? FFade - 10 : 0) : 0;
        break;
      case 3:
        if (lastStep) {
          FVisible = 0;
          // The child leaves the table after this frame's step of the table
          // (it must not be freed inside its own update).
          if (vr_ChildManager) vr_ChildManager->QueueRemoval(FId);
          return;
        }
        if (FEffectStep % 6 == 0) FFade = FFade + 10 >= 40 ? 255 : static_cast<uint8_t>(FFade + 10);
        break;
      default:
        break;
    }
    FEffectTime = vr_NowTime;
  }
  if (vr_NowTime - FSpinTime > 50) {
    FDir = FDir >= 7 ? 0 : static_cast<uint8_t>(FDir + 1);
    FSpinTime = vr_NowTime;
  }
}

// -- The table -----------------------------------------------------------------------

void TMarn_ChildManager::LoadEffectSprite() {
  using namespace child_movement_detail;
  if (!FWindSprite) {
    auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc2.mrg");
    FWindSprite = LoadChildSprite(*archive, "wind");
  }
  if (!FPuffSprite) {
    auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu3.mrg");
    FPuffSprite = LoadChildSprite(*archive, "207");
  }
}

void TMarn_ChildManager::StartEffect(int32_t Slot, uint8_t Kind) {
  LoadEffectSprite();
  TMarn_ChildMan* child = ChildAt(Slot);
  if (!child) return;
  child->FEffectFlags = static_cast<uint8_t>(child->FEffectFlags | 2);
  child->FEffectStep = 0;
  child->FSpinTime = vr_NowTime;
  child->FEffectTime = vr_NowTime;
  child->FEffectInterval = 100;
  if (Kind == 1 || Kind == 3) {
    child->FFade = 0;
    child->FEffectKind = Kind;
    child->FSpeed = 260;
    child->FRouteCheckTime = vr_NowTime;
  } else {
    child->FFade = 40;
    child->FEffectKind = 2;
    child->FVisible = 1;
    const int64_t ownerId = static_cast<int64_t>(child->FId) - kChildIdOffset;
    if (vr_Mans && ownerId >= INT32_MIN) {
      if (const Tvr_Man* owner = vr_Mans->ManAt(vr_Mans->IndexOfId(static_cast<int32_t>(ownerId))))
        child->FSpeed = owner->FSpeed;
    }
  }
}

void TMarn_ChildManager::QueueRemoval(int32_t Id) {
  FLeaving.push_back(Id);
}

void TMarn_ChildManager::Update() {
  using namespace child_movement_detail;
  const bool atSea = SeaViewActive();
  for (int32_t i = 0; i < FTop; ++i) {
    TMarn_ChildMan* child = FSlots[static_cast<size_t>(i)].get();
    if (!child) continue;
    try {
      if (atSea)
        child->UpdateAtSea();
      else
        child->Update();
    } catch (const std::exception& e) {
      WriteErrorLog("child " + std::to_string(child->FId) + " update: " + e.what());
    }
  }
  // Children whose vanish effect ended leave the table now.
  if (!FLeaving.empty()) {
    const std::vector<int32_t> leaving = std::move(FLeaving);
    FLeaving.clear();
    for (const int32_t id : leaving) RemoveChild(id);
  }
  if (vr_KidManager) vr_KidManager->ExpireRouteKids();
  OwnChildPathStep();
}
