// What the structure messages and the object hit reports ask of the siege
// objects: the struck cell of the own action, the binding of a building
// object to its building NPC and the opening of a fallen object's cells.
#include <cstdint>

#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"

void TQM_Fight::StrikeZoneCell(int32_t Row, int32_t Col) {
  if (Row < 0 || Col < 0 || Row >= kGridSide || Col >= kGridSide) return;
  const Human& own = PlayerTable[0];
  if (InEffectArea(Row, Col, own.ActionRow, own.ActionCol, own.AimRow, own.AimCol, own.PendingAction, 1, 0))
    CellRecord(Row, Col).ReachMark2 = 1;
  const bool hqBattle =
      BattleKind == 11 || BattleKind == 13 || BattleKind == 15 || (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
  if (!hqBattle) return;
  ForEachSiegeObjectAt(Row, Col, [this](int32_t I) {
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(I)];
    if (o.Present != 0 && o.State != 2) FlagInAreaFound = 1;
  });
}

void TQM_Fight::BindSiegeObject(int32_t Index) {
  if (Index < 0 || Index >= kSiegeObjects) return;
  LinkBuildingNpc(SiegeObjects[static_cast<size_t>(Index)]);
}

void TQM_Fight::OpenSiegeFootprint(int32_t Index) {
  if (Index < 0 || Index >= kSiegeObjects) return;
  SetSiegeFootprintCost(SiegeObjects[static_cast<size_t>(Index)], 1);
}
