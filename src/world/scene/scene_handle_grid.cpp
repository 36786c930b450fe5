// Walk-grid queries of the loaded scene: the blocked test's neighbours, the
// search for a free point near a blocked one, the battle block nearest a
// point, the large NPC figures' footprints and the headquarters editor's
// anchor square.
#include <algorithm>
#include <cstdlib>

#include "features/housing/build_anchor_cell.h"
#include "world/scene/scene_handle.h"

namespace scene_grid_detail {

// Large NPC figures: the blocked columns of each row below the figure's
// cell, relative to its column.
struct TFootprintRow {
  int32_t First, Last;
};
constexpr TFootprintRow kNpcFootprint[8] = {{-6, 5}, {-6, 5}, {-7, 5}, {-7, 6}, {-8, 7}, {-6, 5}, {-4, 3}, {-1, 0}};
constexpr uint16_t kFirstLargeLook = 41378, kLastLargeLook = 41390;

}  // namespace scene_grid_detail

void TVQ_SceneHandle::NearestFreeCell(int32_t& X, int32_t& Y) const {
  if (X >= PixelWidth - 1 || X < 0) X = 200;
  if (Y >= PixelHeight - 1 || Y < 0) Y = 200;
  if (!IsBlocked(Y / kCellSide, X / kCellSide)) return;
  const int64_t x = X, y = Y, step = kCellSide;
  int64_t px = x, py = y;
  for (int64_t s = 0;; ++s) {
    const int64_t d = s % 8, r = s / 8;
    if (d == 0) {
      // From ring r on every probe lies above y - (2r + 1) steps or below
      // y + 2r steps: once both are off the grid no probe can be free, and
      // the point stays where it is.
      const bool aboveGrid = y - (2 * r + 1) * step <= -step;
      const bool belowGrid = (y + 2 * r * step) / step > int64_t{GridRows} - 1;
      if (aboveGrid && belowGrid) return;
    }
    switch (d) {
      case 0:
        px = x - step;
        break;
      case 1:
        py = y - (2 * r + 1) * step;
        break;
      case 2:
        px = x + (2 * r + 1) * step;
        break;
      case 3:
        px = x + (2 * r + 2) * step;
        break;
      case 4:
        py = y + (2 * r + 1) * step;
        break;
      case 5:
        py = y + (2 * r + 2) * step;
        break;
      case 6:
        px = x - (2 * r + 1) * step;
        break;
      default:
        px = x - (2 * r + 2) * step;
        break;
    }
    // Division truncates toward zero: -19 .. -1 fall into row or column 0.
    if (!IsBlocked(static_cast<int32_t>(py / step), static_cast<int32_t>(px / step))) {
      X = static_cast<int32_t>(px);
      Y = static_cast<int32_t>(py);
      return;
    }
  }
}

int32_t TVQ_SceneHandle::NearestBattleBlock(int32_t X, int32_t Y) const {
  int64_t best = 100000;
  int32_t result = 0;
  const int32_t count = std::min(BattleBlockCount, kMaxBattleBlocks);
  for (int32_t k = 0; k < count; ++k) {
    const BattleGridBlock& block = BattleBlocks[static_cast<size_t>(k)];
    const int64_t d = std::llabs(int64_t{X} - block.OriginX) + std::llabs(int64_t{Y} - block.OriginY);
    if (d <= best) {
      best = d;
      result = k;
    }
  }
  return result;
}

void TVQ_SceneHandle::MarkNpcFootprint(uint16_t Look, uint16_t X, uint16_t Y) {
  if (Look < scene_grid_detail::kFirstLargeLook || Look > scene_grid_detail::kLastLargeLook) return;
  const int32_t baseRow = Y / kCellSide, baseCol = X / kCellSide;
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t row = baseRow + k;
    if (row < 0 || row >= kGridSide) continue;
    const auto& span = scene_grid_detail::kNpcFootprint[k];
    // Not bounded by the scene's grid size, only by the grid's room: a
    // figure at a scene edge marks what lies inside it.
    for (int32_t c = span.First; c <= span.Last; ++c) {
      const int32_t col = baseCol + c;
      if (col >= 0 && col < kGridSide) WalkGrid[static_cast<size_t>(row) * kGridSide + static_cast<size_t>(col)] = 1;
    }
  }
}

bool TVQ_SceneHandle::InAnchorSquare(uint8_t R, int32_t A, int32_t B, int32_t AnchorA, int32_t AnchorB) const {
  if (!BuildAnchorCell.IsSet()) return false;
  const int64_t da = int64_t{A} - AnchorA, db = int64_t{B} - AnchorB;
  return da >= 0 && da <= R && db >= 0 && db <= R;
}
