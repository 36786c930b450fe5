#include "ui/message_form.h"

Tvr_MessageForm* vr_MessageForm = nullptr;

void Tvr_MessageForm::ShowMessage(const std::string& Text) {
  FShown.push_back(Text);
}
