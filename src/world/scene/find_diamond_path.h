#pragma once
// Walking paths inside house and headquarters interiors, whose walk cells are
// the diamond cells of the interior drawers. The caller copies a window of
// those cells into the search grid and converts the result back to pixels with
// the drawer; this class knows only grid indices: a cell is (I, J), I below
// the grid height, J below its width.
//
// A best-first search that prefers straight runs: a step costs 10, one more
// when it changes direction (diagonal steps cost the same as straight ones);
// the estimate is 10 x the larger of the two index distances to the goal. The
// open cell with the smallest F is expanded next; among equal F the one
// reached first wins, and a cell whose cost improves keeps its place in that
// order. The walkers follow the result, so these rules are the behaviour.
//
// The open cells are kept in a heap keyed by F and order of first reach, and
// the grid has a blocked border so neighbour tests need no range checks; the
// list of reached cells is kept as well. Nothing is allocated per search.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

// A cell of a diamond search grid.
struct TCellIJ {
  int32_t I = 0;
  int32_t J = 0;
  friend bool operator==(const TCellIJ&, const TCellIJ&) = default;
};

// The state a search leaves in one grid cell.
struct TDiamondSearchCell {
  uint8_t Block = 0;  // 0 walkable
  int16_t G = 0;      // cost from the start
  int16_t F = 0;      // G plus the estimate to the goal
  int8_t ParentI = -1, ParentJ = -1;
  uint8_t Open = 1;  // 0 once expanded
  int8_t PrevI = -1, PrevJ = -1;
  int8_t NextI = -1, NextJ = -1;
};

class Tvr_FindDiamondPath {
 public:
  // Sizes the grid (every cell walkable and reset). Indices must fit a signed
  // byte and every cost a 16-bit value: a side above 127 or a grid too large
  // for 16-bit costs is a range error, as is a side below 1.
  void SetGridSize(int32_t Width, int32_t Height);
  // FLimit := N; sizes FFirstStep, FTurns and FWalkPoints. Negative is a range error.
  void SetPathCapacity(int32_t N);
  // Clears parents and list links and opens every cell; blocks and costs stay.
  void ResetGrid();
  // Block of cell [I][J] (0 walkable, anything else blocked); range error outside the grid.
  void SetCell(int32_t I, int32_t J, uint8_t Value);
  // The search. Start = goal: true with FPathCount = 0 and nothing traced.
  // Otherwise true when the goal was reached, with FPathCount, FFirstStep[0]
  // and FTurns filled (the goal first, then each cell where the path turns,
  // back towards the start); false when it cannot be reached, leaving the
  // results of the last search as they were. A blocked start is not refused;
  // a start outside the grid is a range error, a goal outside it is never
  // reached. A found path with more turns than FLimit is a range error, the
  // results left as they were.
  bool SearchPath(int32_t StartI, int32_t StartJ, int32_t GoalI, int32_t GoalJ);

  // What the last search left in cell [I][J] (range error outside the grid).
  TDiamondSearchCell Cell(int32_t I, int32_t J) const;

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int32_t FStartI = 0, FStartJ = 0;
  int32_t FGoalI = 0, FGoalJ = 0;
  int32_t FTailI = 0, FTailJ = 0;  // last cell of the list of reached cells
  int32_t FLimit = 0;
  int32_t FPathCount = 0;           // steps of the found path
  std::vector<TCellIJ> FFirstStep;  // [0]: the cell after the start
  int32_t FTurnCount = 0;
  std::vector<TCellIJ> FTurns;      // goal first, then the turning cells
  int32_t FWalkCount = 0;           // written by the walkers, not by the search
  std::vector<TPoint> FWalkPoints;  // map pixels

 private:
  int32_t Index(int32_t I, int32_t J) const { return (I + 1) * FStride + J + 1; }
  bool Inside(int32_t I, int32_t J) const { return I >= 0 && I < FHeight && J >= 0 && J < FWidth; }
  TCellIJ CellOf(int32_t Index) const { return TCellIJ{Index / FStride - 1, Index % FStride - 1}; }
  int16_t Estimate(int32_t Index) const;
  void Expand(int32_t C);
  void Reach(int32_t N, int32_t From, int16_t G);
  // The open heap, keyed by F and order of first reach.
  uint32_t HeapKey(int32_t Cell) const;
  void HeapPush(int32_t Cell);
  void HeapRaise(int32_t Cell);  // after its F went down
  int32_t HeapPopMin();
  void Trace(int32_t Start, int32_t Goal);

  int32_t FStride = 0;  // FWidth + 2; the outer ring is blocked
  int32_t FTail = -1;
  int32_t FGoalIndex = -1;
  int32_t FReachCount = 0;
  // One entry per cell of the bordered grid.
  std::vector<uint8_t> FBlock;
  std::vector<int16_t> FG;
  std::vector<int16_t> FF;
  std::vector<int16_t> FParent;  // -1 while unreached
  std::vector<uint8_t> FOpen;
  std::vector<int16_t> FPrev;
  std::vector<int16_t> FNext;
  std::vector<int16_t> FReachOrder;
  std::vector<int16_t> FHeapPos;  // -1 while not in the heap
  std::vector<int16_t> FHeap;
  int32_t FHeapCount = 0;
  int32_t FNeighbour[8] = {};
};

// The interior path finders of the world (28 x 28 cells, 224 entries): the
// men's and the children's; made by the world build and freed with it.
extern Tvr_FindDiamondPath* vr_PathDiamond;
extern Tvr_FindDiamondPath* vr_KidPathDiamond;
