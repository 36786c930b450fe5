// How a man starts, ends and changes his legs: facing, effective speed,
// walks on land and at sea, placing, stopping, the leap and riding. The
// per-frame step is in man_walk_update.cpp.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/stage_ctrl.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_projection.h"
#include "platform/range_error.h"
#include "ui/menu_helpers.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace {

// The child of a man is shown under the man's id plus 30,000,000; false for
// an id whose child id would not fit 32 bits (such a man has no child shown).
bool ManChildId(int32_t ManId, int32_t& ChildId) {
  const int64_t id = static_cast<int64_t>(ManId) + Tvr_Man::kChildIdOffset;
  if (id > std::numeric_limits<int32_t>::max()) return false;
  ChildId = static_cast<int32_t>(id);
  return true;
}

bool ShipWorldActive() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

}  // namespace

uint8_t Tvr_Man::DirectionTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  return static_cast<uint8_t>(::DirectionTo(X0, Y0, X1, Y1));
}

int32_t Tvr_Man::GetEffectiveSpeed() {
  int32_t speed = FSpeed;
  if (FGroup) {
    // A group whose leader or members cannot be read walks nobody slower.
    const Tvr_Group& group = *FGroup;
    bool readable = group.FLeader && group.FCount >= 0 && group.FCount <= Tvr_Group::kMaxMembers;
    int32_t slowest = readable ? std::min(speed, group.FLeader->FSpeed) : speed;
    for (int32_t i = 0; readable && i < group.FCount; ++i) {
      const Tvr_Man* member = group.FMembers[static_cast<size_t>(i)];
      if (!member) {
        readable = false;
        break;
      }
      slowest = std::min(slowest, member->FSpeed);
    }
    if (readable) speed = slowest;
  }
  if (FHasChild && speed != FReportedSpeed) {
    if (vr_ChildManager) vr_ChildManager->SetChildSpeed(FId, speed);
    FReportedSpeed = speed;
  }
  return speed;
}

void Tvr_Man::WalkTo(int32_t X, int32_t Y) {
  StartWalk(X, Y, false);
}

void Tvr_Man::StartWalk(int32_t X, int32_t Y, bool PetAlways) {
  FTargetX = X;
  FTargetY = Y;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  SetAction(1, 0, 100, 8);
  FDir = DirectionTo(FX, FY, X, Y);
  if (FHasChild && vr_ChildManager) {
    int32_t childId = 0;
    if (IsOwnMan())
      vr_ChildManager->OwnChildFollow(X, Y, FDir);
    else if (ManChildId(FId, childId))
      vr_ChildManager->FollowManTo(childId, X, FDir, Y);
  }
  for (Tvr_Car* follower : {FCart.get(), FMercenary.get(), FMaster.get(), FMaster2.get()})
    if (follower) follower->FollowTo(X, Y);
  // The own man's pet at play keeps every pet where it is; without an own
  // pet companion there is nothing to tell, and no pet moves.
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const bool petHeld = !own || !own->FPet || (own->FPet->FPlayFlags[0] != 0 && own->FPet->FPlayFlags[1] != 0);
  if (FPet && (PetAlways || !petHeld)) FPet->WalkBesideOwner(X, Y);
  if (FHorse && !FRiding) FHorse->Follow(X, Y);
}

void Tvr_Man::WalkFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  // Halfway between where this client had him and where the server saw him
  // start, the sums taken unsigned.
  FX = static_cast<int32_t>((static_cast<uint32_t>(FX) + static_cast<uint32_t>(FromX)) >> 1);
  FY = static_cast<int32_t>((static_cast<uint32_t>(FY) + static_cast<uint32_t>(FromY)) >> 1);
  // The pet companion follows a reported walk in any case.
  StartWalk(ToX, ToY, true);
}

void Tvr_Man::SeaWalkTo(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FStartX = FSeaX;
  FStartY = FSeaY;
  FStepTime = vr_NowTime;
  SetAction(1, 0, 100, 8);
  FDir = DirectionTo(FSeaX, FSeaY, X, Y);
  if (FHasChild && IsOwnMan() && vr_ChildManager) vr_ChildManager->OwnChildFollowAtSea(X, Y, FDir);
}

void Tvr_Man::SetSeaPosition(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FDir = DirectionTo(FSeaX, FSeaY, X, Y);
  FSeaX = X;
  FSeaY = Y;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  SetAction(0, 0, 100, 8);
}

void Tvr_Man::MoveTo(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FDir = DirectionTo(FX, FY, X, Y);
  FX = X;
  FY = Y;
  FStartX = X;
  FStartY = Y;
  FStepTime = vr_NowTime;
  SetAction(0, 0, 100, 8);
}

void Tvr_Man::PlaceAt(int32_t X, int32_t Y, uint8_t Dir) {
  FTargetX = X;
  FTargetY = Y;
  FX = X;
  FY = Y;
  FStartX = X;
  FStartY = Y;
  FStepTime = vr_NowTime;
  SetAction(0, 0, 100, 8);
  FDir = Dir;
}

void Tvr_Man::StopMove() {
  FTargetX = FX;
  FTargetY = FY;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  SetAction(0, 0, 100, 8);
  if (IsOwnMan()) {
    // The own man never reports a stand on a blocked cell: the server would
    // keep him there.
    switch (vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0) {
      case 0:
        if (vr_MapCtrl) vr_MapCtrl->SnapToFreeBlock(FX, FY);
        break;
      case 1:
        if (vr_SceneHandle) vr_SceneHandle->NearestFreeCell(FX, FY);
        break;
      case 6:
      case 8:
        if (vr_MapCtrl) vr_MapCtrl->SnapToFreeCellIndoors(FX, FY);
        break;
      default:
        break;
    }
    if (vr_Mans) vr_Mans->FLegIndex = -1;
    if (!ShipWorldActive() && vr_StageCtrl) vr_StageCtrl->ReportStandAt(FX, FY, FDir);
    if (FGroupLeader && FGroup) FGroup->SendStop(FX, FY, FDir);
  }
  if (FCart) FCart->StopAt();
  if (FMercenary) FMercenary->StopAt();
  if (FPet) FPet->StopMove();
  if (FHorse && !FRiding) FHorse->Halt();
}

void Tvr_Man::Leap(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  if (X1 == FX && Y1 == FY) return;
  if (X0 == X1 && Y0 == Y1) {
    // A leap of no length has no arc to fly (its speeds would divide by a
    // zero distance): the man is put on the point.
    PlaceAt(X1, Y1, FDir);
    return;
  }
  FX = X0;
  FY = Y0;
  FTargetX = X1;
  FTargetY = Y1;
  FStartX = X0;
  FStartY = Y0;
  FStepTime = vr_NowTime;
  FDir = DirectionTo(X0, Y0, X1, Y1);
  FAction = 4;  // the animation frame runs on
  FLeap = LeapArcBetween(X0, Y0, X1, Y1);
  if (vr_ChildManager) vr_ChildManager->LeapChildOfMan(FId, X1, Y1);
}

void Tvr_Man::StartRiding() {
  if (!FHorse) return;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  FRiding = 1;
  FHorse->SetRidden();
}

void Tvr_Man::StopRiding() {
  FRiding = 0;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  RebaseStep();
  SetSpeedLevel(20);
  if (FHorse) FHorse->Halt();
}
