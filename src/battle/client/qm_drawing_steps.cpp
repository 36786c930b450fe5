// The manager's small drawing steps of the battle scene: the life bars over
// the fighters, the blinking and camp colours, the battle map's ground and
// upper element layers, and the collapsing objects of the headquarters
// battles.
#include <algorithm>
#include <cmath>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "world/scene/scene_handle.h"

// Shared with the draw list: BuildDrawList takes the depth keys from it and DrawSceneObject the
// element numbers, both by position.
TPTarray BattleElementList;

void TQM::DrawLifeBar(int32_t Max, int32_t Kind, int32_t X, int32_t Y, int32_t Value) {
  // Life points per pixel, rounded and at least 1 so the division below is valid. A maximum of 100
  // gives 3, so a value of 50 fills 16 pixels; negative values count as 0 and the length stops at
  // 35.
  const auto scale = std::max<int64_t>(1, static_cast<int64_t>(std::nearbyint(static_cast<double>(Max) / 35)));
  const int64_t len = std::min<int64_t>(std::max(Value, 0) / scale, 35);
  const auto n = static_cast<int32_t>(len);
  if (Kind == 0 || Kind == 1) {
    if (FPicChip2) FPicChip2->Draw(0, 0, 799, Kind == 0 ? 11 : 15, n, 3, X - 18, Y - (Kind == 0 ? 116 : 112), 1, 0);
    return;
  }
  if (!FPicBar1) return;
  FPicBar1->Draw(0, 0, 0, 9, 46, 10, X - 22, Y - 115, 1, 0);
  // The fill is n + 1 wide, so one pixel stays visible at zero life.
  FPicBar1->Draw(0, 0, 5, 0, n + 1, 6, X - 17, Y - 113, 1, 0);
}

uint16_t TQM::BlinkColour() const {
  const int32_t step = QMFight ? QMFight->FrameTotal : 0;
  // Steps 0 to 3 give 0xF800, 0xFFFF, 0xFFE0, 0xFFFF, so white separates the two colours. A
  // negative counter is held at step 0.
  switch (step < 0 ? 0 : step % 4) {
    case 0:
      return 0xF800;
    case 2:
      return 0xFFE0;
    default:
      return 0xFFFF;
  }
}

uint16_t TQM::CampColour(uint8_t Camp) const {
  if (QMFight && QMFight->BattleKind == 5 && Camp == 2) {
    const int32_t step = std::max(QMFight->FrameTotal, 0);
    // Each colour lasts two steps here, half the pace of a change at every step.
    return step % 4 < 2 ? 0xF800 : 0xFC00;
  }
  switch (Camp) {
    case 0:
      return 0x07FF;
    case 1:
      return 0xFFE0;
    case 2:
      return 0xFC00;
    default:
      // Other camps are judged relative to the own fighter in PlayerTable[0]: the same camp gets
      // the colour of camp 0, a different one 0x001F.
      return QMFight && QMFight->PlayerTable[0].Camp == Camp ? 0x07FF : 0x001F;
  }
}

void TQM::DrawBattleGround() {
  if (!QMFight || !vr_SceneHandle) return;
  TQM_Fight& f = *QMFight;
  vr_SceneHandle->DrawGround(-(f.ViewX + f.MapOffsetX), -(f.ViewY + f.MapOffsetY), f.ObjectCount, BattleElementList);
}

void TQM::DrawTopLayers() {
  if (!QMFight || !vr_SceneHandle) return;
  const TQM_Fight& f = *QMFight;
  const uint8_t k = f.BattleKind;
  if (k == 5 || k == 11 || k == 13 || k == 15 || GmHoldsCtrl()) return;
  vr_SceneHandle->DrawUpperLayers(-(f.ViewX + f.MapOffsetX), -(f.ViewY + f.MapOffsetY));
}

void TQM::DrawObjectCells(int32_t Obj) {
  if (!QMFight || !vr_KDraw || Obj < 0 || Obj >= TQM_Fight::kSiegeObjects) return;
  const TQM_Fight& f = *QMFight;
  const SiegeObject& o = f.SiegeObjects[static_cast<size_t>(Obj)];
  const int32_t last = std::min<int32_t>(f.GridMax, TQM_Fight::kGridSide - 1);
  // Searches up to three cells to each side, clipped to the grid: an object in row 1 is searched
  // in rows 0 to 4. IsObjectAnchorAt decides which of these cells are drawn.
  for (int32_t r = std::max(o.Row - 3, 0); r <= std::min(o.Row + 3, last); ++r)
    for (int32_t c = std::max(o.Col - 3, 0); c <= std::min(o.Col + 3, last); ++c)
      if (f.IsObjectAnchorAt(Obj, r, c)) vr_KDraw->DrawObjectCell(-f.ViewX, -f.ViewY, Obj, r, c, 0, 0);
}

void TQM::DrawCollapsingObjects() {
  if (!QMFight || !vr_KDraw || (QMFight->BattleKind != 5 && QMFight->BattleKind != 15)) return;
  TQM_Fight& f = *QMFight;
  const std::vector<int32_t>& links = vr_KDraw->FBattleObjectLinks;
  for (size_t i = 0; i < links.size(); ++i) {
    const int32_t b = links[i];
    if (b < 0 || b >= TQM_Fight::kSiegeObjects) continue;
    SiegeObject& o = f.SiegeObjects[static_cast<size_t>(b)];
    // Only objects that are still standing and have a collapse running are drawn and advanced;
    // once State is 2, DrawSceneObject shows the ruin.
    if (o.ShotState != 2 || o.State != 0) continue;
    vr_KDraw->DrawPlacedObject(-f.ViewX, -f.ViewY, static_cast<int32_t>(i), 0, 0);
    DrawObjectCells(b);
    ++o.ShotFrame;
    vr_KDraw->FFrameCounter = o.ShotFrame;
    // The run ends once the counter passes 20, which is the 21st pass when it starts from 0. Only
    // an object without life becomes a ruin; one with life left just drops ShotState and stands
    // again.
    if (o.ShotFrame > 20) {
      if (o.Life <= 0) {
        o.State = 2;
        // SetObjectState takes the placed object's number i, not the siege record's index b.
        if (vr_KBuildingNPC) vr_KBuildingNPC->SetObjectState(static_cast<int32_t>(i), 2);
      }
      o.ShotState = 0;
    }
  }
}
