#pragma once
// The crystal furnace of item 45032.
//
// Placeholder: a window that counts its modal showings.
// TODO(professions): the furnace, its recipes and requests.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Ttolv_StoneMaker : public Tvr_Form {
 public:
  Ttolv_StoneMaker() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() {
    Visible = 1;
    ++FShowCount;
  }
  int32_t FShowCount = 0;
  // The start ticks of the crystal refining.
  std::array<uint32_t, 2> FBurnStart{};
};

// The crystal furnace; none before its first use.
inline Ttolv_StoneMaker* vr_StoneMaker = nullptr;
