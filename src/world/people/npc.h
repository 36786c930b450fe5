#pragma once
// A non-player character that the current map's data places on the map.
//
// Placeholder: the fields that the scene triggers read of the NPC that ran an
// event (its object number, NPC-table kind, position and name).
// TODO(people on the map): the NPC table, walking, visibility, selection and
// drawing, and the copy of the NPC record.
#include <cstdint>
#include <string>

class Tvr_NPC {
 public:
  virtual ~Tvr_NPC() = default;

  // The NPC's object number in the map's NPC list: the map events of this
  // number belong to it.
  int16_t FNumber = 0;
  // NPC kind: the id of its record in the NPC table.
  uint16_t FKind = 0;
  int32_t FX = 0, FY = 0;  // map pixels
  uint8_t FDir = 4;
  uint8_t FVisible = 1;
  std::string FName;  // GBK, at most 20 bytes
};
