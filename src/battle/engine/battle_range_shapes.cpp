// The reach and effect shapes of the targeted commands, as pure cell tests.
#include <cstdlib>

#include "battle/engine/command_codes.h"
#include "battle/engine/qm_fight.h"

namespace {


// Command codes above 100 carry a sub-entry digit.
int32_t ReducedCommand(int32_t Command) {
  // A code of 273 becomes 27, while 100 and everything below it pass unchanged.
  return Command > 100 ? Command / 10 : Command;
}

// Expects a reduced code. These commands use a plain distance test: against the reach in
// InAimReach, against the area in InEffectArea.
bool CommonShapeCommand(int32_t Command) {
  switch (Command) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 17:
    case 19:
    case 20:
      return true;
    default:
      return false;
  }
}

// For these two commands the acting fighter's EffectKind picks the shape, in place of the common
// distance test.
bool IsArtCommand(int32_t Command) {
  return Command == 3 || Command == 27;
}

// The offsets are tested separately, so the corners belong to the square. N = 1 gives the 3 by 3
// block around O, N = 0 only O itself.
bool InSquare(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t N) {
  return std::abs(TRow - ORow) <= N && std::abs(TCol - OCol) <= N;
}

// The distance bounds the length of the arms, and the shared row or column keeps the diagonal
// cells out.
bool InCross(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t N) {
  return CellDistance(TRow, TCol, ORow, OCol) <= N && (TRow == ORow || TCol == OCol);
}

// One of the eight cells around O.
bool BesideCell(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol) {
  // The second condition drops O itself and the cells two steps straight away, such as offset (2,
  // 0), where neither offset is 1.
  return CellDistance(TRow, TCol, ORow, OCol) <= 2 && (std::abs(TRow - ORow) == 1 || std::abs(TCol - OCol) == 1);
}

// Splits the grid like a chessboard. From P = (10, 10) the cell (11, 11) differs by 2 and passes,
// (10, 11) differs by 1 and fails. A negative odd difference leaves -1, which also fails.
bool SameParity(int32_t TRow, int32_t TCol, int32_t PRow, int32_t PCol) {
  return ((TRow + TCol) - (PRow + PCol)) % 2 == 0;
}

// Returns null for an index outside the table or a table number it does not serve, so callers must
// test the result. Table 4 reads the same NPC records as table 2, but only when AllowTable4 is
// set.
const Human* ShapeFighter(const TQM_Fight& F, uint8_t Table, int32_t Index, bool AllowTable4) {
  if (Index < 0 || Index >= TQM_Fight::kTableSize) return nullptr;
  if (Table == 1) return &F.PlayerTable[static_cast<size_t>(Index)];
  if (Table == 2 || (AllowTable4 && Table == 4)) return &F.NpcTable[static_cast<size_t>(Index)];
  return nullptr;
}

// The ring of shape 6: the outline of the square of half-size U within
// distance M, and the eight cells around the origin.
bool InRingShape(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t M, int32_t U) {
  const int32_t d = CellDistance(TRow, TCol, ORow, OCol);
  // The four lines at offset U would run across the whole grid; the limit M cuts them off. With
  // reach 5, M is 4 and U is 2. With reach 1, U is 0 and the lines pass through the origin.
  if (d <= M && (TRow == ORow + U || TRow == ORow - U || TCol == OCol + U || TCol == OCol - U)) return true;
  return d <= M && BesideCell(TRow, TCol, ORow, OCol);
}

// NPCs with an area art also reach and strike the eight cells around them;
// the own companion does not.
bool NpcAreaBeside(uint8_t Table, const Human* H, int32_t Area, int32_t Kind, int32_t TRow, int32_t TCol, int32_t ORow,
                   int32_t OCol) {
  // Table 4 gets no such extension, even though it can name the same NPC record. H may be null,
  // which simply fails the test.
  return Table == 2 && H && H->TypeId != kCompanionFighterType && Area >= 1 && Kind != 4 && Kind != 5 &&
         BesideCell(TRow, TCol, ORow, OCol);
}

// The straight arms and the main diagonal run to L, the cross diagonal only to L / 2 + 1; for L =
// 4 that is 3 steps.
bool InStarShape(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t L) {
  return InCross(TRow, TCol, ORow, OCol, L) || OnMainDiagonal(L, TRow, TCol, ORow, OCol) ||
         OnCrossDiagonal(L, TRow, TCol, ORow, OCol);
}

// What both shape tests read first: the reach l, its even part m, its half u,
// the acting fighter and, for an art, its area and effect kind.
struct TShapeInputs {
  // Both shape tests unpack this struct by position into l, m, u, h, area and kind. Reordering the
  // integer fields would still compile but hand each test the wrong values.
  int32_t Reach = 0;
  int32_t Even = 0;
  int32_t Half = 0;
  // Null when the table or index names no fighter; Area and Kind then stay 0.
  const Human* Fighter = nullptr;
  int32_t Area = 0;
  int32_t Kind = 0;
};

TShapeInputs ShapeInputsOf(const TQM_Fight& F, uint8_t Table, int32_t Command, int32_t Index, bool AllowTable4) {
  TShapeInputs s;
  s.Reach = F.ReachOf(Table, Command, Index);
  // Reach 5 gives 4 and reach 4 stays 4. Reach 1 is left alone, since rounding it down would leave
  // no reach at all.
  s.Even = s.Reach > 1 && s.Reach % 2 == 1 ? s.Reach - 1 : s.Reach;
  // Integer division: reach 4 and 5 both give 2, reach 1 gives 0, which is why kind 7 treats reach
  // 1 separately.
  s.Half = s.Reach / 2;
  s.Fighter = ShapeFighter(F, Table, Index, AllowTable4);
  if (IsArtCommand(Command) && s.Fighter) {
    s.Area = s.Fighter->AreaReach;
    s.Kind = s.Fighter->EffectKind;
  }
  return s;
}

}  // namespace

// Row and column must differ from O by the same signed amount, so the arms run to (+i, +i) and
// (-i, -i). O itself is excluded, and N counts diagonal steps, not CellDistance.
bool OnMainDiagonal(int32_t N, int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol) {
  const int32_t i = TRow - ORow;
  return i == TCol - OCol && i != 0 && std::abs(i) <= N;
}

bool OnCrossDiagonal(int32_t N, int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol) {
  // Twice as far apart on the screen as the main diagonal: a shorter arm.
  const int32_t i = TCol - OCol;
  // Row and column offsets must be opposite. N = 4 and N = 5 both allow 3 steps, N = 1 allows 1.
  return ORow - TRow == i && i != 0 && std::abs(i) <= N / 2 + 1;
}

// P must share O's row or column, otherwise no cell matches. Only P's direction counts: cells
// beyond P match too, so the caller has to limit the length. O itself fails the strict
// comparisons.
bool OnRayTowardAim(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t PRow, int32_t PCol) {
  if (TRow == ORow && PRow == ORow) {
    if (OCol < PCol && OCol < TCol) return true;
    if (OCol > PCol && OCol > TCol) return true;
  }
  if (TCol == OCol && PCol == OCol) {
    if (ORow < PRow && ORow < TRow) return true;
    if (ORow > PRow && ORow > TRow) return true;
  }
  return false;
}

int32_t TQM_Fight::ReachOf(uint8_t Table, int32_t Command, int32_t Index) const {
  const int32_t e = ReducedCommand(Command);
  // Answered before the fighter is looked up, so command 2 reaches 2 even with an index that names
  // nobody.
  if (e == 2) return 2;
  if (!CarriesActionReach(e)) return 0;
  const Human* h = ShapeFighter(*this, Table, Index, true);
  return h ? h->RangeSize : 0;
}

// Follows the same lookup as ReachOf, table 4 included, but gives 0 where no fighter is found or
// the command carries no action reach.
int32_t TQM_Fight::AreaOf(uint8_t Table, int32_t Command, int32_t Index) const {
  const int32_t e = ReducedCommand(Command);
  if (!CarriesActionReach(e)) return 0;
  const Human* h = ShapeFighter(*this, Table, Index, true);
  return h ? h->AreaReach : 0;
}

// Tells whether cell T may be aimed at from O. The common commands are settled first; an art then
// adds its own shape, so either result is enough.
bool TQM_Fight::InAimReach(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t Command, uint8_t Table,
                           int32_t Index) const {
  const auto [l, m, u, h, area, kind] = ShapeInputsOf(*this, Table, Command, Index, true);
  const int32_t e = ReducedCommand(Command);
  const int32_t d = CellDistance(TRow, TCol, ORow, OCol);
  bool result = CommonShapeCommand(e) && d <= l;
  // Command 2 has reach 2 and so u = 1: the square cuts off the cells two steps straight away that
  // the distance alone would admit.
  if (e == 2 && !InSquare(TRow, TCol, ORow, OCol, u)) result = false;
  if (!IsArtCommand(e)) return result;
  if (NpcAreaBeside(Table, h, area, kind, TRow, TCol, ORow, OCol)) result = true;
  bool shape = false;
  switch (kind) {
    case 0:
    case 4:
    case 5:
    // These kinds are all aimed by plain distance; they differ only in the cells InEffectArea lets
    // them strike.
    case 8:
    case 10:
    case 11:
    case 12:
      shape = d <= l;
      break;
    case 1:
    case 2:
      shape = InCross(TRow, TCol, ORow, OCol, l);
      break;
    case 3:
      shape = InCross(TRow, TCol, ORow, OCol, l) || OnMainDiagonal(l, TRow, TCol, ORow, OCol);
      break;
    case 6:
      shape = InRingShape(TRow, TCol, ORow, OCol, m, u);
      break;
    case 7:
      // With reach 1, u is 0 and the square would shrink to the origin, so the distance alone
      // decides.
      shape = d <= m && (l == 1 || InSquare(TRow, TCol, ORow, OCol, u));
      break;
    case 9:
      shape = InStarShape(TRow, TCol, ORow, OCol, l);
      break;
    default:
      break;
  }
  return result || shape;
}

// Tells whether cell T is struck when the actor on O aims at P. Some kinds spread from O, others
// around P, so both distances are taken beforehand.
bool TQM_Fight::InEffectArea(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t PRow, int32_t PCol,
                             int32_t Command, uint8_t Table, int32_t Index) const {
  // Effect tests read the action only of the player and NPC tables.
  const auto [l, m, u, h, area, kind] = ShapeInputsOf(*this, Table, Command, Index, false);
  const int32_t e = ReducedCommand(Command);
  const int32_t d = CellDistance(TRow, TCol, ORow, OCol);
  const int32_t dp = CellDistance(TRow, TCol, PRow, PCol);
  bool result = CommonShapeCommand(e) && d <= AreaOf(Table, Command, Index);
  // NPC types 50001 to 50005 strike around their stored target cell whatever the command, since
  // this is tested before non-art commands return.
  if (Table == 2 && h && h->TypeId >= 50001 && h->TypeId <= 50005 &&
      CellDistance(TRow, TCol, h->TargetRow, h->TargetCol) <= 2)
    result = true;
  if (!IsArtCommand(e)) return result;
  if (NpcAreaBeside(Table, h, area, kind, TRow, TCol, ORow, OCol)) result = true;
  bool shape = false;
  switch (kind) {
    case 0:
      shape = d <= l;
      break;
    case 1:
      // The ray has no end of its own; d <= l gives it one.
      shape = d <= l && OnRayTowardAim(TRow, TCol, ORow, OCol, PRow, PCol);
      break;
    case 2:
      shape = InCross(TRow, TCol, ORow, OCol, l);
      break;
    case 3:
      shape = InCross(TRow, TCol, ORow, OCol, l) || OnMainDiagonal(l, TRow, TCol, ORow, OCol);
      break;
    case 4:
    case 5:
      // The cell must lie within the reach of O and also within the area around P.
      shape = d <= l && dp <= area;
      break;
    case 6:
      shape = InRingShape(TRow, TCol, ORow, OCol, m, u);
      break;
    case 7:
      shape = d <= m && (l == 1 || InSquare(TRow, TCol, ORow, OCol, u));
      break;
    case 8: {
      // The area is capped at 1: area 3 strikes the 3 by 3 block around P, area 0 only P.
      const int32_t a1 = area < 1 ? area : 1;
      shape = dp <= 2 && InSquare(TRow, TCol, PRow, PCol, a1);
      break;
    }
    case 9:
      shape = InStarShape(TRow, TCol, ORow, OCol, l);
      break;
    case 10:
      shape = d <= l && dp <= 2;
      break;
    case 11:
      // Of the nine cells around and including P, the parity keeps P and its four corners.
      shape = dp <= 2 && InSquare(TRow, TCol, PRow, PCol, 1) && SameParity(TRow, TCol, PRow, PCol);
      break;
    case 12:
      // Without the square test of kind 11, a cell at offset (2, 0) from P can pass the parity as
      // well.
      shape = d <= l && dp <= 2 && SameParity(TRow, TCol, PRow, PCol);
      break;
    default:
      break;
  }
  return result || shape;
}
