#pragma once
// The little devil, a pet raised with the devil item (45030) and fed with
// food items: its name, hunger bar, growth stage with an animated figure,
// special attack and skill, HP and experience, and a grid of the stage's food
// in the bag. A right click on a food cell feeds it (151, 43); the buttons
// rename it (151, 42; the first name is 151, 40) and discard it (151, 41).
// All values come from the server (183, 50 and 51).
//
// At most one window, kept in vr_DevilForm: made hidden by the first devil
// message or item use, shown modal only by the item use, freed when the
// devil dies, is discarded, its HP reaches 0 or naming it is given up.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TB_Image;
class TB_ItemGrid;
class TMarn_ScrollBar;
class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Label;

class TB_DevilForm : public Tvr_Form {
 public:
  static constexpr uint16_t kDevilItem = 45030;
  static constexpr int32_t kNameRoom = 10;
  static constexpr uint32_t kFrameMs = 150;
  static constexpr int32_t kBarWidth = 167;

  // At (150, 50), 500 x 379, hidden, background "sghost01", with its images,
  // labels, food grid, scroll bar and buttons; unnamed.
  TB_DevilForm();

  // Makes the window when there is none, keeps it in the global and
  // registers it; nothing when it exists.
  static void Open();
  // Focus (shown on top) and modality.
  void ShowModal();
  // Ends modality, unregisters and frees the window and clears the global;
  // nothing without a window.
  static void Close();

  // Server values.
  void SetGrowth(uint16_t Value);
  void SetHP(int32_t Value);
  void SetMaxHP(int32_t Value);
  void SetHunger(uint8_t Value);
  void SetSkill(uint8_t Value);
  void SetExperience(int32_t Value);
  void SetName(const std::string& Text);

  // The answer of the name prompt.
  void NameEntered(bool OK, const std::string& Text);
  // The Rename button: the name prompt.
  void AskName();
  void AskDiscard();
  void DiscardConfirmed(bool OK);
  // The grid of the stage's food in the third bag.
  void FillFood();
  // Right click on the cell of absolute index Index: feeds its item.
  void FeedCell(int32_t Index);
  // The food of the current stage: 46012, 46011, 46010 for stages 0, 1, 2.
  uint16_t FoodOfStage() const;
  // The hunger bar's width: h x 167 / 24 rounded half to even.
  static int32_t HungerBarWidth(uint8_t Hunger);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawFigure();

  std::string FName;  // GBK, at most 10 bytes
  bool FUnnamed = true;
  bool FNameSent = false;
  uint8_t FHunger = 0;
  int32_t FHP = 0;
  int32_t FMaxHP = 0;
  int32_t FExperience = 0;
  uint8_t FSkill = 0;
  uint8_t FStage = 0;
  uint16_t FAppearance = 10550;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;

  TB_Image* FNameFrame = nullptr;
  Tvr_Label* FNameLabel = nullptr;
  Tvr_Label* FHungerCaption = nullptr;
  TB_Image* FHungerFrame = nullptr;
  TB_Image* FHungerBar = nullptr;
  TB_Image* FFigureFrame = nullptr;
  Tvr_Label* FStageLabel = nullptr;
  Tvr_Label* FAttackLabel = nullptr;
  Tvr_Label* FSkillLabel = nullptr;
  Tvr_Label* FHPLabel = nullptr;
  Tvr_Label* FExpLabel = nullptr;
  TB_Image* FFoodBack = nullptr;
  TB_ItemGrid* FGrid = nullptr;
  TMarn_ScrollBar* FScroll = nullptr;
  Tvr_Button* FDiscard = nullptr;
  Tvr_Button* FRename = nullptr;
  Tvr_CloseButton* FClose = nullptr;

 private:
  void ShowHP();
};

// The little-devil window; none before its first use.
inline TB_DevilForm* vr_DevilForm = nullptr;

// Message 183, sub-codes 50 and 51 (Payload from the sub-code on): the window
// is made when absent, then the value of sub-code 50's kind byte or the name
// of sub-code 51 is passed on. A value shorter than its kind needs is
// refused with a log line.
void HandleDevilPetMessage(const std::string& Payload);
