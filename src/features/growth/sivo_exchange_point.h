#pragma once
// The special-skill point exchange: the own character's five special skills
// (resistances) with their points and the points left, its portrait and
// name, a small condition figure roaming the picture, and a "+" per skill
// that asks in the yes/no card (question kind 0) before the point is spent.
#include <cstdint>
#include <string>
#include <utility>

#include "ui/form.h"
#include "ui/random_path.h"

class Tvr_FixedLabel;

class Tsivo_ExchangePoint : public Tvr_Form {
 public:
  static constexpr uint16_t kStudyPointsNeeded = 16300;
  static constexpr uint8_t kSkillMost = 80;

  // At (150, 30), 523 x 458 on "inf007", the wanderer started.
  Tsivo_ExchangePoint();
  ~Tsivo_ExchangePoint() override;

  // The (overlay, figure) picture names of the condition figure from the
  // own character's status counters and self-castration.
  static std::pair<std::string, std::string> ConditionPictures();

  // Focus and modality, unless a question is open.
  void ShowWindow();
  void Close();
  // The "+" of skill 1..5.
  void AddPoint(int32_t Skill);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_RandomPath FWanderer;
  Tvr_FixedLabel* FNameLabel = nullptr;
};

// The point exchange window; none while it is closed.
inline Tsivo_ExchangePoint* vr_ExchangePoint = nullptr;
