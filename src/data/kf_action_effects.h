#pragma once
// The level a hidden weapon strikes with in battle.
//
// The martial-arts database names a level table for the hidden weapons
// (items 58603..58635) but its rows are not known to the client: every hidden
// weapon strikes at level 1.
#include <cstdint>

// The art level a hidden weapon strikes with.
inline int32_t KFHiddenWeaponLevel(uint16_t /*ItemId*/) {
  return 1;
}
