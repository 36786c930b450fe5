#pragma once
// The inventory: bags, equipment and pouch slots.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(inventory): the window itself.
#include "ui/form.h"

class Tvr_ItemForm : public Tvr_Form {
 public:
  Tvr_ItemForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The inventory; none outside the game stage.
inline Tvr_ItemForm* vr_ItemForm = nullptr;
