#pragma once
// The world map window.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(world map): the window itself.
#include "ui/form.h"

class TKeld_MapForm : public Tvr_Form {
 public:
  TKeld_MapForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The world map; none outside the game stage.
inline TKeld_MapForm* vr_KeldMapForm = nullptr;
