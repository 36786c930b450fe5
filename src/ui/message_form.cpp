#include "ui/message_form.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tvr_MessageForm* vr_MessageForm = nullptr;

Tvr_MessageForm::Tvr_MessageForm() : Tvr_DialogForm(300, 200, 196, 144, "add004") {
  OkButton = new Tvr_DoCloseButton(this);
  OkButton->SetBounds(64, 98, 48, 20);
  OkButton->Picture = WidgetCanvas().PictureId("yes001");
  OkButton->OnClick = [this] { CloseClick(); };
}

void Tvr_MessageForm::ShowMessageCb(const std::string& Text, TNotifyEvent OnClose) {
  // The player's OK for the message on show is still in its pressed frame:
  // that message is closed now, with its own callback. Left pending, the
  // press would close the new message 250 ms later, unseen, and run the new
  // callback instead of the old one.
  if (OkButton && OkButton->Frame == 1) {
    OkButton->Frame = 0;
    CloseClick();
  }
  Caption = Text;
  PlacePrompt(Text);
  FShown.push_back(Text);
  FOnClose = std::move(OnClose);
  if (MenuHandler && MenuHandler->IsRegistered(this)) {
    MenuHandler->SetModal(true, this);
    MenuHandler->QueueShow(this);
  } else {
    SetVisible(true);
  }
}

void Tvr_MessageForm::ShowMessage(const std::string& Text) {
  ShowMessageCb(Text, nullptr);
}

void Tvr_MessageForm::CloseClick() {
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    EndModal();
    MenuHandler->SetFocus(nullptr);
  } else {
    SetVisible(false);
  }
  auto callback = FOnClose;
  if (callback) callback();
}

void Tvr_MessageForm::ReleaseModal() {
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void Tvr_MessageForm::Draw() {
  Prompt = Caption;
  Tvr_DialogForm::Draw();
}
