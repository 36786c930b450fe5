#pragma once
// The Q-pet's skill list: its job skill and six life skills.
//
// Placeholder: opened (counted).
// TODO(organisations, social, pets and contests windows): the skill values
// and levels, the rows that start an errand, and its close.
#include <cstdint>

#include "ui/form.h"

class Ttolv_PetSkillForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() {
    Visible = 1;
    ++FOpens;
  }
  int32_t FOpens = 0;
};

// The skill list; none while it is closed.
inline Ttolv_PetSkillForm* vr_PetSkillForm = nullptr;
