#pragma once
// The Q-pet's skill list: its job skill and its six life skills with level
// and proficiency. A click on a learned life skill marks that errand on the
// pet's companion, closes the list and opens the errand window; a skill the
// pet lacks is only named in a notice. Made by the Q-pet window, kept in its
// global while open, modal; closing frees it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_CloseButton;

class Ttolv_PetSkillForm : public Tvr_Form {
 public:
  static constexpr int32_t kLifeSkills = 6;

  // At (290, 85), 290 x 300, border 8, background "add007", frame style 2,
  // the close button; no row chosen.
  Ttolv_PetSkillForm();

  // Takes the current Q-pet's skill values and their levels, then focus and
  // modality.
  void Open();
  // Ends any cursor drag and the modality, leaves the window manager, is
  // freed after the running handler and clears its global.
  void Close();

  // The chosen life skill row starts its errand, or names the missing skill.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Background, title, column heads and the job skill line.
  void Draw() override;
  // Draw, the six life skill rows (the one under the mouse in red), the
  // hover and the children.
  void Paint(Tvr_MenuHandler& Manager) override;

  // Row I (0..5) on screen.
  TRect RowRect(int32_t I) const;

  int32_t FKindItem = 0;
  std::string FJobName;  // GBK
  int32_t FJobValue = 0;
  uint8_t FJobLevel = 0;
  std::array<int32_t, kLifeSkills> FLifeValues{};
  std::array<uint8_t, kLifeSkills> FLifeLevels{};
  int32_t FChosenRow = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The six life skills, numbered 1..6 as all the skill windows number them:
// the list text, the choice text and the notice when the pet lacks it.
const std::string& PetLifeSkillListText(int32_t Skill);
const std::string& PetLifeSkillChoiceText(int32_t Skill);
const std::string& PetLifeSkillMissingText(int32_t Skill);

// The skill list; none while it is closed.
inline Ttolv_PetSkillForm* vr_PetSkillForm = nullptr;
