#pragma once
// The portable escort menu.
//
// Placeholder: its showing (counted).
// TODO(professions): the escort menu and its requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_VIBodyGuard : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline Ttolv_VIBodyGuard* vr_VIBodyGuard = nullptr;
