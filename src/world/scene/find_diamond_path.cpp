/*
 * Finds a path between two cells of a small grid with an A* search over eight directions. Cells
 * live in flat arrays under one cell number; a binary heap yields the waiting cell with the
 * smallest F, while FPrev and FNext chain the cells in the order they were reached. SetGridSize
 * and SetPathCapacity come first, and ResetGrid must run between searches, because parents and
 * closed marks stay behind. SearchPath drives Expand until the goal tops the heap, then Trace
 * turns the parent links into results.
 */
#include "world/scene/find_diamond_path.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/range_error.h"
#include "world/scene/find_path.h"

Tvr_FindDiamondPath* vr_PathDiamond = nullptr;
Tvr_FindDiamondPath* vr_KidPathDiamond = nullptr;

namespace {

constexpr int32_t kDiamondMaxSide = std::numeric_limits<int8_t>::max();
// A diagonal step costs as much as one along a row or column. At equal length, fewer turns are
// cheaper: three steps ahead cost 30, with one turn 31.
constexpr int16_t kDiamondStraightCost = 10;
constexpr int16_t kDiamondTurnCost = 11;

}  // namespace

void Tvr_FindDiamondPath::SetGridSize(int32_t Width, int32_t Height) {
  if (Width < 1 || Height < 1 || Width > kDiamondMaxSide || Height > kDiamondMaxSide)
    throw vd::RangeError("diamond grid size out of range");
  // A cost is at most 11 per step along a path of distinct cells, plus the
  // estimate: all of it must fit the 16-bit G and F.
  const int64_t worstF = int64_t{kDiamondTurnCost} * Width * Height + int64_t{10} * std::max(Width, Height);
  // 50 x 50 gives 27500 + 500 = 28000 and passes; 60 x 60 gives 39600 + 600 and is refused.
  // Nothing has been assigned yet, so a refused size leaves the old grid as it was.
  if (worstF > std::numeric_limits<int16_t>::max()) throw vd::RangeError("diamond grid too large for its costs");
  FWidth = Width;
  FHeight = Height;
  FStride = Width + 2;
  const size_t cells = static_cast<size_t>(FStride) * static_cast<size_t>(Height + 2);
  // Everything starts blocked and only the inner cells are opened. The blocked rim lets Expand
  // look at all eight neighbours without a range check.
  FBlock.assign(cells, 1);
  for (int32_t i = 0; i < Height; ++i) std::fill_n(FBlock.begin() + Index(i, 0), Width, uint8_t{0});
  FG.assign(cells, 0);
  FF.assign(cells, 0);
  FParent.assign(cells, -1);
  FOpen.assign(cells, 1);
  FPrev.assign(cells, -1);
  FNext.assign(cells, -1);
  FReachOrder.assign(cells, 0);
  FHeapPos.assign(cells, -1);
  FHeap.assign(cells, 0);
  FHeapCount = 0;
  const int32_t s = FStride;
  // (dI, dJ): (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1)
  const int32_t steps[8] = {-s, -s + 1, 1, s + 1, s, s - 1, -1, -s - 1};
  // With Width 5 the stride is 7 and the steps are -7, -6, 1, 8, 7, 6, -1, -8. Their order also
  // settles ties in F.
  std::copy(std::begin(steps), std::end(steps), FNeighbour);
}

void Tvr_FindDiamondPath::SetPathCapacity(int32_t N) {
  if (N < 0) throw vd::RangeError("path capacity out of range");
  FLimit = N;
  FFirstStep.assign(static_cast<size_t>(N), TCellIJ{});
  FTurns.assign(static_cast<size_t>(N), TCellIJ{});
  FWalkPoints.assign(static_cast<size_t>(N), TPoint{});
}

// Obstacles stay. FG and FF need no clearing, because the search does not read a cell's costs
// before it has written new ones.
void Tvr_FindDiamondPath::ResetGrid() {
  std::fill(FParent.begin(), FParent.end(), int16_t{-1});
  std::fill(FPrev.begin(), FPrev.end(), int16_t{-1});
  std::fill(FNext.begin(), FNext.end(), int16_t{-1});
  std::fill(FOpen.begin(), FOpen.end(), uint8_t{1});
}

void Tvr_FindDiamondPath::SetCell(int32_t I, int32_t J, uint8_t Value) {
  if (!Inside(I, J)) throw vd::RangeError("diamond cell out of range");
  FBlock[static_cast<size_t>(Index(I, J))] = Value;
}

TDiamondSearchCell Tvr_FindDiamondPath::Cell(int32_t I, int32_t J) const {
  if (!Inside(I, J)) throw vd::RangeError("diamond cell out of range");
  const size_t k = static_cast<size_t>(Index(I, J));
  auto split = [this](int16_t Link, int8_t& LinkI, int8_t& LinkJ) {
    const TCellIJ c = Link < 0 ? TCellIJ{-1, -1} : CellOf(Link);
    LinkI = static_cast<int8_t>(c.I);
    LinkJ = static_cast<int8_t>(c.J);
  };
  TDiamondSearchCell cell;
  cell.Block = FBlock[k];
  cell.G = FG[k];
  cell.F = FF[k];
  split(FParent[k], cell.ParentI, cell.ParentJ);
  cell.Open = FOpen[k];
  split(FPrev[k], cell.PrevI, cell.PrevJ);
  split(FNext[k], cell.NextI, cell.NextJ);
  return cell;
}

int16_t Tvr_FindDiamondPath::Estimate(int32_t Cell) const {
  const TCellIJ c = CellOf(Cell);
  // This never exceeds the real cost, as a step costs at least 10 and moves each index by at most
  // one. A goal 3 rows and 5 columns away gives 50.
  return static_cast<int16_t>(10 * std::max(std::abs(FGoalI - c.I), std::abs(FGoalJ - c.J)));
}

uint32_t Tvr_FindDiamondPath::HeapKey(int32_t Cell) const {
  const size_t k = static_cast<size_t>(Cell);
  // One comparison covers both parts: F 40 with order 3 sorts before F 40 with order 7, and both
  // before F 41.
  return (static_cast<uint32_t>(FF[k]) << 16) | static_cast<uint32_t>(FReachOrder[k]);
}

void Tvr_FindDiamondPath::HeapPush(int32_t Cell) {
  const int32_t at = FHeapCount++;
  FHeap[static_cast<size_t>(at)] = static_cast<int16_t>(Cell);
  FHeapPos[static_cast<size_t>(Cell)] = static_cast<int16_t>(at);
  HeapRaise(Cell);
}

// Moving up is enough, because a waiting cell's F can only fall. FF must be written before the
// call. Cells above slide down into the gap, and the cell is stored once at the end.
void Tvr_FindDiamondPath::HeapRaise(int32_t Cell) {
  int32_t at = FHeapPos[static_cast<size_t>(Cell)];
  const uint32_t key = HeapKey(Cell);
  while (at > 0) {
    const int32_t up = (at - 1) / 2;
    const int32_t above = FHeap[static_cast<size_t>(up)];
    if (HeapKey(above) <= key) break;
    FHeap[static_cast<size_t>(at)] = static_cast<int16_t>(above);
    FHeapPos[static_cast<size_t>(above)] = static_cast<int16_t>(at);
    at = up;
  }
  FHeap[static_cast<size_t>(at)] = static_cast<int16_t>(Cell);
  FHeapPos[static_cast<size_t>(Cell)] = static_cast<int16_t>(at);
}

int32_t Tvr_FindDiamondPath::HeapPopMin() {
  const int32_t best = FHeap[0];
  FHeapPos[static_cast<size_t>(best)] = -1;
  const int32_t last = FHeap[static_cast<size_t>(--FHeapCount)];
  // The popped cell was the only one; going on would store it again.
  if (FHeapCount == 0) return best;
  const uint32_t key = HeapKey(last);
  int32_t at = 0;
  for (;;) {
    int32_t child = 2 * at + 1;
    if (child >= FHeapCount) break;
    if (child + 1 < FHeapCount &&
        HeapKey(FHeap[static_cast<size_t>(child + 1)]) < HeapKey(FHeap[static_cast<size_t>(child)]))
      ++child;
    const int32_t below = FHeap[static_cast<size_t>(child)];
    if (key <= HeapKey(below)) break;
    FHeap[static_cast<size_t>(at)] = static_cast<int16_t>(below);
    FHeapPos[static_cast<size_t>(below)] = static_cast<int16_t>(at);
    at = child;
  }
  FHeap[static_cast<size_t>(at)] = static_cast<int16_t>(last);
  FHeapPos[static_cast<size_t>(last)] = static_cast<int16_t>(at);
  return best;
}

// The heap is not told: the caller must follow with HeapPush or HeapRaise, or the cell sits by its
// old key.
void Tvr_FindDiamondPath::Reach(int32_t N, int32_t From, int16_t G) {
  const size_t n = static_cast<size_t>(N);
  FG[n] = G;
  FF[n] = static_cast<int16_t>(G + Estimate(N));
  FParent[n] = static_cast<int16_t>(From);
}

void Tvr_FindDiamondPath::Expand(int32_t C) {
  const size_t c = static_cast<size_t>(C);
  const int32_t parent = FParent[c];
  // The difference of two cell numbers equals the FNeighbour step taken. With stride 7, parent 16
  // and C 24 give 8, so only cell 32 costs 10 more. The start has no parent, and all its steps
  // cost 10.
  const int32_t cameBy = parent < 0 ? 0 : C - parent;
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t step = FNeighbour[k];
    const int32_t N = C + step;
    const size_t n = static_cast<size_t>(N);
    if (FBlock[n] != 0 || FOpen[n] == 0) continue;
    // A change of direction costs one more than going on straight.
    const int16_t d =
        static_cast<int16_t>(FG[c] + (parent < 0 || step == cameBy ? kDiamondStraightCost : kDiamondTurnCost));
    // Reached for the first time: the cell joins the list's tail and gets its order number, which
    // it keeps if a cheaper way is found later.
    if (FParent[n] < 0) {
      Reach(N, C, d);
      FPrev[n] = static_cast<int16_t>(FTail);
      FNext[static_cast<size_t>(FTail)] = static_cast<int16_t>(N);
      FTail = N;
      FReachOrder[n] = static_cast<int16_t>(FReachCount++);
      HeapPush(N);
    } else if (FG[n] > d) {
      Reach(N, C, d);
      // Only a grid that was not reset holds a parent for a cell that is not
      // waiting in the heap; take it in rather than lose track of it.
      if (FHeapPos[n] < 0)
        HeapPush(N);
      else
        HeapRaise(N);
    }
  }
}

bool Tvr_FindDiamondPath::SearchPath(int32_t StartI, int32_t StartJ, int32_t GoalI, int32_t GoalJ) {
  if (StartI == GoalI && StartJ == GoalJ) {
    FPathCount = 0;
    return true;
  }
  if (!Inside(StartI, StartJ)) throw vd::RangeError("diamond cell out of range");
  FStartI = StartI;
  FStartJ = StartJ;
  FGoalI = GoalI;
  FGoalJ = GoalJ;
  const int32_t start = Index(StartI, StartJ);
  // A goal outside the grid is answered with false, a start outside with an exception. A blocked
  // goal also ends in false, once the heap has run dry.
  FGoalIndex = Inside(GoalI, GoalJ) ? Index(GoalI, GoalJ) : -1;
  FTailI = StartI;
  FTailJ = StartJ;
  // The goal is never reached from outside the grid (and its estimate would
  // not fit the costs).
  if (FGoalIndex < 0) return false;

  const size_t s = static_cast<size_t>(start);
  FG[s] = 0;
  FF[s] = Estimate(start);
  FTail = start;
  FReachCount = 0;
  FReachOrder[s] = static_cast<int16_t>(FReachCount++);
  FHeapCount = 0;
  Expand(start);
  // Closing the start keeps later cells from giving it a parent, so Trace can stop there.
  FOpen[s] = 0;
  bool found = false;
  while (FHeapCount > 0) {
    // The heap's top is the open cell the list walk would pick: smallest F,
    // the earliest reached among equals. Picking the goal ends the search.
    const int32_t best = FHeap[0];
    // The goal is tested at the top of the heap and not when first reached, as a cheaper way in
    // may still turn up.
    if (best == FGoalIndex) {
      found = true;
      break;
    }
    HeapPopMin();
    Expand(best);
    FOpen[static_cast<size_t>(best)] = 0;
  }
  // Leave no cell marked as held by the heap for the next search.
  for (int32_t i = 0; i < FHeapCount; ++i) FHeapPos[static_cast<size_t>(FHeap[static_cast<size_t>(i)])] = -1;
  FHeapCount = 0;
  const TCellIJ tail = CellOf(FTail);
  FTailI = tail.I;
  FTailJ = tail.J;
  if (!found) return false;
  Trace(start, FGoalIndex);
  return true;
}

void Tvr_FindDiamondPath::Trace(int32_t Start, int32_t Goal) {
  // Count first: a trace that does not fit leaves the last results whole.
  int32_t turns = 0;
  int32_t previous = -1;
  int32_t steps = 0;
  for (int32_t current = Goal; current != Start; current = FParent[static_cast<size_t>(current)]) {
    // Parents of this search always lead back to the start; a grid that was
    // not reset may hold a chain that does not.
    if (current < 0 || ++steps > FWidth * FHeight) throw vd::RangeError("diamond path broken");
    const TCellIJ c = CellOf(current);
    const TCellIJ p = CellOf(FParent[static_cast<size_t>(current)]);
    const int32_t code = StepDirectionCode(c.I - p.I, c.J - p.J);
    if (code != previous) ++turns;
    previous = code;
  }
  if (FLimit < 1 || turns > FLimit) throw vd::RangeError("diamond path has more turns than its capacity");

  FPathCount = 0;
  FTurnCount = 0;
  previous = -1;
  for (int32_t current = Goal; current != Start;) {
    const TCellIJ c = CellOf(current);
    // Overwritten on each round, so the cell next to the start is what remains.
    FFirstStep[0] = c;
    const int32_t parent = FParent[static_cast<size_t>(current)];
    ++FPathCount;
    const TCellIJ p = CellOf(parent);
    const int32_t code = StepDirectionCode(c.I - p.I, c.J - p.J);
    // Turns are stored from the goal backwards. For the path (0,0), (0,1), (0,2), (1,3), (2,4)
    // that is (2,4) and then (0,2), with FPathCount 4.
    if (code != previous) {
      FTurns[static_cast<size_t>(FTurnCount++)] = c;
      previous = code;
    }
    current = parent;
  }
}
