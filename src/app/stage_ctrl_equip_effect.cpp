// The battle side effects of the equipment men wear: item 27173 halves the
// own fighter's move points while it is worn, and the items of the battle
// commands fill the command bar anew when one is put on in a battle.
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/element_items.h"

namespace equip_effect_detail {

constexpr uint16_t kHalvingItem = 27173;

bool IsCommandBarItem(uint16_t ItemId) {
  return IsElementWeapon(ItemId);
}

}  // namespace equip_effect_detail

void Tvr_StageCtrl::ApplyBattleEquipEffect(uint16_t ItemId, bool On, uint8_t /*Extra*/) {
  using namespace equip_effect_detail;
  Tvr_StageCtrl* stage = vr_StageCtrl;
  Human* own = QMFight ? &QMFight->PlayerTable[0] : nullptr;
  if (On) {
    if (ItemId == kHalvingItem) {
      if (stage) stage->HalvingItemWorn = 1;
      if (own) {
        if (stage) stage->SavedMovePoints = own->MoveRange;
        if (own->MoveRange > 1) own->MoveRange = static_cast<uint8_t>(own->MoveRange / 2);
      }
    } else if (IsCommandBarItem(ItemId) && QMFight) {
      QMFight->SetupCommandBar();
    }
  } else if (ItemId == kHalvingItem) {
    if (stage) stage->HalvingItemWorn = 0;
    if (own && stage) {
      own->MoveRange = stage->SavedMovePoints;
      stage->SavedMovePoints = 0;
    }
  }
}
