// Start placement: every fighter of a new battle on its start cell, turned
// toward the other camp. Every client of the battle places alike: the only
// randomness is the shared random table.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/ctrl_boat.h"

namespace {

// Screen position of one camp's start. The value (-100, -100) remains when the camp has no start
// cell. If both camps lack one, the two points coincide and FacingBetween hands back the facing
// the fighter already had.
struct TStartPoint {
  int32_t X = -100;
  int32_t Y = -100;
};

// In these view modes the general pass still marks fighters as placed and turns them, but writes
// no NPC cells and no footprints.
bool NoViewPlacement(uint8_t ViewMode) {
  return ViewMode == 5 || ViewMode == 6 || ViewMode == 8;
}

// Decides two things that must agree: the fixed spreading periods in PlaceFightersAtStart and the
// fixed own cells in PlaceOwnAtFixedCell. Kind 12 counts only on maps 9601 to 9603.
bool HeadquartersLayout(uint8_t Kind, int32_t MapId) {
  return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15 || (Kind == 12 && MapId >= 9601 && MapId <= 9603);
}

// The zone rules place these building NPCs themselves.
bool PlacedByZones(int32_t Type) {
  return (Type >= 44003 && Type <= 44007) || (Type >= 44009 && Type <= 44999) || (Type >= 41391 && Type <= 41399);
}

// Kinds served by the general pass over the start cells. Kind 3 is absent because it has a pass of
// its own.
bool PlacementKindOf(uint8_t Kind) {
  switch (Kind) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 17:
    case 18:
    case 22:
    case 32:
      return true;
    default:
      return false;
  }
}

// Kinds in which an NPC that found no start cell is dropped from the battle instead of staying
// present without a place.
bool RemovalKindOf(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 7 || Kind == 12 || (Kind >= 17 && Kind <= 26) || Kind == 31 || Kind == 32;
}

}  // namespace

// Directions run counterclockwise on the screen from 0 (up) through 2 (left), 4 (down) and 6
// (right), with the diagonals odd; Y grows downward. The slope dy/dx picks the sector: a target
// 100 right and 50 above gives about 0.5, so 7, while 100 right and 20 above gives about 0.2, so
// 6. Coinciding points match no side and return Default.
uint8_t FacingBetween(int32_t TargetX, int32_t TargetY, int32_t OwnX, int32_t OwnY, uint8_t Default) {
  const double dx = std::abs(static_cast<double>(OwnX) - TargetX);
  const double dy = std::abs(static_cast<double>(OwnY) - TargetY);
  // The small addend keeps the division defined for a target straight above or below: dx 0 and dy
  // 40 give 40000, which falls into the vertical branch.
  const double ratio = dy / (dx + 0.001);
  const bool right = TargetX > OwnX, left = TargetX < OwnX;
  const bool above = TargetY<OwnY, below = TargetY> OwnY;
  if (ratio > 0.25 && ratio < 2) {
    if (right && above) return 7;
    if (right && below) return 5;
    if (left && above) return 1;
    if (left && below) return 3;
  } else if (ratio <= 0.25) {
    if (left) return 2;
    if (right) return 6;
  } else {
    if (above) return 0;
    if (below) return 4;
  }
  return Default;
}

// Needs the final Row and Col. The drawn and the destination position are set alike, so no
// distance remains between them for the fighter to cover.
void TQM_Fight::DrawFighterOnCell(Human& H) {
  const BattleCellRecord& rec = CellRecord(H.Row, H.Col);
  H.DestDrawX = rec.ScreenX - 81;
  H.DestDrawY = rec.ScreenY - 91;
  H.DrawX = H.DestDrawX;
  H.DrawY = H.DestDrawY;
}

// The passes are tied together by Placed: a fighter that one pass has put down is skipped by the
// next search. The start points come first because every turn depends on them; the fixed own cell,
// the spectators and the removal of unplaced NPCs follow the search, since they act on what it
// left.
void TQM_Fight::PlaceFightersAtStart() {
  TStartPoint camp1, camp2;
  uint8_t count1 = 0, count2 = 0;
  std::array<uint8_t, 3> period{}, counter{};
  // An inclusive bound. The smaller of the two limits keeps every scan inside the grid even when
  // GridMax is larger.
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  const bool noView = NoViewPlacement(ViewMode);
  Human& own = PlayerTable[0];
  // The facing is taken between the two start points, not from the fighter's own cell, so a whole
  // camp looks the same way.
  const auto turnToward2 = [&](Human& H) { H.Facing = FacingBetween(camp2.X, camp2.Y, camp1.X, camp1.Y, H.Facing); };
  const auto turnToward1 = [&](Human& H) { H.Facing = FacingBetween(camp1.X, camp1.Y, camp2.X, camp2.Y, H.Facing); };
  const auto startCell = [&](int32_t r, int32_t c) { return Grid(r, c).Usable != 0 && SideMarkApplies(r, c); };

  // Start points: the last start cell of each camp in scan order.
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      if (!startCell(r, c)) continue;
      const BattleCellRecord& rec = CellRecord(r, c);
      if (Grid(r, c).StartMark == 2) {
        camp2 = {rec.ScreenX, rec.ScreenY};
        ++count2;
      } else if (Grid(r, c).StartMark == 1) {
        camp1 = {rec.ScreenX, rec.ScreenY};
        ++count1;
      }
    }
  // Periods: the players of a camp spread over its start cells by list order.
  count1 = count2 = std::min(count1, count2);
  // These layouts replace the counted periods by 10 and 20, whatever number of start cells the map
  // has.
  if (HeadquartersLayout(BattleKind, MapId)) {
    count1 = 10;
    count2 = 20;
  }
  period[1] = count1;
  period[2] = count2;
  // A period is a divisor in the player search, so zero must become 1. Entry 0 is raised too,
  // because a player of camp 0 uses it.
  for (uint8_t& p : period)
    if (p == 0) p = 1;

  if (BattleKind == 3) {
    int32_t k = 0;
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        if (Grid(r, c).Usable == 0) continue;
        const BattleCellRecord& rec = CellRecord(r, c);
        // Scan order alone pairs cells and NPCs: the first cell with a spawn type takes row 0 of
        // the table, the next one row 1, until the table is full.
        if (rec.SpawnType != 0 && k < kTableSize) {
          Human& h = NpcTable[static_cast<size_t>(k)];
          if (!noView) {
            h.Row = static_cast<uint8_t>(r);
            h.Col = static_cast<uint8_t>(c);
            MarkFootprint(1, r, c, h.Camp, h.ShapeCode);
            DrawFighterOnCell(h);
          }
          h.Placed = 1;
          if (h.Camp == own.Camp)
            turnToward2(h);
          else
            turnToward1(h);
          ++k;
        }
        const uint8_t mark = Grid(r, c).StartMark;
        // The Placed test makes the first fitting cell win and the request go out once. Maps 5601
        // to 5603 let the player start on a mark 1 cell whatever its camp.
        if (own.Placed == 0 && (mark == own.Camp || (mark == 1 && MapId >= 5601 && MapId <= 5603))) {
          own.PrevRow = own.Row;
          own.PrevCol = own.Col;
          own.Row = static_cast<uint8_t>(r);
          own.Col = static_cast<uint8_t>(c);
          MarkFootprint(1, r, c, own.Camp, 0);
          DrawFighterOnCell(own);
          own.Placed = 1;
          if (own.Camp == 1)
            turnToward2(own);
          else
            turnToward1(own);
          CenterView(own.DrawX, own.DrawY);
          SendBattleRequest(227, 0, 0);
        }
      }
  }

  if (PlacementKindOf(BattleKind)) {
    const bool siegeKind = BattleKind == 4 || BattleKind == 8 || BattleKind == 9 || BattleKind == 10;
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        if (!startCell(r, c)) continue;
        const uint8_t mark = Grid(r, c).StartMark;
        // Players: at most one per cell, spread by their list order.
        for (int32_t k = 0; k < PlayerCount && k < kTableSize; ++k) {
          Human& h = PlayerTable[static_cast<size_t>(k)];
          if (h.Present == 0 || h.Placed != 0) continue;
          uint8_t g = h.Camp;
          // Camps above 2 have no period or counter of their own, so they borrow those of camp 2
          // in kinds 7 and 8 and of camp 1 elsewhere. This also keeps g inside the three-entry
          // arrays.
          if (g > 2) g = BattleKind == 7 || BattleKind == 8 ? 2 : 1;
          // The counter tells how many start cells of the camp were already passed. With period 4,
          // ListOrder 6 gives 6 % 4 = 2 and waits for the third cell. From counter 3 on (3 + 1 >=
          // 4) whoever is still waiting is taken, so late cells are not held back for an absent
          // player.
          const bool eligible = h.ListOrder % period[g] == counter[g] || counter[g] + 1 >= period[g];
          if (!eligible || mark != g) continue;
          // Only the client's own player takes the scanned cell. The others keep the Row and Col
          // they already hold, and their footprint is marked there.
          if (k == 0) {
            h.PrevRow = h.Row;
            h.PrevCol = h.Col;
            h.Row = static_cast<uint8_t>(r);
            h.Col = static_cast<uint8_t>(c);
            DrawFighterOnCell(h);
          }
          h.Placed = 1;
          if (!noView) MarkFootprint(0, h.Row, h.Col, h.Camp, 0);
          if (g == 1)
            turnToward2(h);
          else
            turnToward1(h);
          if (k == 0) SendBattleRequest(227, 0, 0);
          // Ends the player search only; an NPC may still be placed from this same cell.
          break;
        }
        // NPCs: at most one per cell, none where its camp already stands.
        const bool innerCell = r >= 1 && r <= 149 && c >= 1 && c <= 149;
        for (int32_t k = 0; k < NpcCount && k < kTableSize && innerCell; ++k) {
          Human& h = NpcTable[static_cast<size_t>(k)];
          if (h.Present == 0 || h.Placed != 0 || PlacedByZones(h.TypeId)) continue;
          bool fits = mark == h.Camp;
          // Kind 1 also accepts a start cell that merely touches one marked for the NPC's camp,
          // diagonals included.
          if (!fits && BattleKind == 1)
            for (int32_t i = r - 1; i <= r + 1 && !fits; ++i)
              for (int32_t j = c - 1; j <= c + 1 && !fits; ++j)
                if ((i != r || j != c) && i >= 0 && j >= 0 && i <= last && j <= last && Grid(i, j).StartMark == h.Camp)
                  fits = true;
          if (!fits) continue;
          // The camp is checked against kCamps first because it indexes CampPresence; a camp
          // beyond that range skips the occupancy test.
          if (h.Camp < BattleCellRecord::kCamps && CellRecord(r, c).CampPresence[h.Camp] >= 99) continue;
          if (!noView) {
            h.Row = static_cast<uint8_t>(r);
            h.Col = static_cast<uint8_t>(c);
            if (BattleKind == 8) PlaceBoat(k);
            if (RosterMode != 1 && siegeKind && SiegeLayout != 3 && h.Camp != own.Camp) {
              // Built only from the type and the cell, so clients holding the same data ask for
              // the same random entry. Type 45023 on (20, 20) gives 223 + 40 = 263, which wraps to
              // 7.
              const auto pick = static_cast<uint8_t>((h.TypeId % 256 + r + c) % 256);
              const int32_t rnd = SharedRandom(pick, 4);
              const int32_t n = RosterNpcCount;
              int32_t row = h.Row, col = h.Col;
              if (BattleKind == 8) {
                const uint8_t post = vr_CtrlBoat ? vr_CtrlBoat->FPost : 0;
                if (post >= 3 && post <= 6 && (h.TypeId < 50001 || h.TypeId > 50005)) col = c - rnd - 4;
              } else if (SiegeSide == 1) {
                // The random part moves the NPC away from the start cell, the other axis shifts by
                // half of what the roster lacks to 7. With 5 NPCs that is (7 - 5) / 2 = 1 column;
                // with 7 it is 0.
                row = r + 3 + rnd;
                col = c + (7 - n) / 2;
              } else if (SiegeSide == 0) {
                row = r + (7 - n) / 2;
                col = c + 3 + rnd;
              }
              // An offset off the grid keeps the NPC on its start cell.
              if (row >= 0 && col >= 0 && row <= last && col <= last) {
                h.Row = static_cast<uint8_t>(row);
                h.Col = static_cast<uint8_t>(col);
              }
            }
          }
          DrawFighterOnCell(h);
          h.Placed = 1;
          // Uses the cell after any offset. An NPC without life is placed and drawn but leaves no
          // footprint.
          if (h.Life > 0 && !noView) MarkFootprint(0, h.Row, h.Col, h.Camp, 0);
          if (h.Camp == 1)
            turnToward2(h);
          else
            turnToward1(h);
          break;
        }
        if (mark == 1 || mark == 2) {
          // Counts every start cell passed, whether or not someone was put there, and stops at the
          // period.
          if (counter[mark] < period[mark]) ++counter[mark];
        }
      }
  }

  const bool fixedKind = BattleKind == 5 || BattleKind == 7 || BattleKind == 11 || BattleKind == 13 ||
                         BattleKind == 15 || BattleKind == 19 || BattleKind == 22 ||
                         (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
  // Cell (0, 0) means that no cell has been given yet. Kinds 5, 7, 12 and 22 also go through the
  // general pass, so a player placed there keeps that cell.
  if (fixedKind && ViewMode != 6 && own.Untargetable == 0 && own.Row == 0 && own.Col == 0)
    PlaceOwnAtFixedCell(camp2.X, camp2.Y, camp1.X, camp1.Y);
  // Spectators and the other untargetable players stand aside on (0, 0).
  for (int32_t k = 0; k < PlayerCount && k < kTableSize; ++k) {
    Human& h = PlayerTable[static_cast<size_t>(k)];
    if (h.Untargetable == 0) continue;
    h.PrevRow = h.Row;
    h.PrevCol = h.Col;
    h.Row = 0;
    h.Col = 0;
  }
  // Must come after the siege offsets, which read RosterNpcCount. The count is only ever lowered:
  // a roster of 5 with 3 placed becomes 3.
  if (!noView && RemovalKindOf(BattleKind) && RosterMode != 1) {
    int32_t left = 0;
    for (int32_t k = 0; k < NpcCount && k < kTableSize; ++k) {
      Human& h = NpcTable[static_cast<size_t>(k)];
      if (h.Present != 0 && h.Placed == 0) h.Present = 0;
      if (h.Present != 0 && h.Placed != 0) ++left;
    }
    if (left < RosterNpcCount) RosterNpcCount = static_cast<uint8_t>(left);
  }
  if (BattleKind == 15) own.Facing = 7;
  // Overrides the facing computed from the start points, so it has to follow the fixed placement.
  if (BattleKind == 13 && (MapId < 9601 || MapId > 9603)) {
    own.Facing = 5;
    own.ShownFrame = 0;
    for (int32_t k = 0; k < NpcCount && k < kTableSize; ++k) {
      Human& h = NpcTable[static_cast<size_t>(k)];
      if (h.Present == 0 || h.Placed != 0) continue;
      if (h.TypeId == 58130) {
        h.Facing = 1;
        h.ShownFrame = 0;
      } else if (h.TypeId == 58128 || h.TypeId == 58129) {
        h.Facing = 3;
        h.ShownFrame = 0;
      }
    }
  }
  // Comes last, when Present, Row and Col have their final values.
  RecountFighters();
  ShowMoveReach();
}

// The cells are layered, and a later put replaces an earlier one: camp 1 in kind 5 on map 9606
// first gets (20, 60) and ends on (74, 101), while a map outside 9606 to 9613 keeps (20, 60).
// Drawing, footprint and facing wait until the choice is final.
void TQM_Fight::PlaceOwnAtFixedCell(int32_t Camp2X, int32_t Camp2Y, int32_t Camp1X, int32_t Camp1Y) {
  Human& own = PlayerTable[0];
  const bool camp1 = own.Camp == 1;
  const auto put = [&](uint8_t Row, uint8_t Col) {
    own.Row = Row;
    own.Col = Col;
  };
  if (HeadquartersLayout(BattleKind, MapId)) {
    if (camp1)
      put(20, 60);
    else
      put(93, 60);
    if (BattleKind == 13 && (MapId < 9601 || MapId > 9603)) {
      if (camp1)
        put(26, 20);
      else
        put(27, 32);
    }
    if (BattleKind == 5 && MapId >= 9606 && MapId <= 9613) {
      // The other camp shares one cell on all eight maps; only camp 1 differs by map, with 9608,
      // 9609, 9612 and 9613 taking the last branch.
      if (!camp1)
        put(162, 105);
      else if (MapId == 9606)
        put(74, 101);
      else if (MapId == 9607)
        put(75, 104);
      else if (MapId == 9610 || MapId == 9611)
        put(74, 102);
      else
        put(77, 101);
    }
  } else if (BattleKind == 7) {
    if (camp1)
      put(45, 47);
    else
      put(62, 48);
  }
  DrawFighterOnCell(own);
  own.Placed = 1;
  if (!NoViewPlacement(ViewMode)) MarkFootprint(0, own.Row, own.Col, own.Camp, 0);
  if (camp1)
    own.Facing = FacingBetween(Camp2X, Camp2Y, Camp1X, Camp1Y, own.Facing);
  else
    own.Facing = FacingBetween(Camp1X, Camp1Y, Camp2X, Camp2Y, own.Facing);
  SendBattleRequest(227, 0, 0);
}
