#pragma once
// The timed quiz window that answers stage mini-game 17.
//
// Placeholder: an empty window; the stage host unregisters and frees it when
// the game ends.
// TODO(stage mini-games): the questions, the timer and the answers.
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/menu_handler.h"

class TMarn_StitchQA : public Tvr_Form {
 public:
  TMarn_StitchQA() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Loads the quiz of Kind (1..7) with the server's body and starts it.
  // Placeholder: kind and body kept.
  void LoadQuiz(int32_t Kind, const std::string& Body) {
    FKind = Kind;
    FBody = Body;
    ++FLoads;
  }
  // Hidden, taken from the window manager and freed after the current
  // handler; the global forgets it.
  void Close();
  int32_t FKind = 0, FLoads = 0;
  std::string FBody;
};

// The quiz window; none while no quiz runs.
inline TMarn_StitchQA* vr_StitchQA = nullptr;

inline void TMarn_StitchQA::Close() {
  if (vr_StitchQA == this) vr_StitchQA = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}
