#pragma once
// Routes inside house and headquarters interiors, shared by the own man and
// the own child: the interior's diamond cells of the scene kind, line of
// sight in 6-pixel steps, and the waypoints of a found path or of the
// farthest free straight step.
#include <cstdint>

#include "world/scene/find_diamond_path.h"

class TSIVO_KDraw;
class TKeld_KDraw;

// The interior grid of the scene kind: the house's in kind 8, the
// headquarters' otherwise; without a drawer there is none.
class TIndoorRouteCells {
 public:
  TIndoorRouteCells();
  bool Exists() const { return FHouse || FHeadquarters; }
  void CellOf(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const;
  // The pixel anchor of a cell.
  TPoint Anchor(int32_t Col, int32_t Row) const;
  // Without an interior every cell and pixel is blocked.
  bool CellBlocked(int32_t Col, int32_t Row) const;
  bool PixelBlocked(int32_t X, int32_t Y) const;

 private:
  const TSIVO_KDraw* FHouse = nullptr;
  const TKeld_KDraw* FHeadquarters = nullptr;
};

// True when every 6-pixel step from A to B along the longer axis is free.
bool IndoorLineFree(const TIndoorRouteCells& Cells, TPoint A, TPoint B);
// The waypoints of the path Finder found, from From to Goal, by line of
// sight over the found cells; the search window's origin cell is
// (OriginCol, OriginRow). A broken parent chain is a range error.
void PullIndoorString(Tvr_FindDiamondPath& Finder, const TIndoorRouteCells& Cells, int32_t OriginCol, int32_t OriginRow,
                      TPoint From, TPoint Goal);
// Without a path: one waypoint as far towards Goal as the free pixels go
// (none when the first step is blocked).
void StraightIndoorApproach(Tvr_FindDiamondPath& Finder, const TIndoorRouteCells& Cells, TPoint From, TPoint Goal);
