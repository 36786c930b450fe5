#pragma once
// The supply window of the own ship (ammunition, food and repairs bought at
// sea).
//
// Placeholder: a window that keeps its mode and the values it was filled with.
// TODO(sea): the supply rows and their requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_SeaSupply : public Tvr_Form {
 public:
  explicit TMarn_SeaSupply(uint8_t Mode) : FMode(Mode) { Visible = 0; }
  ~TMarn_SeaSupply() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadValues(const std::string& Values) {
    FValuesText = Values;
    Visible = 1;
  }
  uint8_t FMode = 0;
  std::string FValuesText;
};

// The supply window; none while it is closed.
inline TMarn_SeaSupply* vr_SeaSupply = nullptr;

inline TMarn_SeaSupply::~TMarn_SeaSupply() {
  if (vr_SeaSupply == this) vr_SeaSupply = nullptr;
}
