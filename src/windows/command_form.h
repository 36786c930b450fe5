#pragma once
// The command panel.
//
// Placeholder: only the waiting field that a duel invitation clears.
// TODO(command panel): the commands, tag buttons and cursor-target actions.
#include <cstdint>

#include "ui/form.h"

class Tvr_CommandForm : public Tvr_Form {
 public:
  // What the panel waits for after a command that needs an answer; 0 = nothing.
  int32_t FWaitKind = 0;
  // Set while the player studies martial arts from a fellow-sect master;
  // the learning rules are then the master's business.
  bool FMasterStudy = false;

  // Set while the own character may not enter the headquarters war (not of
  // the headquarters' organisation, or outside the war's time).
  uint8_t FHqWarFlag = 0;
  // The place picked for a light-body flight; its landing reports it.
  uint8_t FPlaceChoice = 0;
};

// The command panel; none outside the game stage.
extern Tvr_CommandForm* vr_CommandForm;
