// How children are drawn: which enter the map's draw list, the figure by
// scene kind, cart and effect, the costume, the figure at sea, the state
// icon above a busy child, the overlay of the appear effect and the name.
#include "features/sea/boat_manager.h"
#include "features/transport/cart_manager.h"
#include "platform/geometry.h"
#include "resources/mainrole.h"
#include "resources/mem8bit.h"
#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

// When set, it is called from DrawPlainFigure before the check for MainRole and the back buffer,
// so it receives figures even where nothing can be painted.
std::function<void(const TChildFigureDraw&)> ChildFigureProbe;
std::function<void(const TChildOverlayDraw&)> ChildOverlayProbe;

namespace child_drawing_detail {

// Without a scene controller the kind counts as 0, so drawing goes on as in a scene of kind 0
// instead of stopping.
uint8_t ChildSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

bool ChildRideView() {
  return vr_CartManager && vr_CartManager->FInsideView != 0;
}

bool ChildSeaView() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

// The scenes of house land (maps 21xxx and 22xxx) draw their figures small:
// the scene controller's house-land flag, which the change of map sets.
bool ChildSmallFigures() {
  return vr_SceneCtrl && vr_SceneCtrl->FOnHouseLand != 0;
}

// The stage game's maps show no children in scenes and no child names.
bool OnStageGameMap() {
  return vr_SceneCtrl && vr_SceneCtrl->FMapId >= 17011 && vr_SceneCtrl->FMapId <= 17090;
}

bool IsSceneKindWithChildren(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 8;
}

void DrawChildCaptionText(int32_t X, int32_t Y, const std::string& Name) {
  TManTextLine line;
  line.X = X;
  line.Y = Y;
  line.Fore = 0xFFE0;
  line.Back = 0;
  line.Style = 0;
  line.LineHeight = 15;
  line.Wrap = 200;
  line.Text = Name;
  ManDrawText(line);
}

}  // namespace child_drawing_detail

// -- The draw list ---------------------------------------------------------------------

void TMarn_ChildManager::AddToDrawList(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  if (!vr_MapCtrl) return;
  const uint8_t kind = ChildSceneKind();
  // The window is held in 64 bits, so adding the margins cannot overflow however large VX and VY
  // are. With VX = 1000 in kind 0, a child is listed from x = 955 up to 1844, because the right
  // edge is excluded.
  int64_t left = 0, right = 0, bottom = 0;
  if (kind == 0) {
    left = static_cast<int64_t>(VX) - 45;
    right = static_cast<int64_t>(VX) + 845;
    bottom = static_cast<int64_t>(VY) + 630;
  } else if (IsSceneKindWithChildren(kind)) {
    left = static_cast<int64_t>(VX) - 60;
    right = static_cast<int64_t>(VX) + 860;
    bottom = static_cast<int64_t>(VY) + 660;
  } else {
    return;
  }
  // There is no margin above the view but a wide one below it: the icon and the name are placed
  // above FY, so a child standing a little below the bottom edge can still reach into the picture.
  const int64_t top = VY;
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  for (int32_t i = 0; i < FTop; ++i) {
    TMarn_ChildMan* child = FSlots[static_cast<size_t>(i)].get();
    if (!child || child->FMapId != map || child->FVisible == 0) continue;
    if (child->FX < left || child->FX >= right || child->FY < top || child->FY >= bottom) continue;
    vr_MapCtrl->AddToDrawList(child, 0, child->FX, child->FY);
  }
}

// Lists the child of a man at its sea position and returns its slot, or -1 when he has no child
// here or the child is not following (state 0). Map, visibility and view window are not tested,
// unlike in AddToDrawList, so the caller has to know that the man is to be shown. The slot is
// returned even when there is no map controller to add to.
int32_t TMarn_ChildManager::ChildOfManAtSea(int32_t ManId) {
  const int64_t id = static_cast<int64_t>(ManId) + kChildIdOffset;
  if (id > INT32_MAX) return -1;
  const int32_t slot = IndexOfChild(static_cast<int32_t>(id));
  TMarn_ChildMan* child = ChildAt(slot);
  if (!child || child->FState != 0) return -1;
  if (vr_MapCtrl) vr_MapCtrl->AddToDrawList(child, 0, child->FSeaX, child->FSeaY);
  return slot;
}

// -- One child --------------------------------------------------------------------------

void TMarn_ChildMan::DrawPlainFigure(uint8_t Kind, int32_t X, int32_t Y, uint32_t Code, uint8_t Action, uint8_t State,
                                     const std::array<uint16_t, 3>& Looks) {
  // Kind picks the painter: 0 the role, 1 the small role, 2 the special figure, and other values
  // the small special figure. Only the two role painters receive the looks.
  TChildFigureDraw figure;
  figure.Kind = Kind;
  figure.X = X;
  figure.Y = Y;
  figure.Code = Code;
  figure.Action = Action;
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Looks = Looks;
  figure.State = State;
  figure.Child = this;
  if (ChildFigureProbe) ChildFigureProbe(figure);
  if (!MainRole || !BackBuffer.Pixels) return;
  // The painter gets a copy, so the caller's looks stay as they were whatever is done with them.
  std::array<uint16_t, 3> looks = Looks;
  switch (Kind) {
    case 0:
      MainRole->DrawRole(X, Y, this, Code, Action, FDir, FFrame, looks, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    case 1:
      MainRole->DrawRoleSmall(X, Y, this, Code, Action, FDir, FFrame, looks, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    case 2:
      MainRole->DrawSpecial(X, Y, this, static_cast<int32_t>(Code), Action, FDir, FFrame, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    default:
      MainRole->DrawSpecialSmall(X, Y, this, static_cast<int32_t>(Code), Action, FDir, FFrame, BackBuffer, 0, 0, 1, 1,
                                 0, 0);
      break;
  }
}

void TMarn_ChildMan::Draw(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  // Figures drawn in this frame test the mouse point for the hover.
  if (MenuHandler) {
    RoleHitX = MenuHandler->FMouseX;
    RoleHitY = MenuHandler->FMouseY;
  }
  // A child in a cart or on a boat is left out of the normal view. The ride view is tested first
  // and wins over the deck view; with neither open, a child whose FBoat is not 0 is not drawn at
  // all.
  if ((FPublicCart == 0 && FBoat == 0) || ChildRideView())
    DrawFigure(VX, VY);
  else if (ChildSeaView())
    DrawAtSea(VX, VY);
}

void TMarn_ChildMan::DrawFigure(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  // Drawing also drives the work of an idle child, so WorkTick does not run from here while the
  // child walks or leaps.
  if (FAction == 0) WorkTick();
  // Animation 7 is the resting one and 1 the walking one. A leap shows 1 until its time has run
  // out: with FLeap.Time 300 and FStepTime 5000, the last moment with 1 is 5300. A negative leap
  // time gives 7 at once.
  uint8_t anim = 7;
  if (FAction == 1)
    anim = 1;
  else if (FAction == 4)
    anim = FLeap.Time >= 0 && vr_NowTime - FStepTime <= static_cast<uint32_t>(FLeap.Time) ? 1 : 7;
  std::array<uint16_t, 3> looks = {FLooks[0].ItemId, FLooks[1].ItemId, FLooks[2].ItemId};
  // State 10 needs both item 27068 in the second look and an hour below 3; otherwise the state is
  // 0.
  const uint8_t state = looks[1] == 27068 && vr_SceneCtrl && vr_SceneCtrl->FHour < 3 ? 10 : 0;
  const int32_t sx = FX - VX, sy = FY - VY;
  const uint8_t kind = ChildSceneKind();
  if (kind == 0) {
    // Only a following child (state 0) is hidden by its cart. One in another state is drawn small
    // as usual even if FPublicCart is still set.
    if (FEffectFlags == 0 && (FPublicCart == 0 || FState != 0)) {
      if (FCostume)
        DrawCostumeSmall(VX, VY, state, looks, anim);
      else
        DrawPlainFigure(1, sx, sy, FFigure, anim, state, looks);
    } else if (FEffectFlags == 0) {
      // A following child in its owner's cart shows only in the ride view, full size.
      if (!ChildRideView()) return;
      if (FCostume)
        DrawCostume(VX, VY, state, looks, anim);
      else
        DrawPlainFigure(0, sx, sy, FFigure, anim, state, looks);
    } else if ((FEffectFlags & 2) != 0) {
      // During the appear effect the plain figure is used even for a child in costume, and FFade
      // takes the place of the state. Effect flags without bit 2 draw nothing.
      DrawPlainFigure(1, sx, sy, FFigure, anim, FFade, looks);
      DrawEffectOverlay(VX, VY);
    }
    return;
  }
  if (!IsSceneKindWithChildren(kind) || OnStageGameMap()) return;
  const bool small = ChildSmallFigures();
  if (FEffectFlags == 0) {
    if (FCostume) {
      if (small)
        DrawCostumeSmall(VX, VY, state, looks, anim);
      else
        DrawCostume(VX, VY, state, looks, anim);
    } else {
      DrawPlainFigure(small ? 1 : 0, sx, sy, FFigure, anim, state, looks);
    }
  } else if ((FEffectFlags & 2) != 0) {
    DrawPlainFigure(small ? 1 : 0, sx, sy, FFigure, anim, FFade, looks);
    DrawEffectOverlay(VX, VY);
  }
}

void TMarn_ChildMan::DrawCostumeSized(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks,
                                      uint8_t Kind, bool Small) {
  const int32_t sx = FX - VX, sy = FY - VY;
  // The thousands of the code name its group: 41007 / 1000 is 41.
  const int32_t group = FCostumeCode / 1000;
  // In these cases the child's own figure replaces the costume: walking in groups 41 and 43, and
  // actions 8 and 9 in any costume.
  if ((Kind == 1 && (group == 41 || group == 43)) || Kind == 8 || Kind == 9) {
    DrawPlainFigure(Small ? 1 : 0, sx, sy, FFigure, Kind, State, Looks);
    return;
  }
  // Codes above 10000 go to the special painters, where the resting action is 2 and not 7. Lower
  // codes are drawn like ordinary figures and keep action 7.
  if (FCostumeCode > 10000) {
    if (Kind == 7) Kind = 2;
    DrawPlainFigure(Small ? 3 : 2, sx, sy, FCostumeCode, Kind, State, Looks);
  } else {
    DrawPlainFigure(Small ? 1 : 0, sx, sy, FCostumeCode, Kind, State, Looks);
  }
}

void TMarn_ChildMan::DrawCostume(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks, uint8_t Kind) {
  DrawCostumeSized(VX, VY, State, Looks, Kind, false);
}

void TMarn_ChildMan::DrawCostumeSmall(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks,
                                      uint8_t Kind) {
  DrawCostumeSized(VX, VY, State, Looks, Kind, true);
}

void TMarn_ChildMan::DrawAtSea(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  if (ChildSceneKind() != 0) return;
  // At sea only action 1 shows as walking; a leap, action 4, keeps the resting animation.
  const uint8_t anim = FAction == 1 ? 1 : 7;
  const std::array<uint16_t, 3> looks = {FLooks[0].ItemId, FLooks[1].ItemId, FLooks[2].ItemId};
  const uint8_t state = looks[1] == 27068 && vr_SceneCtrl && vr_SceneCtrl->FHour < 3 ? 10 : 0;
  DrawPlainFigure(0, FSeaX - VX, FSeaY - VY, FFigure, anim, state, looks);
}

void TMarn_ChildMan::DrawStateIcon(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  if (FState < 1 || FState > 4) return;
  // The clock restarts at the present time, so a long pause between two draws moves the icon on by
  // one frame and not by several.
  if (vr_NowTime - FIconTime > 240) {
    FIconTime = vr_NowTime;
    ++FIconFrame;
  }
  // Three frames per icon; a frame outside them starts the cycle again.
  if (FIconFrame >= 3 || FIconFrame < 0) FIconFrame = 0;
  const uint8_t kind = ChildSceneKind();
  TRect dst{};
  if (kind == 0) {
    // Half the icon's width is taken off, so it is centred on FX: 16 of 32 here, 24 of 48 in the
    // other scenes.
    const int32_t x = FX - VX - 16, y = FY - VY - 120;
    dst = TRect{x, y, x + 32, y + 32};
  } else if (IsSceneKindWithChildren(kind)) {
    const int32_t x = FX - VX - 24, y = FY - VY - 150;
    dst = TRect{x, y, x + 48, y + 48};
  } else {
    return;
  }
  // Icon number state + 2 is the men's activity picture of that mode.
  const int32_t id = vr_Mans ? vr_Mans->FActivityPics[FState] : -1;
  // The frames lie side by side, 64 wide: frame 2 is read from x = 128 to 192 and scaled to the
  // target size.
  ManDrawPicture(id, TRect{64 * FIconFrame, 0, 64 * FIconFrame + 64, 64}, dst);
}

void TMarn_ChildMan::DrawEffectOverlay(int32_t VX, int32_t VY) {
  if (!vr_ChildManager) return;
  TChildOverlayDraw overlay;
  const Tvr_Mem8bit* sprite = nullptr;
  // Steps 0 to 14 show the puff and later ones the wind, with frames stacked downwards in both
  // sprites. Step 14 reads rows 2800 to 3000 of the puff; step 17 gives n = 2 and reads rows 240
  // to 360 of the wind.
  if (FEffectStep < 15) {
    overlay = TChildOverlayDraw{0, FX - VX - 100, FY - VY - 150, 0, 200 * FEffectStep, 200, 200 * FEffectStep + 200};
    sprite = vr_ChildManager->FPuffSprite.get();
  } else {
    const int32_t n = FEffectStep - 15;
    overlay = TChildOverlayDraw{1, FX - VX - 60, FY - VY - 60, 0, 120 * n, 120, 120 * (n + 1)};
    sprite = vr_ChildManager->FWindSprite.get();
  }
  if (ChildOverlayProbe) ChildOverlayProbe(overlay);
  if (!sprite || !sprite->Pixels || !BackBuffer.Pixels) return;
  BackBuffer.DrawPicRectAdd(overlay.X, overlay.Y, *sprite,
                            TRect{overlay.Left, overlay.Top, overlay.Right, overlay.Bottom}, 1);
}

void TMarn_ChildMan::DrawCaption(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  if (FPublicCart != 0 || OnStageGameMap()) return;
  // The open view decides which position is used, not whether this child is on a boat.
  const bool sea = ChildSeaView();
  const int32_t x = sea ? FSeaX : FX, y = sea ? FSeaY : FY;
  DrawChildCaptionText(x - VX - 40, y - VY - 90, FName);
}

void TMarn_ChildMan::DrawCaptionAlt(int32_t VX, int32_t VY) {
  using namespace child_drawing_detail;
  // For cart values above 500 the position is a map position and the view offset is taken off. For
  // the others FX and FY are used as screen coordinates directly.
  if (FPublicCart > 500)
    DrawChildCaptionText(FX - VX - 40, FY - VY - 100, FName);
  else
    DrawChildCaptionText(FX - 40, FY - 100, FName);
}
