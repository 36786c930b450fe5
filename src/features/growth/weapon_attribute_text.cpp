#include "features/growth/weapon_attribute_text.h"

#include "app/stage_ctrl.h"
#include "platform/code_page.h"

namespace weapon_attribute_text_detail {

// The attribute kind byte of a weapon record, 0 outside the table.
template <class Table>
uint8_t AttributeKind(const Table& T, int32_t Entry, int32_t Which, size_t FirstKindAt) {
  if (Entry < 1 || static_cast<size_t>(Entry) > T.size() || Which < 1 || Which > 2) return 0;
  return T[static_cast<size_t>(Entry - 1)][FirstKindAt + 2 * static_cast<size_t>(Which - 1)];
}

std::string TextOfKind(uint8_t Kind) {
  return Kind == 0 ? GBK("尚未设定武器属性") : std::string();
}

}  // namespace weapon_attribute_text_detail

std::string AttributeWeaponText(int32_t Entry, int32_t Which) {
  if (!vr_StageCtrl) return std::string();
  using namespace weapon_attribute_text_detail;
  return TextOfKind(AttributeKind(vr_StageCtrl->AttributeWeaponTable, Entry, Which, 8));
}

std::string WeaponAttributeText(int32_t Entry, int32_t Which) {
  if (!vr_StageCtrl) return std::string();
  using namespace weapon_attribute_text_detail;
  return TextOfKind(AttributeKind(vr_StageCtrl->AncientWeaponTable, Entry, Which, 9));
}
