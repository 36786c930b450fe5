#pragma once
// The quiz event's answering window.
//
// Placeholder: only its existence is read (while it is open the command
// panel and the system buttons refuse with the quiz notice).
// TODO(events): the questions, the answers and their requests.
#include "ui/form.h"

class Tsivo_StitchQA : public Tvr_Form {
 public:
  Tsivo_StitchQA() { Visible = 0; }
  // Closing the window frees it; the global empties with it.
  ~Tsivo_StitchQA() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The quiz answering window; none while no quiz runs.
inline Tsivo_StitchQA* vr_SivoStitchQA = nullptr;

inline Tsivo_StitchQA::~Tsivo_StitchQA() {
  if (vr_SivoStitchQA == this) vr_SivoStitchQA = nullptr;
}
