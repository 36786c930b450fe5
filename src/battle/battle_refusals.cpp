#include "battle/battle_refusals.h"

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

void BattleRefusalNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

bool BattleUseRefused(int32_t Mode) {
  const uint8_t kind = QMFight ? QMFight->BattleKind : 0;
  switch (Mode) {
    case 0:
      if (QMFight) return false;
      BattleRefusalNotice(GBK("非战斗中,无法使用"));
      return true;
    case 1:
      if (!QMFight) return false;
      if (kind == 6)
        BattleRefusalNotice(GBK("武林大会,无法使用"));
      else if (kind == 10)
        BattleRefusalNotice(GBK("门派比武,无法使用"));
      else if (kind == 32)
        BattleRefusalNotice(GBK("模拟比武,无法使用"));
      else
        return false;
      return true;
    case 2:
      if (!QMFight || kind == 5) return false;
      BattleRefusalNotice(GBK("非总坛战,无法使用"));
      return true;
    case 3:
      return QMFight == nullptr;
    case 4:
      if (!QMFight || kind != 6) return false;
      BattleRefusalNotice(GBK("武林大会,无法使用"));
      return true;
    default:
      return false;
  }
}

void SkillSlotsFullRefusal(std::string& Text) {
  Text.clear();
  if (!vr_Role1) return;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId == 0) return;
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
