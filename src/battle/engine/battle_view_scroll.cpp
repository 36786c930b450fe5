// The battle view's origin: scrolled by the keys, by the mouse at the screen
// edges and by the amounts other phases leave, kept covering the screen, and
// shaken while the view shakes. Centring only leaves the scroll that the
// next frame carries out.
#include <algorithm>
#include <cstdint>

#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "platform/random.h"

namespace {

constexpr int32_t kScrollKeyStep = 60;
constexpr int32_t kScrollEdgeStep = 30;
constexpr int32_t kScrollViewWidth = 800;
constexpr int32_t kScrollViewHeight = 600;
// The command bar covers the bottom of the view: the keys and the edges stop
// 35 pixels short of it.
constexpr int32_t kScrollKeyBottom = 565;
constexpr int32_t kScrollShake = 10;

// The commands whose area marks follow the selected cell.
bool ScrollAreaFollows(uint8_t Mode) {
  return (Mode >= 2 && Mode <= 6) || Mode == 17 || Mode == 19 || Mode == 20 || (Mode >= 22 && Mode <= 25) ||
         Mode == 27;
}

}  // namespace

void TQM_Fight::ScrollView() {
  const int32_t fromX = ViewX, fromY = ViewY;
  ScrollViewOrigin();
  if (ViewX != fromX || ViewY != fromY) FollowViewOrigin();
  if (ViewShake == 0) return;
  // The hovered cell follows the shaken view.
  MarkReach(0, 0);
  if (HoverRow != PrevHoverRow || HoverCol != PrevHoverCol) FollowHoveredCell();
}

void TQM_Fight::FollowViewOrigin() {
  // The drawing positions of the fighters are taken from the cells' screen
  // points and the origin together: the points follow the origin at once.
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      if (Grid(r, c).Usable == 0) continue;
      BattleCellRecord& rec = CellRecord(r, c);
      rec.ScreenX = rec.BaseX + ViewX;
      rec.ScreenY = rec.BaseY + ViewY;
    }
}

void TQM_Fight::ScrollViewOrigin() {
  const int32_t left = BattleKindAmong(BattleKind, {4, 9}) ? 200 : 0;
  if (GmView == 0) {
    if (KeyScrollLeft != 0 || KeyScrollRight != 0 || KeyScrollUp != 0 || KeyScrollDown != 0) {
      if (KeyScrollLeft != 0 && ViewX <= left) ViewX += kScrollKeyStep;
      if (KeyScrollRight != 0 && ViewX + AreaExtentX >= kScrollViewWidth) ViewX -= kScrollKeyStep;
      if (KeyScrollUp != 0 && ViewY <= 0) ViewY += kScrollKeyStep;
      if (KeyScrollDown != 0 && ViewY + AreaExtentY >= kScrollKeyBottom) ViewY -= kScrollKeyStep;
    } else {
      if (MouseX <= 1 && ViewX <= left) ViewX += kScrollEdgeStep;
      if (MouseX >= 797 && ViewX + AreaExtentX >= kScrollViewWidth) ViewX -= kScrollEdgeStep;
      if (MouseY <= 1 && ViewY <= 0) ViewY += kScrollEdgeStep;
      if (MouseY >= 597 && ViewY + AreaExtentY >= kScrollKeyBottom) ViewY -= kScrollEdgeStep;
    }
  }
  const bool roomLeft = ViewX + AreaExtentX >= kScrollViewWidth, atLeft = ViewX <= 0;
  if ((roomLeft && ScrollX1 < 0) || (atLeft && ScrollX1 > 0)) ViewX += ScrollX1;
  const bool roomUp = ViewY + AreaExtentY >= kScrollViewHeight, atTop = ViewY <= 0;
  if ((roomUp && ScrollY1 < 0) || (atTop && ScrollY1 > 0)) ViewY += ScrollY1;
  if ((ViewX + AreaExtentX >= kScrollViewWidth && ScrollX2 > 0) || (ViewX <= 0 && ScrollX2 < 0)) ViewX -= ScrollX2;
  if ((ViewY + AreaExtentY >= kScrollViewHeight && ScrollY2 > 0) || (ViewY <= 0 && ScrollY2 < 0)) ViewY -= ScrollY2;

  // The second pair of clamps wins: an area narrower than the view is pinned
  // to the right edge.
  if (ViewX > left) ViewX = left;
  if (ViewY > 0) ViewY = 0;
  if (ViewX + AreaExtentX < kScrollViewWidth) ViewX = kScrollViewWidth - AreaExtentX;
  if (ViewY + AreaExtentY < kScrollKeyBottom) ViewY = kScrollKeyBottom - AreaExtentY;
  ScrollX1 = ScrollY1 = ScrollX2 = ScrollY2 = 0;

  if (ViewShake == 0) return;
  ViewX += static_cast<int32_t>(vd::Rng().Next(2 * kScrollShake)) - kScrollShake;
  ViewY += static_cast<int32_t>(vd::Rng().Next(2 * kScrollShake)) - kScrollShake;
}

void TQM_Fight::FollowHoveredCell() {
  const BattleCellRecord& rec = CellRecord(HoverRow, HoverCol);
  HoverLabelX = rec.BaseX + ViewX + 48;
  HoverLabelY = rec.BaseY + ViewY + 16;
  if (ScrollAreaFollows(Command.CommandMode)) MarkReach(5, 0);
  UpdateMarkFlags();
  FlagObjectsUnderCursor();
  MarkHoveredObjects();
}

void TQM_Fight::CenterView(int32_t X, int32_t Y) {
  const Human& own = PlayerTable[0];
  if (BattleKindAmong(BattleKind, {5, 11, 13, 15})) {
    // Onlookers of the headquarters battles watch the middle of the field.
    if (ViewMode == 6) {
      X = CellDrawX(90, 60);
      Y = CellDrawY(90, 60);
      MouseX = 400;
      MouseY = 300;
    }
  } else {
    if (ViewMode == 6)
      for (int32_t i = 0; i < PlayerCount && i < kTableSize; ++i) {
        const Human& h = PlayerTable[static_cast<size_t>(i)];
        if (h.Present == 0 || h.ManId != WatchedId) continue;
        X = CellDrawX(h.Row, h.Col);
        Y = CellDrawY(h.Row, h.Col);
        MouseX = h.DrawX;
        MouseY = h.DrawY;
        break;
      }
    // The own companion stands for the own fighter on the field.
    for (int32_t i = 0; i < NpcCount && i < kTableSize; ++i) {
      const Human& n = NpcTable[static_cast<size_t>(i)];
      if (n.TypeId != kCompanionFighterType || own.ManId == 0 || n.OwnerId != own.ManId) continue;
      X = n.DrawX;
      Y = n.DrawY;
      break;
    }
  }
  ScrollX2 = X + 81 - 400 + ViewX;
  ScrollY2 = Y + 91 - 300 + ViewY;
}
