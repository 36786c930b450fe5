#pragma once
// The Q-pet training window: the player picks the life skill his Q-pet
// trains in.
//
// Placeholder: how often it was shown modally.
// TODO(organisations, social, pets and contests windows): the skill list, the
// fee and the training request.
#include <cstdint>

#include "ui/form.h"

class Ttolv_SelSkillForm : public Tvr_Form {
 public:
  Ttolv_SelSkillForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The Q-pet training window; none before it is first opened.
inline Ttolv_SelSkillForm* vr_SelSkillForm = nullptr;
