#pragma once
// The headquarters interior drawer and decoration editor.
//
// Placeholder: only the facility-in-use flag that the headquarters requests
// (147) set and read, and the kind flag of the last cabinet clicked.
// TODO(headquarters): the interior map, its objects and the editor.
#include <cstdint>

class TKeld_KDraw {
 public:
  // 1 while the player uses a headquarters facility (a cabinet), 0 otherwise.
  uint8_t FFacilityInUse = 0;
  // 1 when the cabinet clicked last was of object kind 72 or 80, 0 after
  // kinds 73 and 74: the cabinet menu's take request tells the server which.
  uint8_t FCabinetKindFlag = 0;
};

// The headquarters interior drawer; made by the scene controller.
extern TKeld_KDraw* vr_KDraw;
