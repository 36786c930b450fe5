#pragma once
// The instructions of the alchemy furnace item; its confirm button opens the
// furnace for a character who has learnt alchemy.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;

class Ttolv_ExplainForm : public Tvr_Form {
 public:
  // 317 x 449 at (240, 30).
  Ttolv_ExplainForm();
  ~Ttolv_ExplainForm() override;
  // The window, created and registered when there is none.
  static Ttolv_ExplainForm& Open();
  void ShowModal();
  void Close();
  // Opens the furnace (or refuses without alchemy), then closes.
  void Confirm();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Button* FConfirmButton = nullptr;
};

// The window; none while it is closed.
inline Ttolv_ExplainForm* vr_ExplainForm = nullptr;
