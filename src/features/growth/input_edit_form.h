#pragma once
// The organisation leader's money feeding of the holy beast: the amount of
// one feeding unit, 1 to 10,000.
#include <cstdint>

#include "ui/form.h"
#include "ui/gr_basic.h"

class Tvr_Editor;

// The small amount inputs: Form at (300, 200), 194 x 133, border 8, on
// "add004", with the amount field of at most MaxLength characters (Enter
// submits) and the OK and Cancel buttons. Returns the field.
Tvr_Editor* BuildAmountInput(Tvr_Form& Form, int32_t MaxLength, TNotifyEvent OnSubmit, TNotifyEvent OnCancel);
// The field focused and the input modal.
void ShowAmountInput(Tvr_Form& Form, Tvr_Editor& Field);

class TInputEditForm : public Tvr_Form {
 public:
  static constexpr int64_t kUnitMost = 10000;

  // At (300, 200), 194 x 133, border 8, on "add004".
  TInputEditForm();
  ~TInputEditForm() override;

  // Focus on the amount field, modal.
  void ShowModal();
  // Checks the amount; 1..10000 sends 0x9B 0x20 and closes.
  void Submit();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Editor* FAmount = nullptr;
};

// The money feeding form; none while it is closed.
inline TInputEditForm* vr_InputEditForm = nullptr;
