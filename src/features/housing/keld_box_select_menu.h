#pragma once
// The headquarters cabinet menu: store, take or cancel.
//
// Placeholder: the window with its command list; the list's click runs the
// command and queues the menu for freeing.
// TODO(headquarters): placing the menu at the clicked cabinet.
#include "ui/form.h"

class TKeld_ListBox7;

class TKeld_BoxSelectMenu : public Tvr_Form {
 public:
  // The list of the three commands, as a child of the menu.
  TKeld_BoxSelectMenu();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TKeld_ListBox7* List = nullptr;
};

// The cabinet menu while it is open.
extern TKeld_BoxSelectMenu* vr_BoxSelectMenu;
