#pragma once
// The objects of the current map: trigger areas, encounter areas, NPCs and
// roaming creatures, each with the events it runs.
//
// Placeholder: one map object with the fields the event tables and the scene
// triggers read of the object that ran an event.
// TODO(map objects): TKeld_objArray with its 3200 slots, the object lists of
// pic\NpcMrg2.mrg and pic\NpcMrg3.mrg, the area tests and the server's
// object messages.
#include <cstdint>
#include <string>
#include <vector>

class TKeld_Object {
 public:
  // Column and row in map units (48-pixel tiles outdoors, 20-pixel cells in
  // scenes); -1 = not placed.
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Attr1 = 1;
  // The NPC-table kind of an NPC or creature object; -1 marks a free slot.
  int32_t RecordId = -1;
  std::string Name;   // GBK, at most 20 bytes
  int32_t Slot = -1;  // the object's own slot number
  // 0 trigger area, 1 encounter area, 2 NPC, 3 roaming creature.
  uint8_t objType = 0;
  std::vector<int32_t> Events;  // event numbers, tried in list order
};
