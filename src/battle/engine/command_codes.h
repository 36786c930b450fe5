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
