/*
 * Shows the furnace instructions as a modal window and, on its confirm button, decides whether the
 * player goes on to the furnace. Open gives the one window held in vr_ExplainForm, ShowModal
 * displays it, and the button's handler runs Confirm, which reads the own character's
 * FServantKind. Either outcome closes the window.
 */
#include "features/professions/tolv_explain_form.h"

#include "features/professions/gold_stove_form.h"
#include "features/professions/profession_window.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

Ttolv_ExplainForm::Ttolv_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  SetBorder(8);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("lote04");
  FConfirmButton = MakeChild<Tvr_Button>(this);
  FConfirmButton->Picture = c.PictureId(IsSimplifiedChinese(false) ? "flw002s" : "flw002");
  FConfirmButton->SetBounds(126, 392, 48, 20);
  FConfirmButton->OnClick = [this] { Confirm(); };
}

Ttolv_ExplainForm::~Ttolv_ExplainForm() {
  // The global is cleared only if it still names this window, so destroying an old window cannot
  // unregister another one.
  if (vr_ExplainForm == this) vr_ExplainForm = nullptr;
}

Ttolv_ExplainForm& Ttolv_ExplainForm::Open() {
  return OpenProfessionWindow(vr_ExplainForm);
}

void Ttolv_ExplainForm::ShowModal() {
  ShowProfessionModal(this);
}

void Ttolv_ExplainForm::Close() {
  CloseProfessionWindow(vr_ExplainForm, this);
}

void Ttolv_ExplainForm::Confirm() {
  if (vr_Role1 && vr_Role1->FServantKind != 0) {
    // Closing first keeps the two windows from being open together. Nothing after Close uses a
    // member of this window, since the furnace is reached through a static call.
    Close();
    Ttolv_GoldStoveForm::Open().ShowModal();
    return;
  }
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("无炼金术技能 无法使用此工具"), 0);
  Close();
}

void Ttolv_ExplainForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 69, Top + 25, 0, 31, 0, 300, 20, GBK("炼金炉使用说明"), true);
  c.DrawText(0, Left + 34, Top + 80, 0, 31, 0, 240, 25,
             GBK("1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。"), true);
  c.DrawText(0, Left + 34, Top + 175, 0, 31, 0, 240, 25,
             GBK("2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。"), true);
  c.DrawText(0, Left + 34, Top + 270, 0, 31, 0, 240, 25,
             GBK("3."
                 "由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟"
                 "练度有所增加。"),
             true);
}
