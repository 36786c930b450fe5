#pragma once
// The portable logistics menu.
//
// Placeholder: its showing (counted).
// TODO(professions): the logistics menu and its requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_VIExpress : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline Ttolv_VIExpress* vr_VIExpress = nullptr;
