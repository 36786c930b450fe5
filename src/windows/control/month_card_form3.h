#pragma once
// The registration of the player's legal name ("网络游戏防沉迷登记系统"),
// shown during login when the server asks for it.
//
// Placeholder: an empty window that opens (shown, focused, modal) and
// closes, as far as the login reply needs it.
// TODO(account windows): the editors, the buttons, the identity-number test
// and the legal-name request.
#include "ui/form.h"

class Tvr_MonthCardForm3 : public Tvr_Form {
 public:
  Tvr_MonthCardForm3();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the window, focuses it and makes it modal.
  void Open();
  // Ends the modality and hides the window.
  void Close();
};

// The legal-name window; none until the login reply first asks for it.
inline Tvr_MonthCardForm3* vr_MonthCardForm3 = nullptr;
