/*
 * Sets up account dialogs, draws their texts from the client origin, and routes focus, modality
 * and deferred deletion through the window manager. The manager, message box, message log and
 * stage controller may all be null; a helper then takes a direct route or skips that step. A typed
 * secret goes from its editor through TakeUpper into a TSecretCopy, whose destructor clears it.
 */
#include "windows/control/account_form_kit.h"

#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "net/msg_sender.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/secret_editing.h"

namespace account_kit {

void SetUpDialog(Tvr_Form& Form, int32_t Left, int32_t Top, int32_t Width, int32_t Height, const char* Picture) {
  Form.Visible = 0;
  Form.SetBounds(Left, Top, Width, Height);
  Form.SetBorder(8);
  Form.LoadFrame3();
  Form.Picture = WidgetCanvas().PictureId(Picture);
}

void SetUpEditor(Tvr_Editor& Editor, int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t MaxBytes,
                 const char* Background) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Editor.Picture = canvas.PictureId(Background);
  Editor.CaretPicture = canvas.PictureId("crt007");
  Editor.SetFontSize(0);
  Editor.SetFontColor(kYellow);
  Editor.SetBackColor(0);
  Editor.SetMaxLength(MaxBytes);
  Editor.SetBounds(Left, Top, Width, Height);
  vd::ReserveSecretRoom(Editor);
}

void SetUpButton(Tvr_Button& Button, const char* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Button.Picture = WidgetCanvas().PictureId(Picture);
  Button.SetBounds(Left, Top, Width, Height);
}

void DrawText(const Tvr_Form& Form, int32_t FontSize, int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap,
              std::string_view Text) {
  const TPoint o = Form.GetClientOrigin();
  const int32_t line = FontSize == 2 ? 26 : 18;
  WidgetCanvas().DrawText(FontSize, o.X + X, o.Y + Y, 0, Colour, 0, Wrap, line, Text, true);
}

void DrawTextOn(const Tvr_Form& Form, int32_t FontSize, int32_t X, int32_t Y, uint16_t Colour, uint16_t Back,
                int32_t Wrap, std::string_view Text) {
  const TPoint o = Form.GetClientOrigin();
  const int32_t line = FontSize == 2 ? 26 : 18;
  WidgetCanvas().DrawText(FontSize, o.X + X, o.Y + Y, 0, Colour, Back, Wrap, line, Text, false);
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void Message(const std::string& Text, TNotifyEvent OnClose) {
  if (!vr_MessageForm) {
    // With no box to close, the close action runs at once, so the step the caller hung on it still
    // happens.
    if (OnClose) OnClose();
    return;
  }
  if (OnClose)
    vr_MessageForm->ShowMessageCb(Text, std::move(OnClose));
  else
    vr_MessageForm->ShowMessage(Text);
}

void Focus(Tvr_GrBasic* Control) {
  if (MenuHandler) MenuHandler->SetFocus(Control);
}

void ShowModal(Tvr_Form& Form, Tvr_GrBasic* Control) {
  if (!MenuHandler) {
    Form.SetVisible(true);
    return;
  }
  // A null Control puts the focus on the form itself.
  MenuHandler->SetFocus(Control ? Control : &Form);
  Form.SetVisible(true);
  MenuHandler->SetModal(true, &Form);
}

void HideModal(Tvr_Form& Form) {
  if (!MenuHandler) {
    Form.SetVisible(false);
    return;
  }
  // Modality is dropped only if this form holds it, so hiding one window leaves another window's
  // modal state alone.
  if (MenuHandler->FModalForm == &Form) MenuHandler->SetModal(false, &Form);
  MenuHandler->SetFormVisible(&Form, false);
  Form.SetVisible(false);
}

void ChainEditors(Tvr_Editor& From, Tvr_Editor& Next) {
  // The handlers keep a bare pointer, so Next must live as long as From can still receive keys.
  Tvr_Editor* next = &Next;
  From.OnEnter = [next](uint16_t&, TShiftState) { Focus(next); };
  From.OnTab = From.OnEnter;
}

TSecretCopy::TSecretCopy(const std::string& From) : Text(From) {}

TSecretCopy::TSecretCopy(std::string&& From) : Text(std::move(From)) {}

TSecretCopy::~TSecretCopy() {
  SecureClear(Text);
}

void TakeUpper(const Tvr_Editor& Editor, TSecretCopy& Into) {
  // The old secret is cleared before the reserve, because growing the string can free its buffer
  // with the contents still in it.
  SecureClear(Into.Text);
  // With the room reserved first, the assignment fits the buffer and needs no reallocation.
  Into.Text.reserve(Editor.Text.size() + 1);
  Into.Text = Editor.Text;
  vd::GbkUpperInPlace(Into.Text);
}

bool SendLoginStageCard(const std::string& Number, const std::string& Password, int32_t Gift) {
  // Lengths are in bytes and both ends pass: 9 is refused, 10 and 20 are accepted, 21 is refused.
  auto fits = [](const std::string& t) { return t.size() >= 10 && t.size() <= 20; };
  if (!fits(Number) || !fits(Password)) return false;
  SendPointCardRecharge(Number, Password, Gift);
  if (vr_StageCtrl) {
    vr_StageCtrl->Connecting = true;
    vr_StageCtrl->ConnectStartTick = FrameTick;
  }
  return true;
}

void QueueFormFree(Tvr_Form* Form) {
  if (!Form) return;
  // Without a manager the form dies right here, so a caller running inside one of the form's own
  // handlers must not touch it afterwards.
  if (!MenuHandler) {
    delete Form;
    return;
  }
  // The form gives up modality and is hidden before it is queued, so it does not stay modal while
  // it waits to be freed.
  if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, Form);
  MenuHandler->SetFormVisible(Form, false);
  MenuHandler->QueueFree(Form);
}

}  // namespace account_kit
