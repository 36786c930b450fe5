// Starting a fighter's move on the grid: the cell, footprint and facing
// change at once, the sprite walks there over the next steps.
#include <algorithm>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "platform/random.h"
#include "world/people/man_manager.h"

namespace {

constexpr uint8_t kFootprintEveryCell = 1;

// 0..Spread - 1 from the game's random source; 0 for a spread of 0.
int32_t SpreadDraw(int32_t Spread) {
  // The test also catches a negative spread, which the cast would otherwise turn into a huge
  // unsigned bound.
  return Spread > 0 ? static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(Spread))) : 0;
}

// A candidate coordinate: the target's, or up to Spread - 1 from the NPC's
// own toward it.
int32_t TowardTarget(int32_t Own, int32_t Target, int32_t Spread) {
  // The draw is not capped at the target: own 10, target 11 and spread 4 give 10 to 13, so a
  // candidate can overshoot. Own 2 toward target 0 can come out as -1, which the caller raises to
  // 0.
  if (Target < Own) return Own - SpreadDraw(Spread);
  if (Target > Own) return Own + SpreadDraw(Spread);
  return Target;
}

// Far NPCs of ordinary strength sometimes linger instead of closing in.
bool LingersWhenFar(const Human& N, int32_t Distance) {
  if (Distance <= 5 || N.OwnerId != 0 || N.TypeId == 50001 || N.TypeId == kCompanionFighterType) return false;
  if (N.NpcDefIndex <= 0 || N.NpcDefIndex >= kNpcTableSlots) return false;
  const NpcRecord& rec = NpcTable[static_cast<size_t>(N.NpcDefIndex)];
  // The upper half of the first dword, shifted as unsigned so that no sign bits come in:
  // 0x00630001 gives 99, which still passes the test below 100.
  const auto word125 = static_cast<uint16_t>(static_cast<uint32_t>(rec.Dwords123[0]) >> 16);
  return rec.Dwords57[4] < 1000000 && word125 < 100;
}

bool MoveInRange(int32_t V, int32_t Lo, int32_t Hi) {
  return V >= Lo && V <= Hi;
}

// 4 in 5.
bool MostlyDraw() {
  return vd::Rng().Next(5) < 4;
}

}  // namespace

// Ignored while the own fighter is still walking or when the cell is off the grid. The order
// matters: facing and the unmarking of the footprint need the old cell, so Row and Col change only
// after them, and the new footprint is marked last.
void TQM_Fight::StartOwnMove(uint8_t Row, uint8_t Col) {
  Human& own = PlayerTable[0];
  if (own.AtRest == 0) return;
  if (Row >= kGridSide || Col >= kGridSide) return;
  const BattleCellRecord& from = CellRecord(own.Row, own.Col);
  const BattleCellRecord& to = CellRecord(Row, Col);
  own.Facing = FacingBetween(to.ScreenX, to.ScreenY, from.ScreenX, from.ScreenY, own.Facing);
  // The view origin is subtracted, so the destination is held relative to the view and not as a
  // map position.
  own.DestDrawX = to.ScreenX - 81 - ViewX;
  own.DestDrawY = to.ScreenY - 91 - ViewY;
  UnmarkFootprint(kFootprintEveryCell, own.Row, own.Col, own.Camp, 0);
  MarkReach(1, 0);
  own.PrevRow = own.Row;
  own.PrevCol = own.Col;
  own.Row = Row;
  own.Col = Col;
  MarkFootprint(kFootprintEveryCell, Row, Col, own.Camp, 0);
  own.AtRest = 0;
  FightersMoved = 1;
}

// Answers true when a rule of the battle kind, map or fighter type forbids the cell. MoveNpcToward
// asks once, after its search, and turns a veto into staying in place rather than into another
// try.
bool TQM_Fight::NpcMoveVetoed(const Human& N, int32_t Row, int32_t Col) {
  if (N.TargetKind == 1 || N.TargetKind == 2) {
    if (N.TargetIndex >= 0 && N.TargetIndex < kMergedSize) {
      const Human& t = MergedTable[static_cast<size_t>(N.TargetIndex)];
      if (t.Row == Row && t.Col == Col) return true;
    }
  }
  if (BattleKind == 14) {
    if ((MapId == 430200 || MapId == 460000 || MapId == 480200) && N.TypeId != 58120 && IsBarrierCellA(Row, Col))
      return true;
    if ((MapId == 645500 || MapId == 645600 || MapId == 819100) && IsBarrierCellB(Row, Col)) return true;
  }
  if (BattleKind == 19) {
    if (IsArenaBarrierCell(Row, Col)) return true;
    const int32_t ownMap = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
    // Type 60850 is held to rows up to 52 on its map, and type 60851 to rows from 68 on the other.
    if (ownMap == 17128 && N.TypeId == 60850 && Row > 52) return true;
    if (ownMap == 17129 && N.TypeId == 60851 && Row < 68) return true;
  }
  if (BattleKind == 26 && IsLineBarrierCell(Row, Col)) return true;
  if (BattleKind == 5 && MoveInRange(MapId, 9606, 9613)) {
    if (IsKeepCell(Row, Col)) return true;
    if (N.Camp == 3 && N.TypeId == kCompanionFighterType && MoveInRange(N.OwnerId, 1, 99999999) && InBufferZone(Row) &&
        Row > N.Row)
      return true;
  }
  const bool siege = BattleKind == 5 || BattleKind == 11 || BattleKind == 13 || BattleKind == 15;
  if (siege || MoveInRange(MapId, 9601, 9603)) {
    // Only a step to a higher row is refused here, so an NPC already inside the zone can still
    // leave it toward lower rows or move sideways.
    if (InSafeZone(Row) && Row > N.Row) return true;
    const bool building = N.TypeId == 44001 || N.TypeId == 44002 || N.TypeId == 44008;
    if (building || MoveInRange(N.TypeId, 47001, 49999)) {
      if (N.Camp == 1) {
        // Camp 1 is slowed toward lower rows and the other camps toward higher ones. The draw
        // stands last, so a random number is used up only when the rest of the condition holds.
        if (N.Row < 85 && Row < N.Row && MostlyDraw()) return true;
      } else if (N.Row > 35 && Row > N.Row && MostlyDraw()) {
        return true;
      }
    }
    if (building && N.TargetKind == 3 && CellDistance(N.Row, N.Col, Row, Col) <= 1) return true;
    if (N.Camp == 1 && N.OwnerIndex != -1 && InBufferZone(Row)) return true;
  }
  return false;
}

// Draws candidate cells toward the target, lets the special rules replace them, and commits the
// first one that passes. Only the first three tries can win: the fourth leaves tries at 4, which
// sends the NPC back to its own cell.
void TQM_Fight::MoveNpcToward(uint8_t NpcIndex, uint8_t TargetRow, uint8_t TargetCol) {
  if (NpcIndex >= kTableSize) return;
  Human& n = NpcTable[NpcIndex];
  // The cost field starts from the NPC's cell and must be built before the loop, which reads it
  // through MoveCost.
  BuildMoveCostField(n.Row, n.Col, n.Camp, n.MoveRange, 0);
  int32_t tries = 0;
  const int32_t distance = CellDistance(n.Row, n.Col, TargetRow, TargetCol);
  // Close to the target the steps get shorter: with a move range of 8, distance 6 gives spread 4
  // and offsets of 0 to 3, while distance 7 gives offsets of 0 to 7.
  const int32_t spread = distance < 7 ? std::min<int32_t>(n.MoveRange, 4) : n.MoveRange;
  const bool lingers = LingersWhenFar(n, distance);
  // A fighter that strikes only along a row or column looks for a cell in
  // line with its target.
  const bool inLine = n.TargetKind == 1 && n.TargetIndex != -1 && n.EffectKind != 0 && n.EffectKind != 5;
  const Human* lineTarget = inLine && n.TargetIndex >= 0 && n.TargetIndex < kMergedSize
                                ? &MergedTable[static_cast<size_t>(n.TargetIndex)]
                                : nullptr;
  int32_t row = n.Row, col = n.Col;
  for (;;) {
    // Up to eleven draws look for a cell sharing the target's row or column; if none does, the
    // last draw goes on to the tests below.
    for (int32_t pick = 1; pick <= 11; ++pick) {
      col = TowardTarget(n.Col, TargetCol, spread);
      row = TowardTarget(n.Row, TargetRow, spread);
      if (!inLine) break;
      if (lineTarget && (col == lineTarget->Col || row == lineTarget->Row)) break;
    }
    row = std::max(0, row);
    col = std::max(0, col);
    // These types head for the item cell once it lies within the spread; row 0 with column 0
    // stands for no item cell.
    if (BattleKind == 5 && (n.TypeId == 47001 || n.TypeId == 48001 || n.TypeId == 49001) &&
        (ItemCellRow != 0 || ItemCellCol != 0) && CellDistance(n.Row, n.Col, ItemCellRow, ItemCellCol) <= spread) {
      row = ItemCellRow;
      col = ItemCellCol;
    }
    // Cells past the grid are never looked up: they fail the usable test.
    auto r8 = static_cast<uint8_t>(std::min(row, 255));
    auto c8 = static_cast<uint8_t>(std::min(col, 255));
    // A scripted cell ends the loop without the cost and camp tests, but it still has to pass the
    // usable test and the veto after the loop.
    const bool scripted = FleeTarget(NpcIndex, r8, c8);
    if (scripted) {
      row = r8;
      col = c8;
    }
    if (BattleKind == 8 && MoveInRange(n.TypeId, 50001, 50005)) {
      r8 = static_cast<uint8_t>(std::min(row, 255));
      c8 = static_cast<uint8_t>(std::min(col, 255));
      BoatMoveTarget(NpcIndex, r8, c8);
      row = r8;
      col = c8;
    }
    if (MoveInRange(n.TypeId, 43002, 43999) && n.OwnerId != 0 && n.OwnerIndex >= 0 && n.OwnerIndex < kTableSize) {
      // The search for a cell starts from the leader's own cell, and its result replaces the drawn
      // candidate only when it lies within the spread.
      const Human& leader = PlayerTable[static_cast<size_t>(n.OwnerIndex)];
      uint8_t sr = leader.Row, sc = leader.Col;
      if (n.AiMode == 5) {
        StepEightWay(leader.Facing, sr, sc);
        if (CellDistance(n.Row, n.Col, sr, sc) <= spread && sr != n.Row && sc != n.Col) {
          row = sr;
          col = sc;
        }
      } else if (n.AiMode == 4 || n.AiMode == 6 || n.AiMode == 7) {
        FindOpenCellInRange(NpcIndex, sr, sc);
        if (CellDistance(n.Row, n.Col, sr, sc) <= spread) {
          row = sr;
          col = sc;
        }
      }
    }
    // Lingering uses up the tries faster: each round costs 1 to 3 instead of 1, so the NPC more
    // often ends up staying.
    if (lingers) tries += static_cast<int32_t>(vd::Rng().Next(3));
    ++tries;
    // CellUsable comes first because the later terms look the cell up, and the camp is checked
    // against kCamps before it indexes CampPresence.
    const bool accepted = CellUsable(row, col) && MoveCost(row, col) <= n.MoveRange &&
                          (n.Camp >= BattleCellRecord::kCamps || CellRecord(row, col).CampPresence[n.Camp] <= n.MoveRange);
    if (accepted || scripted || tries > 3) break;
  }
  if (!CellUsable(row, col) || NpcMoveVetoed(n, row, col)) tries = 4;
  if (tries > 3) {
    row = n.Row;
    col = n.Col;
  }
  n.MoveDestRow = static_cast<uint8_t>(row);
  n.MoveDestCol = static_cast<uint8_t>(col);
  const bool stays = row == n.Row && col == n.Col;
  if (stays) {
    n.Readiness = lingers ? 0 : 43;
  } else {
    n.Readiness = 0;
    n.PendingAction = 1;
  }
  // While an earlier step is still running, only the destination, readiness and pending action are
  // stored; the footprint and the cell stay as they are.
  if (n.AtRest == 0) return;
  const BattleCellRecord& from = CellRecord(n.Row, n.Col);
  const BattleCellRecord& to = CellRecord(row, col);
  n.NextFacing = FacingBetween(to.ScreenX, to.ScreenY, from.ScreenX, from.ScreenY, n.Facing);
  n.DestDrawX = to.ScreenX - 81 - ViewX;
  n.DestDrawY = to.ScreenY - 91 - ViewY;
  UnmarkFootprint(kFootprintEveryCell, n.Row, n.Col, n.Camp, n.ShapeCode);
  // Neither a step nor a turn: the footprint just removed is put back and no request is sent. A
  // turn on the spot goes on through the full path below.
  if (stays && n.NextFacing == n.Facing) {
    MarkFootprint(kFootprintEveryCell, n.Row, n.Col, n.Camp, n.ShapeCode);
    NpcsMoved = 1;
    n.AtRest = 0;
    return;
  }
  // Traced from the candidate back to the NPC's cell, so that the walk ends
  // on the candidate.
  PlanMoveStep(0, static_cast<uint8_t>(row), static_cast<uint8_t>(col), n.Row, n.Col, 2, NpcIndex);
  // The cell changes only after PlanMoveStep, which needs the old one as the end of its trace, and
  // before the footprint is marked again.
  n.Row = static_cast<uint8_t>(row);
  n.Col = static_cast<uint8_t>(col);
  n.Facing = n.NextFacing;
  if (n.TypeId == kCompanionFighterType && n.OwnerId == PlayerTable[0].ManId) {
    OwnerFollowCompanion(NpcIndex);
    SendBattleRequest(211, 0, 0);
  } else {
    SendBattleRequest(212, 1, NpcIndex);
  }
  MarkFootprint(kFootprintEveryCell, n.Row, n.Col, n.Camp, n.ShapeCode);
  NpcsMoved = 1;
  n.AtRest = 0;
}
