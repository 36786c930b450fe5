#pragma once
// The floating notice of the professions: a short important message that
// stays on the screen above the map.
//
// Placeholder: an empty window the game stage registers and shows.
// TODO(professions): the notice text, its timing and its drawing.
#include "ui/form.h"

class Ttolv_ImportantMes : public Tvr_Form {
 public:
  Ttolv_ImportantMes() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The floating notice; none outside the game stage (nor on a second server).
inline Ttolv_ImportantMes* vr_ImportantMes = nullptr;
