#include "windows/social/tolv_sel_skill_form.h"

#include <string>

#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "world/own/role.h"

Ttolv_SelSkillForm::Ttolv_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add002");
  Visible = 0;
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "flw003s" : "flw003");
  FCloseButton->SetBounds(90, 198, 48, 20);
  FCloseButton->OnClick = [this] { Close(); };
}

void Ttolv_SelSkillForm::Open() {
  Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Ttolv_SelSkillForm::Close() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueHide(this);
    MenuHandler->QueueFree(this);
  }
  if (vr_SelSkillForm == this) vr_SelSkillForm = nullptr;
}

TRect Ttolv_SelSkillForm::OptionRect(int32_t I) const {
  const int32_t length = static_cast<int32_t>(PetLifeSkillChoiceText(I + 1).size());
  return TRect{Left + 28, Top + 45 + 23 * I, Left + 12 * length, Top + 61 + 23 * I};
}

void Ttolv_SelSkillForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < Ttolv_PetSkillForm::kLifeSkills; ++i) {
    if (!OptionRect(i).Contains(X, Y)) continue;
    if (GetCurQPetSkill(i + 2) > 0) {
      vd::RaiseNotice(GBK("你的Q宝已开发过此生活技能"), 0);
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendQPetLifeSkill(std::string(1, static_cast<char>(i + 1)));
    Close();
    return;
  }
}

void Ttolv_SelSkillForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Ttolv_SelSkillForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 38, Top + 20, 0, 0x001F, 0, 252, 12, GBK("请选择Q宝要开发的技能"), true);
  for (int32_t i = 0; i < Ttolv_PetSkillForm::kLifeSkills; ++i) {
    const std::string& text = PetLifeSkillChoiceText(i + 1);
    const uint16_t fore = OptionRect(i).Contains(Manager.FMouseX, Manager.FMouseY) ? 0xF800 : 0x001F;
    c.DrawText(0, Left + 28, Top + 45 + 23 * i, 0, fore, 0, 12 * static_cast<int32_t>(text.size()), 16, text, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
