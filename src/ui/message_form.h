#pragma once
// The shared modal message box with one OK button; its text is the
// window's caption. OK hides it 250 ms after the press, then the optional
// close callback runs.
#include <functional>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/dialog_form.h"

class Tvr_MessageForm : public Tvr_DialogForm {
 public:
  Tvr_MessageForm();

  void ShowMessage(const std::string& Text);
  void ShowMessageCb(const std::string& Text, TNotifyEvent OnClose);
  // Fired by the OK button once its pressed frame is over.
  void CloseClick();
  // Another window took the modality: the box is hidden.
  void ReleaseModal() override;
  void Draw() override;

  TNotifyEvent FOnClose;
  Tvr_DoCloseButton* OkButton = nullptr;
  // Every text shown, in order.
  std::vector<std::string> FShown;  // GBK
};

// The shared message box; none before the shared dialogs are created.
extern Tvr_MessageForm* vr_MessageForm;
