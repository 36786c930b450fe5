#pragma once
// The children command menu of the own child.
//
// Placeholder: made and shown modal (counted); the commands are not built.
// TODO(organisation, faction, marriage and family forms): the menu's commands
// and their requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_KidsMenu : public Tvr_Form {
 public:
  TMarn_KidsMenu() = default;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Fills the commands and makes the menu modal (placeholder: counted).
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The children command menu; none while closed.
inline TMarn_KidsMenu* vr_KidsMenu = nullptr;
