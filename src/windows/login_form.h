#pragma once
// The login form of the login stage.
//
// Placeholder: an empty window that holds the account and password given on
// the command line and starts the login with them at once, which the real
// form does when the player presses its button.
// TODO(login form): fields, buttons, server list, second attempt.
#include <string>

#include "ui/form.h"

class Tvr_LoginForm : public Tvr_Form {
 public:
  Tvr_LoginForm(const std::string& AccountText, const std::string& PasswordText);
  ~Tvr_LoginForm() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Copies the gateway of the command line into the stage controller and
  // connects with the form's account and password.
  void StartLogin();

  std::string AccountText;
  std::string PasswordText;
  // Set while a login attempt waits for the server.
  bool Waiting = false;
};
