#pragma once
// What the martial-arts database tells of a battle action: its range shape
// and the level of a hidden weapon.
//
// Placeholder: the effect records are not read yet.
// TODO(martial-arts database): the effect lookup by action id and the
// hidden-weapon level table of items 58603..58635.
#include <cstdint>

// The range shape (0..12; above 12 none) of an action id.
inline int32_t KFActionEffectKind(int32_t /*ActionId*/) {
  return 0;
}
// The art level a hidden weapon strikes with.
inline int32_t KFHiddenWeaponLevel(uint16_t /*ItemId*/) {
  return 1;
}
