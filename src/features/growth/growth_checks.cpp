#include "features/growth/growth_checks.h"

#include "battle/engine/qm_fight.h"

namespace {

constexpr uint16_t kUniformPieces[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                       22055, 23032, 24026, 25045, 26062, 27123};

}  // namespace

bool IsUniformEquipment(uint16_t ItemId) {
  for (uint16_t id : kUniformPieces)
    if (id == ItemId) return true;
  return false;
}

bool InSafeZone() {
  return QMFight && QMFight->FOwnPosition > 89;
}
