#pragma once
// Whether the weapon in the own fighter's hand fits a clay figure
// (items 58603..58635).
//
// Placeholder: every weapon fits.
// TODO(battlefield engine): the weapon classes of the clay figures.
#include <cstdint>

inline bool WeaponFitsClayFigure(uint16_t /*ItemId*/) {
  return true;
}
