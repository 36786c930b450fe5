/*
 * Turns the result of a cell search into the few points a walker must pass inside an interior,
 * with a straight walk as the fallback. Cell and pixel questions go to the one drawer picked when
 * TIndoorRouteCells is made. PullIndoorString follows the parent links left in Finder, so the
 * search must have run first; like StraightIndoorApproach it restarts FWalkCount and fills
 * FWalkPoints there.
 */
#include "world/people/indoor_route_cells.h"

#include <cstdlib>
#include <vector>

#include "base/text_helpers.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/range_error.h"
#include "world/scene/scene_ctrl.h"

namespace indoor_route_detail {

constexpr int32_t kIndoorStep = 6;

// The 6-pixel steps from (X0, Y0) towards (X1, Y1) along the axis of the
// larger distance: the step size on each axis and the number of steps.
struct TIndoorSteps {
  int32_t SX = 0, SY = 0;
  int64_t Count = 0;
};

// The differences are taken in 64 bits so that far-apart points cannot overflow. From (0, 0) to
// (20, -9) x is the longer axis: SX is 6 with 3 steps, the last at 18.
TIndoorSteps IndoorStepsOf(TPoint A, TPoint B) {
  const int64_t dx = static_cast<int64_t>(B.X) - A.X, dy = static_cast<int64_t>(B.Y) - A.Y;
  TIndoorSteps steps;
  if (std::llabs(dx) >= std::llabs(dy)) {
    steps.SX = dx > 0 ? kIndoorStep : -kIndoorStep;
    steps.Count = std::llabs(dx) / kIndoorStep;
  } else {
    steps.SY = dy > 0 ? kIndoorStep : -kIndoorStep;
    steps.Count = std::llabs(dy) / kIndoorStep;
  }
  return steps;
}

TPoint IndoorStepPoint(TPoint A, TPoint B, const TIndoorSteps& Steps, int64_t N) {
  const LinePoint p = LinePointAtStep(A.X, A.Y, B.X, B.Y, Steps.SX, Steps.SY, static_cast<int32_t>(N));
  return TPoint{p.x, p.y};
}

// A full list fails the index check before anything is written or counted.
void AddIndoorWaypoint(Tvr_FindDiamondPath& Finder, TPoint P) {
  vd::CheckIndex(Finder.FWalkCount, 0, static_cast<int64_t>(Finder.FWalkPoints.size()) - 1);
  Finder.FWalkPoints[static_cast<size_t>(Finder.FWalkCount++)] = P;
}

}  // namespace indoor_route_detail

using namespace indoor_route_detail;

// The choice is made once, so an object kept across a scene change still asks the old drawer.
TIndoorRouteCells::TIndoorRouteCells() {
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 8)
    FHouse = vr_SivoKDraw;
  else
    FHeadquarters = vr_KDraw;
}

void TIndoorRouteCells::CellOf(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const {
  Col = Row = 0;
  if (FHouse)
    FHouse->PixelToCell(X, Y, Col, Row);
  else if (FHeadquarters)
    FHeadquarters->PixelToCell(X, Y, Col, Row);
}

TPoint TIndoorRouteCells::Anchor(int32_t Col, int32_t Row) const {
  TPoint p;
  if (FHouse)
    FHouse->CellToPixel(Col, Row, p.X, p.Y);
  else if (FHeadquarters)
    FHeadquarters->CellToPixel(Col, Row, p.X, p.Y);
  return p;
}

bool TIndoorRouteCells::CellBlocked(int32_t Col, int32_t Row) const {
  if (FHouse) return FHouse->IsCellBlocked(Col, Row);
  return !FHeadquarters || FHeadquarters->IsCellBlocked(Col, Row);
}

bool TIndoorRouteCells::PixelBlocked(int32_t X, int32_t Y) const {
  if (FHouse) return FHouse->IsPixelBlocked(X, Y);
  return !FHeadquarters || FHeadquarters->IsPixelBlocked(X, Y);
}

// A itself is not tested, and points less than 6 pixels apart on both axes count as free.
bool IndoorLineFree(const TIndoorRouteCells& Cells, TPoint A, TPoint B) {
  if (A == B) return true;
  const TIndoorSteps steps = IndoorStepsOf(A, B);
  for (int64_t n = 1; n <= steps.Count; ++n) {
    const TPoint p = IndoorStepPoint(A, B, steps, n);
    if (Cells.PixelBlocked(p.X, p.Y)) return false;
  }
  return true;
}

// While the next anchor is in sight of current, only lastSeen moves on; once one is hidden, the
// last anchor seen becomes a waypoint and the new viewpoint. If From sees cells 1 and 2 but not 3,
// cell 2 is added and cell 4 is tested from there.
void PullIndoorString(Tvr_FindDiamondPath& Finder, const TIndoorRouteCells& Cells, int32_t OriginCol, int32_t OriginRow,
                      TPoint From, TPoint Goal) {
  Finder.FWalkCount = 0;
  // The found cells from the goal back to the start, by the search's parent
  // links (window cells, row I and column J).
  std::vector<TCellIJ> path;
  const TCellIJ start{Finder.FStartI, Finder.FStartJ};
  TCellIJ at{Finder.FGoalI, Finder.FGoalJ};
  for (int32_t guard = 0; !(at == start); ++guard) {
    // A sound chain cannot hold more cells than the window, so a longer one must loop.
    if (guard > Finder.FWidth * Finder.FHeight) throw vd::RangeError("interior path broken");
    path.push_back(at);
    const TDiamondSearchCell cell = Finder.Cell(at.I, at.J);
    at = TCellIJ{cell.ParentI, cell.ParentJ};
  }
  auto anchorOf = [&](TCellIJ c) { return Cells.Anchor(OriginCol + c.J, OriginRow + c.I); };
  TPoint current = From;
  // If even the first anchor is hidden from From, the start cell's own anchor becomes the first
  // waypoint.
  TPoint lastSeen = anchorOf(start);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const TPoint candidate = anchorOf(*it);
    if (!IndoorLineFree(Cells, current, candidate)) {
      AddIndoorWaypoint(Finder, lastSeen);
      current = lastSeen;
    }
    lastSeen = candidate;
  }
  if (!IndoorLineFree(Cells, current, Goal)) AddIndoorWaypoint(Finder, lastSeen);
  AddIndoorWaypoint(Finder, Goal);
}

// When step 4 is the first blocked one, the waypoint is the point of step 3.
void StraightIndoorApproach(Tvr_FindDiamondPath& Finder, const TIndoorRouteCells& Cells, TPoint From, TPoint Goal) {
  Finder.FWalkCount = 0;
  if (From == Goal) return;
  const TIndoorSteps steps = IndoorStepsOf(From, Goal);
  bool found = false;
  TPoint farthest;
  for (int64_t n = 1; n <= steps.Count; ++n) {
    const TPoint p = IndoorStepPoint(From, Goal, steps, n);
    if (Cells.PixelBlocked(p.X, p.Y)) break;
    farthest = p;
    found = true;
  }
  if (found) AddIndoorWaypoint(Finder, farthest);
}
