#pragma once
// The headquarters cabinet menu: store, take or cancel. A new one opens at
// the point clicked for every answer to a cabinet click; the list's click
// runs the command and queues the menu for freeing.
#include <cstdint>

#include "ui/form.h"

class TKeld_ListBox7;

class TKeld_BoxSelectMenu : public Tvr_Form {
 public:
  // The menu with its background and the list of the three commands at
  // (20, 20), its top-left corner at (X, Y).
  explicit TKeld_BoxSelectMenu(int32_t X = 0, int32_t Y = 0);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TKeld_ListBox7* List = nullptr;
};

// The cabinet menu while it is open.
extern TKeld_BoxSelectMenu* vr_BoxSelectMenu;
