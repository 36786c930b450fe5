#pragma once
// The registration of the player's legal name ("网络游戏防沉迷登记系统"),
// shown during login when the server asks for it: the legal name and the
// 18-character identity number. The number is tested here; a player under
// 18 cannot go on, valid data goes out as the legal-name request (1, 1).
#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_MonthCardForm3 : public Tvr_Form {
 public:
  // Built hidden at (242, 188).
  Tvr_MonthCardForm3();
  ~Tvr_MonthCardForm3() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Both editors emptied; the window shown, focused on the legal name, modal.
  void Open();
  // Both editors emptied, the modality ended, the window hidden.
  void Close();
  // The submit button: the checks, then the request.
  void SubmitClick();

  Tvr_Editor* NameEdit = nullptr;  // children, owned by the window
  Tvr_PasswdEditor* IdEdit = nullptr;
  Tvr_ModalButton* SubmitButton = nullptr;
  Tvr_Button* ClearButton = nullptr;

 private:
  void WipeEditors();
};

// The legal-name window; none until the login reply first asks for it.
inline Tvr_MonthCardForm3* vr_MonthCardForm3 = nullptr;
