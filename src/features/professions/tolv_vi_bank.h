#pragma once
// The portable bank menu "便 利 钱 庄", opened by using a portable bank bag:
// six rows, the bank's five services and the way out. One menu exists while
// it is open, made and registered by the item use that opens it.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Ttolv_VIBank : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 6;

  // At (92, 12), 599 x 422, border 8, hidden until shown.
  Ttolv_VIBank();
  ~Ttolv_VIBank() override;

  // Shown, focused and modal.
  void ShowModal();
  // The row under the point (screen coordinates) runs its action.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Row 0 deposit, 1 money withdrawal, 2 store items, 3 take items out
  // (2 and 3 throttled), 4 remittance, 5 the way out; the menu closes after
  // each row the throttle lets through.
  void ChooseLine(int32_t Line);
  // Out of modality and the window manager, freed after the current handler;
  // the global is emptied at once.
  void Close();
  // The row whose text holds the point, -1 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  static const std::string& RowText(int32_t Row);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
};

// The open menu; none while it is closed.
inline Ttolv_VIBank* vr_VIBank = nullptr;
