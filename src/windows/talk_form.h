#pragma once
// The NPC dialogue window.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(NPC dialogue): the window itself.
#include "ui/form.h"

class Tvr_TalkForm : public Tvr_Form {
 public:
  Tvr_TalkForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The NPC dialogue; none outside the game stage.
inline Tvr_TalkForm* vr_TalkForm = nullptr;
