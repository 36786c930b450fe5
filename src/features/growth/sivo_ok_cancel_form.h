#pragma once
// The companion question window: asks whether the companion goes along,
// with the two companion settings of the control bar.
//
// Placeholder: the settings it was given and the questions asked.
// TODO(growth dialogs): the window, its layouts and its answers.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tsivo_OkCancelForm : public Tvr_Form {
 public:
  Tsivo_OkCancelForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Question Kind in Layout with Value; recorded as "Kind Layout Value".
  void Ask(int32_t Kind, int32_t Layout, int32_t Value) {
    FAsked.push_back(std::to_string(Kind) + " " + std::to_string(Layout) + " " + std::to_string(Value));
    Visible = 1;
  }
  uint8_t FCompanion1 = 0;
  uint8_t FCompanion2 = 0;
  std::vector<std::string> FAsked;
};

// The companion question; none before its first use.
inline Tsivo_OkCancelForm* vr_SivoOkCancelForm = nullptr;
