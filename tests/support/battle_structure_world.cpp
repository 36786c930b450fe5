/*
 * Sets up a siege battle and fills the tables that structure messages work on. The constructor
 * enters the battle, opens the grid and places the own fighter; the other methods then write
 * straight into the stored layout, the NPC records or the running battle's object and fighter
 * tables. Those that fill numbered entries raise the matching count to cover their index, so
 * entries may be added in any order.
 */
#include "support/battle_structure_world.h"

#include <algorithm>

#include "data/npc_table.h"
#include "net/commute.h"
#include "support/payload_builder.h"

namespace vdtest {

// Map 9601 gives slot (9601 mod 100) x 2 = 2.
BattleStructureWorld::BattleStructureWorld(uint8_t Kind, int32_t Map) : slot((Map % 100) * 2) {
  stage.Commute().FGameConnected = true;
  TQM_Fight& f = Battle(Kind, Map);
  f.GridMax = 99;
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) f.Grid(r, c) = BattleGridCell{1, 0, 0, 30};
  Human& own = PlayerFighter(0, kOwnId, 100);
  own.Camp = 2;
  own.Row = own.Col = 10;
}

void BattleStructureWorld::StoredObject(int32_t I, uint16_t Type, uint16_t Template, uint16_t Row, uint16_t Col,
                                        int32_t Rows, int32_t Cols, uint8_t State) {
  buildings.Record(slot, I) = RPlacedObject{Type, Template, Row, Col, 1, State, Rows, Cols, 0};
  // The record goes to the map's slot, but the count is the working slot's. Storing record 4 first
  // makes it 5, and a lower index later does not reduce it.
  int32_t& n = buildings.Count(TKeld_KBuildingNPC::kWorkSlot);
  n = std::max(n, I + 1);
}

void BattleStructureWorld::Definition(uint16_t Type, int32_t MaxLife) {
  // Comes first because the next line finds the record through the type's entry in NpcIdMap.
  Record(Type, 0);
  NpcTable[NpcIdMap[Type]].Dword37 = MaxLife;
}

SiegeObject& BattleStructureWorld::ZoneObject(int32_t I, uint16_t Type, uint16_t Template, uint16_t Row, uint16_t Col) {
  TQM_Fight& f = *fight;
  SiegeObject& o = f.SiegeObjects[static_cast<size_t>(I)];
  // Clears whatever an earlier use of the entry left behind.
  o = SiegeObject{};
  o.Present = 1;
  o.Kind = Type;
  o.Template = Template;
  o.ObjectId = ZoneId(I, Template);
  o.Row = Row;
  o.Col = Col;
  o.Rows = o.Cols = 1;
  o.Camp = 1;
  o.Life = 35;
  f.SiegeObjectCount = std::max(f.SiegeObjectCount, I + 1);
  return o;
}

PlacedObject& BattleStructureWorld::BigObject(int32_t I, int32_t Kind, uint16_t Type, int32_t Row, int32_t Col,
                                              int32_t Rows, int32_t Cols) {
  TQM_Fight& f = *fight;
  PlacedObject& v = f.PlacedObjects[static_cast<size_t>(I)];
  v = PlacedObject{};
  // Only the type's last three digits enter the id: type 45023 at index 0 gives 200000023.
  v.ObjectId = ZoneId(I, Type % 1000);
  v.Kind = Kind;
  v.Template = Type;
  // Copied from the map now, so Definition for this type has to be called beforehand.
  v.NpcDef = NpcIdMap[Type];
  v.Row = Row;
  v.Col = Col;
  v.Rows = Rows;
  v.Cols = Cols;
  f.PlacedObjectCount = std::max(f.PlacedObjectCount, I + 1);
  return v;
}

Human& BattleStructureWorld::Fighter(int32_t Slot, int32_t Id, uint8_t Camp, uint8_t Row, uint8_t Col) {
  TQM_Fight& f = *fight;
  Human& h = f.MergedTable[static_cast<size_t>(Slot)];
  h.Present = 1;
  h.Dead = 0;
  h.Untargetable = 0;
  h.ManId = Id;
  h.Camp = Camp;
  h.Row = Row;
  h.Col = Col;
  f.MergedCount = static_cast<uint8_t>(std::max<int32_t>(f.MergedCount, Slot + 1));
  return h;
}

// Reads the working slot, not the one StoredObject writes to, so it shows the layout once that has
// been loaded.
uint8_t BattleStructureWorld::StoredState(int32_t I) const {
  return buildings.Record(TKeld_KBuildingNPC::kWorkSlot, I).State;
}

std::string ObjectByteRecords(const std::vector<std::pair<int32_t, uint8_t>>& Records, int Head) {
  PayloadBuilder p;
  // A negative Head means no leading byte; 0 is a real value and is written.
  if (Head >= 0) p.Byte(static_cast<uint8_t>(Head));
  for (const auto& [id, value] : Records) p.Int(id).Byte(value);
  return p.Bytes();
}

}  // namespace vdtest
