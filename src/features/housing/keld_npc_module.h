#pragma once
// The click target of the headquarters objects of one template kind (beds,
// cabinets, guardian altars): the window manager reports it as the object
// under the mouse when the pointer is over a piece of an object of that kind,
// and a click on it goes to the object store.
#include <cstdint>

class TKeld_NPCModule {
 public:
  explicit TKeld_NPCModule(uint16_t Kind = 0) : FKind(Kind) {}
  uint16_t FKind = 0;  // template id
};
