// The NPC record copy, walking, bubbles and ambient lines of one NPC.
#include "world/people/npc.h"

#include <cmath>
#include <cstdint>

#include "app/stage_ctrl.h"
#include "data/beast_looks.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/random.h"
#include "ui/menu_helpers.h"
#include "ui/now_time.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace npc_walk_detail {

// With no scene controller the kind reads as 0, so callers then take the tile-map branch.
uint8_t NpcSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// Whether the walk grid of the scene kind blocks the map point.
bool NpcPointBlocked(int32_t X, int32_t Y) {
  // Each kind asks its own grid in that grid's units: kind 0 in 16-pixel cells, kind 1 in 20-pixel
  // cells with the Y cell passed first, kinds 6 and 8 in plain pixels. A grid that does not exist
  // blocks nothing.
  switch (NpcSceneKind()) {
    case 0:
      return vr_KeldDraw && vr_KeldDraw->IsBlocked(X / 16, Y / 16);
    case 1:
      return vr_SceneHandle && vr_SceneHandle->IsBlocked(Y / 20, X / 20);
    case 6:
      return vr_KDraw && vr_KDraw->IsPixelBlocked(X, Y);
    case 8:
      return vr_SivoKDraw && vr_SivoKDraw->IsPixelBlocked(X, Y);
    default:
      return false;
  }
}

// Wander radius by move kind 2..5: tile map, and scenes and interiors.
constexpr int32_t kWanderOutdoor[4] = {75, 110, 150, 190};
constexpr int32_t kWanderIndoor[4] = {100, 150, 200, 250};

}  // namespace npc_walk_detail

Tvr_NPC::Tvr_NPC() : FRestTime(2600 + static_cast<int32_t>(vd::Rng().Next(600))) {}

// The shown figure is a second copy, so a later change of FFigure, such as the statue's in Tick,
// does not reach it.
void Tvr_NPC::CopyRecord(const NpcRecord& R) {
  FRecord23 = static_cast<int16_t>(R.Portrait);
  FFigure = R.TalkValue;
  CopyRecordFields(R);
  FShownFigure = FFigure;
}

void Tvr_NPC::Tick(Tvr_NPCManager& Table) {
  using namespace npc_walk_detail;
  if (!FVisible) return;
  const uint32_t now = vr_NowTime;
  // 1. The beast statue of the sea headquarters (map 2885) shows the holy
  // beast's level as the beast window draws it.
  if (FKind == 56666 && vr_SceneCtrl && vr_SceneCtrl->FMapId == 2885 && vr_StageCtrl &&
      vr_StageCtrl->FHqBeastLevel < kBeastLookLevels)
    FFigure = HqBeastLook(vr_StageCtrl->FHqBeastLevel);
  // While resting, e is the age of the animation frame; while walking, it is the time since the
  // walk began, because FFrameTime is then left alone until the walk ends.
  const uint32_t e = now - FFrameTime;
  if (FWalking == 0) {
    if (e > FFrameGap) {
      FFrame = static_cast<uint8_t>((FFrame + 1) % 8);
      FFrameTime = now;
    }
    // The negative test comes first because the cast would turn a negative rest into a very long
    // wait.
    if (FMoveKind != 0 && (FRestTime < 0 || now - FRestStart > static_cast<uint32_t>(FRestTime))) {
      FWalking = 1;
      PickWalkTarget();
      FStepX = FX;
      FStepY = FY;
      FFrameTime = now;
      FRestStart = now;
      FDir = static_cast<uint8_t>(::DirectionTo(FX, FY, FTargetX, FTargetY));
    }
  } else {
    const int64_t dx = int64_t{FTargetX} - FStepX, dy = int64_t{FTargetY} - FStepY;
    // A target equal to the start ends the walk here, which also keeps the division by d below
    // away from zero. The return skips the bubble and ambient steps for this frame.
    if (dx == 0 && dy == 0) {
      FRestStart = now;
      FWalking = 0;
      FX = FStepX;
      FY = FStepY;
      return;
    }
    // A walk this long is no walk of the NPC's own: it stops.
    if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      Halt();
      return;
    }
    // The position is worked out afresh from the walk's start, so rounding does not pile up. With
    // dx 300, dy 0, speed 150 and e 1000, part is 150 * 1000 / 300 = 500 and x moves 300 / 2000 *
    // 500 = 75 pixels.
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double part = static_cast<double>(FSpeed) * static_cast<double>(e) / d;
    int64_t x = static_cast<int64_t>(std::nearbyint(FStepX + static_cast<double>(dx) / 2000.0 * part));
    int64_t y = static_cast<int64_t>(std::nearbyint(FStepY + static_cast<double>(dy) / 2000.0 * part));
    // An odd coordinate sum is made even by one pixel in x; the clamps below follow so that this
    // step cannot overshoot the target.
    if ((x + y) % 2 != 0) ++x;
    if ((dx >= 0 && x >= FTargetX) || (dx < 0 && x <= FTargetX)) x = FTargetX;
    if ((dy >= 0 && y >= FTargetY) || (dy < 0 && y <= FTargetY)) y = FTargetY;
    const int32_t nx = static_cast<int32_t>(x), ny = static_cast<int32_t>(y);
    // The test runs before FX and FY change, so a blocked NPC stays on its last free point.
    if (NpcPointBlocked(nx, ny)) {
      Halt();
      return;
    }
    FX = nx;
    FY = ny;
    if (FX == FTargetX && FY == FTargetY) {
      FRestStart = now;
      FWalking = 0;
      FStepX = FTargetX;
      FStepY = FTargetY;
    }
    // Walking frames need their own clock, since FFrameTime holds the start of the walk.
    if (FFrameGap != 0 && now - FWalkFrameTime > FFrameGap) {
      FWalkFrameTime = now;
      FFrame = static_cast<uint8_t>((FFrame + 1) % 8);
    }
  }
  // 5. The bubble goes after two seconds.
  if (FBubbleOn && now - FBubbleTime > 2000) {
    FBubbleOn = 0;
    FBubbleText.clear();
  }
  // 6. The next ambient line; the index is shared, so neighbours speak
  // consecutive lines.
  if (!FChatterLines[0].empty() && now - FChatterTime > 4000) {
    // The wrap comes before the read, so an index of 10 becomes 0 and stays within the ten lines.
    if (Table.FChatterIndex > 9 || Table.FChatterIndex < 0) Table.FChatterIndex = 0;
    FChatterTime = now;
    FChatter = FChatterLines[static_cast<size_t>(Table.FChatterIndex)];
    ++Table.FChatterIndex;
  }
}

void Tvr_NPC::PickWalkTarget() {
  using namespace npc_walk_detail;
  if (FMoveKind == 1) {
    // A patroller stopped between its two points is not at home, so its next walk leads home.
    const bool atHome = FX == FHomeX && FY == FHomeY;
    FTargetX = atHome ? FPatrolX : FHomeX;
    FTargetY = atHome ? FPatrolY : FHomeY;
    return;
  }
  if (FMoveKind < 2 || FMoveKind > 5) return;
  const uint8_t kind = NpcSceneKind();
  const size_t k = static_cast<size_t>(FMoveKind - 2);
  int32_t r = 75;
  if (kind == 0) r = kWanderOutdoor[k];
  if (kind == 1 || kind == 6 || kind == 8) r = kWanderIndoor[k];
  // The offset runs from -r to r - 1: move kind 3 on the tile map has r = 110 and lands 110 pixels
  // before home to 109 past it, on each axis.
  int64_t x = int64_t{FHomeX} + vd::Rng().Next(static_cast<uint32_t>(2 * r)) - r;
  int64_t y = int64_t{FHomeY} + vd::Rng().Next(static_cast<uint32_t>(2 * r)) - r;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if ((x + y) % 2 != 0) ++x;
  FTargetX = vd::Narrow<int32_t>(x);
  FTargetY = vd::Narrow<int32_t>(y);
  // The map controller's cell search takes 16-bit coordinates; larger values would wrap to another
  // place.
  const bool fits16 = x <= UINT16_MAX && y <= UINT16_MAX;
  if (kind == 0 || kind == 1) {
    // A target on a blocked cell moves to the nearest free one; none within
    // 50 rings leaves it where it is.
    if (!vr_MapCtrl || !fits16 || !NpcPointBlocked(FTargetX, FTargetY)) return;
    uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
    if (vr_MapCtrl->MoveToFreeCell(ux, uy, 50)) {
      FTargetX = ux;
      FTargetY = uy;
    }
  } else if (kind == 6 || kind == 8) {
    // Indoors the target must be reachable from where the NPC stands now. If the snap fails or a
    // coordinate does not fit, the NPC walks home instead.
    const bool fromFits = FX >= 0 && FY >= 0 && FX <= UINT16_MAX && FY <= UINT16_MAX;
    uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
    if (vr_MapCtrl && fits16 && fromFits &&
        vr_MapCtrl->SnapToReachableIndoors(ux, uy, static_cast<uint16_t>(FX), static_cast<uint16_t>(FY))) {
      FTargetX = ux;
      FTargetY = uy;
    } else {
      FTargetX = FHomeX;
      FTargetY = FHomeY;
    }
  }
}

void Tvr_NPC::Halt() {
  // Start and target both become the current point, so no remainder of the old walk is left.
  FTargetX = FStepX = FX;
  FTargetY = FStepY = FY;
  FFrameTime = vr_NowTime;
  FWalking = 0;
}

void Tvr_NPC::Say(const std::string& Text) {
  const int32_t left = vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
  // More than 400 pixels right of the view's left edge the bubble shifts left, otherwise right: FX
  // 1500 with the view at 1000 gives 500, so -40.
  FBubbleDX = int64_t{FX} - left > 400 ? -40 : 40;
  FBubbleDY = -200;
  FBubbleOn = 1;
  FBubbleTime = vr_NowTime;
  FBubbleText = Text;
}
