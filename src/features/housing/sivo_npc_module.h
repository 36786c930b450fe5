#pragma once
// The click target of one placed object of the house room shown: its object
// index in the room's layout and whether it answers clicks (rugs never do).
#include <cstdint>

class TSIVO_NPCModule {
 public:
  uint16_t FNumber = 0;    // the object index 0..119 in the current layout slot
  uint8_t FClickable = 0;  // set for objects with a template that is not a rug
};
