#pragma once
// The password change window of the game stage: the old password, the new
// one twice and the second code, each in a masked editor. OK checks the new
// password and sends the change (request 20); the server's answer comes back
// as a line on the message log.
#include <array>

#include "ui/form.h"

class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_ChgPasswdForm : public Tvr_Form {
 public:
  // Built hidden at (190, 120); the system menu makes it when needed.
  Tvr_ChgPasswdForm();
  // Overwrites the four editors.
  ~Tvr_ChgPasswdForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // All four editors emptied, the first one focused (which shows the window).
  void Open();
  // OK, and Enter in the second-code editor.
  void ConfirmClick();
  // Cancel: the window hides itself after the press; what was typed goes.
  void CancelClick();

  // Old password, new password, new password again, second code.
  std::array<Tvr_PasswdEditor*, 4> Editors{};  // children, owned by the form
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
};

// The password change window; none until it is first opened, and none again
// once a change was sent (the window frees itself then).
inline Tvr_ChgPasswdForm* vr_ChgPasswdForm = nullptr;
