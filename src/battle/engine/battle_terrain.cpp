// Terrain of battle kind 4 and the start-cell test.
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_map.h"

namespace {

// Scatters obstacles over the band of a siege map and decides which cells a side mark applies to.
// ReadSiegeMapNumber has to run first, since its SiegeSide and SiegeLayout steer both jobs.
// ScatterTerrain draws from SharedRandom with indexes made from row and column alone, then hands
// each chosen cell to PlaceTerrainCell. Start marks must already be set by then, because marked
// cells are kept free.
bool IsLineCoordinate(int32_t V) {
  return V == 19 || V == 20 || V == 21 || V == 28;
}

}  // namespace

void TQM_Fight::PlaceTerrainCell(uint8_t Type, uint8_t Variant, uint8_t Row, uint8_t Col) {
  if (Type == 0 || Row >= kGridSide || Col >= kGridSide) return;
  if (Grid(Row, Col).StartMark != 0) return;
  BattleCellRecord& rec = CellRecord(Row, Col);
  rec.TerrainType = Type;
  rec.TerrainVariant = Variant;
  // Type 1 costs 2 and types 2 to 7 and 9 cost 99; another type is recorded but leaves the cell's
  // cost as it was.
  if (Type == 1)
    Grid(Row, Col).TerrainCost = 2;
  else if ((Type >= 2 && Type <= 7) || Type == 9)
    Grid(Row, Col).TerrainCost = 99;
}

// Takes the map number apart by decimal digits: 41203 gives side 1, layout 2 and last two digits
// 3.
void ReadSiegeMapNumber(TQM_Fight& F) {
  F.SiegeSide = static_cast<uint8_t>((F.MapId / 1000) % 10);
  F.MapLastTwo = F.MapId % 100;
  F.SiegeLayout = (F.MapId / 100) % 10;
}

void TQM_Fight::ScatterTerrain() {
  if (SiegeLayout == 3) return;
  // Every pick index is a byte: on a map too large for the band the index
  // wraps modulo 256, the same on every client.
  const auto pick = [this](int32_t Index, uint8_t N) { return SharedRandom(static_cast<uint8_t>(Index & 0xFF), N); };
  for (int32_t i = 0; i <= GridMax && i < kGridSide; ++i)
    for (int32_t j = 0; j <= GridMax && j < kGridSide; ++j) {
      if (Grid(i, j).Usable == 0) continue;
      if (SiegeSide == 1 && (i < 19 || i > 29)) continue;
      if (SiegeSide == 0 && (j < 19 || j > 29)) continue;
      if (i < 2 || j < 2) continue;
      if (pick(3 * i + j, 6) != 0) continue;
      if (SiegeSide == 0 && !IsLineCoordinate(i)) continue;
      if (SiegeSide == 1 && !IsLineCoordinate(j)) continue;
      // Thins out row and column 28 to every fourth cell: in row 28, columns 19, 23 and 27 pass.
      if ((i == 28 || j == 28) && (i + j) % 4 != 3) continue;
      // The coordinate across the band (the line) and the one along it.
      const int32_t line = SiegeSide == 0 ? i : SiegeSide == 1 ? j : -1;
      const int32_t along = SiegeSide == 0 ? j : SiegeSide == 1 ? i : -1;
      const int32_t k = pick(2 * i + j, 20) + 1;
      const auto r = static_cast<uint8_t>(i);
      const auto c = static_cast<uint8_t>(j);
      if (k <= 8) {
        PlaceTerrainCell(1, pick(2 * i + j, 4), r, c);
      } else if (k <= 11) {
        PlaceTerrainCell(3, pick(3 * i + j, 4), r, c);
      } else if (k <= 13) {
        if (line == 20 || line == 21 || line == 27) PlaceTerrainCell(9, pick(4 * i + j, 4), r, c);
      } else if ((line == 19 || line == 20) && (SiegeLayout != 2 || (line == 20 && along % 2 == 0))) {
        PlaceTerrainCell(2, pick(5 * i + j, 4), r, c);
      }
    }
}

bool TQM_Fight::SideMarkApplies(int32_t Row, int32_t Col) const {
  switch (BattleKind) {
    case 1:
    case 3:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 14:
    case 29:
    case 31:
    case 32:
      return true;
    case 4:
    case 9:
      if (BattleKind == 4 && SiegeLayout == 3) return true;
      if (SiegeLayout == 3) return false;
      return (SiegeSide == 0 && (Col == 17 || Col == 31)) || (SiegeSide == 1 && (Row == 17 || Row == 31));
    case 5:
    case 11:
    case 13:
    case 15:
      return Row == 20 || Row == 93;
    default:
      return BattleKind >= 17 && BattleKind <= 27;
  }
}
