#pragma once
// The NPC race window: the team contest against the NPCs.
//
// Placeholder: how often it was shown.
// TODO(organisations, social, pets and contests windows): the window, its
// list and requests.
#include <cstdint>

#include "ui/form.h"

class Tsivo_NpcRaceForm : public Tvr_Form {
 public:
  Tsivo_NpcRaceForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Show() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The NPC race window; none before it is first opened.
inline Tsivo_NpcRaceForm* vr_NpcRaceForm = nullptr;
