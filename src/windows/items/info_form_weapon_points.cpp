// The character sheet's growth-weapon page and resistance-point buttons:
// the sheet's ways into the growth-weapon list menus and the point requests.
#include <string>

#include "data/resistance_names.h"
#include "features/growth/list_menus.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/info_form.h"
#include "windows/items/choice_growth_weapons.h"
#include "world/own/role.h"

namespace info_form_weapon_points_detail {

// The 16-pixel font, line height 30, wrap width 200, at screen coordinates.
void WeaponPageText(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  WidgetCanvas().DrawText(0, X, Y, 0, Colour, 0, 200, 30, Text, true);
}

}  // namespace info_form_weapon_points_detail

using namespace info_form_weapon_points_detail;

void Tvr_InfoForm::DrawWeaponPage() {
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  // Without a school the lines and the button move 17 pixels down; the sheet
  // lives for the whole run, so the button is placed on every drawing (a
  // player who joins a school gets it back at its own place).
  const int32_t dy = r.MyFactionId() == 0 ? 17 : 0;
  FPartnerButton->SetBounds(348, 290 + dy, 15, 15);
  const EquipSlot& weapon = r.FEquip[5];
  if (!IsGrowthWeapon(weapon.ItemId)) return;
  TGrowthWeaponEntry e;
  if (!FindGrowthWeapon(weapon.Value, 4, e)) return;
  WeaponPageText(368, 302 + dy, GBK("熟练值"), info_sheet::kTitleColour);
  WeaponPageText(368, 319 + dy, GBK("属性点"), info_sheet::kTitleColour);
  WeaponPageText(458, 302 + dy, std::to_string(e.Proficiency), info_sheet::kValueColour);
  WeaponPageText(458, 319 + dy, std::to_string(e.Points), info_sheet::kValueColour);
  if (e.Points > 0) {
    FPartnerButton->Id = e.Serial;
    FPartnerButton->SetVisible(true);
  }
}

void Tvr_InfoForm::WeaponPointsClick(int32_t Number) {
  FillListMenu(0, 6, std::to_string(Number));
}

void Tvr_InfoForm::ResistPointClick(int32_t Id) {
  if (!vr_Role1 || Id < 1 || Id > 5) return;
  if (vr_Role1->FSpecialSkillPoints[static_cast<size_t>(Id - 1)] == 0) return;
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(Id, GBK("确定扣除「") + ResistanceName(Id) + GBK("」") + GBK("属性") + GBK("的点数"),
                            [this](bool OK, int32_t Tag) { ConfirmResistDeduct(OK, Tag); });
}

void Tvr_InfoForm::ConfirmResistDeduct(bool OK, int32_t Tag) {
  if (!OK || !vr_MsgSender || Tag < 1 || Tag > 5) return;
  vr_MsgSender->SendRaw(std::string{0x31, 0x1D, static_cast<char>(Tag)});
}
