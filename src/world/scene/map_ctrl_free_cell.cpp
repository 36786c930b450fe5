// The local free-cell grid around a point and the ring search over it: people
// and their followers end their moves on cells that are neither blocked nor
// taken by a man, and group members are spread over distinct cells.
#include <cstdint>

#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace free_cell_detail {

// The walk cell size of the current scene kind: 16 on the tile map, 20 in
// scenes, 0 where the searches do not apply.
int32_t FreeCellSize() {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 0) return 16;
  if (kind == 1) return 20;
  return 0;
}

bool FreeCellMapBlocked(int32_t D, int32_t CX, int32_t CY) {
  // Cells off the map (and so off the 16-bit positions) are never a place to go.
  if (CX < 0 || CY < 0) return true;
  if (D == 16) return vr_KeldDraw && vr_KeldDraw->IsBlocked(CX, CY);
  return vr_SceneHandle && vr_SceneHandle->IsBlocked(CY, CX);
}

// Fills the grid of Map with origin (OX, OY): every man of the own map
// inside it but Skip, then the blocked cells over them.
void FillFreeCellGrid(Tvr_MapCtrl& Map, int32_t OX, int32_t OY, const Tvr_Man* Skip) {
  for (auto& column : Map.FLocalGrid) column.fill(Tvr_MapCtrl::kCellFree);
  Map.FGridOriginX = OX;
  Map.FGridOriginY = OY;
  const int32_t d = FreeCellSize();
  if (d == 0) return;
  constexpr int32_t n = Tvr_MapCtrl::kLocalGridSize;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own) {
    const int64_t left = int64_t{OX} * d, top = int64_t{OY} * d;
    const int64_t right = (int64_t{OX} + n) * d, bottom = (int64_t{OY} + n) * d;
    for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot) {
      const Tvr_Man* man = vr_Mans->ManAt(slot);
      if (!man || man == Skip || man->NowMap != own->NowMap) continue;
      const int64_t x = man->GetX(), y = man->GetY();
      if (x < left || x >= right || y < top || y >= bottom) continue;
      Map.FLocalGrid[static_cast<size_t>((x - left) / d)][static_cast<size_t>((y - top) / d)] = Tvr_MapCtrl::kCellMan;
    }
  }
  for (int32_t lx = 0; lx < n; ++lx)
    for (int32_t ly = 0; ly < n; ++ly)
      if (FreeCellMapBlocked(d, OX + lx, OY + ly))
        Map.FLocalGrid[static_cast<size_t>(lx)][static_cast<size_t>(ly)] = Tvr_MapCtrl::kCellBlocked;
}

}  // namespace free_cell_detail

void Tvr_MapCtrl::BuildGridAround(int32_t OX, int32_t OY) {
  free_cell_detail::FillFreeCellGrid(*this, OX, OY, nullptr);
}

void Tvr_MapCtrl::BuildGridAroundOwnMan() {
  using namespace free_cell_detail;
  const int32_t d = FreeCellSize();
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (d == 0 || !own) {
    // Nowhere to search: an all-free grid at the old origin.
    for (auto& column : FLocalGrid) column.fill(kCellFree);
    return;
  }
  const int32_t x = own->GetX(), y = own->GetY();
  const int32_t cx = (x - x % d) / d, cy = (y - y % d) / d;
  // The own man's cell is where the members gather: he does not hold it.
  FillFreeCellGrid(*this, cx - 50, cy - 50, own);
}

void Tvr_MapCtrl::SearchRing(int32_t X, int32_t Y, int32_t R) {
  FRingCount = 0;
  if (R < 1) return;
  const int32_t l = X - R, t = Y - R, rt = X + R, b = Y + R;
  auto take = [this](int32_t CX, int32_t CY) {
    const int32_t lx = CX - FGridOriginX, ly = CY - FGridOriginY;
    if (lx < 0 || lx >= kLocalGridSize || ly < 0 || ly >= kLocalGridSize) return false;
    if (FLocalGrid[static_cast<size_t>(lx)][static_cast<size_t>(ly)] < 0) return false;
    FRingCells[0] = TPoint{lx, ly};
    FRingCount = 1;
    return true;
  };
  for (int32_t j = 0; j <= 2 * R - 1; ++j)
    if (take(l + j, t)) return;
  for (int32_t j = 1; j <= 2 * R; ++j)
    if (take(l, t + j)) return;
  for (int32_t j = 0; j <= 2 * R - 1; ++j)
    if (take(rt - j, b)) return;
  for (int32_t j = 1; j <= 2 * R; ++j)
    if (take(rt, b - j)) return;
}

namespace free_cell_detail {

// Moves (X, Y) into the ring cell the search found, keeping its offset inside the cell.
void MoveIntoRingCell(const Tvr_MapCtrl& Map, int32_t D, uint16_t& X, uint16_t& Y) {
  const TPoint& cell = Map.FRingCells[0];
  X = static_cast<uint16_t>((Map.FGridOriginX + cell.X) * D + X % D);
  Y = static_cast<uint16_t>((Map.FGridOriginY + cell.Y) * D + Y % D);
}

}  // namespace free_cell_detail

bool Tvr_MapCtrl::MoveToFreeCell(uint16_t& X, uint16_t& Y, int32_t Rings) {
  using namespace free_cell_detail;
  const int32_t d = FreeCellSize();
  if (d == 0) return true;
  const int32_t cx = X / d, cy = Y / d;
  BuildGridAround(cx - 50, cy - 50);
  for (int32_t r = 1; r <= Rings; ++r) {
    SearchRing(cx, cy, r);
    if (FRingCount == 0) continue;
    MoveIntoRingCell(*this, d, X, Y);
    return true;
  }
  return false;
}

bool Tvr_MapCtrl::MoveToFreeCellNear(uint16_t& X, uint16_t& Y, int32_t Rings) {
  return MoveToFreeCell(X, Y, Rings);
}

bool Tvr_MapCtrl::ReserveFreeCell(uint16_t& X, uint16_t& Y, int32_t Rings) {
  using namespace free_cell_detail;
  const int32_t d = FreeCellSize();
  if (d == 0) return true;
  const int32_t cx = X / d, cy = Y / d;
  const int32_t lx = cx - FGridOriginX, ly = cy - FGridOriginY;
  // A point outside the grid built around the own man keeps its place.
  if (lx < 0 || lx >= kLocalGridSize || ly < 0 || ly >= kLocalGridSize) return true;
  int16_t& here = FLocalGrid[static_cast<size_t>(lx)][static_cast<size_t>(ly)];
  if (here >= 0) {
    here = kCellReserved;
    return true;
  }
  for (int32_t r = 1; r <= Rings; ++r) {
    SearchRing(cx, cy, r);
    if (FRingCount == 0) continue;
    const TPoint& cell = FRingCells[0];
    FLocalGrid[static_cast<size_t>(cell.X)][static_cast<size_t>(cell.Y)] = kCellReserved;
    MoveIntoRingCell(*this, d, X, Y);
    return true;
  }
  return true;
}
