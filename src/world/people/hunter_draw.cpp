// Drawing the roaming creatures: the draw-list pass of the table, the figure,
// the effect over a taken creature and the caption.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/school_names.h"
#include "platform/geometry.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace hunter_draw_detail {

// Puts the creatures on screen in separate passes that share the view origin and the scene kind.
// The table first picks the creatures near the view and hands them to the map's draw list, whose
// entry point DrawAt leads to Draw and on to the sprite compositor. The taken effect and the
// caption are drawn by calls of their own. Figures and effects exist only for scene kinds 0 and 1,
// and apart from the effect's frame clock, drawing changes nothing in a creature.
constexpr uint16_t kCreatureGreen = 0x07E0, kCreatureYellow = 0xFFE0, kCreatureWhite = 0xFFFF, kCreatureCyan = 0x07FF;

uint8_t DrawSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

void CreatureFigure(const THunterFigureDraw& F) {
  // The probe runs before the test for a sprite source and a back buffer, so it sees figures even
  // when nothing can be drawn.
  if (HunterFigureProbe) HunterFigureProbe(F);
  if (!MainRole || !BackBuffer.Pixels) return;
  void* owner = const_cast<Tvr_Hunter*>(F.Hunter);
  if (F.Small)
    MainRole->DrawSpecialSmall(F.X, F.Y, owner, F.Figure, F.Action, F.Direction, F.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
  else
    MainRole->DrawSpecial(F.X, F.Y, owner, F.Figure, F.Action, F.Direction, F.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
}

void CreatureText(int32_t X, int32_t Y, std::string_view Text, uint16_t Fore) {
  TManTextLine line;
  line.X = X;
  line.Y = Y;
  line.Fore = Fore;
  line.LineHeight = 15;
  line.Wrap = 200;
  line.Text = Text;
  ManDrawText(line);
}

}  // namespace hunter_draw_detail

void Tvr_HunterManager::AddVisibleToDrawList(int32_t VX, int32_t VY) {
  if (!vr_MapCtrl) return;
  const uint8_t kind = hunter_draw_detail::DrawSceneKind();
  int64_t left = 0, right = 0, bottom = 0;
  if (kind == 0) {
    // The margins keep figures in the list while they are partly in view: with VX at 1000, x from
    // 955 to 1844 is taken. There is none at the top, so a creature whose point lies above the
    // view is left out.
    left = int64_t{VX} - 45;
    right = int64_t{VX} + 845;
    bottom = int64_t{VY} + 630;
  } else if (kind == 1) {
    left = int64_t{VX} - 60;
    right = int64_t{VX} + 860;
    bottom = int64_t{VY} + 660;
  } else {
    return;
  }
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get();
    if (!h || !h->FVisible) continue;
    if (h->FX < left || h->FX >= right || h->FY < VY || h->FY >= bottom) continue;
    vr_MapCtrl->AddToDrawList(h, 0, h->FX, h->FY);
  }
}

// Obj is compared by address and not read, so a pointer to some other kind of object on the draw
// list gives null.
Tvr_Hunter* Tvr_HunterManager::AsHunter(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t i = 0; i < FTop; ++i)
    if (FSlots[static_cast<size_t>(i)].get() == Obj) return FSlots[static_cast<size_t>(i)].get();
  return nullptr;
}

void Tvr_Hunter::DrawAt(int32_t VX, int32_t VY) {
  Draw(VX, VY);
}

void Tvr_Hunter::Draw(int32_t VX, int32_t VY) {
  using namespace hunter_draw_detail;
  if (!FVisible || FState == 7) return;
  THunterFigureDraw f;
  f.X = static_cast<int32_t>(int64_t{FX} - VX);
  f.Y = static_cast<int32_t>(int64_t{FY} - VY);
  // Only roaming and chasing creatures are drawn walking; the other states use the standing
  // action.
  f.Action = FState == 2 || FState == 4 ? 1 : 2;
  f.Direction = FDir;
  f.Frame = FFrame;
  f.Hunter = this;
  f.Figure = FFigure;
  switch (DrawSceneKind()) {
    case 0:
      f.Small = FKind != 50012;
      break;
    case 1: {
      const bool keeps = FKind >= 55001 && FKind <= 55004;
      // The substitute figure chosen by LoadMapHunters is used here alone, so FFigure stays intact
      // for other maps. Kinds 55001 to 55004 keep their own look.
      if (vr_ControlForm && vr_ControlForm->IsOnEventKind4Map() && !keeps) f.Figure = FShownFigure;
      break;
    }
    default:
      return;
  }
  CreatureFigure(f);
}

void Tvr_Hunter::DrawTakenEffect(int32_t VX, int32_t VY) {
  if (FState != 6) return;
  const uint32_t now = vr_NowTime;
  // The frame advances by one at most per call, however long the pause, and only while the effect
  // is being drawn.
  if (now - FEffectTime > 240) {
    FEffectTime = now;
    ++FEffectFrame;
    if (FEffectFrame > 5) FEffectFrame = 0;
  }
  const int32_t sx = static_cast<int32_t>(int64_t{FX} - VX), sy = static_cast<int32_t>(int64_t{FY} - VY);
  TRect dst{};
  switch (hunter_draw_detail::DrawSceneKind()) {
    case 0:
      // The 80 by 60 picture shrinks to 40 by 30 on the tile map; the scene rectangle below is 60
      // by 45.
      dst = TRect{sx - 16, sy - 120, sx + 24, sy - 90};
      break;
    case 1:
      dst = TRect{sx - 24, sy - 150, sx + 36, sy - 105};
      break;
    default:
      return;
  }
  // "fgt001", the first of the man table's activity pictures.
  const int32_t picture = vr_Mans ? vr_Mans->FActivityPics[0] : -1;
  // The six frames lie side by side in one picture, so frame 3 is cut from x 240 to 320.
  ManDrawPicture(picture, TRect{FEffectFrame * 80, 0, FEffectFrame * 80 + 80, 60}, dst);
}

void Tvr_Hunter::DrawCaption() {
  using namespace hunter_draw_detail;
  if (FKind == 50012) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t x0 = static_cast<int32_t>(int64_t{FX} - vx - 40);
  const int32_t y = static_cast<int32_t>(int64_t{FY} - vy - 100);
  int32_t school = -1;
  if (FNpcClass >= 10 && FNpcClass <= 37) school = FNpcClass - 10;
  // Two class ranges are joined into one index: 10 to 37 become 0 to 27, and 52 to 55 follow as 28
  // to 31. Other classes keep -1 and get no title.
  if (FNpcClass >= 52 && FNpcClass <= 55) school = FNpcClass - 24;
  if (school >= 0 && static_cast<size_t>(school) < BuiltInSchoolNames().size()) {
    const std::string& title = BuiltInSchoolNames()[static_cast<size_t>(school)];
    if (!title.empty()) CreatureText(x0, y, title, kCreatureGreen);
  }
  // Both limits belong to yellow: 350 and -350 are yellow, 351 is white and -351 is cyan.
  const uint16_t colour = FGoodEvil > 350 ? kCreatureWhite : FGoodEvil < -350 ? kCreatureCyan : kCreatureYellow;
  // The name keeps its place 18 pixels below the title line even when there is no title.
  CreatureText(x0, y + 18, FName, colour);
}
