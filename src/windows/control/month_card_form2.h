#pragma once
// The top-up for another account: the recipient's account and password for
// whom a prepaid card is meant. Its confirmation sends nothing of its own.
#include <string>

#include "ui/form.h"

class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_MonthCardForm2 : public Tvr_Form {
 public:
  // Built hidden at (250, 150).
  Tvr_MonthCardForm2();
  ~Tvr_MonthCardForm2() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Editors and the kept card emptied; the account editor focused.
  void Open();
  // OK and Enter in the password editor: the window hides after the press;
  // the recipient password and the card are not kept for it.
  void OkClick();
  // Cancel: the window is freed (its global cleared).
  void CancelClick();

  Tvr_Editor* AccountEdit = nullptr;  // children, owned by the window
  Tvr_PasswdEditor* PasswordEdit = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
  // The card to be used, put here by the redemption that opens the window.
  std::string FCardNumber;  // GBK
  std::string FCardPassword;

 private:
  void DropSecrets();
};

// The top-up window; none while it is not open.
inline Tvr_MonthCardForm2* vr_MonthCardForm2 = nullptr;
