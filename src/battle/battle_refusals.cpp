/*
 * Answers whether an item use is refused and which grade a secret book gives: the skill-room check
 * counts the own role's entries, the others ask their hook.
 */
#include "battle/battle_refusals.h"

#include "platform/code_page.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

void SkillSlotsFullRefusal(std::string& Text) {
  Text.clear();
  if (!vr_Role1) return;
  const int32_t limit = vr_ControlForm ? vr_ControlForm->FWugonLimit : 0;
  int32_t learned = 0;
  bool room = false;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills) {
    if (e.SkillId == 0)
      room = true;
    else
      ++learned;
  }
  // Both tests count: limit 0 means no cap, yet a free entry is still needed. With limit 10, a
  // tenth learned art refuses even beside free entries.
  if (room && (limit == 0 || learned < limit)) return;
  Text = GBK("身上武功已满,不能习得");
}

void SpecialSkillItemRefusal(uint16_t ItemId, std::string& Text) {
  Text = vr_SpecialSkillItemCondition ? vr_SpecialSkillItemCondition(ItemId) : std::string();
}

void SkillSetRefusal(std::string& Code, std::string& Text) {
  Text = vr_SkillSetCondition ? vr_SkillSetCondition(Code) : std::string();
}

int32_t SecretBookGrade(uint16_t ItemId) {
  return vr_SecretBookCondition ? vr_SecretBookCondition(ItemId) : 200;
}
