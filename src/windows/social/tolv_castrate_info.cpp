/*
 * Puts a warning window in front of an action that a character can take once. OpenCastration
 * checks the player's role, makes or reuses the single window held in the global and opens it.
 * Confirm hands over to the delete-role form and then closes the warning, while Cancel closes it
 * directly. Close works on the global and not on an instance, so both buttons share it.
 */
#include "windows/social/tolv_castrate_info.h"

#include "base/message_sink.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/delete_role_form.h"
#include "world/own/role.h"

namespace castrate_info {

Tvr_Button* CastrateButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t L) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, 126, 48, 20);
  return b;
}

}  // namespace castrate_info

Ttolv_CastrateInfo::Ttolv_CastrateInfo() {
  SetBounds(300, 200, 274, 184);
  SetBorder(8);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("cwugon1");
  const bool simplified = IsSimplifiedChinese(false);
  FOk = castrate_info::CastrateButton(this, simplified ? "flw002s" : "flw002", 45);
  FOk->OnClick = [this] { Confirm(); };
  FCancel = castrate_info::CastrateButton(this, simplified ? "flw003s" : "flw003", 151);
  FCancel->OnClick = [] { Close(); };
}

void Ttolv_CastrateInfo::Open() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Ttolv_CastrateInfo::Confirm() {
  if (!vr_DeleteRoleForm) {
    vr_DeleteRoleForm = new Tvr_DeleteRoleForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_DeleteRoleForm);
  }
  // Given up before the next form opens. Close runs after that and must not take the modality from
  // the new form, which is why it compares FModalForm first.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  vr_DeleteRoleForm->OpenForAction(4);
  Close();
}

void Ttolv_CastrateInfo::Close() {
  Ttolv_CastrateInfo* form = vr_CastrateInfo;
  if (!form) return;
  // Cleared before the window is freed, so a second Close finds nothing to do and a new warning
  // can be made while the old one waits in the queue.
  vr_CastrateInfo = nullptr;
  if (!MenuHandler) {
    delete form;
    return;
  }
  if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
  MenuHandler->UnregisterForm(form);
  // Closing comes from the window's own buttons: it goes with the queues.
  MenuHandler->QueueFree(form);
}

void Ttolv_CastrateInfo::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 65, Top + 60, 0, 0x0841, 0, 136, 20, GBK("请慎重决定执行自宫后的后果及影响。"), true);
}

void Ttolv_CastrateInfo::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void OpenCastration() {
  if (!vr_Role1) return;
  if (vr_Role1->FGender == 2) return vd::RaiseNotice(GBK("女生无法使用此功能"), 0);
  if (vr_Role1->FCastrated != 0) return vd::RaiseNotice(GBK("你已自宫过了"), 0);
  // A warning that is still there is reused; it only gets focus and modality again.
  if (!vr_CastrateInfo) {
    vr_CastrateInfo = new Ttolv_CastrateInfo();
    if (MenuHandler) MenuHandler->RegisterForm(vr_CastrateInfo);
  }
  vr_CastrateInfo->Open();
}
