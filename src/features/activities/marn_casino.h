#pragma once
// The game-hall table lobby.
//
// Placeholder: only its existence is read (the lobby is open).
// TODO(skills, activities and transport): the tables, the seated players and
// the table games.
#include "ui/form.h"

class TMarn_Casino : public Tvr_Form {
 public:
  TMarn_Casino() = default;
  // Closing the lobby frees it; the global empties with it (while it is set
  // the command panel runs only the chat commands).
  ~TMarn_Casino() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The game-hall lobby; none while closed.
inline TMarn_Casino* vr_Casino = nullptr;

inline TMarn_Casino::~TMarn_Casino() {
  if (vr_Casino == this) vr_Casino = nullptr;
}
