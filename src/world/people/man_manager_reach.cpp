// Whether the own man can walk to another man: a bounded two-sided wave on a
// small grid laid over both men (tile maps and scenes), or the camera's
// interior test (houses and headquarters). The path itself is not kept.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace {

constexpr int32_t kReachCols = 45, kReachRows = 34;
constexpr uint8_t kReachBlocked = 255, kReachOwn = 1, kReachTarget = 2;
// The order in which a cell's neighbours are tried: up, then clockwise.
constexpr int8_t kReachStepCol[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int8_t kReachStepRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct ReachCell {
  int8_t Col = 0, Row = 0;
};

// A frontier never holds more cells than the grid has.
struct ReachFrontier {
  std::array<ReachCell, kReachCols * kReachRows> Cells{};
  int32_t Count = 0;
};

class ReachWave {
 public:
  // The grid of the window whose top-left map cell is (OriginCol,
  // OriginRow); Blocked(map col, map row) tells the walk grid.
  template <class Blocked>
  ReachWave(int32_t OriginCol, int32_t OriginRow, ReachCell Own, ReachCell Target, Blocked IsBlocked) {
    for (int32_t row = 0; row < kReachRows; ++row)
      for (int32_t col = 0; col < kReachCols; ++col) {
        uint8_t v = 0;
        if (col == 0 || col == kReachCols - 1 || row == 0 || row == kReachRows - 1)
          v = kReachBlocked;
        else if (col == Own.Col && row == Own.Row)
          v = kReachOwn;
        else if (col == Target.Col && row == Target.Row)
          v = kReachTarget;
        else if (IsBlocked(OriginCol + col, OriginRow + row))
          v = kReachBlocked;
        FGrid[static_cast<size_t>(row)][static_cast<size_t>(col)] = v;
      }
    FSides[0].Cells[0] = Own;
    FSides[0].Count = 1;
    FSides[1].Cells[0] = Target;
    FSides[1].Count = 1;
  }

  // The own side and the target's side grow in turn until they meet or one
  // of them cannot grow any more.
  bool Run(int32_t& Growths) {
    Growths = 0;
    for (;;) {
      for (int side = 0; side < 2; ++side) {
        ++Growths;
        bool met = false;
        if (!Grow(side, met)) return met;
      }
    }
  }

 private:
  // False when the search ends: Met tells whether the sides met.
  bool Grow(int Side, bool& Met) {
    const uint8_t mine = Side == 0 ? kReachOwn : kReachTarget;
    const uint8_t theirs = Side == 0 ? kReachTarget : kReachOwn;
    const ReachFrontier& old = FSides[Side];
    ReachFrontier& grown = FNext;
    grown.Count = 0;
    for (int32_t k = 0; k < old.Count; ++k) {
      const ReachCell c = old.Cells[static_cast<size_t>(k)];
      for (int d = 0; d < 8; ++d) {
        const int32_t col = c.Col + kReachStepCol[d], row = c.Row + kReachStepRow[d];
        // A start on the border looks past the grid: nothing lies there.
        if (col < 0 || col >= kReachCols || row < 0 || row >= kReachRows) continue;
        uint8_t& v = FGrid[static_cast<size_t>(row)][static_cast<size_t>(col)];
        if (v == theirs) {
          Met = true;
          return false;
        }
        if (v != 0) continue;
        v = mine;
        grown.Cells[static_cast<size_t>(grown.Count++)] = ReachCell{static_cast<int8_t>(col), static_cast<int8_t>(row)};
      }
    }
    if (grown.Count == 0) {
      Met = false;
      return false;
    }
    std::swap(FSides[Side], FNext);
    return true;
  }

  std::array<std::array<uint8_t, kReachCols>, kReachRows> FGrid{};
  std::array<ReachFrontier, 2> FSides;
  ReachFrontier FNext;
};

// The reach test of the own man and Man; Shift moves the window one more
// cell left and up.
bool ManReachable(Tvr_ManManager& Men, const Tvr_Man& Man, int32_t Shift) {
  const Tvr_Man* own = Men.MyRole;
  if (!own || Man.NowMap != own->NowMap) return false;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  int32_t cell = 0;
  switch (kind) {
    case 0:
      cell = 16;
      break;
    case 1:
      cell = 20;
      break;
    case 6:
    case 8: {
      int32_t ownCol = 0, ownRow = 0, col = 0, row = 0;
      if (kind == 8) {
        if (!vr_SivoKDraw) return false;
        vr_SivoKDraw->PixelToCell(own->FX, own->FY, ownCol, ownRow);
        vr_SivoKDraw->PixelToCell(Man.FX, Man.FY, col, row);
      } else {
        if (!vr_KDraw) return false;
        vr_KDraw->PixelToCell(own->FX, own->FY, ownCol, ownRow);
        vr_KDraw->PixelToCell(Man.FX, Man.FY, col, row);
      }
      return vr_MapCtrl && vr_MapCtrl->CanWalkIndoors(ownRow, ownCol, row, col);
    }
    default:
      // Battlefields, stage games and the other kinds have no walk grid.
      return false;
  }
  const int32_t ownCol = own->FX / cell, ownRow = own->FY / cell;
  const int32_t col = Man.FX / cell, row = Man.FY / cell;
  if (ownCol == col && ownRow == row) return true;
  const int32_t dx = std::abs(ownCol - col), dy = std::abs(ownRow - row);
  if (dx > kReachCols - 2 || dy > kReachRows - 2) return false;
  const int32_t originCol = std::min(ownCol, col) - (kReachCols - 2 - dx) / 2 - Shift;
  const int32_t originRow = std::min(ownRow, row) - (kReachRows - 2 - dy) / 2 - Shift;
  const ReachCell ownCell{static_cast<int8_t>(ownCol - originCol), static_cast<int8_t>(ownRow - originRow)};
  const ReachCell targetCell{static_cast<int8_t>(col - originCol), static_cast<int8_t>(row - originRow)};
  auto blocked = [cell](int32_t c, int32_t r) {
    if (cell == 16) return !vr_KeldDraw || vr_KeldDraw->IsBlocked(c, r);
    return !vr_SceneHandle || vr_SceneHandle->IsBlocked(r, c);
  };
  ReachWave wave(originCol, originRow, ownCell, targetCell, blocked);
  return wave.Run(Men.FReachGrowSteps);
}

}  // namespace

bool Tvr_ManManager::CanWalkToMan(int32_t Id) {
  const Tvr_Man* man = ManAt(IndexOfId(Id));
  return man && ManReachable(*this, *man, 0);
}

bool Tvr_ManManager::CanReachMan(const Tvr_Man& Man) {
  return ManReachable(*this, Man, 1);
}
