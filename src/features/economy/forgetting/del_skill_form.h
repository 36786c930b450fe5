#pragma once
// The skill-forgetting window of the NPC service: a life-skill tab (the
// eleven life skills, lowered by a picked number of levels, then the graded
// craft skills, forgotten whole) and a martial-arts tab (learned arts,
// forgotten whole). OK builds the request and hands it to the protected
// confirmation (action 3), which asks the password and the second code and
// sends it. The server decides what may be forgotten and answers with
// message 122.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_TabButton;
class TMarn_ScrollBar;

class TVQ_DelSkillListBox : public Tvr_GrBasic {
 public:
  static constexpr int32_t kMarks = 240;
  static constexpr int32_t kShownRows = 11;

  explicit TVQ_DelSkillListBox(Tvr_GrBasic* AParent);

  void AddLine(const std::string& Text);
  virtual void Clear();
  // Ticks and the chosen number of levels; lines beyond the marks are ignored.
  void SetTick(int32_t Line, bool On);
  bool Ticked(int32_t Line) const;
  uint8_t Levels(int32_t Line) const;
  void SetLevels(int32_t Line, uint8_t N);
  // The visible row (0..10) under a screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FontKind = 0;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  std::vector<std::string> FLines;  // GBK
  int32_t FCount = 0;
  int32_t FSelected = -1;
  int32_t FTopRow = 0;
  struct TMark {
    uint8_t Ticked = 0;
    uint8_t Levels = 0;
  };
  std::array<TMark, kMarks> FMarks{};
  int32_t FTickPicture = -1;
};

class TVQ_DelSKillForm : public Tvr_Form {
 public:
  static constexpr int32_t kLifeSkills = 11;
  static constexpr int32_t kCraftSkills = 16;

  TVQ_DelSKillForm();
  ~TVQ_DelSKillForm() override;

  void FillLifeSkills();
  void FillMartialArts();
  void LifeTabClick();
  void SkillTabClick();
  void ConfirmClick();
  void CloseClick();
  // After message 122: the learned-art gaps are closed and the shown list refilled.
  void RefreshAfterDelete();
  // A left click ticked Line of the list.
  void LineTicked(int32_t Line);
  // The level picker closed: back to the life-skill tab, modal again.
  void PickerClosed();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TVQ_DelSkillListBox* FList = nullptr;
  TMarn_ScrollBar* FScrollBar = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_TabButton* FLifeTab = nullptr;
  Tvr_TabButton* FSkillTab = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;

  std::vector<std::string> FSkillNames;  // GBK
  std::vector<std::string> FLifeNames;   // GBK
  std::vector<int32_t> FCraftSlots;      // craft-table index of line 11 + k
  // What the protected confirmation sends: request 106 of kind FMode with
  // FRequestText (when not empty), then one 160/5 per craft pick (group
  // byte, skill code byte).
  std::vector<std::string> FCraftPicks;
  int32_t FMode = 1;
  std::string FRequestText;
  int32_t FPickLine = -1;
};

// The level picker of a ticked life skill: "10个等级" .. "100个等级".
class Ttolv_PickSkillPtForm : public Tvr_Form {
 public:
  Ttolv_PickSkillPtForm();
  ~Ttolv_PickSkillPtForm() override;

  void ShowModal();
  void CloseWindow();
  // The choice (0..9) under a screen point, -1 for none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Tvr_Button* FCloseButton = nullptr;
  bool FChosen = false;
  int32_t FHover = -1;
};

// The skill-forgetting window and its level picker; none while closed.
inline TVQ_DelSKillForm* vr_DelSkillForm = nullptr;
inline Ttolv_PickSkillPtForm* vr_PickSkillPtForm = nullptr;
