// The move, leap, attack and area marks around a fighter, and the hovered
// cell under the mouse.
#include <algorithm>

#include "battle/client/qm.h"
#include "battle/engine/command_codes.h"
#include "battle/engine/qm_fight.h"

namespace {

// Works out which grid cells around a fighter carry the move, attack, area and formation marks,
// and which cell the mouse hovers. MarkReach picks a range from its mode, walks the square around
// the fighter and hands each usable cell to the marker of that mode. The markers store their
// answers in the shared cell records, where ReachMark1 is for walking or leaping, ReachMark2 for
// attacking and ReachMark3 for the effect area. ReachMark3 depends on ReachMark2 and on the
// hovered cell, so mode 0 and the attack marks have to run before the area marks.
bool MarksSiegeObjects(uint8_t Kind) {
  return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15;
}

bool TrainingMap(int32_t MapId) {
  return MapId >= 9601 && MapId <= 9603;
}

}  // namespace

// Mode 0 only refreshes the hovered cell. The other modes take their range from the own fighter in
// slot 0, even when Fighter names another one as the centre.
void TQM_Fight::MarkReach(uint8_t Mode, int32_t Fighter) {
  if (Mode > 8 || Fighter < 0 || Fighter >= kTableSize) return;
  if (Mode == 0) {
    PrevHoverRow = HoverRow;
    PrevHoverCol = HoverCol;
    int32_t row = 0, col = 0;
    TQM::ScreenToCell(row, col, MouseX, MouseY, ViewX, ViewY, AreaExtentX, AreaExtentY);
    // A point past the field's last row or column is hovered like any other:
    // no mark reaches those cells, so a click there orders nothing (keeping
    // the last cell would act on it). The conversion has no upper bound; the
    // cell records end at the last row and column of the largest grid, so a
    // point beyond them counts as that edge, as the conversion clamps at 0.
    HoverRow = static_cast<uint8_t>(std::min(row, kGridSide - 1));
    // The limit is applied before the cast, since a column of 300 cast straight to a byte would
    // wrap round to 44.
    HoverCol = static_cast<uint8_t>(std::min(col, kGridSide - 1));
    return;
  }
  const Human& own = PlayerTable[0];
  int32_t r = 0;
  switch (Mode) {
    case 1:
      r = own.MoveRange;
      break;
    case 2:
    case 5:
      r = own.RangeSize;
      break;
    case 3:
      r = std::max(own.RangeSize, own.MoveRange);
      break;
    case 4:
      r = 2;
      break;
    case 6:
    // Modes 6 and 7 mark nothing. They only refresh the screen positions of the cells up to 10
    // away.
    case 7:
      r = 10;
      break;
    default:
      r = own.LeapRange;
      break;
  }
  // The area pass only ever sets InArea on siege objects, so the flags of the previous pass are
  // dropped before the loop.
  const bool areaModes = Mode == 2 || Mode == 3 || Mode == 5;
  if (areaModes && (BattleKind == 5 || BattleKind == 15)) ClearAreaObjectFlags();
  if (areaModes && BattleKind == 8) ClearObjectAreaMarks();
  if ((BattleKind == 6 || BattleKind == 10) && (Mode == 1 || Mode == 8)) return;
  const Human& centre = PlayerTable[static_cast<size_t>(Fighter)];
  // The loop stays inside both the current grid and the cell records. A centre row of 3 with range
  // 5 visits rows 0 to 8.
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  for (int32_t i = std::max(0, centre.Row - r); i <= std::min(centre.Row + r, last); ++i)
    for (int32_t j = std::max(0, centre.Col - r); j <= std::min(centre.Col + r, last); ++j) {
      if (Grid(i, j).Usable == 0) continue;
      if (Mode != 8) {
        BattleCellRecord& rec = CellRecord(i, j);
        rec.ScreenX = rec.BaseX + ViewX;
        rec.ScreenY = rec.BaseY + ViewY;
      }
      switch (Mode) {
        case 1:
          MarkMoveCell(i, j);
          break;
        case 2:
          MarkAttackCell(i, j);
          break;
        case 3:
          // The order matters: the area mark of a cell reads the attack mark written just before
          // it.
          MarkMoveCell(i, j);
          MarkAttackCell(i, j);
          MarkAreaCell(i, j);
          break;
        case 4:
          MarkFormationCell(i, j, Fighter);
          break;
        case 5:
          MarkAreaCell(i, j);
          break;
        case 8:
          MarkLeapCell(i, j);
          break;
        default:
          break;
      }
    }
  // This runs after the loop because it reads the marks the loop has just written.
  const bool seeThroughKind = MarksSiegeObjects(BattleKind) || BattleKind == 12;
  if (seeThroughKind && (Command.CommandMode == 1 || Command.CommandMode == 18)) UpdateSeeThroughObjects();
}

void TQM_Fight::MarkMoveCell(int32_t Row, int32_t Col) {
  MarkWalkCell(Row, Col, 1, PlayerTable[0].MoveRange, false);
}

// A leap also needs the cell's own cost within the move range.
void TQM_Fight::MarkLeapCell(int32_t Row, int32_t Col) {
  MarkWalkCell(Row, Col, 18, PlayerTable[0].LeapRange, true);
}

// Writes the mark in both directions, so a cell that no longer qualifies loses it. The zone filter
// then has the last word.
void TQM_Fight::MarkWalkCell(int32_t Row, int32_t Col, uint8_t Mode, uint8_t Reach, bool Leap) {
  const Human& own = PlayerTable[0];
  BattleCellRecord& rec = CellRecord(Row, Col);
  // The camp is checked against kCamps before it indexes CampPresence; keep that order.
  const bool marked = Command.CommandMode == Mode && Command.CommandBarShown == 0 && own.AtRest != 0 &&
                      own.Dead == 0 && MoveCost(Row, Col) <= Reach &&
                      (!Leap || Grid(Row, Col).TerrainCost <= own.MoveRange) &&
                      (rec.TerrainType == 0 || rec.TerrainType == 1 || rec.TerrainType == 5) &&
                      own.Camp < BattleCellRecord::kCamps && rec.CampPresence[own.Camp] <= own.MoveRange;
  rec.ReachMark1 = marked ? 1 : 0;
  FilterMoveMarkByZone(Row, Col);
}

void TQM_Fight::MarkAttackCell(int32_t Row, int32_t Col) {
  const Human& own = PlayerTable[0];
  BattleCellRecord& rec = CellRecord(Row, Col);
  // A pending action keeps the marks it was aimed with.
  if (own.PendingAction == 0) {
    if (own.AtRest == 0 || Grid(Row, Col).Usable == 0 || Command.CommandBarShown != 0)
      rec.ReachMark2 = 0;
    else
      rec.ReachMark2 = IsTargetCommand(Command.CommandMode) && ReachCost(Row, Col) <= 99 &&
                               InAimReach(Row, Col, own.Row, own.Col, Command.CommandMode, 1, 0)
                           ? 1
                           : 0;
  }
  // This part also runs while an action is pending, which lets FlagAttackableObjects drop its
  // flags then.
  if (MarksSiegeObjects(BattleKind)) {
    FilterAttackMarkByZone(Row, Col);
    FlagAttackableObjects(Row, Col);
  } else if (BattleKind == 8) {
    MarkAttackableObject(Row, Col);
  }
}

void TQM_Fight::MarkAreaCell(int32_t Row, int32_t Col) {
  const Human& own = PlayerTable[0];
  BattleCellRecord& rec = CellRecord(Row, Col);
  rec.ReachMark3 = 0;
  const uint8_t command = Command.CommandMode;
  // Both this cell and the hovered one must carry an attack mark, so hovering a cell out of reach
  // shows no area at all.
  const bool ready = own.PendingAction == 0 && own.AtRest != 0 && Grid(Row, Col).Usable != 0 &&
                     Command.CommandBarShown == 0 && rec.ReachMark2 != 0 &&
                     CellRecord(HoverRow, HoverCol).ReachMark2 != 0 && IsTargetCommand(command);
  if (ready) {
    // For these effect kinds the area is tested a second time with the own cell as its origin, and
    // either test is enough to mark the cell.
    const bool traced = (command == 3 || command == 27) &&
                        ((own.EffectKind >= 0 && own.EffectKind <= 4) || own.EffectKind == 6 || own.EffectKind == 7 ||
                         own.EffectKind == 9);
    if (InEffectArea(Row, Col, HoverRow, HoverCol, HoverRow, HoverCol, command, 1, 0) ||
        (traced && InEffectArea(Row, Col, own.Row, own.Col, HoverRow, HoverCol, command, 1, 0)))
      rec.ReachMark3 = 1;
  }
  if (BattleKind == 5 || BattleKind == 15)
    FlagAreaObjects(Row, Col);
  else if (BattleKind == 8)
    MarkObjectInArea(Row, Col);
  if (IsFlagItemInArea(Row, Col)) FlagInAreaFound = 1;
}

void TQM_Fight::MarkFormationCell(int32_t Row, int32_t Col, int32_t Fighter) {
  SetFormationCell(Row, Col, Fighter);
}

void TQM_Fight::FormationReachStep() {
  CheckFormationMembers();
}

// Counts the usable cells marked for the own camp's formation and reports a break when the laid
// formation needs more: size 25 with 24 cells breaks, with 25 it holds. On training maps outside
// the siege kinds the count stays 0. The flag is only set here, never cleared.
void TQM_Fight::CheckFormationCells() {
  const Human& own = PlayerTable[0];
  const bool siegeKind = MarksSiegeObjects(BattleKind);
  int32_t count = 0;
  if (siegeKind || !TrainingMap(MapId)) {
    const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
    for (int32_t i = 0; i <= last; ++i) {
      if (siegeKind && InSafeZone(i)) continue;
      for (int32_t j = 0; j <= last; ++j) {
        const BattleCellRecord& rec = CellRecord(i, j);
        if (Grid(i, j).Usable != 0 && rec.FormationMark != 0 && rec.FormationCamp == own.Camp) ++count;
      }
    }
  }
  if (own.LaidFormation != 0 && FormationSizeOf(own.LaidFormation) > count) FormationBroken = 1;
}
