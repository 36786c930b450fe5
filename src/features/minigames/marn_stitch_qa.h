#pragma once
// The timed quiz window that answers stage mini-game 17.
//
// Placeholder: an empty window; the stage host unregisters and frees it when
// the game ends.
// TODO(stage mini-games): the questions, the timer and the answers.
#include "ui/form.h"

class TMarn_StitchQA : public Tvr_Form {
 public:
  TMarn_StitchQA() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The quiz window; none while no quiz runs.
inline TMarn_StitchQA* vr_StitchQA = nullptr;
