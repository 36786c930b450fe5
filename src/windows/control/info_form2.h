#pragma once
// The character sheet of the merchant role kinds (portrait codes 11..18 and
// 138..145): the same window as Tvr_InfoForm with four pages (identity and
// gauges; needs, attributes and organisation; training; trade skills and
// one status line) and without the school, martial-art, resistance and
// partner parts.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "ui/random_path.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_FixedLabel;

class Tvr_InfoForm2 : public Tvr_Form {
 public:
  static constexpr int32_t kPages = 4;

  // At (150, 30), 523 x 458, hidden; page 0.
  Tvr_InfoForm2();

  void Refresh();
  void NextPage();
  void PrevPage();
  void ShowPage();
  void SetVisible(bool Value) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void CloseClick();

  int32_t FPage = 0;
  int32_t FLastPage = 3;
  std::vector<int32_t> FStatusIds;
  Tvr_RandomPath FWanderer;
  int32_t FBackground = -1;
  std::array<int32_t, 4> FBodyPics{};
  std::array<int32_t, 4> FMarkerPics{};

  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  std::array<std::vector<Tvr_GrBasic*>, kPages> FPageWidgets;
  // Page 0.
  Tvr_FixedLabel* FName = nullptr;
  Tvr_FixedLabel* FSex = nullptr;
  Tvr_FixedLabel* FBirthday = nullptr;
  Tvr_FixedLabel* FNickname = nullptr;
  std::array<Tvr_FixedLabel*, 5> FGauges{};
  // Page 1: 饱食度, 饮水度, 金钱, 臂力, 胆识, 悟性, 福缘, 定力, 机敏, 根骨, 名声,
  // 组织, 组织位阶, 组织头衔, 江湖历练, 娱乐币.
  std::array<Tvr_FixedLabel*, 16> FPage1{};
  Tvr_FixedLabel* FTrainingPoints = nullptr;
  // Page 3: 交易之道, 经商之道, 炼金术 (level, proficiency) and the status line.
  std::array<std::array<Tvr_FixedLabel*, 2>, 3> FTradeRows{};
  Tvr_FixedLabel* FStatusLine = nullptr;
};

// The second character sheet; none outside the game stage.
inline Tvr_InfoForm2* vr_InfoForm2 = nullptr;
