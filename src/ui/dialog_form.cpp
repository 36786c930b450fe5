#include "ui/dialog_form.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

std::function<bool()> vr_InStageMiniGame;

Tvr_DialogForm::Tvr_DialogForm(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                               const std::string& Background) {
  LoadFrame3();
  SetBorder(8);
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  Picture = WidgetCanvas().PictureId(Background);
}

void Tvr_DialogForm::PlacePrompt(const std::string& Text) {
  Prompt = Text;
  int32_t length = static_cast<int32_t>(Text.size());
  TextX = length < TextWidth ? PromptBaseX + 4 * (TextWidth - length) : PromptBaseX;
  TextY = PromptBaseY;
}

void Tvr_DialogForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (!Prompt.empty())
    canvas.DrawText(0, Left + TextX, Top + TextY, 0, TextColor, TextBackColor, TextWidth * 8, 18, Prompt, true);
}

void Tvr_DialogForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (Bounds(Left, Top, Width, Height).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_DialogForm::OpenModalAt(Tvr_GrBasic* Control) {
  if (MenuHandler && MenuHandler->IsRegistered(this)) {
    // A request answered a moment ago may still have this dialog in the hide
    // queue (its button queues it when the pressed frame ends); the new
    // request owns the dialog now and would lose its answer to that hide.
    MenuHandler->CancelHide(this);
    MenuHandler->SetFocus(Control);
    MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tvr_DialogForm::HideNow() {
  if (MenuHandler) {
    MenuHandler->CancelShow(this);
    MenuHandler->SetFormVisible(this, false);
  }
  SetVisible(false);
}

void Tvr_DialogForm::EndModal() {
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
}
