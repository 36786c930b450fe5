#pragma once
// The practice window of the practice items (the drill books and tokens):
// the arts the item lets the player drill, by the item's mode.
//
// Placeholder: the mode it was set to and how often its list was filled.
// TODO(growth dialogs): the window, its list and its practice requests.
#include <cstdint>

#include "ui/form.h"

class Tsivo_DrillWugon : public Tvr_Form {
 public:
  Tsivo_DrillWugon() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void SetMode(int32_t Mode) { FMode = Mode; }
  void FillSkillList() {
    ++FFills;
    Visible = 1;
  }
  int32_t FMode = -1;
  int32_t FFills = 0;
};

// The practice window; none before its first use.
inline Tsivo_DrillWugon* vr_SivoDrillWugon = nullptr;
