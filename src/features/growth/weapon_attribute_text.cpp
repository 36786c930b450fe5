#include "features/growth/weapon_attribute_text.h"

#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/items/choice_growth_weapons.h"

namespace weapon_attribute_text_detail {

// The letters 1..11 are the one table the attribute menus also show.
std::string AttributeLetter(int32_t N) {
  return WeaponAttributeName(N);
}

// A record: attribute 1's kind at KindAt and value after it, attribute 2
// two bytes further, the burst art's id (16-bit, low byte first) at SkillAt.
template <size_t N>
std::string TextOfRecord(const std::array<uint8_t, N>& R, int32_t Which, size_t KindAt, size_t SkillAt) {
  const size_t at = KindAt + (Which == 1 ? 0 : 2);
  const uint8_t kind = R[at];
  const std::string value = std::to_string(R[at + 1]);
  if (kind >= 1 && kind <= 4) return GBK("属性:") + AttributeLetter(kind) + " +" + value;
  if (kind == 11) {
    const int32_t skill = R[SkillAt] | (R[SkillAt + 1] << 8);
    const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(skill) : std::string();
    return GBK("属性:") + GBK("爆") + " (" + name + ") +" + value;
  }
  if (kind >= 12 && kind <= 17) return GBK("属性:") + AttributeLetter(kind - 6) + " +" + value;
  return GBK("尚未设定武器属性");
}

}  // namespace weapon_attribute_text_detail

std::string SmallWeaponAttributeText(int32_t Entry, int32_t Which) {
  if (Entry < 1 || Entry > 4) throw vd::RangeError("small weapon attribute entry out of range");
  if (!vr_StageCtrl) return GBK("尚未设定武器属性");
  return weapon_attribute_text_detail::TextOfRecord(vr_StageCtrl->AttributeWeaponTable[Entry - 1], Which, 8, 22);
}

std::string WeaponAttributeText(int32_t Entry, int32_t Which) {
  if (Entry < 1 || Entry > 40) throw vd::RangeError("weapon attribute entry out of range");
  if (!vr_StageCtrl) return GBK("尚未设定武器属性");
  return weapon_attribute_text_detail::TextOfRecord(vr_StageCtrl->AncientWeaponTable[Entry - 1], Which, 9, 23);
}
