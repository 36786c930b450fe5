// Movement-cost fields, reach fields and the walks planned over them.
//
// A field is spread ring by ring around its centre: ring k takes its value
// from its neighbours in ring k - 1 (final) and ring k + 1 (still 99). The
// neighbours are visited in the row-major order of the square, so a cell
// ends exactly as a scan of the whole square for each ring cell would leave
// it, at a fraction of the cost.
#include <algorithm>
#include <cstdlib>

#include "battle/engine/qm_fight.h"
#include "battle/client/qm.h"

namespace {

constexpr uint16_t kUnreached = 99;
constexpr int32_t kDefaultFieldRadius = 13;
constexpr uint8_t kArenaKind = 19;

uint16_t SaturatedSum(uint32_t A, uint32_t B) {
  return static_cast<uint16_t>(std::min<uint32_t>(A + B, 65535));
}

bool SiegeKindOfReach(uint8_t Kind) {
  return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15;
}

// The part of the square of half-width R around (A, B) that lies on the grid.
struct TFieldSquare {
  int32_t A, B, R;
  int32_t Top, Bottom, Left, Right;
  TFieldSquare(int32_t a, int32_t b, int32_t r, int32_t gridMax)
      : A(a),
        B(b),
        R(r),
        Top(std::max(0, a - r)),
        Bottom(std::min(gridMax, a + r)),
        Left(std::max(0, b - r)),
        Right(std::min(gridMax, b + r)) {}
  bool Holds(int32_t Row, int32_t Col) const { return Row >= Top && Row <= Bottom && Col >= Left && Col <= Right; }
  // Calls Visit(row, col) for the cells at distance K from the centre that
  // lie in the square, row-major.
  template <class F>
  void ForRing(int32_t K, F&& Visit) const {
    for (int32_t i = std::max(Top, A - K); i <= std::min(Bottom, A + K); ++i) {
      const int32_t rest = K - std::abs(i - A);
      const int32_t left = B - rest, right = B + rest;
      if (left >= Left && left <= Right) Visit(i, left);
      if (rest != 0 && right >= Left && right <= Right) Visit(i, right);
    }
  }
};

// Strides of the dense per-cell arrays (rows -1..250) and of the grid (0..250).
constexpr ptrdiff_t kPathCellStride = TQM_Fight::kCellSide;
constexpr ptrdiff_t kPathGridStride = TQM_Fight::kGridSide;

}  // namespace

bool TQM_Fight::CellUsable(int32_t Row, int32_t Col) const {
  return Row >= 0 && Col >= 0 && Row <= GridMax && Col <= GridMax && Row < kGridSide && Col < kGridSide &&
         Grid(Row, Col).Usable != 0;
}

void TQM_Fight::AddPresenceCost(size_t Index, uint8_t Camp) {
  if (FPresenceMarked[Index] == 0) {
    // No camp is present: the cost stays as it is.
    FTotalPresence[Index] = 0;
    FOtherPresence[Index] = 0;
    return;
  }
  const BattleCellRecord& rec = FCellRecords[Index];
  uint32_t total = 0;
  for (int32_t c = 0; c <= TopCamp && c < BattleCellRecord::kCamps; ++c) total += rec.CampPresence[static_cast<size_t>(c)];
  const uint16_t all = static_cast<uint16_t>(std::min<uint32_t>(total, 65535));
  const uint16_t own = Camp < BattleCellRecord::kCamps ? rec.CampPresence[Camp] : 0;
  const uint16_t other = all > own ? static_cast<uint16_t>(all - own) : 0;
  FTotalPresence[Index] = all;
  FOtherPresence[Index] = other;
  FMoveCost[Index] = SaturatedSum(FMoveCost[Index], other);
}

void TQM_Fight::BuildMoveCostField(uint8_t Row, uint8_t Col, uint8_t Camp, uint8_t Radius, uint8_t Mode) {
  // A centre off the grid (a fighter beyond the battle's last row or column)
  // has no square on it: nothing is written.
  const int32_t gridMax = std::min<int32_t>(GridMax, kGridSide - 1);
  if (Row > gridMax || Col > gridMax) return;
  int32_t r = kDefaultFieldRadius;
  if (Mode == 1)
    r = PlayerTable[0].LeapRange;
  else if (BattleKind == kArenaKind)
    r = Radius;
  const TFieldSquare sq(Row, Col, r, gridMax);
  MoveCost(Row, Col) = 1;
  for (int32_t i = sq.Top; i <= sq.Bottom; ++i)
    std::fill(FMoveCost.begin() + static_cast<ptrdiff_t>(CellIndex(i, sq.Left)),
              FMoveCost.begin() + static_cast<ptrdiff_t>(CellIndex(i, sq.Right)) + 1, kUnreached);
  sq.ForRing(1, [&](int32_t i, int32_t j) {
    if (!CellUsable(i, j)) return;
    const size_t at = CellIndex(i, j);
    FMoveCost[at] = Mode == 1 ? 1 : Grid(i, j).TerrainCost;
    AddPresenceCost(at, Camp);
  });
  // The walk below reads only the dense arrays (and a record's presence
  // counters where the presence flag is set). Ring cells lie in the square,
  // so on the grid; a neighbour is tested against the square's edges.
  //
  // A ring cell's four neighbours lie in the rings before and after it, never
  // in its own, so a cell depends on nothing its ring writes. Its neighbours
  // are taken in the order up, left, right, down: the first usable one, then
  // any cheaper one or any after one that held 99. Each take used to write
  // the cost and the presence; only the last take's writes remain, so the
  // cell is written once, after its neighbours are weighed.
  uint16_t* const cost = FMoveCost.data();
  const BattleGridCell* const grid = FGrid.data();
  const auto visit = [&](int32_t i, int32_t j, bool up, bool down) {
    const BattleGridCell* g = grid + static_cast<ptrdiff_t>(i) * kPathGridStride + j;
    if (g->Usable == 0) return;
    const size_t at = CellIndex(i, j);
    uint16_t u = cost[at];
    bool taken = false;
    const auto consider = [&](bool inside, const BattleGridCell* ng, size_t nat) {
      if (!inside || ng->Usable == 0) return;
      const uint16_t b = cost[nat];
      if (b < u || u == kUnreached) {
        u = b;
        taken = true;
      }
    };
    consider(up, g - kPathGridStride, at - kPathCellStride);
    consider(j > sq.Left, g - 1, at - 1);
    consider(j < sq.Right, g + 1, at + 1);
    consider(down, g + kPathGridStride, at + kPathCellStride);
    if (!taken) return;
    cost[at] = Mode == 1 ? 1 : SaturatedSum(u, g->TerrainCost);
    AddPresenceCost(at, Camp);
  };
  // The centre lies in the square, so a ring's left cell is never right of
  // the square nor its right cell left of it; rows whose two cells both fall
  // outside the square (the far rings' middle rows) are skipped.
  const int32_t widest = std::max(sq.B - sq.Left, sq.Right - sq.B);
  for (int32_t k = 2; k <= r; ++k) {
    const int32_t near = std::max(0, k - widest);  // rows nearer the centre's row than this hold no cell
    const auto row = [&](int32_t i) {
      const int32_t rest = k - std::abs(i - sq.A);
      const bool up = i > sq.Top, down = i < sq.Bottom;
      if (sq.B - rest >= sq.Left) visit(i, sq.B - rest, up, down);
      if (rest != 0 && sq.B + rest <= sq.Right) visit(i, sq.B + rest, up, down);
    };
    const int32_t first = std::max(sq.Top, sq.A - k), last = std::min(sq.Bottom, sq.A + k);
    const int32_t upperEnd = std::min(last, sq.A - near);
    for (int32_t i = first; i <= upperEnd; ++i) row(i);
    for (int32_t i = std::max(first, std::max(upperEnd + 1, sq.A + near)); i <= last; ++i) row(i);
  }
}

void TQM_Fight::BuildReachField(uint8_t Row, uint8_t Col, uint8_t Camp, uint8_t Radius, uint8_t Shape) {
  if (Row >= kGridSide || Col >= kGridSide) return;
  const int32_t r = Shape == 3 ? std::min(2 * Radius, 255) : Radius;
  const TFieldSquare sq(Row, Col, r, std::min<int32_t>(GridMax, kGridSide - 1));
  const bool siegeTest = SiegeKindOfReach(BattleKind);
  ReachCost(Row, Col) = 1;
  for (int32_t i = sq.Top; i <= sq.Bottom; ++i)
    for (int32_t j = sq.Left; j <= sq.Right; ++j) {
      if (!CellUsable(i, j)) continue;
      uint16_t& cost = ReachCost(i, j);
      cost = kUnreached;
      if (CellDistance(i, j, Row, Col) != 1) continue;
      cost = Grid(i, j).TerrainCost;
      if (siegeTest && HasOwnCampObjectAt(i, j, Camp)) cost = 100;
    }
  for (int32_t k = 2; k <= r; ++k) {
    sq.ForRing(k, [&](int32_t i, int32_t j) {
      if (!CellUsable(i, j)) return;
      uint16_t& cost = ReachCost(i, j);
      uint16_t u = cost;
      const uint8_t terrain = Grid(i, j).TerrainCost;
      const bool onMainDiagonal = Row - i == Col - j;
      auto side = [&](int32_t m, int32_t w) {
        if (!sq.Holds(m, w) || !CellUsable(m, w)) return;
        if (u > kUnreached && onMainDiagonal) return;
        const uint16_t b = ReachCost(m, w);
        if (b < u || u == kUnreached) {
          cost = SaturatedSum(b, terrain);
          u = b;
        }
      };
      // The cells straight above and below on the screen, nearer the centre,
      // off the centre's row and column, take over without comparison.
      auto vertical = [&](int32_t m, int32_t w) {
        if (!sq.Holds(m, w) || !CellUsable(m, w)) return;
        if (CellDistance(m, w, Row, Col) >= k || m == Row || w == Col) return;
        u = ReachCost(m, w);
        cost = SaturatedSum(u, terrain);
      };
      vertical(i - 1, j - 1);
      side(i - 1, j);
      side(i, j - 1);
      side(i, j + 1);
      side(i + 1, j);
      vertical(i + 1, j + 1);
    });
  }
}

void TQM_Fight::BuildStepReachField(uint8_t Row, uint8_t Col, uint8_t /*Camp*/, uint8_t Radius, uint8_t /*Shape*/) {
  if (Row >= kGridSide || Col >= kGridSide) return;
  const int32_t r = Radius;
  const TFieldSquare sq(Row, Col, r, std::min<int32_t>(GridMax, kGridSide - 1));
  ReachCost(Row, Col) = 1;
  for (int32_t i = sq.Top; i <= sq.Bottom; ++i)
    for (int32_t j = sq.Left; j <= sq.Right; ++j) {
      if (!CellUsable(i, j)) continue;
      ReachCost(i, j) = CellDistance(i, j, Row, Col) == 1 ? 1 : kUnreached;
    }
  for (int32_t k = 2; k <= r; ++k) {
    sq.ForRing(k, [&](int32_t i, int32_t j) {
      if (!CellUsable(i, j)) return;
      uint16_t& cost = ReachCost(i, j);
      uint16_t u = cost;
      auto side = [&](int32_t m, int32_t w) {
        if (!sq.Holds(m, w) || !CellUsable(m, w)) return;
        const uint16_t b = ReachCost(m, w);
        if (b < u || u == kUnreached) {
          cost = SaturatedSum(b, 1);
          u = b;
        }
      };
      side(i - 1, j);
      side(i, j - 1);
      side(i, j + 1);
      side(i + 1, j);
    });
  }
}

bool TQM_Fight::LineIsClear(uint8_t DestRow, uint8_t DestCol, uint8_t StartRow, uint8_t StartCol, uint8_t& LastRow,
                            uint8_t& LastCol) {
  LastRow = 0;
  LastCol = 0;
  const BattleCellRecord& from = CellRecord(StartRow, StartCol);
  const BattleCellRecord& to = CellRecord(DestRow, DestCol);
  int32_t x = from.ScreenX, y = from.ScreenY;
  const int32_t X = to.ScreenX, Y = to.ScreenY;
  int32_t sampleRow = 0, sampleCol = 0;
  int32_t count = 0;
  do {
    const int32_t dx = std::abs(X - x), dy = std::abs(Y - y);
    int32_t p = 0, q = 0;
    if (dx < dy)
      p = dy / (dx + 1);
    else if (dy < dx)
      q = dx / (dy + 1);
    const int32_t stepX = 8 / (p + 1) + 1;
    const int32_t stepY = 8 / (q + 1) + 1;
    // An overshoot is taken back in the same step.
    if (x < X) x += stepX;
    if (x > X) x -= stepX;
    if (y < Y) y += stepY;
    if (y > Y) y -= stepY;
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t o = 8 * (k - 1);
      LastRow = static_cast<uint8_t>(sampleRow);
      LastCol = static_cast<uint8_t>(sampleCol);
      TQM::ScreenToCell(sampleRow, sampleCol, x + 48 + o, y + 16 + o, ViewX, ViewY, AreaExtentX, AreaExtentY);
      if ((sampleRow == DestRow && sampleCol == DestCol) || (sampleRow == StartRow && sampleCol == StartCol)) continue;
      // A point off the grid has no cell to walk on.
      if (sampleRow > GridMax || sampleCol > GridMax || sampleRow >= kGridSide || sampleCol >= kGridSide) return false;
      if (MoveCost(sampleRow, sampleCol) > 10) return false;
    }
    ++count;
  } while ((std::abs(x - X) > 10 || std::abs(y - Y) > 10) && count <= 800);
  return true;
}

void TQM_Fight::PlanMoveStep(uint8_t Direction, uint8_t Row, uint8_t Col, uint8_t GoalRow, uint8_t GoalCol,
                             uint8_t Table, int32_t Index) {
  if (Index < 0 || Index >= kTableSize || (Table != 1 && Table != 2)) return;
  if (Row >= kGridSide || Col >= kGridSide || GoalRow >= kGridSide || GoalCol >= kGridSide) return;
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  const uint8_t a = Row, b = Col;
  const CellPair e[4] = {{a, static_cast<uint8_t>(b + 1)},
                         {a, static_cast<uint8_t>(b > 0 ? b - 1 : 0)},
                         {static_cast<uint8_t>(a + 1), b},
                         {static_cast<uint8_t>(a > 0 ? a - 1 : 0), b}};
  CellPair t{GoalRow, GoalCol};
  uint8_t h0 = Direction;
  uint8_t code = 0;
  CellPair next{};
  const auto isGoal = [&](int32_t n) { return e[n].Row == t.Row && e[n].Col == t.Col; };
  const auto open = [&](int32_t n) {
    return CellUsable(e[n].Row, e[n].Col) && MoveCost(e[n].Row, e[n].Col) < kUnreached;
  };
  bool straight = false;
  if (h0 == 0) {
    h.PathCount = 1;
    h.PathPoints[0].Col = b;
    h.PathPoints[0].Row = a;
    for (size_t n = 1; n <= 5; ++n) {
      h.PathPoints[n].Col = 0;
      h.PathPoints[n].Row = 0;
    }
    uint8_t lastRow = 0, lastCol = 0;
    if (LineIsClear(a, b, t.Row, t.Col, lastRow, lastCol)) {
      h0 = 5;
      code = 5;
      straight = true;
    } else if (lastRow != 0 && lastCol != 0) {
      BuildMoveCostField(lastRow, lastCol, h.Camp, h.MoveRange, 0);
      if (open(0) || open(1) || open(2) || open(3))
        t = {lastRow, lastCol};
      else
        BuildMoveCostField(t.Row, t.Col, h.Camp, h.MoveRange, 0);
    }
  }
  if (!straight) {
    const uint16_t here = MoveCost(a, b);
    const auto qualifies = [&](int32_t n) { return open(n) && MoveCost(e[n].Row, e[n].Col) < here; };
    if (h0 == 0) {
      for (int32_t n = 0; n < 4 && code == 0; ++n)
        if (isGoal(n)) code = static_cast<uint8_t>(5 + n);
      if (code != 0) {
        next = t;
      } else {
        for (int32_t n = 0; n < 4 && code == 0; ++n)
          if (qualifies(n)) code = static_cast<uint8_t>(1 + n);
        if (code == 0) next = t;
        // The choice just made becomes the heading.
        if (code != 0) h0 = code;
      }
    }
    if ((code >= 1 && code <= 4) || (h0 >= 1 && h0 <= 4 && code == 0)) {
      // The heading is tried first, then the other directions in order.
      const uint8_t d = code >= 1 && code <= 4 ? code : h0;
      static constexpr int32_t kOrder[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 0, 1, 3}, {3, 0, 1, 2}};
      const int32_t* order = kOrder[d - 1];
      code = 0;
      for (int32_t n = 0; n < 4 && code == 0; ++n)
        if (isGoal(order[n])) code = static_cast<uint8_t>(5 + order[n]);
      if (code != 0) {
        next = t;
      } else {
        for (int32_t n = 0; n < 4 && code == 0; ++n)
          if (qualifies(order[n])) {
            code = static_cast<uint8_t>(1 + order[n]);
            next = e[order[n]];
          }
        if (code == 0) next = t;
      }
    }
  }
  const auto record = [&](CellPair cell) {
    if (h.PathCount >= h.PathPoints.size()) return false;
    h.PathPoints[h.PathCount].Col = cell.Col;
    h.PathPoints[h.PathCount].Row = cell.Row;
    ++h.PathCount;
    return true;
  };
  if (code != h0 || code >= 5) {
    if (code <= 4) {
      record({a, b});
    } else {
      if (code != h0 + 4) record({a, b});
      const uint8_t at = h.PathCount;
      if (record(t)) h.PathIndex = at;
    }
  }
  if (code >= 1 && code <= 4 && h.PathCount < 7) PlanMoveStep(code, next.Row, next.Col, t.Row, t.Col, Table, Index);
}

void TQM_Fight::FollowPath(uint8_t Table, int32_t Index) {
  if (Index < 0 || Index >= kTableSize || (Table != 1 && Table != 2)) return;
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  uint8_t i = h.PathIndex;
  if (i >= h.PathPoints.size() || (h.PathPoints[i].Row == 0 && h.PathPoints[i].Col == 0) ||
      !CellUsable(h.PathPoints[i].Row, h.PathPoints[i].Col)) {
    h.PathIndex = 0;
    h.PathPoints[0].Col = h.Col;
    h.PathPoints[0].Row = h.Row;
    i = 0;
  }
  const BattleCellRecord& at = CellRecord(h.PathPoints[i].Row, h.PathPoints[i].Col);
  h.WaypointDrawX = at.ScreenX - 81 - ViewX;
  h.WaypointDrawY = at.ScreenY - 91 - ViewY;
  if (std::abs(h.DrawX - h.WaypointDrawX) > 10 || std::abs(h.DrawY - h.WaypointDrawY) > 10) return;
  if (i == 0) return;
  const BattleCellRecord& ahead = CellRecord(h.PathPoints[i - 1].Row, h.PathPoints[i - 1].Col);
  h.Facing = FacingBetween(ahead.ScreenX, ahead.ScreenY, at.ScreenX, at.ScreenY, h.Facing);
  h.PathIndex = static_cast<uint8_t>(i - 1);
}

void TQM_Fight::StepEightWay(uint8_t Direction, uint8_t& Row, uint8_t& Col) const {
  static constexpr int32_t kRowStep[8] = {1, 0, -1, -1, -1, 0, 1, 1};
  static constexpr int32_t kColStep[8] = {1, 1, 1, 0, -1, -1, -1, 0};
  int32_t r = 0, c = 0;
  if (Direction < 8) {
    r = std::max(0, Row + kRowStep[Direction]);
    c = std::max(0, Col + kColStep[Direction]);
  }
  if (CellUsable(r, c)) {
    Row = static_cast<uint8_t>(r);
    Col = static_cast<uint8_t>(c);
    return;
  }
  const uint8_t back = static_cast<uint8_t>((Direction + 4) % 8);
  r = Row + kRowStep[back];
  c = Col + kColStep[back];
  // A step back off the grid is not taken: the fighter stays.
  if (r < 0 || c < 0 || r >= kGridSide || c >= kGridSide) return;
  Row = static_cast<uint8_t>(r);
  Col = static_cast<uint8_t>(c);
}

void TQM_Fight::FindOpenCellInRange(uint8_t NpcIndex, uint8_t& Row, uint8_t& Col) const {
  Row = 0;
  Col = 0;
  if (NpcIndex >= kTableSize) return;
  const Human& n = NpcTable[NpcIndex];
  const int32_t r = n.MoveRange;
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  uint16_t best = kUnreached;
  // Neighbours off the grid (row or column -1 or 251) are not tested.
  const auto openAt = [&](int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= kGridSide || j >= kGridSide) return true;
    return MoveCost(i, j) < kUnreached;
  };
  for (int32_t i = std::max(0, n.Row - r); i <= std::min(last, n.Row + r); ++i)
    for (int32_t j = std::max(0, n.Col - r); j <= std::min(last, n.Col + r); ++j) {
      if (!CellUsable(i, j)) continue;
      const uint16_t cost = MoveCost(i, j);
      if (cost > best) continue;
      bool clear = true;
      for (int32_t di = -1; di <= 1 && clear; ++di)
        for (int32_t dj = -1; dj <= 1 && clear; ++dj)
          if ((di != 0 || dj != 0) && !openAt(i + di, j + dj)) clear = false;
      if (!clear) continue;
      best = cost;
      Row = static_cast<uint8_t>(i);
      Col = static_cast<uint8_t>(j);
    }
}
