// The headquarters drawing: the normal view with its floor layer and the
// standing pieces near the view, the objects of a headquarters battle with
// their damage states, and the arrangement scene with its edge scrolling,
// cursor and blocked-cell overlay.
#include <algorithm>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_cache_pic.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "resources/plain_pic.h"
#include "world/scene/scene_handle.h"

namespace keld_room_detail {

struct TKeldDamageRow {
  uint16_t ItemId;
  uint8_t State;
  int16_t First, Last;
  int16_t Step;
};

// The damaged pictures of towers, pillars and walls: picture p of First..Last
// becomes p + Step; the object's other pictures are not drawn.
constexpr TKeldDamageRow kKeldDamage[] = {
    {45023, 3, 356, 358, 3},  {45023, 4, 356, 358, 6},  {45023, 4, 359, 361, 3},  {45024, 3, 365, 367, 3},
    {45024, 4, 365, 367, 6},  {45024, 4, 368, 370, 3},  {45025, 3, 305, 311, 7},  {45025, 4, 305, 311, 14},
    {45025, 4, 312, 318, 7},  {45026, 3, 326, 330, 5},  {45026, 4, 326, 330, 10}, {45026, 4, 331, 335, 5},
    {45027, 3, 341, 345, 5},  {45027, 4, 341, 345, 10}, {45027, 4, 346, 350, 5},  {45028, 3, 18, 20, 3},
    {45028, 3, 33, 35, 3},    {45028, 4, 18, 20, 6},    {45028, 4, 33, 35, 6},    {45028, 4, 21, 23, 3},
    {45028, 4, 36, 38, 3},    {45029, 3, 27, 29, 3},    {45029, 3, 42, 44, 3},
};

}  // namespace keld_room_detail

using namespace keld_room_detail;

int32_t TKeld_KDraw::DamagePictureOf(uint16_t ItemId, uint8_t State, int32_t P, int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  if (ItemId == 45025) {
    // The arrow tower's replaced pieces that move.
    if (State == 3 && P == 309) {
      DX = 48;
      return 316;
    }
    if (State == 4 && P == 309) {
      DX = 48;
      DY = 16;
      return 323;
    }
    if (State == 4 && P == 310) {
      DX = 48;
      return 324;
    }
    if (State == 4 && P == 316) {
      DX = 48;
      return 323;
    }
  }
  for (const TKeldDamageRow& r : kKeldDamage)
    if (r.ItemId == ItemId && r.State == State && P >= r.First && P <= r.Last) return P + r.Step;
  return 0;
}

void TKeld_KDraw::DrawGround(int32_t VX, int32_t VY) {
  PixelToCell(VX, VY, FCornerX, FCornerY);
  if (!vr_SceneHandle) return;
  int32_t count = 0;
  vr_SceneHandle->DrawGround(VX, VY, count, FGroundElements);
}

void TKeld_KDraw::DrawJoinedPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker,
                                  uint8_t Tint, int32_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX) {
  if (PictureId <= 0 || PictureId > 65535) return;
  FPictures->DrawPiece(VX, VY, State, ObjectIndex, Checker, Tint, static_cast<uint16_t>(PictureId), ListKind, CellY,
                       CellX);
}

void TKeld_KDraw::DrawRoom(int32_t VX, int32_t VY, std::vector<int32_t>& Standing) {
  FPieceCounter = 0;
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  FViewX = VX;
  FViewY = VY;
  DrawGround(VX, VY);
  const std::array<RDrawPiece, kListSize>& floor = FLists[0];
  for (int32_t i = 0; i < FListCounts[0]; ++i) {
    const RDrawPiece& p = floor[static_cast<size_t>(i)];
    if (p.PictureId != 0) DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, 0, 0, p.PictureId, 0, p.CellY, p.CellX);
  }
  Standing.clear();
  const std::array<RDrawPiece, kListSize>& standing = FLists[1];
  for (int32_t i = 0; i < FListCounts[1]; ++i) {
    const RDrawPiece& p = standing[static_cast<size_t>(i)];
    if (p.PictureId == 0) continue;
    int32_t px = 0, py = 0;
    CellToPixel(p.CellX, p.CellY, px, py);
    if (px >= VX - 400 && px <= VX + 1200 && py >= VY - 600 && py <= VY + 1200) Standing.push_back(i);
  }
}

bool TKeld_KDraw::IsPieceOnScreen(int32_t VX, int32_t VY, int32_t X, int32_t Y, int32_t Screens, int32_t Rows) const {
  return TQM::CellVisible(X, Y, -VX, -VY, FBlocks.GridWidth(), FBlocks.GridHeight(), Rows,
                          static_cast<uint8_t>(Screens));
}

void TKeld_KDraw::DrawObjectPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry) {
  if (Entry < 0 || Entry >= FListCounts[1] || !vr_KBuildingNPC) return;
  const RDrawPiece& p = FLists[1][static_cast<size_t>(Entry)];
  if (p.PictureId == 0 || p.ObjectIndex >= TKeld_KBuildingNPC::kSlotSize) return;
  const TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  if (TKeld_KBuildingNPC::HqBattleView() && QMFight && QMFight->MapId % 100 < 14) {
    const uint8_t state = store.Record(QMFight->MapId % 100 * 2, p.ObjectIndex).State;
    if (state == 0)
      DrawJoinedPiece(VX, VY, state, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
    else if (state == 1 || state == 2)
      DrawJoinedPiece(VX, VY, state, p.ObjectIndex, Checker, Tint, 916, 1, p.CellY, p.CellX);
    return;
  }
  const int32_t slot = TKeld_KBuildingNPC::HqLayoutSlot();
  if (slot < 0) return;
  const RPlacedObject& o = store.Record(slot, p.ObjectIndex);
  const int32_t map = TKeld_KBuildingNPC::OwnMap();
  const int32_t screens = map >= 9606 && map <= 9613 ? 2 : 1;
  if (!IsPieceOnScreen(VX, VY, p.CellX, p.CellY, screens, o.VisibleRows)) return;
  if (o.State == 0) {
    DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
  } else if (o.State == 1 || o.State == 2) {
    DrawJoinedPiece(VX, VY, o.State, p.ObjectIndex, Checker, Tint, 916, 1, p.CellY, p.CellX);
  } else if (o.State == 3 || o.State == 4) {
    int32_t dx = 0, dy = 0;
    const int32_t damaged = DamagePictureOf(o.ItemId, o.State, p.PictureId, dx, dy);
    // The moved pieces are drawn from the neighbouring view origin.
    if (damaged != 0)
      DrawJoinedPiece(VX - dx, VY - dy, o.State, p.ObjectIndex, Checker, Tint, damaged, 1, p.CellY, p.CellX);
  }
}

void TKeld_KDraw::DrawTrapPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry) {
  if (Entry < 0 || Entry >= FListCounts[2] || !vr_KBuildingNPC) return;
  const RDrawPiece& p = FLists[2][static_cast<size_t>(Entry)];
  const int32_t slot = TKeld_KBuildingNPC::HqLayoutSlot();
  if (p.PictureId == 0 || slot < 0 || p.ObjectIndex >= TKeld_KBuildingNPC::kSlotSize) return;
  const RPlacedObject& o = vr_KBuildingNPC->Record(slot, p.ObjectIndex);
  if (!IsPieceOnScreen(VX, VY, p.CellX, p.CellY, 1, o.VisibleRows) || o.State != 0) return;
  DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
}

void TKeld_KDraw::DrawTrapByObject(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t X, int32_t Y,
                                   int32_t Object) {
  int32_t picture = 0;
  for (int32_t i = FListCounts[2] - 1; i >= 0; --i) {
    const RDrawPiece& p = FLists[2][static_cast<size_t>(i)];
    if (p.ObjectIndex == Object && p.PictureId != 0) {
      picture = p.PictureId;
      break;
    }
  }
  DrawJoinedPiece(VX, VY, 0, Object, Checker, Tint, picture, 1, Y, X);
}

// -- Arranging ----------------------------------------------------------------------------------

void TKeld_KDraw::DrawArrangement(int32_t VX, int32_t VY) {
  FPieceCounter = 0;
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  FViewX = FDrawX = VX;
  FViewY = FDrawY = VY;
  EdgeScroll();
  DrawGround(VX, VY);
  DrawAllLists();
  if (FArranging) DrawCursor();
  if (FOverlay) DrawBlockOverlay();
}

void TKeld_KDraw::EdgeScroll() {
  FBlocks.EdgeScroll(FMouseX, FMouseY, FViewX, FViewY);
}

void TKeld_KDraw::ScrollView(int32_t Direction) {
  FBlocks.ScrollView(Direction, FViewX, FViewY);
}

void TKeld_KDraw::DrawAllLists() {
  for (int32_t list = 0; list < kLayers; ++list)
    for (int32_t i = 0; i < FListCounts[static_cast<size_t>(list)]; ++i) {
      const RDrawPiece& p = FLists[static_cast<size_t>(list)][static_cast<size_t>(i)];
      if (p.PictureId != 0)
        DrawJoinedPiece(FDrawX, FDrawY, 0, p.ObjectIndex, 0, 0, p.PictureId, static_cast<uint8_t>(list), p.CellY,
                        p.CellX);
    }
}

void TKeld_KDraw::DrawMarker(int32_t X, int32_t Y, int32_t Row) {
  if (!FMarkerSheet.Pixels || FMarkerSheet.Height < Row + 33) return;
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, X, Y, -FDrawX, -FDrawY, FBlocks.GridWidth(), FBlocks.GridHeight());
  if (sx + 48 < 0 || sx - 48 >= kBackBufferWidth || sy + 17 < 0 || sy - 16 >= kBackBufferHeight) return;
  BackBuffer.DrawPicRect(sx - 48, sy - 16, FMarkerSheet, TRect{0, Row, 96, Row + 33}, 1);
}

void TKeld_KDraw::DrawCursor() {
  const TKeld_ZoneWorkForm* bar = vr_ZoneWorkForm;
  if (!bar) return;
  int32_t mx = 0, my = 0;
  TQM::ScreenToCell(mx, my, FMouseX, FMouseY, FDrawX, FDrawY, FBlocks.GridWidth(), FBlocks.GridHeight());
  if (bar->FMode == 1) {
    DrawMarker(mx, my, 66);
  } else if (bar->FMode == 2) {
    DrawMarker(mx, my, 99);
  } else if (FTemplateId != 0) {
    FPreviewOk = CanPlaceAt(mx, my) ? 1 : 0;
    const uint8_t tint = FPreviewOk ? 0 : 1;
    for (int32_t i = 0; i < FTemplate.PartCount; ++i) {
      const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(i)];
      if (part.PictureId != 0)
        FPictures->DrawPiece(FDrawX, FDrawY, 0, 0, 0, tint, part.PictureId, 2, my + part.DY, mx + part.DX);
    }
  }
}

void TKeld_KDraw::DrawBlockOverlay() {
  const int32_t limit = HallLimitOf(TKeld_KBuildingNPC::OwnMap());
  for (int32_t x = FCornerX - 100; x <= FCornerX + 100; ++x)
    for (int32_t y = FCornerY - 100; y <= FCornerY + 100; ++y)
      if (IsCellBlocked(x, y) || (limit >= 0 && x > limit)) DrawMarker(x, y, 33);
}
