#pragma once
// The portable bank menu.
//
// Placeholder: its showing (counted).
// TODO(professions): the bank menu and its requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_VIBank : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline Ttolv_VIBank* vr_VIBank = nullptr;
