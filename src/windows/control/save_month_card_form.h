#pragma once
// The account-expired form of the login stage: the server ended a login
// whose playing time has run out, and a prepaid card typed here is sent to
// top the account up (request 120). Cancel ends the program.
#include "ui/form.h"

class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_SaveMonthCardForm : public Tvr_Form {
 public:
  // Built hidden at (250, 150).
  Tvr_SaveMonthCardForm();
  ~Tvr_SaveMonthCardForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Both editors emptied, the card number focused (which shows the form),
  // and the stage controller's wait for the server ended.
  void Open();
  // OK and Enter in the password editor.
  void SendCard();
  // Cancel: the program ends.
  void CancelClick();

  Tvr_Editor* NumberEdit = nullptr;  // children, owned by the form
  Tvr_PasswdEditor* PasswordEdit = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
};

// The account-expired form; none until the first expiry notice in the login
// stage, and none again once a card was sent.
inline Tvr_SaveMonthCardForm* vr_SaveMonthCardForm = nullptr;
