#pragma once
// Walk grids for the path searches and the interior walk tests, written as
// ASCII rows ('#' blocked, anything else free; letters mark cells by name),
// random grids for the benchmarks, and plain reference searches: the wave
// search and the diamond search written step by step as their rules read
// (bounds checks, a linear walk of the reached list), and a textbook
// breadth-first search with parent links for speed comparisons.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "features/housing/interior_block_grid.h"
#include "platform/geometry.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"

// Readable values in failure messages.
void PrintTo(const TPoint& Point, std::ostream* Out);
void PrintTo(const TCellIJ& Cell, std::ostream* Out);

namespace vdtest {

// Rows of equal length; row y, column x.
struct AsciiGrid {
  std::vector<std::string> rows;

  int32_t Width() const { return rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()); }
  int32_t Height() const { return static_cast<int32_t>(rows.size()); }
  bool Blocked(int32_t X, int32_t Y) const { return rows[static_cast<size_t>(Y)][static_cast<size_t>(X)] == '#'; }
  // The cell holding the marker (the only one).
  TPoint Find(char Marker) const;
};

// Every cell written: -1 where '#' or where BlockedMarkers lists the character,
// 0 elsewhere (a walker standing on a blocked cell is drawn as its own letter).
void FillFindPath(Tvr_FindPath& Finder, const AsciiGrid& Grid, const std::string& BlockedMarkers = "");
// ResetGrid, then every cell: row y is I, column x is J.
void FillDiamondPath(Tvr_FindDiamondPath& Finder, const AsciiGrid& Grid, const std::string& BlockedMarkers = "");
// The grid's cells from (OriginCol, OriginRow): column x is Col, row y is Row.
// Every other cell of the interior stays as it was.
void FillInteriorCells(TInteriorBlockGrid& Cells, int32_t OriginCol, int32_t OriginRow, const AsciiGrid& Grid);
// The rows with the path drawn over them as '*' (failure messages).
std::string DrawPath(const AsciiGrid& Grid, const std::vector<TPoint>& Path);

// Width x Height free cells with about Percent % of them blocked (fixed seed).
AsciiGrid RandomBlocks(int32_t Width, int32_t Height, int32_t Percent, uint32_t Seed);

// A plain wave search on the grid's values (-1 blocked, 0 free), spreading
// from To, frontiers unbounded. Grid is left stamped as the search leaves it.
struct WaveResult {
  bool found = false;
  std::vector<TPoint> path;
};
WaveResult ReferenceWaveSearch(std::vector<int16_t>& Grid, int32_t Width, int32_t Height, int32_t Limit, TPoint From,
                               TPoint To);

// The diamond search with its list of reached cells walked for every pick.
// Keep an instance per grid size; Search leaves the cells as the search does.
class ReferenceDiamondSearch {
 public:
  ReferenceDiamondSearch(int32_t Width, int32_t Height);
  void Reset();  // links and parents cleared, every cell open
  void SetCell(int32_t I, int32_t J, uint8_t Value) { At(I, J).Block = Value; }
  bool Search(int32_t StartI, int32_t StartJ, int32_t GoalI, int32_t GoalJ);
  const TDiamondSearchCell& At(int32_t I, int32_t J) const {
    return cells_[static_cast<size_t>(I) * static_cast<size_t>(width_) + static_cast<size_t>(J)];
  }
  TDiamondSearchCell& At(int32_t I, int32_t J) {
    return cells_[static_cast<size_t>(I) * static_cast<size_t>(width_) + static_cast<size_t>(J)];
  }

  int32_t pathCount = 0;
  TCellIJ firstStep;
  std::vector<TCellIJ> turns;

 private:
  void Expand(int32_t I, int32_t J);
  int32_t width_, height_;
  int32_t goalI_ = 0, goalJ_ = 0, tailI_ = 0, tailJ_ = 0;
  std::vector<TDiamondSearchCell> cells_;
};

}  // namespace vdtest
