#pragma once
// The game-hall table lobby.
//
// Placeholder: only its existence is read (the lobby is open).
// TODO(skills, activities and transport): the tables, the seated players and
// the table games.
#include "ui/form.h"

class TMarn_Casino : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The game-hall lobby; none while closed.
inline TMarn_Casino* vr_Casino = nullptr;
