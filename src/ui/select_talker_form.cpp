/*
 * Builds the whisper dialog and passes the typed name to OnTalkTarget. Enter and the mouse share
 * one path: Enter presses OkButton, whose OnClick runs Confirm. Confirm neither checks the name
 * nor closes the dialog itself, so an empty name is passed on too.
 */
#include "ui/select_talker_form.h"

#include "base/settings.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/talker_pop.h"
#include "ui/widget_canvas.h"

Tvr_SelectTalkerForm* vr_SelectTalkerForm = nullptr;

namespace {
constexpr int32_t kMaxNameBytes = 16;
}

Tvr_SelectTalkerForm::Tvr_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  auto& canvas = WidgetCanvas();
  Picture = canvas.PictureId("ivt002");
  const bool simplified = ChineseType == 0;

  NameEdit = MakeChild<Tvr_Editor>(this);
  NameEdit->SetBounds(43, 50, 100, 20);
  NameEdit->SetMaxLength(kMaxNameBytes);
  // Enter works as a click on OK at the mouse point.
  NameEdit->OnEnter = [this](uint16_t&, TShiftState) {
    const int32_t x = MenuHandler ? MenuHandler->FMouseX : 0;
    const int32_t y = MenuHandler ? MenuHandler->FMouseY : 0;
    // OkButton is still null when this handler is set; it is read through this only when Enter is
    // pressed.
    OkButton->LeftButtonDown(0, x, y);
  };

  OkButton = MakeChild<Tvr_ModalButton>(this);
  OkButton->Picture = canvas.PictureId(simplified ? "ivt003s" : "ivt003");
  OkButton->SetBounds(46, 93, 48, 20);
  OkButton->OnClick = [this] { Confirm(); };

  // Gets no OnClick here, so cancelling passes no name on.
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  CancelButton->Picture = canvas.PictureId(simplified ? "ivt004s" : "ivt004");
  CancelButton->SetBounds(115, 93, 48, 20);

  ListButton = MakeChild<Tvr_Button>(this);
  ListButton->Picture = canvas.PictureId("ivt005");
  ListButton->SetBounds(148, 50, 17, 20);
  ListButton->OnClick = [] {
    if (vr_TalkerPop) vr_TalkerPop->PopupAt(0, 0);
  };
}

void Tvr_SelectTalkerForm::FocusInput() {
  NameEdit->Clear();
  if (MenuHandler) MenuHandler->SetFocus(NameEdit);
}

void Tvr_SelectTalkerForm::Confirm() {
  // A copy, so a receiver that clears the field does not change the name it was given.
  const std::string name = NameEdit->Text;
  if (OnTalkTarget) OnTalkTarget(name);
}

void Tvr_SelectTalkerForm::Draw() {
  auto& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 40, Top + 24, 0, 0x0841, 0, 200, 18, GBK("请输入传音对象"), true);
}

void Tvr_SelectTalkerForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The form claims the hover before Tvr_Form::Paint, which then lets the children draw over the
  // background and take the mouse.
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
