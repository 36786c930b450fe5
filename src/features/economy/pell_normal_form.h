#pragma once
// The multi-purpose question window of the economy services.
//
// Placeholder: the mode it was made in and its questions (counted).
// TODO(economy and NPC services): the questions of each mode and their answers.
#include <cstdint>

#include "ui/form.h"

class TPell_NormalForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  explicit TPell_NormalForm(int32_t Mode) : FMode(Mode) {}
  void ShowQuestion(const char* /*Text*/) { ++FQuestions; }
  int32_t FMode = 0;
  int32_t FQuestions = 0;
};

// The window; none before its first opener made it.
inline TPell_NormalForm* vr_PellNormalForm = nullptr;
