// The own child finds its way around obstacles when its man walks: it picks
// a walkable spot 60 pixels from the man's target and, by the scene kind,
// searches a path on the walk grid around the view (16-pixel tiles of the
// tile map, 20-pixel cells at sea and on scenes, the diamond cells of house
// and headquarters interiors) and walks it leg by leg, one leg each time it
// stands again. Children of other players walk straight (child_manager.cpp).
//
// The search uses the children's own path finders, so a child's path never
// disturbs the own man's.
#include <cstdlib>
#include <exception>
#include <vector>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "platform/range_error.h"
#include "world/own/child_manager.h"
#include "world/people/indoor_route_cells.h"
#include "world/people/people_ops.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace child_path_detail {

constexpr int32_t kFollowDistance = 60;
constexpr int32_t kInteriorWindow = 28;

// One square grid the child plans on.
struct KidSquareGrid {
  Tvr_FindPath* Finder = nullptr;
  int32_t Cell = 16;
  int32_t Cols = 51, Rows = 39;
  bool Sea = false;  // 20-pixel scene cells walked at sea
};

KidSquareGrid KidTileGrid() {
  return KidSquareGrid{vr_KidPathTile, 16, 51, 39, false};
}

KidSquareGrid KidSceneGrid(bool Sea) {
  return KidSquareGrid{vr_KidPathScene, 20, 41, 31, Sea};
}

uint8_t KidSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

int32_t KidViewX() {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}

int32_t KidViewY() {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

bool KidSeaViewActive() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

// Pixel centre of a cell of a window with origin (OX, OY).
TPoint KidCellCentre(const KidSquareGrid& Grid, int32_t OX, int32_t OY, TPoint C) {
  return TPoint{(OX + C.X) * Grid.Cell + Grid.Cell / 2, (OY + C.Y) * Grid.Cell + Grid.Cell / 2};
}

}  // namespace child_path_detail

using namespace child_path_detail;

bool TMarn_ChildManager::IsObjectCell(int32_t CX, int32_t CY) const {
  return vr_ItemNpcManager && vr_ItemNpcManager->WorkAreaBlocksActive() && vr_ItemNpcManager->IsWorkAreaBlock(CX, CY);
}

void TMarn_ChildManager::OwnChildFollow(int32_t X, int32_t Y, int32_t Dir) {
  TMarn_ChildMan* child = FOwnChild;
  // A child that works, walks a route or is busy otherwise stays.
  if (!child || child->FState != 0) return;
  const uint8_t kind = KidSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  int32_t sx = X, sy = Y;
  const bool found = FindWalkableSpotAround(X, Y, kFollowDistance, Dir, sx, sy);
  if (kind == 6) {
    OwnChildPathInInterior(sx, sy);  // (X, Y) itself when no spot is free
    return;
  }
  if (!found) return;
  if (kind == 0)
    OwnChildPathOnTileMap(sx, sy);
  else
    child->WalkTo(sx, sy);  // scenes and houses: straight there
}

void TMarn_ChildManager::OwnChildFollowAtSea(int32_t X, int32_t Y, int32_t Dir) {
  if (!FOwnChild || FOwnChild->FState != 0) return;
  int32_t sx = X, sy = Y;
  FindWalkableSpotAround(X, Y, kFollowDistance, Dir, sx, sy);
  OwnChildPathAtSea(sx, sy);
}

namespace child_path_detail {

// The square-grid search of the tile map (Sea false) or the sea (Sea true)
// for the child from its cell to (X, Y); see OwnChildPathOnTileMap.
void PlanKidSquarePath(TMarn_ChildManager& Table, TMarn_ChildMan& Child, const KidSquareGrid& Grid, int32_t X,
                       int32_t Y) {
  auto walk = [&](int32_t WX, int32_t WY) {
    if (Grid.Sea)
      Child.WalkToAtSea(WX, WY);
    else
      Child.WalkTo(WX, WY);
  };
  auto walkStraight = [&] {
    walk(X, Y);
    Table.FPathStep = -1;
  };
  const int32_t fromX = Grid.Sea ? Child.FSeaX : Child.FX, fromY = Grid.Sea ? Child.FSeaY : Child.FY;
  const int32_t ox = KidViewX() / Grid.Cell, oy = KidViewY() / Grid.Cell;
  const TPoint c{fromX / Grid.Cell - ox, fromY / Grid.Cell - oy};
  const TPoint g{X / Grid.Cell - ox, Y / Grid.Cell - oy};
  if (c == g) {
    walkStraight();
    return;
  }
  try {
    if (!Grid.Finder) throw vd::RangeError("no path finder");
    Tvr_FindPath& finder = *Grid.Finder;
    if (Grid.Cols > finder.Width() || Grid.Rows > finder.Height()) throw vd::RangeError("path cell out of range");
    // The finder asks about the cells its walk and search reach.
    const TMarn_ChildManager* table = &Table;
    finder.UseCells(
        [table, ox, oy, cellSize = Grid.Cell, cols = Grid.Cols, rows = Grid.Rows](int32_t col, int32_t row) {
          if (col >= cols || row >= rows) return true;
          const int32_t mc = ox + col, mr = oy + row;
          if (cellSize == 16) return !vr_KeldDraw || vr_KeldDraw->IsBlocked(mc, mr) || table->IsObjectCell(mc, mr);
          return !vr_SceneHandle || vr_SceneHandle->IsBlocked(mr, mc);
        });
    finder.LinePath(c.X, c.Y, g.X, g.Y);
    const int32_t lineCount = finder.FPathCount;
    if (lineCount >= 2 && finder.FPath[static_cast<size_t>(lineCount - 1)] == g) {
      walkStraight();
      return;
    }
    // Short of the goal: as far as the straight line reaches.
    const TPoint lineEnd =
        lineCount >= 2 ? KidCellCentre(Grid, ox, oy, finder.FPath[static_cast<size_t>(lineCount - 1)]) : TPoint{};
    auto walkLineEnd = [&] {
      if (lineCount < 2) return;
      walk(lineEnd.X, lineEnd.Y);
      Table.FPathStep = -1;
    };
    if (finder.GetCell(g.X, g.Y) == -1 || !finder.SearchPath(c.X, c.Y, g.X, g.Y)) {
      walkLineEnd();
      return;
    }
    finder.MarkTurns();
    if (finder.FTurnCount <= 1) {
      walkStraight();
      return;
    }
    const TPoint leg = KidCellCentre(Grid, ox, oy, finder.FPath[finder.FTurns[1]]);
    walk(leg.X, leg.Y);
    Table.FPathTargetX = X;
    Table.FPathTargetY = Y;
    Table.FPathOriginX = ox;
    Table.FPathOriginY = oy;
    Table.FPathAtSea = Grid.Sea;
    Table.FPathStep = 1;
  } catch (const std::exception& e) {
    // A window that does not hold both ends, or a path the finder cannot
    // keep: the child walks straight.
    WriteErrorLog(std::string("own child path search: ") + e.what());
    walkStraight();
  }
}

}  // namespace child_path_detail

void TMarn_ChildManager::OwnChildPathOnTileMap(int32_t X, int32_t Y) {
  if (FOwnChild) PlanKidSquarePath(*this, *FOwnChild, KidTileGrid(), X, Y);
}

void TMarn_ChildManager::OwnChildPathAtSea(int32_t X, int32_t Y) {
  if (FOwnChild) PlanKidSquarePath(*this, *FOwnChild, KidSceneGrid(true), X, Y);
}

void TMarn_ChildManager::OwnChildPathInInterior(int32_t X, int32_t Y) {
  TMarn_ChildMan* child = FOwnChild;
  const TIndoorRouteCells cells;
  if (!child || !cells.Exists()) return;
  auto walkStraight = [&] {
    child->WalkTo(X, Y);
    FPathStep = -1;
  };
  int32_t childCol = 0, childRow = 0, goalCol = 0, goalRow = 0;
  cells.CellOf(child->FX, child->FY, childCol, childRow);
  cells.CellOf(X, Y, goalCol, goalRow);
  if (childCol == goalCol && childRow == goalRow) {
    walkStraight();
    return;
  }
  try {
    if (!vr_KidPathDiamond) throw vd::RangeError("no interior path finder");
    Tvr_FindDiamondPath& finder = *vr_KidPathDiamond;
    // The window covers the view: its top-left cell, widened by 9 cells
    // that run down-left across the screen (as the own man's window).
    int32_t viewCol = 0, viewRow = 0;
    cells.CellOf(KidViewX(), KidViewY(), viewCol, viewRow);
    const int32_t originCol = viewCol - 9, originRow = viewRow;
    finder.ResetGrid();
    for (int32_t i = 0; i < kInteriorWindow; ++i)
      for (int32_t j = 0; j < kInteriorWindow; ++j)
        finder.SetCell(i, j, cells.CellBlocked(originCol + j, originRow + i) ? 1 : 0);
    const TPoint from{child->FX, child->FY}, goal{X, Y};
    if (finder.SearchPath(childRow - originRow, childCol - originCol, goalRow - originRow, goalCol - originCol))
      PullIndoorString(finder, cells, originCol, originRow, from, goal);
    else
      StraightIndoorApproach(finder, cells, from, goal);
    if (finder.FWalkCount == 0) return;
    const TPoint first = finder.FWalkPoints[0];
    child->WalkTo(first.X, first.Y);
    FPathAtSea = false;
    FPathStep = finder.FWalkCount >= 2 ? 1 : -1;
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("own child interior path: ") + e.what());
    walkStraight();
  }
}

void TMarn_ChildManager::OwnChildPathStep() {
  TMarn_ChildMan* child = FOwnChild;
  if (!child || child->FAction != 0 || FPathStep < 1) return;
  const uint8_t kind = KidSceneKind();
  if (kind == 0 || kind == 1) {
    // A path planned at sea goes on along its own 20-pixel cells.
    const KidSquareGrid grid = kind == 1 || FPathAtSea ? KidSceneGrid(false) : KidTileGrid();
    const bool sail = kind == 0 && KidSeaViewActive();
    auto walk = [&](int32_t X, int32_t Y) {
      if (sail) {
        child->WalkToAtSea(X, Y);
        if (vr_BoatManager) vr_BoatManager->SendSailTo(X, Y);
      } else {
        child->WalkTo(X, Y);
      }
    };
    ++FPathStep;
    if (grid.Finder && FPathStep < grid.Finder->FTurnCount) {
      const uint16_t at = grid.Finder->FTurns[static_cast<size_t>(FPathStep)];
      vd::CheckIndex(at, 0, grid.Finder->FPathCount - 1);
      const TPoint leg = KidCellCentre(grid, FPathOriginX, FPathOriginY, grid.Finder->FPath[at]);
      walk(leg.X, leg.Y);
    } else {
      FPathStep = -1;
      walk(FPathTargetX, FPathTargetY);
    }
  } else if (kind == 6 || kind == 8) {
    const Tvr_FindDiamondPath* finder = vr_KidPathDiamond;
    if (finder && FPathStep < finder->FWalkCount) {
      vd::CheckIndex(FPathStep, 0, static_cast<int64_t>(finder->FWalkPoints.size()) - 1);
      const TPoint leg = finder->FWalkPoints[static_cast<size_t>(FPathStep)];
      ++FPathStep;
      child->WalkTo(leg.X, leg.Y);
    } else {
      FPathStep = -1;
    }
  }
}
