#pragma once
// The martial-arts window.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(martial-arts window): the window itself.
#include "ui/form.h"

class Tvr_WugonForm : public Tvr_Form {
 public:
  Tvr_WugonForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Rebuilds the list of learned arts from the own character (counted until
  // the list exists).
  void RefreshSkills() { ++FSkillRefreshes; }
  int32_t FSkillRefreshes = 0;
};

// The martial-arts window; none outside the game stage.
inline Tvr_WugonForm* vr_WugonForm = nullptr;
