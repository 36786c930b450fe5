// Moving a point off a blocked walk block of the outdoor tile map.
#include <array>

#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace {

// The neighbours tried, in order: the four sides and the corners of the first
// ring, then the second ring, then straight out three blocks.
constexpr std::array<std::array<int8_t, 2>, 28> kFreeBlockOffsets = {{
    {1, 0},  {0, -1}, {-1, 0}, {0, 1},   {1, 1},  {1, -1},  {-1, 1},  {-1, -1}, {2, 0},  {0, -2},
    {-2, 0}, {0, 2},  {2, 1},  {2, -1},  {1, -2}, {-1, -2}, {-2, -1}, {-2, 1},  {-1, 2}, {1, 2},
    {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},  {0, -3},  {-3, 0},  {0, 3},
}};

}  // namespace

void Tvr_MapCtrl::SnapToFreeBlock(int32_t& X, int32_t& Y) const {
  if (!vr_KeldDraw) return;
  const int32_t bx = X / 16;
  const int32_t by = Y / 16;
  if (!vr_KeldDraw->IsBlocked(bx, by)) return;
  for (const auto& offset : kFreeBlockOffsets) {
    const int32_t cx = bx + offset[0];
    const int32_t cy = by + offset[1];
    if (vr_KeldDraw->IsBlocked(cx, cy)) continue;
    X = cx * 16 + 8;
    Y = cy * 16 + 8;
    return;
  }
}
