#pragma once
// The portable bank menu "便 利 钱 庄", opened by using a portable bank bag:
// six rows, the bank's five services and the way out. One menu exists while
// it is open, made and registered by the item use that opens it.
#include <cstdint>

#include "features/professions/tolv_vi_menu.h"

class Ttolv_VIBank : public Ttolv_VIMenu {
 public:
  static constexpr int32_t kRows = 6;

  Ttolv_VIBank();
  ~Ttolv_VIBank() override;

  // Row 0 deposit, 1 money withdrawal, 2 store items, 3 take items out
  // (2 and 3 throttled), 4 remittance, 5 the way out; the menu closes after
  // each row the throttle lets through.
  void ChooseLine(int32_t Line) override;
  void Close();
};

// The open menu; none while it is closed.
inline Ttolv_VIBank* vr_VIBank = nullptr;
