// The battle side effects of the equipment men wear.
#include "app/stage_ctrl.h"

std::vector<std::string> Tvr_StageCtrl::BattleEquipCalls;

void Tvr_StageCtrl::ApplyBattleEquipEffect(uint16_t ItemId, bool On, uint8_t Extra) {
  BattleEquipCalls.push_back(std::to_string(ItemId) + (On ? " on " : " off ") + std::to_string(Extra));
}
