#pragma once
// The timed stall's money withdrawal: an amount taken out of the money the
// stall holds into the purse, checked against the stall's cash and the
// purse's cap, sent as request 0xA0 0x32.
#include <cstdint>

#include "ui/form.h"

class Tvr_Editor;

class Tsivo_InputEditForm_Money : public Tvr_Form {
 public:
  // The most the purse holds.
  static constexpr int64_t kPurseMost = 6000000;

  // At (300, 200), 194 x 133 on "add004".
  Tsivo_InputEditForm_Money();
  ~Tsivo_InputEditForm_Money() override;

  // Focus on the amount field, modal.
  void ShowModal();
  // Checks the amount; a non-zero amount within the purse's room and the
  // stall's cash is sent and the input closes.
  void Submit();
  // The input goes; the stall window is modal again.
  void Close();

  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Editor* FAmount = nullptr;
};

// None while it is not open.
inline Tsivo_InputEditForm_Money* vr_InputEditFormMoney = nullptr;
