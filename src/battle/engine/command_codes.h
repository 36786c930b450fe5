#pragma once
// The command codes of the battle commands that the reach and shape rules
// tell apart.
#include <cstdint>

// The commands whose reach and area come from the acting fighter's action.
inline bool CarriesActionReach(int32_t Command) {
  switch (Command) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 17:
    case 19:
    case 20:
    case 27:
      return true;
    default:
      return false;
  }
}

// The commands aimed at a cell: the plain attack and those above.
inline bool IsTargetCommand(int32_t Command) {
  return Command == 2 || CarriesActionReach(Command);
}

// The reach in cells of a firearm (14901..14911).
inline int32_t FirearmReach(uint16_t Weapon) {
  switch (Weapon) {
    case 14901:
    case 14907:
      return 2;
    case 14902:
    case 14905:
      return 5;
    case 14903:
      return 8;
    case 14906:
    case 14908:
      return 12;
    default:
      return 11;
  }
}
