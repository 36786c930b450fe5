// The own man's routes inside house and headquarters interiors: a search on
// a 28 x 28 window of the interior's diamond cells, turned into waypoints by
// line of sight; without a path, the farthest free straight step.
#include <cstdlib>
#include <vector>

#include "base/text_helpers.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kIndoorWindow = 28;
constexpr int32_t kIndoorStep = 6;

// The interior grid of the scene kind: the house's in kind 8, the
// headquarters' otherwise; without a drawer there is none.
class IndoorRouteCells {
 public:
  IndoorRouteCells() {
    if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 8)
      FHouse = vr_SivoKDraw;
    else
      FHeadquarters = vr_KDraw;
  }
  bool Exists() const { return FHouse || FHeadquarters; }
  void CellOf(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const {
    Col = Row = 0;
    if (FHouse)
      FHouse->PixelToCell(X, Y, Col, Row);
    else if (FHeadquarters)
      FHeadquarters->PixelToCell(X, Y, Col, Row);
  }
  TPoint Anchor(int32_t Col, int32_t Row) const {
    TPoint p;
    if (FHouse)
      FHouse->CellToPixel(Col, Row, p.X, p.Y);
    else if (FHeadquarters)
      FHeadquarters->CellToPixel(Col, Row, p.X, p.Y);
    return p;
  }
  bool CellBlocked(int32_t Col, int32_t Row) const {
    if (FHouse) return FHouse->IsCellBlocked(Col, Row);
    return !FHeadquarters || FHeadquarters->IsCellBlocked(Col, Row);
  }
  bool PixelBlocked(int32_t X, int32_t Y) const {
    if (FHouse) return FHouse->IsPixelBlocked(X, Y);
    return !FHeadquarters || FHeadquarters->IsPixelBlocked(X, Y);
  }

 private:
  const TSIVO_KDraw* FHouse = nullptr;
  const TKeld_KDraw* FHeadquarters = nullptr;
};

// The 6-pixel steps from (X0, Y0) towards (X1, Y1) along the axis of the
// larger distance: the step size on each axis and the number of steps.
struct IndoorSteps {
  int32_t SX = 0, SY = 0;
  int64_t Count = 0;
};

IndoorSteps IndoorStepsOf(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  const int64_t dx = static_cast<int64_t>(X1) - X0, dy = static_cast<int64_t>(Y1) - Y0;
  IndoorSteps steps;
  if (std::llabs(dx) >= std::llabs(dy)) {
    steps.SX = dx > 0 ? kIndoorStep : -kIndoorStep;
    steps.Count = std::llabs(dx) / kIndoorStep;
  } else {
    steps.SY = dy > 0 ? kIndoorStep : -kIndoorStep;
    steps.Count = std::llabs(dy) / kIndoorStep;
  }
  return steps;
}

void AddIndoorWaypoint(Tvr_FindDiamondPath& Finder, TPoint P) {
  vd::CheckIndex(Finder.FWalkCount, 0, static_cast<int64_t>(Finder.FWalkPoints.size()) - 1);
  Finder.FWalkPoints[static_cast<size_t>(Finder.FWalkCount++)] = P;
}

}  // namespace

bool Tvr_ManManager::IsLineFree(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const {
  if (X0 == X1 && Y0 == Y1) return true;
  const IndoorRouteCells cells;
  const IndoorSteps steps = IndoorStepsOf(X0, Y0, X1, Y1);
  for (int64_t n = 1; n <= steps.Count; ++n) {
    const LinePoint p = LinePointAtStep(X0, Y0, X1, Y1, steps.SX, steps.SY, static_cast<int32_t>(n));
    if (cells.PixelBlocked(p.x, p.y)) return false;
  }
  return true;
}

void Tvr_ManManager::SmoothIndoorPath(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y) {
  if (!vr_PathDiamond) return;
  Tvr_FindDiamondPath& finder = *vr_PathDiamond;
  const IndoorRouteCells cells;
  finder.FWalkCount = 0;
  // The found cells from the start towards the goal, by the search's parent
  // links (window cells, row I and column J).
  std::vector<TCellIJ> path;
  const TCellIJ start{finder.FStartI, finder.FStartJ};
  TCellIJ at{finder.FGoalI, finder.FGoalJ};
  for (int32_t guard = 0; !(at == start); ++guard) {
    if (guard > finder.FWidth * finder.FHeight) throw vd::RangeError("interior path broken");
    path.push_back(at);
    const TDiamondSearchCell cell = finder.Cell(at.I, at.J);
    at = TCellIJ{cell.ParentI, cell.ParentJ};
  }
  auto anchorOf = [&](TCellIJ c) { return cells.Anchor(FRouteGridCol + c.J, FRouteGridRow + c.I); };

  TPoint current{OwnX, OwnY};
  TPoint lastSeen = anchorOf(start);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const TPoint candidate = anchorOf(*it);
    if (!IsLineFree(current.X, current.Y, candidate.X, candidate.Y)) {
      AddIndoorWaypoint(finder, lastSeen);
      current = lastSeen;
    }
    lastSeen = candidate;
  }
  if (!IsLineFree(current.X, current.Y, X, Y)) AddIndoorWaypoint(finder, lastSeen);
  AddIndoorWaypoint(finder, TPoint{X, Y});
}

void Tvr_ManManager::StraightIndoorStep(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y) {
  if (!vr_PathDiamond) return;
  Tvr_FindDiamondPath& finder = *vr_PathDiamond;
  finder.FWalkCount = 0;
  if (OwnX == X && OwnY == Y) return;
  const IndoorRouteCells cells;
  const IndoorSteps steps = IndoorStepsOf(OwnX, OwnY, X, Y);
  bool found = false;
  TPoint farthest;
  for (int64_t n = 1; n <= steps.Count; ++n) {
    const LinePoint p = LinePointAtStep(OwnX, OwnY, X, Y, steps.SX, steps.SY, static_cast<int32_t>(n));
    if (cells.PixelBlocked(p.x, p.y)) break;
    farthest = TPoint{p.x, p.y};
    found = true;
  }
  if (found) AddIndoorWaypoint(finder, farthest);
}

void Tvr_ManManager::PlanIndoorRoute(int32_t X, int32_t Y, bool Group) {
  vd::CheckIndex(X, 0, 65535);
  vd::CheckIndex(Y, 0, 65535);
  const Tvr_Man* own = MyRole;
  const IndoorRouteCells cells;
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
