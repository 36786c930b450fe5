#pragma once
// The sect race window: the race of one sect's disciples.
//
// Placeholder: the sect it was shown for and how often.
// TODO(organisations, social, pets and contests windows): the window, its
// list and requests.
#include <cstdint>

#include "ui/form.h"

class Tvr_FactionRaceForm : public Tvr_Form {
 public:
  Tvr_FactionRaceForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the race of sect Sect (the sect-name table's entry Sect - 10).
  void ShowFor(int32_t Sect) {
    FSect = Sect;
    ++FShowCount;
    Visible = 1;
  }
  int32_t FSect = 0;  // 0 until shown
  int32_t FShowCount = 0;
};

// The sect race window; none while it is closed.
inline Tvr_FactionRaceForm* vr_FactionRaceForm = nullptr;
