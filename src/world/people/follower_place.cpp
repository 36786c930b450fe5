/*
 * Turns a follower's place in the line into a pixel offset, and moves a point onto ground where a
 * follower can stand. FollowerOffset only reads constant tables, chosen by scene kind and number
 * of followers, then indexed by place and direction. SnapFollowerPoint changes its point in place
 * through the map controller, and falls back to the own man's position when the indoor search
 * fails. Neither keeps state between calls; FollowerSceneKind reads the kind that both expect as
 * an argument.
 */
#include "world/people/follower_place.h"

#include <algorithm>
#include <array>

#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace follower_place_detail {

using TDirRow = std::array<TFollowerOffset, 8>;

// One follower: by direction.
constexpr TDirRow kOutdoor1 = {{{0, 34}, {25, 25}, {34, 0}, {25, -25}, {0, -34}, {-25, -25}, {-34, 0}, {-25, 25}}};
// Straight directions use 46 pixels and diagonals 34 on both axes, about 48 in all, so the
// distance hardly changes as the man turns.
constexpr TDirRow kScene1 = {{{0, 46}, {34, 34}, {46, 0}, {34, -34}, {0, -46}, {-34, -34}, {-46, 0}, {-34, 34}}};
// Two followers: by place, then direction.
constexpr std::array<TDirRow, 2> kOutdoor2 = {{
    {{{-17, 27}, {11, 27}, {27, 17}, {31, -11}, {17, -27}, {-11, -27}, {-22, -14}, {-31, 11}}},
    {{{17, 27}, {31, 11}, {22, -14}, {11, -17}, {-17, -27}, {-31, -11}, {-27, 15}, {-11, 27}}},
}};
constexpr std::array<TDirRow, 2> kScene2 = {{
    {{{-20, 38}, {16, 34}, {38, 20}, {42, -16}, {22, -38}, {-16, -34}, {-30, -16}, {-42, 16}}},
    {{{20, 38}, {42, 16}, {30, -18}, {16, -34}, {-22, -38}, {-42, -16}, {-38, 22}, {-16, 34}}},
}};
// Three followers.
constexpr std::array<TDirRow, 3> kOutdoor3 = {{
    {{{-28, 28}, {6, 34}, {32, 18}, {34, -6}, {28, -28}, {-6, -34}, {-24, -14}, {-34, 6}}},
    {{{0, 28}, {22, 22}, {28, -2}, {22, -22}, {0, -28}, {-22, -22}, {-28, -2}, {-22, 22}}},
    {{{28, 28}, {34, 6}, {24, -14}, {6, -34}, {-28, -28}, {-34, -6}, {-28, 18}, {-6, 34}}},
}};
// The three places stand side by side: for direction 0 they are (-38, 38), (0, 38) and (38, 38).
constexpr std::array<TDirRow, 3> kScene3 = {{
    {{{-38, 38}, {8, 46}, {41, 25}, {46, -8}, {38, -38}, {-8, -46}, {-33, -21}, {-46, 8}}},
    {{{0, 38}, {30, 30}, {38, -4}, {30, -30}, {0, -38}, {-30, -30}, {-38, -4}, {-30, 30}}},
    {{{38, 38}, {46, 8}, {33, -21}, {8, -46}, {-38, -38}, {-46, -8}, {-41, 25}, {-8, 46}}},
}};

constexpr int32_t kSnapRings = 50;

}  // namespace follower_place_detail

TFollowerOffset FollowerOffset(uint8_t SceneKind, int32_t N, int32_t P, int32_t Dir) {
  using namespace follower_place_detail;
  // Must come before the casts, which would turn a negative value into a huge index. P < N also
  // bounds the row, as the table for N has exactly N rows.
  if (Dir < 0 || Dir > 7 || P < 0 || P >= N) return {};
  const size_t d = static_cast<size_t>(Dir);
  const size_t p = static_cast<size_t>(P);
  const bool outdoor = SceneKind == 0;
  if (!outdoor && SceneKind != 1 && SceneKind != 6 && SceneKind != 8) return {};
  switch (N) {
    case 1:
      return outdoor ? kOutdoor1[d] : kScene1[d];
    case 2:
      // Example: the second of two followers outdoors with direction 2 reads kOutdoor2[1][2],
      // which is (22, -14).
      return outdoor ? kOutdoor2[p][d] : kScene2[p][d];
    case 3:
      return outdoor ? kOutdoor3[p][d] : kScene3[p][d];
    default:
      return {};
  }
}

uint8_t FollowerSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

void SnapFollowerPoint(uint8_t SceneKind, int32_t& X, int32_t& Y) {
  // The map calls take 16-bit coordinates; unclamped, an X of -5 would wrap to 65531 at the far
  // edge. Without a map controller the clamped point is the result.
  X = std::clamp(X, 0, 65535);
  Y = std::clamp(Y, 0, 65535);
  if (!vr_MapCtrl) return;
  uint16_t x = static_cast<uint16_t>(X), y = static_cast<uint16_t>(Y);
  if (SceneKind == 0 || SceneKind == 1) {
    vr_MapCtrl->MoveToFreeCell(x, y, follower_place_detail::kSnapRings);
  } else if (SceneKind == 6 || SceneKind == 8) {
    const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
    const int32_t ox = own ? std::clamp(own->FX, 0, 65535) : 0;
    const int32_t oy = own ? std::clamp(own->FY, 0, 65535) : 0;
    // On success x and y hold the snapped point and are copied back at the end of the function.
    if (!vr_MapCtrl->SnapToReachableIndoors(x, y, static_cast<uint16_t>(ox), static_cast<uint16_t>(oy))) {
      // Nothing reachable near the point: the follower stands on the own
      // man's cell.
      int32_t col = 0, row = 0, ax = ox, ay = oy;
      if (SceneKind == 8 && vr_SivoKDraw) {
        vr_SivoKDraw->PixelToCell(ox, oy, col, row);
        vr_SivoKDraw->CellToPixel(col, row, ax, ay);
      } else if (SceneKind == 6 && vr_KDraw) {
        vr_KDraw->PixelToCell(ox, oy, col, row);
        vr_KDraw->CellToPixel(col, row, ax, ay);
      }
      // Without the drawing object of this scene kind, ax and ay still hold the own man's raw
      // position, or (0, 0) when there is no own man.
      X = ax;
      Y = ay;
      return;
    }
  }
  X = x;
  Y = y;
}
