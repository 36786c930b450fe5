// Drawing the figure of a man: the shown state, the animation kind, the
// looks, the land and scene drawings in their precedence, the horse race,
// the activity icon and the common end (marks, aura, overlays, effect
// players). The decorations of titled players are in man_draw_decor.cpp.
#include <algorithm>

#include "features/sea/boat_manager.h"
#include "features/transport/cart_manager.h"
#include "resources/orinmem8bit.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/man_effect_frames.h"
#include "world/own/man_extra_looks.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/own_pill_timers.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/single_flash_pic_draw.h"

namespace man_draw_detail {

// Without a scene controller the kind is 0, so DrawBody and DrawActivityIcon take their land
// branch and DrawAboard draws.
uint8_t DrawSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

bool RideViewOn() {
  return vr_CartManager && vr_CartManager->FInsideView != 0;
}

bool ShipWorldOn() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

// The scenes of house land (maps 21xxx and 22xxx) draw their figures small:
// the scene controller's house-land flag, which the change of map sets.
bool SmallFiguresWanted() {
  return vr_SceneCtrl && vr_SceneCtrl->FOnHouseLand != 0;
}

// The decorations of titled players (man_draw_decor.cpp).
}  // namespace man_draw_detail

void DrawManDecorations(Tvr_Man& Man, int32_t SX, int32_t SY, bool Land);

// Collects the codes of the active states in a fixed order and shows them in turn, each for about
// 2000 ms. FShownState and FShownStateTime carry the turn from one draw to the next, so this
// changes the man although it only seems to ask. DrawAboard passes false and leaves the extra
// states out.
uint8_t Tvr_Man::PickShownState(bool WithExtra) {
  // Nine flag bits and seven extra states can at most add 16 codes, which is the size of the list;
  // a new state needs a larger array, or add drops it silently.
  std::array<uint8_t, 16> list{};
  size_t n = 0;
  auto add = [&](bool On, uint8_t Code) {
    if (On && n < list.size()) list[n++] = Code;
  };
  add(FStates & 0x01, 2);
  add(FStates & 0x02, 7);
  add(FStates & 0x04, 3);
  add(FStates & 0x08, 5);
  add(FStates & 0x20, 1);
  add(FStates & 0x40, 10);
  add(FStates & 0x80, 4);
  add(FMode & 0x40, 6);
  add(FMode & 0x80, 9);
  if (WithExtra) {
    static constexpr uint8_t kExtraCodes[7] = {28, 24, 7, 1, 26, 27, 25};
    for (size_t i = 0; i < 7; ++i) add(FExtraStates[i] != 0, kExtraCodes[i]);
  }
  // With no state or a single one there is nothing to rotate, and the stored turn and its time
  // stay as they were.
  if (n == 0) return 0;
  if (n == 1) return list[0];
  const auto found = std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), FShownState);
  const bool listed = FShownState != 0 && found != list.begin() + static_cast<std::ptrdiff_t>(n);
  uint8_t shown = list[0];
  if (FShownState == 0) {
    shown = list[0];
  } else if (vr_NowTime - FShownStateTime > 2000) {
    // With the list {2, 3, 6} and 3 shown for more than 2000 ms, index 1 gives (1 + 1) % 3 = 2, so
    // 6 comes next; after 6 the index wraps to 0 and 2 is shown. A stored code that is no longer
    // active restarts at the first entry.
    shown = listed ? list[static_cast<size_t>(found - list.begin() + 1) % n] : list[0];
  } else if (listed) {
    // Returns before the time is stamped, so the 2000 ms run from the start of the turn and not
    // from the last draw.
    return FShownState;
  }
  FShownState = shown;
  FShownStateTime = vr_NowTime;
  return shown;
}

// Action 1, and action 4 while the leap time lasts, give 1, the rest 7. Riding turns these into 8
// and 9 and comes before the one-shot, which therefore stays pending while the man rides. The
// one-shot gives 4 up to and including frame 7, where its flag is cleared.
uint8_t Tvr_Man::AnimationKind() {
  uint8_t kind = 7;
  // The leap time is raised to at least 0 before the unsigned cast; -1 would otherwise become
  // 4294967295 and the leap would hardly end.
  if (FAction == 1)
    kind = 1;
  else if (FAction == 4)
    kind = vr_NowTime - FStepTime < static_cast<uint32_t>(std::max(FLeap.Time, 0)) ? 1 : 7;
  if (FRiding) return kind == 1 ? 8 : 9;
  if (FOneShot) {
    if (FFrame == 7) FOneShot = 0;
    return 4;
  }
  return kind;
}

// State goes in and out: it keeps the caller's value unless the second look is 27068 and the hour
// is below 3, when it becomes 10.
void Tvr_Man::FigureLooks(std::array<uint16_t, 3>& Looks, uint8_t& State) const {
  const int32_t school = FPlayer ? FPlayer->FSchoolId : 0;
  const bool sideless = (school == 10 && FSchoolSide != 1) || (school == 19 && FSchoolSide != 2);
  // -2 as the compositor's 16-bit look: no first look at all.
  Looks[0] = sideless ? static_cast<uint16_t>(-2) : FLooks[0].ItemId;
  Looks[1] = FLooks[1].ItemId;
  Looks[2] = FLooks[2].ItemId;
  if (Looks[1] == 27068 && vr_SceneCtrl && vr_SceneCtrl->FHour < 3) State = 10;
}

// Chooses between the body and the figure aboard. A man in a cart or a guest on a boat gets
// DrawBody just in the ride view, DrawAboard on the deck view, and otherwise no figure; the skill
// effect is drawn in each case.
void Tvr_Man::Draw(int32_t VX, int32_t VY) {
  using namespace man_draw_detail;
  // Figures drawn in this frame test the mouse point for the hover.
  if (MenuHandler) {
    RoleHitX = MenuHandler->FMouseX;
    RoleHitY = MenuHandler->FMouseY;
  }
  if ((FPublicCart == 0 && FBoatGuest == 0) || RideViewOn())
    DrawBody(VX, VY);
  else if (ShipWorldOn())
    DrawAboard(VX, VY);
  DrawSkillEffect(VX, VY);
}

void Tvr_Man::DrawBody(int32_t VX, int32_t VY) {
  using namespace man_draw_detail;
  // Another man's hidden blink skips the whole drawing, marks and effects included, for 2000 ms;
  // the first draw after that clears the flag and shows him again.
  if (FBlinkHidden == 1 && !IsOwnMan()) {
    if (vr_NowTime - FBlinkTime < 2000) return;
    FBlinkHidden = 0;
    FBlinkTime = 0;
  }
  // Must come before the code is read below, as it changes the man's stored figure code and not
  // just this drawing.
  if (FId >= 100 && FId <= 400) SetFigureCode(250);
  // The low six bits are the mode and the top two are state flags that PickShownState reads, so
  // 0x4A still counts as mode 10.
  if ((FMode & 0x3F) == 10) return;
  uint8_t state = PickShownState(true);
  const uint8_t anim = AnimationKind();
  if (FPose22)
    state = 22;
  else if (FPose21)
    state = 21;
  uint8_t code = GetFigureCode();
  // The war god of the known players is drawn as figure 5 (131 for a female figure).
  if (vr_PlayerManager && vr_PlayerManager->FWarGodId != 0 && vr_PlayerManager->FWarGodId == FId)
    code = (code & 0x80) != 0 ? 131 : 5;
  // Runs after the poses are set, so the state 10 it may give replaces even 21 or 22.
  std::array<uint16_t, 3> looks{};
  FigureLooks(looks, state);

  const uint8_t kind = DrawSceneKind();
  const int32_t sx = FX - VX, sy = FY - VY;
  const bool heart = (FMarks & 2) != 0;
  // The common request; the branches below set kind, lift and action on it before passing it on.
  TManFigureDraw figure;
  figure.X = sx;
  figure.Y = sy;
  figure.Code = code;
  figure.Action = anim;
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Looks = looks;
  figure.State = state;
  figure.Man = this;
  if (kind == 0) {
    if (!FConcealed) {
      if (heart) DrawHeart(VX, VY);
      if (vr_Role1 && vr_Role1->FRaceRunning) {
        // The own character's race overlays go under the racers: the route
        // marker with the own man, the start line with every man.
        if (IsOwnMan()) DrawAspect(*vr_Role1, VX, VY);
        DrawStartLineRacers(*vr_Role1, VX, VY);
        // A negative kind means no horse, and then neither horse nor rider is drawn.
        const int32_t horseKind = ManDrawHooks.RacerHorseKind(FId);
        if (horseKind >= 0) {
          int32_t horsePic = 20581;
          if (IsMerchantCode(code))
            code = (code & 0x80) != 0 ? 128 : 1;
          else if (horseKind < Tvr_Horse::kKinds)
            horsePic = Tvr_Horse::kHorseTable[static_cast<size_t>(horseKind)].Figure;
          // The horse copies place, direction and frame from the rider so both stay in step. It is
          // drawn first, and the rider goes over it with a lift of 20.
          TManFigureDraw horse = figure;
          horse.Kind = 2;
          horse.Code = static_cast<uint32_t>(horsePic);
          horse.Action = FAction == 1 ? 1 : 2;
          ManDrawFigure(horse);
          figure.Kind = 1;
          figure.Code = code;
          figure.Action = FAction == 1 ? 8 : 9;
          figure.Lift = 20;
          ManDrawFigure(figure);
        }
      } else if (FPublicCart != 0) {
        if (RideViewOn()) ManDrawFigure(figure);
      } else {
        if (ManDrawHooks.JumpArmed() && IsOwnMan()) ManDrawHooks.Record(TManHook::JumpRange, *this, sx, sy);
        // The special look wins over a place on the honour list, which wins over FArtKind; the
        // plain figure is last. Place 0 means not listed.
        const int32_t place = FSpecialLook || FId < 1 ? 0 : ManDrawHooks.HonourListPlace(FId);
        if (FSpecialLook) {
          ManDrawHooks.Record(TManHook::SpecialLookSmall, *this, sx, sy);
          DrawManSpecialLookSmall(*this, VX, VY, figure);
        } else if (place >= 1) {
          ManDrawHooks.Record(TManHook::ListedChampion, *this, sx, sy);
          DrawListedChampion(*this, VX, VY, place, 1, figure);
        } else if (FArtKind) {
          ManDrawHooks.Record(TManHook::KungFuSmall, *this, sx, sy);
          DrawManKungFuSmall(*this, VX, VY, figure);
        } else {
          figure.Kind = 1;
          if (heart) {
            figure.Lift = FHeartLift;
            figure.LiftMode = 4;
          }
          ManDrawFigure(figure);
        }
      }
    }
    // Stands outside the concealment test, so decorations are asked for even when the figure
    // itself is left out.
    DrawManDecorations(*this, sx, sy, true);
  } else if (kind == 1 || kind == 6 || kind == 8) {
    const bool small = SmallFiguresWanted();
    if (!FConcealed) {
      if (heart) DrawHeart(VX, VY);
      const int32_t place = FSpecialLook || FId < 1 ? 0 : ManDrawHooks.HonourListPlace(FId);
      if (FSpecialLook) {
        ManDrawHooks.Record(small ? TManHook::SpecialLookSmall : TManHook::SpecialLook, *this, sx, sy);
        if (small)
          DrawManSpecialLookSmall(*this, VX, VY, figure);
        else
          DrawManSpecialLook(*this, VX, VY, figure);
      } else if (place >= 1) {
        ManDrawHooks.Record(TManHook::ListedChampion, *this, sx, sy);
        DrawListedChampion(*this, VX, VY, place, small ? 1 : 0, figure);
      } else if (FArtKind) {
        ManDrawHooks.Record(small ? TManHook::KungFuSmall : TManHook::KungFu, *this, sx, sy);
        if (small)
          DrawManKungFuSmall(*this, VX, VY, figure);
        else
          DrawManKungFu(*this, VX, VY, figure);
      } else {
        figure.Kind = small ? 1 : 0;
        if (heart) {
          figure.Lift = FHeartLift;
          figure.LiftMode = 5;
        }
        ManDrawFigure(figure);
      }
    }
    DrawManDecorations(*this, sx, sy, false);
  }

  // The common end, also when no figure was drawn.
  if (IsOwnMan()) {
    ManDrawHooks.Record(TManHook::PillTimers, *this, sx, sy);
    CheckOwnPillTimers(*this);
  }
  if (FMarks & 4) DrawExpectingMark(VX, VY);
  DrawAura(VX, VY);
  if (FOwlShown) {
    ManDrawHooks.Record(TManHook::CompanionFigure, *this, sx, sy);
    DrawManCompanionFigure(*this, VX, VY, anim);
  }
  if (FOverlayA) {
    ManDrawHooks.Record(TManHook::OverlayA, *this, sx, sy);
    DrawManOverlayA(*this, VX, VY, FOverlayA, anim);
  }
  if (FOverlayB) {
    ManDrawHooks.Record(TManHook::OverlayB, *this, sx, sy);
    DrawManOverlayB(*this, VX, VY, FOverlayB, anim);
  }
  if (FIconKind) {
    ManDrawHooks.Record(TManHook::Icon, *this, sx, sy);
    DrawManIcon(*this, VX, VY, FIconKind);
  }
  ManDrawHooks.Record(TManHook::StatusIcons, *this, sx, sy);
  DrawManStatusIcons(*this, VX, VY);
  // Map coordinates are passed here, unlike the screen position above, because the players get the
  // view offset as well.
  ManDrawHooks.Record(TManHook::EffectPlayers, *this, FX, FY);
  for (auto& player : FEffectPlayers)
    if (player && !player->IsEmpty()) player->Draw(FX, FY, VX, VY);
}

// Uses the sea position and skips the common end of DrawBody. AnimationKind is not called, so a
// pending one-shot is not used up here.
void Tvr_Man::DrawAboard(int32_t VX, int32_t VY) {
  using namespace man_draw_detail;
  if (DrawSceneKind() != 0) return;
  uint8_t state = PickShownState(false);
  std::array<uint16_t, 3> looks{};
  FigureLooks(looks, state);
  if (FMarks & 4) DrawExpectingMark(VX, VY);
  TManFigureDraw figure;
  figure.X = FSeaX - VX;
  figure.Y = FSeaY - VY;
  figure.Code = GetFigureCode();
  figure.Action = FAction == 1 ? 1 : 7;
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Looks = looks;
  figure.State = state;
  figure.Man = this;
  if (FMarks & 2) {
    DrawHeart(VX, VY);
    figure.Lift = FHeartLift;
    figure.Action = 5;
  }
  ManDrawFigure(figure);
}

// Maps the mode to a picture strip, advances its frame and draws it above the man's head.
void Tvr_Man::DrawActivityIcon(int32_t VX, int32_t VY) {
  using namespace man_draw_detail;
  const int32_t mode = FMode & 0x3F;
  int32_t frames = 0, fw = 64, fh = 64, pic = -1;
  switch (mode) {
    case 2:
      frames = 6, fw = 80, fh = 60, pic = 0;
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      // Modes 3 to 6 use pictures 1 to 4.
      frames = 3, pic = mode - 2;
      break;
    case 11:
      frames = 3, pic = 5;
      break;
    case 13:
      frames = 2, pic = 6;
      break;
    case 15:
      frames = 3, pic = 7;
      break;
    default:
      return;  // modes 1, 7..10, 12, 14 and those above 15 show no icon
  }
  // For a boat guest the icon remains just in mode 4, or in mode 2 when FBoat is his own id.
  if (FBoatGuest && !((mode == 2 && FBoat == FId) || mode == 4)) return;
  const uint8_t kind = DrawSceneKind();
  const bool land = kind == 0;
  if (!land && kind != 1 && kind != 6 && kind != 8) return;
  if (vr_NowTime - FActivityFrameTime > 240) {
    ++FActivityFrame;
    FActivityFrameTime = vr_NowTime;
  }
  // Also catches a change of mode: frame 5 of the six in mode 2 would lie outside a strip of
  // three.
  if (FActivityFrame >= frames || FActivityFrame < 0) FActivityFrame = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
  // On land the icon is half the source size, 80x60 becoming 40x30; in the scenes it is three
  // quarters, 60x45, except mode 11, which stays at 32x32.
  if (land) {
    w = mode == 2 ? 40 : 32;
    h = mode == 2 ? 30 : 32;
    if (ShipWorldOn())
      x = FSeaX - VX - 16, y = FSeaY - VY - 140;
    else
      x = FX - VX - 16, y = FY - VY - 120;
  } else if (mode == 11) {
    w = h = 32;
    x = FX - VX - 16, y = FY - VY - 150;
  } else {
    w = mode == 2 ? 60 : 48;
    h = mode == 2 ? 45 : 48;
    x = FX - VX - 24, y = FY - VY - 150;
  }
  const int32_t id = vr_Mans ? vr_Mans->FActivityPics[static_cast<size_t>(pic)] : -1;
  // Frames lie side by side: frame 2 of a 64 wide strip is cut from x 128 to 192.
  ManDrawPicture(id, TRect{FActivityFrame * fw, 0, FActivityFrame * fw + fw, fh}, TRect{x, y, x + w, y + h});
}
