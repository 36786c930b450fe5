#pragma once
// The party portraits.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(party portraits): the window itself.
#include "ui/form.h"

class TKeld_GroupPicForm : public Tvr_Form {
 public:
  TKeld_GroupPicForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The party portraits; none outside the game stage.
inline TKeld_GroupPicForm* vr_KeldGroupPicForm = nullptr;
