#pragma once
// The point card window of the top-up choice: card number and password, sent
// as the recharge request (120, kind 0). It waits while the batch card
// redemption of the desktop tools is busy.
#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_UsePointCardForm : public Tvr_Form {
 public:
  // Built hidden at (242, 188).
  Tvr_UsePointCardForm();
  ~Tvr_UsePointCardForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Both editors emptied; shown, focused on the card number, modal.
  void Open();
  // Cancel: editors emptied, modality ended, hidden.
  void Close();
  // OK: the checks, then the card; the window is freed once it was sent.
  void OkClick();

  Tvr_Editor* NumberEdit = nullptr;  // children, owned by the window
  Tvr_PasswdEditor* PasswordEdit = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_Button* CancelButton = nullptr;

 private:
  void WipeEditors();
};

// The point card window; none until first opened, none again once a card was sent.
inline Tvr_UsePointCardForm* vr_UsePointCardForm = nullptr;
