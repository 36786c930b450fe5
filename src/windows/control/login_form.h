#pragma once
// The login form of the login stage: the account and the (masked) password,
// OK, Reset and Exit. It only collects and checks the input; connecting,
// sending and the server's answers belong to the stage controller and its
// login reply handler, which frees the form for the next attempt through
// ResetAndUnlock when the player closes a refusal.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_DoCloseButton;
class Tvr_Editor;
class Tvr_PasswdEditor;

class Tvr_LoginForm : public Tvr_Form {
 public:
  // Builds the form and puts the launcher's account (and password, when one
  // was passed) into the editors; the launcher's password is handed over to
  // the masked editor and not kept anywhere else.
  Tvr_LoginForm();
  // Overwrites both editors.
  ~Tvr_LoginForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // OK and Enter in the password editor: one login attempt.
  void LoginClick();
  // Empties the password editor and focuses the account editor; after a
  // refusal for an unknown user the launcher's account comes back.
  void ResetClick();
  // ResetClick, then the form takes the next attempt.
  void ResetAndUnlock();
  // Exit: the connection is closed and the program ends.
  void ExitClick();
  void SetAccount(const std::string& Text);
  void SetAccountAndPassword(const std::string& Account, const std::string& Password);

  Tvr_Editor* AccountEdit = nullptr;  // children, owned by the form
  Tvr_PasswdEditor* PasswordEdit = nullptr;
  Tvr_Button* OkButton = nullptr;
  Tvr_Button* ResetButton = nullptr;
  Tvr_DoCloseButton* ExitButton = nullptr;

  // Set by every OK press; only ResetAndUnlock clears it.
  bool FBusy = false;
  // Attempts that passed the checks since the form was made.
  int32_t FTryCount = 0;
  // The reason byte of the latest refused login (the login reply writes it).
  uint8_t FLastLoginResult = 0;

 private:
  // Shows a refusal of the typed input; closing it frees the form.
  void RefuseInput(const std::string& Text);
};

// The login form; none outside the login stage. The form keeps it itself, so
// that a message box answered after the stage has ended finds no form.
inline Tvr_LoginForm* vr_LoginForm = nullptr;
