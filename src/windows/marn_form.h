#pragma once
// The shared NPC choice window.
//
// Placeholder: only whether it is open, and closing it.
// TODO(choice window): the list, its fillers and the pick actions.
#include "ui/form.h"

class TMarn_Form : public Tvr_Form {
 public:
  // Closes the window when it is open.
  void CloseChoice();

  bool FOpen = false;
};

// The choice window; none before the shared dialogs are created.
extern TMarn_Form* vr_MarnForm;
