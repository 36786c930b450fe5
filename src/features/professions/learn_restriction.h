#pragma once
// The learning conditions a master sets for one martial art he teaches: the
// levels of the 15 basic arts, eight attributes, fame, jianghu experience and
// combat experience an apprentice must reach. The strength of the art and
// the special arts impose minimum conditions.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Editor;

class Ttolv_LearnRestriction : public Tvr_Form {
 public:
  static constexpr int32_t kConditions = 26;
  static constexpr int32_t kCombatExperience = 25;

  // At (25, 52), 750 x 408: 26 editors showing "0", focus index 0.
  Ttolv_LearnRestriction();
  ~Ttolv_LearnRestriction() override;

  // The defaults by the art's power, the record of the art (the first free
  // one, else the one holding it), focus and modal.
  void ShowForSkill(uint16_t SkillId, const std::string& Name);
  // Checks the editors against the strength rules and the own values; all
  // passing: stores them and sends them.
  void Confirm();
  // Releases the record in use; the editors show its stored values.
  void Reset();
  void NextField();
  // The focus index := the editor under the mouse.
  void FieldPressed();
  // The refusal text of condition C when the own value lies below Value,
  // else an empty text.
  static std::string CheckCondition(int32_t C, int32_t Value);
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  uint16_t FSkillId = 0;
  std::string FSkillName;  // GBK
  double FPower = 0;
  int32_t FRecord = 0;      // the learning-condition record in use, 0..15
  int32_t FFocus = 0;       // 0..25
  int32_t FStrengthRow = 0;  // the related basic row of the strength rule
  int32_t FSpecialRow = 0;   // the related basic row of the special-art rule
  std::array<Tvr_Editor*, kConditions> FEditors{};

 private:
  // The editor's number; false for an empty or non-decimal text.
  bool EditorValue(int32_t C, int32_t& Value) const;
  void ShowValues(int32_t Record);
};

// The condition window; none while it is closed.
inline Ttolv_LearnRestriction* vr_LearnRestriction = nullptr;
