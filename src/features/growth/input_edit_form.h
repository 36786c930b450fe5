#pragma once
// The organisation leader's money feeding of the holy beast: the amount of
// one feeding unit, 1 to 10,000.
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/gr_basic.h"

class Tvr_Editor;

// The small amount inputs: Form at (300, 200), 194 x 133, border 8, on
// "add004", with the amount field of at most MaxLength characters (Enter
// submits) and the OK and Cancel buttons. Returns the field.
Tvr_Editor* BuildAmountInput(Tvr_Form& Form, int32_t MaxLength, TNotifyEvent OnSubmit, TNotifyEvent OnCancel);
// The field focused and the input modal.
void ShowAmountInput(Tvr_Form& Form, Tvr_Editor& Field);
// The field's decimal amount (a text of more than 9 digits reads as
// TooLarge). An empty field is refused with "请输入正确数字" and other text
// is emptied: false, and the field has the focus again.
bool ReadAmountInput(Tvr_Form& Form, Tvr_Editor& Field, int64_t TooLarge, int64_t& Amount);
// A refused amount: the notice, the field emptied and focused.
void RefuseAmountInput(Tvr_Form& Form, Tvr_Editor& Field, const std::string& Notice);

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
