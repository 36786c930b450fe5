// The camera's walk tests on the diamond cells of house and headquarters
// interiors: reachability inside a 28 x 28 box (the men ask it before walking
// to another man), snapping a follower's point to a cell reachable from the
// own man within a 6 x 6 box, and moving a point off a blocked cell.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/range_error.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The interior drawer of the current scene kind: the house's in kind 8, the
// headquarters' in every other. Without one every cell counts as blocked.
class IndoorCells {
 public:
  IndoorCells() {
    if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 8)
      FHouse = vr_SivoKDraw;
    else
      FHeadquarters = vr_KDraw;
  }
  bool Blocked(int32_t Col, int32_t Row) const {
    if (FHouse) return FHouse->IsCellBlocked(Col, Row);
    if (FHeadquarters) return FHeadquarters->IsCellBlocked(Col, Row);
    return true;
  }
  bool CellOf(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const {
    if (FHouse)
      FHouse->PixelToCell(X, Y, Col, Row);
    else if (FHeadquarters)
      FHeadquarters->PixelToCell(X, Y, Col, Row);
    return FHouse || FHeadquarters;
  }
  TPoint Anchor(int32_t Col, int32_t Row) const {
    TPoint p;
    if (FHouse)
      FHouse->CellToPixel(Col, Row, p.X, p.Y);
    else if (FHeadquarters)
      FHeadquarters->CellToPixel(Col, Row, p.X, p.Y);
    return p;
  }

 private:
  const TSIVO_KDraw* FHouse = nullptr;
  const TKeld_KDraw* FHeadquarters = nullptr;
};

// Neighbour order of the wave searches, as (d column, d row).
constexpr int32_t kIndoorWaveCol[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kIndoorWaveRow[8] = {0, 1, 1, 1, 0, -1, -1, -1};

constexpr int32_t kWalkBox = 28;
constexpr int32_t kSnapBox = 6;

struct IndoorBoxCell {
  int8_t Col = 0;
  int8_t Row = 0;
};

}  // namespace

bool Tvr_MapCtrl::CanWalkIndoors(int32_t Row1, int32_t Col1, int32_t Row2, int32_t Col2) {
  if (Row1 == Row2 && Col1 == Col2) return true;
  const IndoorCells cells;
  if (cells.Blocked(Col1, Row1) || cells.Blocked(Col2, Row2)) return false;
  const int32_t dr = std::abs(Row1 - Row2);
  const int32_t dc = std::abs(Col1 - Col2);
  if (dr >= kWalkBox || dc >= kWalkBox) return false;

  // A box of 28 x 28 cells with both cells inside, centred: -1 blocked (cells
  // outside the interior too), 0 free, 1 reached, 2 the target.
  const int32_t originRow = std::min(Row1, Row2) - (kWalkBox - dr) / 2;
  const int32_t originCol = std::min(Col1, Col2) - (kWalkBox - dc) / 2;
  std::array<std::array<int8_t, kWalkBox>, kWalkBox> box;
  for (int32_t r = 0; r < kWalkBox; ++r)
    for (int32_t c = 0; c < kWalkBox; ++c) box[r][c] = cells.Blocked(originCol + c, originRow + r) ? -1 : 0;
  box[Row1 - originRow][Col1 - originCol] = 1;
  box[Row2 - originRow][Col2 - originCol] = 2;

  std::array<IndoorBoxCell, kWalkBox * kWalkBox> listA, listB;
  auto* source = &listA;
  auto* target = &listB;
  int32_t sourceCount = 1;
  listA[0] = IndoorBoxCell{static_cast<int8_t>(Col1 - originCol), static_cast<int8_t>(Row1 - originRow)};
  for (;;) {
    int32_t targetCount = 0;
    for (int32_t i = 0; i < sourceCount; ++i) {
      const IndoorBoxCell at = (*source)[static_cast<size_t>(i)];
      for (int32_t k = 0; k < 8; ++k) {
        const int32_t c = at.Col + kIndoorWaveCol[k];
        const int32_t r = at.Row + kIndoorWaveRow[k];
        if (c < 0 || c >= kWalkBox || r < 0 || r >= kWalkBox) continue;
        if (box[r][c] == 2) return true;
        if (box[r][c] == 0) {
          box[r][c] = 1;
          (*target)[static_cast<size_t>(targetCount++)] = IndoorBoxCell{static_cast<int8_t>(c), static_cast<int8_t>(r)};
        }
      }
    }
    if (targetCount == 0) return false;
    std::swap(source, target);
    sourceCount = targetCount;
  }
}

bool Tvr_MapCtrl::SnapToReachableIndoors(uint16_t& X, uint16_t& Y, uint16_t RefX, uint16_t RefY) {
  const IndoorCells cells;
  int32_t tCol = 0, tRow = 0, oCol = 0, oRow = 0;
  if (!cells.CellOf(X, Y, tCol, tRow) || !cells.CellOf(RefX, RefY, oCol, oRow)) return false;
  if (tCol == oCol && tRow == oRow) return true;
  if (std::abs(tCol - oCol) > kSnapBox - 1 || std::abs(tRow - oRow) > kSnapBox - 1) return false;

  // The 6 x 6 box: T -2, O 1, blocked -1 (also over T or O), then the waves'
  // stamps 2, 3, ... on the cells they reach.
  const int32_t originCol = std::min(tCol, oCol);
  const int32_t originRow = std::min(tRow, oRow);
  std::array<std::array<int8_t, kSnapBox>, kSnapBox> box{};
  box[tRow - originRow][tCol - originCol] = -2;
  box[oRow - originRow][oCol - originCol] = 1;
  for (int32_t r = 0; r < kSnapBox; ++r)
    for (int32_t c = 0; c < kSnapBox; ++c)
      if (cells.Blocked(originCol + c, originRow + r)) box[r][c] = -1;

  std::array<IndoorBoxCell, kSnapBox * kSnapBox> listA, listB;
  auto* source = &listA;
  auto* target = &listB;
  int32_t sourceCount = 1;
  listA[0] = IndoorBoxCell{static_cast<int8_t>(oCol - originCol), static_cast<int8_t>(oRow - originRow)};
  int8_t stamp = 2;
  // At most six waves. A wave that reaches T's cell but takes no new cell
  // stops the waves without the answer: then the nearest reached cell counts.
  for (int32_t wave = 0; wave < 6; ++wave) {
    int32_t targetCount = 0;
    bool touched = false;
    for (int32_t i = 0; i < sourceCount; ++i) {
      const IndoorBoxCell at = (*source)[static_cast<size_t>(i)];
      for (int32_t k = 0; k < 8; ++k) {
        const int32_t c = at.Col + kIndoorWaveCol[k];
        const int32_t r = at.Row + kIndoorWaveRow[k];
        if (c < 0 || c >= kSnapBox || r < 0 || r >= kSnapBox) continue;
        if (box[r][c] == 0) {
          box[r][c] = stamp;
          (*target)[static_cast<size_t>(targetCount++)] = IndoorBoxCell{static_cast<int8_t>(c), static_cast<int8_t>(r)};
        } else if (box[r][c] == -2) {
          touched = true;
        }
      }
    }
    if (targetCount == 0) break;
    ++stamp;
    if (touched) return true;
    std::swap(source, target);
    sourceCount = targetCount;
  }

  // The reached cell nearest T (row by row; a later cell only when strictly nearer).
  const int32_t tr = tRow - originRow, tc = tCol - originCol;
  int32_t best = 100, bestRow = -1, bestCol = -1;
  for (int32_t r = 0; r < kSnapBox; ++r)
    for (int32_t c = 0; c < kSnapBox; ++c) {
      if (box[r][c] <= 0) continue;
      const int32_t d = std::abs(r - tr) + std::abs(c - tc);
      if (d < best) {
        best = d;
        bestRow = r;
        bestCol = c;
      }
    }
  if (bestRow < 0) return false;
  const int32_t dx = bestCol - tc;
  const int32_t dy = bestRow - tr;
  const uint16_t newX = vd::Narrow<uint16_t>(X + 16 * dx + 48 * dy);
  const uint16_t newY = vd::Narrow<uint16_t>(Y + 16 * dx - 48 * dy);
  X = newX;
  Y = newY;
  return true;
}

void Tvr_MapCtrl::SnapToFreeCellIndoors(int32_t& X, int32_t& Y) {
  const IndoorCells cells;
  int32_t col = 0, row = 0;
  if (!cells.CellOf(X, Y, col, row) || !cells.Blocked(col, row)) return;
  static constexpr int32_t kTryCol[8] = {1, 0, -1, 0, 1, 1, -1, -1};
  static constexpr int32_t kTryRow[8] = {0, -1, 0, 1, 1, -1, 1, -1};
  int32_t best = 1000;
  bool found = false;
  TPoint anchor;
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t c = col + kTryCol[k];
    const int32_t r = row + kTryRow[k];
    if (cells.Blocked(c, r)) continue;
    const TPoint p = cells.Anchor(c, r);
    const int32_t d = std::abs(p.X - X) + std::abs(p.Y - Y);
    if (d < best) {
      best = d;
      anchor = p;
      found = true;
    }
  }
  if (found) {
    X = anchor.X;
    Y = anchor.Y;
  }
}
