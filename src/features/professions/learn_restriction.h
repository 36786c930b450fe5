#pragma once
// The learning conditions a master sets for one martial art he teaches.
//
// Placeholder: made once and opened for a skill (the skill and its name are
// kept, the opening counted); its conditions and requests are not built.
// TODO(professions): the condition rows, their inputs and the requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Ttolv_LearnRestriction : public Tvr_Form {
 public:
  Ttolv_LearnRestriction() { Visible = 0; }
  ~Ttolv_LearnRestriction() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Opens the conditions of SkillId (Name in GBK).
  void ShowForSkill(uint16_t SkillId, const std::string& Name) {
    FSkillId = SkillId;
    FSkillName = Name;
    ++FShows;
    SetVisible(true);
  }
  uint16_t FSkillId = 0;
  std::string FSkillName;  // GBK
  int32_t FShows = 0;
};

// The condition window; none before a master first opens it.
inline Ttolv_LearnRestriction* vr_LearnRestriction = nullptr;

inline Ttolv_LearnRestriction::~Ttolv_LearnRestriction() {
  if (vr_LearnRestriction == this) vr_LearnRestriction = nullptr;
}
