// The own man's routes inside house and headquarters interiors: a search on
// a 28 x 28 window of the interior's diamond cells, turned into waypoints by
// line of sight; without a path, the farthest free straight step.
#include <cstdlib>
#include <vector>

#include "base/text_helpers.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/range_error.h"
#include "world/people/indoor_route_cells.h"
#include "world/people/man_manager.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kIndoorWindow = 28;

}  // namespace

bool Tvr_ManManager::IsLineFree(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const {
  return IndoorLineFree(TIndoorRouteCells(), TPoint{X0, Y0}, TPoint{X1, Y1});
}

void Tvr_ManManager::SmoothIndoorPath(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y) {
  if (vr_PathDiamond)
    PullIndoorString(*vr_PathDiamond, TIndoorRouteCells(), FRouteGridCol, FRouteGridRow, TPoint{OwnX, OwnY},
                     TPoint{X, Y});
}

void Tvr_ManManager::StraightIndoorStep(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y) {
  if (vr_PathDiamond) StraightIndoorApproach(*vr_PathDiamond, TIndoorRouteCells(), TPoint{OwnX, OwnY}, TPoint{X, Y});
}

void Tvr_ManManager::PlanIndoorRoute(int32_t X, int32_t Y, bool Group) {
  vd::CheckIndex(X, 0, 65535);
  vd::CheckIndex(Y, 0, 65535);
  const Tvr_Man* own = MyRole;
  const TIndoorRouteCells cells;
  if (!own || !cells.Exists()) return;
  auto walkStraight = [&] {
    WalkOwnLeg(X, Y, Group, false, true);
    FLegIndex = -1;
  };
  int32_t ownCol = 0, ownRow = 0, goalCol = 0, goalRow = 0;
  cells.CellOf(own->FX, own->FY, ownCol, ownRow);
  cells.CellOf(X, Y, goalCol, goalRow);
  if (ownCol == goalCol && ownRow == goalRow) {
    walkStraight();
    return;
  }
  // The window covers the view: the view's top-left cell, widened by 9
  // columns, which run down-left across the screen.
  int32_t viewCol = 0, viewRow = 0;
  cells.CellOf(vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vr_MapCtrl ? vr_MapCtrl->FViewY : 0, viewCol, viewRow);
  const int32_t originCol = viewCol - 9, originRow = viewRow;
  const TCellIJ s{ownRow - originRow, ownCol - originCol};
  const TCellIJ g{goalRow - originRow, goalCol - originCol};
  auto inWindow = [](TCellIJ c) { return c.I >= 0 && c.I < kIndoorWindow && c.J >= 0 && c.J < kIndoorWindow; };
  if (!vr_PathDiamond || !inWindow(s) || !inWindow(g)) {
    walkStraight();
    return;
  }
  Tvr_FindDiamondPath& finder = *vr_PathDiamond;
  finder.ResetGrid();
  for (int32_t i = 0; i < kIndoorWindow; ++i)
    for (int32_t j = 0; j < kIndoorWindow; ++j)
      finder.SetCell(i, j, cells.CellBlocked(originCol + j, originRow + i) ? 1 : 0);
  FRouteGridCol = originCol;
  FRouteGridRow = originRow;
  if (finder.SearchPath(s.I, s.J, g.I, g.J))
    SmoothIndoorPath(own->FX, own->FY, X, Y);
  else
    StraightIndoorStep(own->FX, own->FY, X, Y);
  if (finder.FWalkCount == 0) return;
  const TPoint first = finder.FWalkPoints[0];
  WalkOwnLeg(first.X, first.Y, Group, false, true);
  FLegIndex = finder.FWalkCount >= 2 ? 1 : -1;
}

void Tvr_ManManager::ClickWalkIndoors(int32_t X, int32_t Y) {
  PlanIndoorRoute(X, Y, true);
}

void Tvr_ManManager::OrderWalkIndoors(int32_t X, int32_t Y) {
  // The server's order moves the own man alone.
  PlanIndoorRoute(X, Y, false);
}
