#pragma once
// A siege battle for the structure messages and the object reports: the
// message world with the headquarters store and drawer, a battle of kind
// Kind on battle map Map over a 100 x 100 open grid (terrain cost 30), the
// own fighter (man 500, camp 2) on (10, 10), and the stored layout of the
// map's slot (map mod 100) x 2 that code 240 loads.
//
//   vdtest::BattleStructureWorld w(13, 9601);
//   w.StoredObject(0, 45023, 15, 40, 40, 2, 2);
//   HandleBattleMessage(240, vdtest::ZoneRecords(1, {{w.ZoneId(0, 15), 12}}));
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/battle_event_world.h"

namespace vdtest {

struct BattleStructureWorld : BattleEventWorld {
  explicit BattleStructureWorld(uint8_t Kind = 5, int32_t Map = 9601);

  // Stored layout record I of the map's slot: type, template, anchor,
  // footprint and state; the working slot counts it.
  void StoredObject(int32_t I, uint16_t Type, uint16_t Template, uint16_t Row, uint16_t Col, int32_t Rows,
                    int32_t Cols, uint8_t State = 0);
  // The NPC record of Type with its life ceiling (record byte 37).
  void Definition(uint16_t Type, int32_t MaxLife);
  // Siege object I as the engine keeps it, present and intact, of camp 1.
  SiegeObject& ZoneObject(int32_t I, uint16_t Type, uint16_t Template, uint16_t Row, uint16_t Col);
  // Placed object I as the engine makes it: id, kind, record type, anchor
  // and footprint; counted.
  PlacedObject& BigObject(int32_t I, int32_t Kind, uint16_t Type, int32_t Row, int32_t Col, int32_t Rows,
                          int32_t Cols);
  // A merged fighter entry on a cell (present, on the field).
  Human& Fighter(int32_t Slot, int32_t Id, uint8_t Camp, uint8_t Row, uint8_t Col);
  uint8_t Cost(int32_t Row, int32_t Col) const { return fight->Grid(Row, Col).TerrainCost; }
  // The picture state of object I in the working layout.
  uint8_t StoredState(int32_t I) const;

  static int32_t ZoneId(int32_t Index, int32_t Template) { return 200'000'000 + Index * 100'000 + Template; }
  int32_t slot = 0;
};

// Records of an id and one byte (codes 242 and 251), after Head (code 240's
// side byte when given).
std::string ObjectByteRecords(const std::vector<std::pair<int32_t, uint8_t>>& Records, int Head = -1);

}  // namespace vdtest
