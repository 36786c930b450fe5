#pragma once
// The paged character sheet of the own character (every role kind but the
// merchants, who get Tvr_InfoForm2): identity and gauges, needs and
// attributes, school and organisation, partner values, resistance points,
// life skills, advanced and third-grade life skills, basic arts, reading,
// trading and the status effects, one page at a time, over a portrait and a
// small body picture that shows the character's health state.
//
// The values are a snapshot of the last Refresh; only the drawn parts
// (portrait, body picture, official rank, 学识点数, the partner and
// resistance extras) follow the character every frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/basic_art_names.h"
#include "data/life_skill_names.h"
#include "ui/form.h"
#include "ui/random_path.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_FixedLabel;
class Tvr_AddButton;
class TMarn_ScrollBar;

namespace info_sheet {

// The yellow titles, white values and the red of a broken school limit.
inline constexpr uint16_t kTitleColour = 0xFFE0;
inline constexpr uint16_t kValueColour = 0xFFFF;
inline constexpr uint16_t kRedColour = 0xF800;

// The eleven life skills, index 0..10, from the life-skill table; empty outside.
using ::LifeSkillName;
// "一阶".."四阶" for ranks 1..4, "无" for anything else.
std::string RankText(int32_t Rank);
// Basic art 0..14, from the basic-art table; empty outside.
using ::BasicArtName;
// The school skill of a school id ("佛法" for 10 ...), empty for the others.
std::string SchoolSkillName(int32_t SchoolId);
// The name of status counter 1..27; empty for a counter the client has no
// name for and outside 1..27.
std::string StatusName(int32_t Counter);
// The status id list of the sheets: counters 1..27 but 13 and 14, then 14,
// 13, then 101 and 102 (with the poison-resistance texts), 103 and 104 while
// a pregnancy runs, 105 with a next possible time.
std::vector<int32_t> StatusIds(bool WithResistTexts, const std::string& PoisonText, const std::string& ItemText);
// The text of one status id (see StatusIds).
std::string StatusText(int32_t StatusId, const std::string& PoisonText, const std::string& ItemText);
// A date-time as "yyyy/m/d,hh:mm".
std::string SheetDateText(double DateTime);
// Proficiency × 100 div ((level + 4)² × 10), as the advanced pages show it.
int32_t AdvancedPercent(uint16_t Level, int32_t Proficiency);

}  // namespace info_sheet

class Tvr_InfoForm : public Tvr_Form {
 public:
  static constexpr int32_t kPages = 11;
  static constexpr int32_t kStatusLines = 4;

  // At (150, 30), 523 x 458, hidden; page 0, advanced-page mode 0.
  Tvr_InfoForm();

  // Fills every page from the current values and updates the page buttons.
  void Refresh();
  void NextPage();
  void PrevPage();
  // Shows the widgets of the current page and hides those of the others; a
  // page outside 0..10 changes nothing.
  void ShowPage();
  // Showing the window shows every child: the page's own set is put back.
  void SetVisible(bool Value) override;
  // True when the school's limit of that value kind is broken: kinds 1 煞气,
  // 2 spouse (never), 3 PK, 4 善恶度.
  static bool IsSchoolTaboo(int32_t SchoolId, int32_t Kind);
  void Draw() override;
  // Nothing when hidden; else Draw, the hover where the background is opaque,
  // then the children.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The close button's press: cancels a pending targeting of the battle.
  void CloseClick();

  // Page 3 and page 4 extras, drawn every frame at screen positions.
  void DrawPartnerPage();
  void DrawResistPage();
  // A deduct button (tag 1..5): asks whether to deduct from that resistance.
  void ResistDeductClick(int32_t Tag);
  void ConfirmResistDeduct(bool OK, int32_t Tag);
  void PartnerPointsClick(int32_t Tag);
  // The growth-weapon and resistance-point operations of pages 3 and 4
  // (info_form_weapon_points.cpp); the four above forward to them.
  // Page 3: proficiency and free points of the equipped growth weapon's
  // entry; the points button shows while points are free.
  void DrawWeaponPage();
  // The points button: list menu kind 6 for the weapon serial Number.
  void WeaponPointsClick(int32_t Number);
  // A resistance point button (Id 1..5) and the answer of its question.
  void ResistPointClick(int32_t Id);

  // The two status texts of the sheet ("抗一般毒", "抗" + level + "等级物品毒"),
  // which the control bar's status hint also lists; empty while not in effect.
  std::string PoisonResistText;      // GBK
  std::string ItemPoisonResistText;  // GBK
  // The page shown; entering the arena maps clears it.
  int32_t FPage = 0;
  uint8_t FAdvancedMode = 0;  // 0 none, 1 with 1..11 advanced skills, 2 with 12 or more
  uint8_t FHasThirdGrade = 0;
  int32_t FLastPage = 0;
  std::vector<int32_t> FStatusIds;
  Tvr_RandomPath FWanderer;

  // Pictures: background, body pictures and marker strips.
  int32_t FBackground = -1;
  std::array<int32_t, 4> FBodyPics{};    // "inf001", "inf002", "inf003", "inf008"
  std::array<int32_t, 4> FMarkerPics{};  // "inf004", "inf005", "inf006", "inf009"

  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  TMarn_ScrollBar* FScrollBar = nullptr;
  std::array<Tvr_AddButton*, 5> FDeductButtons{};
  Tvr_AddButton* FPartnerButton = nullptr;

  // The widgets of each page (ShowPage).
  std::array<std::vector<Tvr_GrBasic*>, kPages> FPageWidgets;
  // Page 0.
  Tvr_FixedLabel* FName = nullptr;
  Tvr_FixedLabel* FSex = nullptr;
  Tvr_FixedLabel* FBirthday = nullptr;
  Tvr_FixedLabel* FNickname = nullptr;
  std::array<Tvr_FixedLabel*, 5> FGauges{};
  // Page 1, in the order of the rows (饱食度, 饮水度, 金钱, 臂力, 胆识, 悟性,
  // 福缘, 定力, 机敏, 根骨, 名声, 武器强度, 防具强度, 煞气, 学习点数, 实战经验).
  std::array<Tvr_FixedLabel*, 16> FPage1{};
  // Page 2, rows 0..11 (row 5 the school skill level), plus the school
  // skill's proficiency.
  std::array<Tvr_FixedLabel*, 12> FPage2{};
  Tvr_FixedLabel* FSchoolSkillExp = nullptr;
  // Page 3, rows 0..4.
  std::array<Tvr_FixedLabel*, 5> FPage3{};
  // Pages 5..10: rows of name, level and proficiency (page 9: rows 0..5).
  struct TSkillRow {
    Tvr_FixedLabel* Name = nullptr;
    Tvr_FixedLabel* Level = nullptr;
    Tvr_FixedLabel* Value = nullptr;
  };
  std::array<std::array<TSkillRow, 11>, 6> FSkillRows{};  // index page - 5
  std::array<Tvr_FixedLabel*, kStatusLines> FStatusLines{};

 private:
  void BuildLayout();
  void FillAdvancedPage1();
  void FillAdvancedPage2();
  void FillThirdGradePage();
  void RefreshIdentity();
  void RefreshAttributes();
  void RefreshSchool();
  void RefreshOrganisation();
  void RefreshSkills();
  void ShowStatusLines();
};

// The character sheet; none outside the game stage.
inline Tvr_InfoForm* vr_InfoForm = nullptr;

namespace info_sheet {
// Page 0 of both sheets: name, sex (unchanged when neither 1 nor 2),
// birthday, nickname and the five gauges; the carried weight is also stored
// as the character's load.
void FillIdentity(Tvr_FixedLabel* Name, Tvr_FixedLabel* Sex, Tvr_FixedLabel* Birthday, Tvr_FixedLabel* Nickname,
                  const std::array<Tvr_FixedLabel*, 5>& Gauges);
// The organisation's name, rank and title lines (left unchanged when the
// manager does not know the organisation; "无" for none).
void FillOrganisation(Tvr_FixedLabel* Name, Tvr_FixedLabel* Rank, Tvr_FixedLabel* Title);
// Background, portrait, wanderer and body picture with its marker (the
// drawn part common to both sheets).
void DrawSheetBase(const Tvr_GrBasic& Form, int32_t Background, const std::array<int32_t, 4>& BodyPics,
                   const std::array<int32_t, 4>& MarkerPics, Tvr_RandomPath& Wanderer);
}  // namespace info_sheet
