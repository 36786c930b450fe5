// The own man's routes on the square walk grids: a click or a server order
// plans a route on a window of the tile map's 16-pixel blocks or the scene's
// 20-pixel cells, the own man walks (or sails) its first leg and the frame
// pass walks the next ones each time he stands again. Interior routes are in
// man_manager_indoor_routes.cpp.
#include <algorithm>
#include <cstdlib>

#include "app/stage_ctrl.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man_manager.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

// How one square-grid route is planned.
struct Tvr_ManManager::TSquareRoute {
  Tvr_FindPath* Finder = nullptr;
  int32_t Cell = 16;  // pixels per cell: 16 tile blocks, 20 scene cells
  int32_t Cols = 51, Rows = 39;
  uint8_t FinderKind = 0;  // kept in FRouteFinder
  bool Order = false;      // the server's order: window around both ends, no group
  bool ObjectBoxes = false;
  bool Sail = false;
  int32_t StartX = 0, StartY = 0;        // the own man's land or sea position
  int32_t OriginCol = 0, OriginRow = 0;  // of a click walk's window: the view
};

namespace {

constexpr int32_t kRouteTileCols = 51, kRouteTileRows = 39;
constexpr int32_t kRouteSceneCols = 41, kRouteSceneRows = 31;
constexpr uint8_t kFinderTiles = 0, kFinderScene = 1, kFinderSail = 2;

// Route goals and legs travel as 16-bit values.
void CheckRoutePoint(int32_t X, int32_t Y) {
  vd::CheckIndex(X, 0, 65535);
  vd::CheckIndex(Y, 0, 65535);
}

bool RouteCellBlocked(int32_t Cell, int32_t Col, int32_t Row) {
  if (Cell == 16) return !vr_KeldDraw || vr_KeldDraw->IsBlocked(Col, Row);
  return !vr_SceneHandle || vr_SceneHandle->IsBlocked(Row, Col);
}

TPoint RouteCellCentre(int32_t Cell, int32_t OriginCol, int32_t OriginRow, TPoint C) {
  return TPoint{(OriginCol + C.X) * Cell + Cell / 2, (OriginRow + C.Y) * Cell + Cell / 2};
}

int32_t RouteViewX() {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}

int32_t RouteViewY() {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

bool ShipSailing() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

}  // namespace

void Tvr_ManManager::WalkOwnLeg(int32_t X, int32_t Y, bool Group, bool Sail, bool Indoors) {
  Tvr_Man* own = MyRole;
  if (!own) return;
  CheckRoutePoint(X, Y);
  if (Sail) {
    own->SeaWalkTo(X, Y);
    if (vr_BoatManager) vr_BoatManager->SendSailTo(X, Y);
    return;
  }
  if (Group && own->FGroupLeader && own->FGroup) {
    if (Indoors)
      own->FGroup->MoveFormationIndoors(X, Y);
    else
      own->FGroup->MoveFormation(X, Y);
  } else {
    own->WalkTo(X, Y);
  }
  if (vr_StageCtrl) vr_StageCtrl->RequestWalk(X, Y);
}

void Tvr_ManManager::PlanSquareRoute(const TSquareRoute& Route, int32_t X, int32_t Y) {
  CheckRoutePoint(X, Y);
  if (!MyRole) return;
  const bool group = !Route.Order;
  auto walkStraight = [&] {
    WalkOwnLeg(X, Y, group, Route.Sail, false);
    FLegIndex = -1;
  };
  const int32_t startCol = Route.StartX / Route.Cell, startRow = Route.StartY / Route.Cell;
  const int32_t goalCol = X / Route.Cell, goalRow = Y / Route.Cell;
  int32_t originCol = Route.OriginCol, originRow = Route.OriginRow;
  if (Route.Order) {
    const int32_t dc = std::abs(startCol - goalCol), dr = std::abs(startRow - goalRow);
    // Too far for one window: straight there, the server finds the way.
    if (dc > Route.Cols - 1 || dr > Route.Rows - 1) {
      walkStraight();
      return;
    }
    originCol = std::min(startCol, goalCol) - (Route.Cols - dc) / 2;
    originRow = std::min(startRow, goalRow) - (Route.Rows - dr) / 2;
  }
  const TPoint s{startCol - originCol, startRow - originRow};
  const TPoint g{goalCol - originCol, goalRow - originRow};
  auto inWindow = [&](TPoint c) { return c.X >= 0 && c.X < Route.Cols && c.Y >= 0 && c.Y < Route.Rows; };
  // An end outside the window (a click far from a view that does not show
  // the own man) has no grid to plan on: straight there.
  if (s == g || !Route.Finder || !inWindow(s) || !inWindow(g)) {
    walkStraight();
    return;
  }

  Tvr_FindPath& finder = *Route.Finder;
  const bool objects = Route.ObjectBoxes && vr_ItemNpcManager && vr_ItemNpcManager->WorkAreaBlocksActive();
  if (Route.Cols > finder.Width() || Route.Rows > finder.Height()) throw vd::RangeError("path cell out of range");
  // The finder asks about the cells its walk and search reach.
  finder.UseCells([this, objects, originCol, originRow, cellSize = Route.Cell, cols = Route.Cols, rows = Route.Rows](
                      int32_t col, int32_t row) {
    if (col >= cols || row >= rows) return true;
    const int32_t mc = originCol + col, mr = originRow + row;
    return RouteCellBlocked(cellSize, mc, mr) || (objects && IsObjectCell(mc, mr));
  });
  const bool goalBlocked = finder.GetCell(g.X, g.Y) == -1;

  finder.LinePath(s.X, s.Y, g.X, g.Y);
  const int32_t lineCount = finder.FPathCount;
  if (lineCount >= 2 && finder.FPath[static_cast<size_t>(lineCount - 1)] == g) {
    walkStraight();
    return;
  }
  // Short of the goal: as far as the straight line goes.
  const TPoint lineEnd = lineCount >= 2 ? RouteCellCentre(Route.Cell, originCol, originRow,
                                                          finder.FPath[static_cast<size_t>(lineCount - 1)])
                                        : TPoint{};
  auto walkLineEnd = [&] {
    if (lineCount < 2) return;
    WalkOwnLeg(lineEnd.X, lineEnd.Y, group, Route.Sail, false);
    FLegIndex = -1;
  };
  if (goalBlocked || !finder.SearchPath(s.X, s.Y, g.X, g.Y)) {
    walkLineEnd();
    return;
  }
  finder.MarkTurns();
  if (finder.FTurnCount <= 1) {
    walkStraight();
    return;
  }
  const TPoint turn = finder.FPath[finder.FTurns[1]];
  const TPoint leg = RouteCellCentre(Route.Cell, originCol, originRow, turn);
  WalkOwnLeg(leg.X, leg.Y, group, Route.Sail, false);
  FRouteGoalX = X;
  FRouteGoalY = Y;
  FRouteGridCol = originCol;
  FRouteGridRow = originRow;
  FRouteFinder = Route.FinderKind;
  FLegIndex = 1;
}

void Tvr_ManManager::ClickWalkScene(int32_t X, int32_t Y) {
  if (!MyRole) return;
  TSquareRoute route;
  route.Finder = vr_PathScene;
  route.Cell = 20;
  route.Cols = kRouteSceneCols;
  route.Rows = kRouteSceneRows;
  route.FinderKind = kFinderScene;
  route.StartX = MyRole->FX;
  route.StartY = MyRole->FY;
  route.OriginCol = RouteViewX() / 20;
  route.OriginRow = RouteViewY() / 20;
  PlanSquareRoute(route, X, Y);
}

void Tvr_ManManager::ClickWalkTiles(int32_t X, int32_t Y) {
  if (!MyRole) return;
  // The race track: the own man moves only once the race has been started
  // (the race signal of the contest message); arriving there is not enough.
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  if (map == 6457 && !(vr_Role1 && vr_Role1->FRaceStart != 0)) return;
  TSquareRoute route;
  route.Finder = vr_PathTile;
  route.FinderKind = kFinderTiles;
  route.ObjectBoxes = true;
  route.StartX = MyRole->FX;
  route.StartY = MyRole->FY;
  route.OriginCol = RouteViewX() / 16;
  route.OriginRow = RouteViewY() / 16;
  PlanSquareRoute(route, X, Y);
}

void Tvr_ManManager::ClickSail(int32_t X, int32_t Y) {
  if (!MyRole) return;
  TSquareRoute route;
  route.Finder = vr_PathScene;
  route.Cell = 20;
  route.Cols = kRouteSceneCols;
  route.Rows = kRouteSceneRows;
  route.FinderKind = kFinderSail;
  route.Sail = true;
  route.StartX = MyRole->FSeaX;
  route.StartY = MyRole->FSeaY;
  route.OriginCol = RouteViewX() / 20;
  route.OriginRow = RouteViewY() / 20;
  PlanSquareRoute(route, X, Y);
}

void Tvr_ManManager::OrderWalkScene(int32_t X, int32_t Y) {
  if (!MyRole) return;
  TSquareRoute route;
  route.Finder = vr_PathScene;
  route.Cell = 20;
  route.Cols = kRouteSceneCols;
  route.Rows = kRouteSceneRows;
  route.FinderKind = kFinderScene;
  route.Order = true;
  route.StartX = MyRole->FX;
  route.StartY = MyRole->FY;
  PlanSquareRoute(route, X, Y);
}

void Tvr_ManManager::OrderWalkTiles(int32_t X, int32_t Y) {
  if (!MyRole) return;
  TSquareRoute route;
  route.Finder = vr_PathTile;
  route.Cols = kRouteTileCols;
  route.Rows = kRouteTileRows;
  route.FinderKind = kFinderTiles;
  route.Order = true;
  route.StartX = MyRole->FX;
  route.StartY = MyRole->FY;
  PlanSquareRoute(route, X, Y);
}

bool Tvr_ManManager::IsObjectCell(int32_t CX, int32_t CY) const {
  return vr_ItemNpcManager && vr_ItemNpcManager->WorkAreaBlocksActive() && vr_ItemNpcManager->IsWorkAreaBlock(CX, CY);
}

void Tvr_ManManager::ContinueRoute() {
  if (!MyRole) return;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 0 || kind == 1) {
    // A sailing route goes on along its own 20-pixel plan.
    const bool scenePlan = kind == 1 || FRouteFinder == kFinderSail;
    const Tvr_FindPath* finder = scenePlan ? vr_PathScene : vr_PathTile;
    const int32_t cell = scenePlan ? 20 : 16;
    const bool sail = kind == 0 && ShipSailing();
    ++FLegIndex;
    if (finder && FLegIndex < finder->FTurnCount) {
      const uint16_t at = finder->FTurns[static_cast<size_t>(FLegIndex)];
      vd::CheckIndex(at, 0, finder->FPathCount - 1);
      const TPoint leg = RouteCellCentre(cell, FRouteGridCol, FRouteGridRow, finder->FPath[at]);
      WalkOwnLeg(leg.X, leg.Y, true, sail, false);
    } else {
      FLegIndex = -1;
      WalkOwnLeg(FRouteGoalX, FRouteGoalY, true, sail, false);
    }
  } else if (kind == 6 || kind == 8) {
    const Tvr_FindDiamondPath* finder = vr_PathDiamond;
    if (finder && FLegIndex < finder->FWalkCount) {
      vd::CheckIndex(FLegIndex, 0, static_cast<int64_t>(finder->FWalkPoints.size()) - 1);
      const TPoint leg = finder->FWalkPoints[static_cast<size_t>(FLegIndex)];
      ++FLegIndex;
      WalkOwnLeg(leg.X, leg.Y, true, false, true);
    } else {
      FLegIndex = -1;
    }
  }
}
