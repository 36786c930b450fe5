#pragma once
// The first-password form of the login stage: shown when the server asks an
// account to set its passwords for the first time. Four masked editors take
// the new login password and the second code, each twice; OK checks them
// and sends them (request 88), and the stage controller keeps both for the
// final confirmation the password reply asks for. Wrong input is told by
// one of four error pictures, shown alone in place of the form for 2 s.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_PasswdEditor;

class Tvr_DarkCodeForm : public Tvr_Form {
 public:
  // Built hidden; the login reply shows it by focusing editor 0.
  Tvr_DarkCodeForm();
  // Overwrites the four editors.
  ~Tvr_DarkCodeForm() override;

  // The error picture alone while one is on show, else the form's picture.
  void Draw() override;
  // While an error picture shows, only it is hit-tested and the controls are
  // neither drawn nor hit; the form's own hit test is its picture's pixels.
  void Paint(Tvr_MenuHandler& Manager) override;

  // OK and Enter in the last editor.
  void ConfirmClick();
  // A password's characters: not empty; no blank or control byte where a
  // character starts; a byte of 0x80 or above starts a double-byte
  // character whose second byte is not looked at.
  static bool IsValidCode(const std::string& Text);

  // New password, new password again, second code, second code again.
  std::array<Tvr_PasswdEditor*, 4> Editors{};  // children, owned by the form
  Tvr_Button* OkButton = nullptr;

  // The passwords were sent: later presses do nothing.
  bool FSent = false;
  bool FErrorShown = false;
  int32_t FErrorPicture = -1;
  uint32_t FErrorTime = 0;  // frame tick when the error picture appeared

  // How long an error picture stays.
  static constexpr uint32_t kErrorShowMs = 2000;

 private:
  // The error picture's place: centred on the form.
  int32_t ErrorLeft() const { return Left + (Width - 400) / 2; }
  int32_t ErrorTop() const { return Top + (Height - 110) / 2; }
};

// The first-password form; none outside the login stage.
inline Tvr_DarkCodeForm* vr_DarkCodeForm = nullptr;
