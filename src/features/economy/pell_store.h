#pragma once
// The game-point mall window.
//
// Placeholder: built from the catalogue and opened, no more.
// TODO(mall window): pages, basket, bulletins, buying and the open request.
#include <cstdint>

#include "ui/form.h"

class TPell_store : public Tvr_Form {
 public:
  // Builds the pages from the mall catalogue.
  void BuildPages();
  // Shows the window as the modal window.
  void Open();

  int32_t FBrackets = 0;  // brackets of the catalogue the pages were built from
  int32_t FOpened = 0;
  bool FModal = false;
};

// The one mall window, created on first use.
extern TPell_store* vr_PellStore;
