#pragma once
// The martial-arts window: the own character's learned arts sorted into
// seventeen kind lists (lists 0..14 the kinds 1..15, 15 the special
// techniques, 16 the unique arts). The left column holds up to ten kind cards
// of the non-empty lists, the right side five lines of the chosen list, and
// a click on a line makes that art the active one of its kind at once
// (request 0x61). The window background is the title picture of the chosen
// list.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CardButton;
class Tvr_CloseButton;
class Tvr_WugonLabel;

class Tvr_WugonForm : public Tvr_Form {
 public:
  static constexpr int32_t kLists = 17;
  static constexpr int32_t kListRoom = 50;
  static constexpr int32_t kCards = 10;
  static constexpr int32_t kLines = 5;
  static constexpr int32_t kSpecialList = 15;
  static constexpr int32_t kUniqueList = 16;

  // At (150, 30), 523 x 458, hidden; no lists until the first refresh.
  Tvr_WugonForm();

  // Rebuilds every list from the own character and lays the window out.
  void RefreshSkills();
  // Button handlers.
  void ChooseList(int32_t Card);
  void PrevList();
  void NextList();
  void ScrollCardsUp();
  void ScrollCardsDown();
  void EntryUp();
  void EntryDown();
  // A click on line 0..4: the active art of the chosen kind.
  void ChooseSkill(int32_t Line);
  // The fixed slot of a unique art (5500..5529, as request 0x61 places it);
  // 255 for any other id.
  static uint8_t UniqueSlot(int32_t SkillId);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Showing the window shows every child: the arrows, cards and lines that
  // the lists leave out are hidden again.
  void SetVisible(bool Value) override;

  // The list of the chosen position, -1 without positions.
  int32_t ChosenList() const;
  // The battle's weapon hot keys are the lists themselves: Ctrl+F(Slot + 1)
  // takes entry Slot of the list of the weapon in hand, the entry whose line
  // shows that key as its tip. 0 for a list or entry that holds no art.
  uint16_t HotkeyArt(int32_t List, int32_t Slot) const;

  std::array<std::array<uint16_t, kListRoom>, kLists> FLists{};
  std::array<uint8_t, kLists> FCounts{};
  std::array<std::string, kListRoom> FEntryTexts;  // GBK, of the chosen list
  std::array<int32_t, kLists> FPositions{};
  int32_t FPositionCount = 0;
  int32_t FChosen = 0;
  int32_t FTop = 0;
  std::array<uint8_t, kLists> FActiveEntry{};  // by position, 1-based, 0 none
  std::array<uint8_t, kLists> FFirstShown{};   // by position
  std::array<uint16_t, 15> FActiveArts{};
  std::array<uint16_t, kListRoom> FUniqueActive{};

  int32_t FEmptyBackground = -1;
  std::array<int32_t, kLists> FTitlePictures{};
  std::array<int32_t, kLists> FCardPictures{};

  std::array<Tvr_CardButton*, kCards> FCards{};
  std::array<Tvr_WugonLabel*, kLines> FLines{};
  Tvr_Button* FCardUp = nullptr;
  Tvr_Button* FCardDown = nullptr;
  Tvr_Button* FPrevList = nullptr;
  Tvr_Button* FNextList = nullptr;
  Tvr_Button* FEntryUpButton = nullptr;
  Tvr_Button* FEntryDownButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;

  // Which of them the lists let show (applied while the window is visible).
  std::array<uint8_t, kCards> FCardShown{};
  std::array<uint8_t, kLines> FLineShown{};
  uint8_t FCardUpShown = 0, FCardDownShown = 0, FPrevShown = 0, FNextShown = 0;
  uint8_t FEntryUpShown = 0, FEntryDownShown = 0;

 private:
  void UpdateCardArrows();
  void UpdateListButtons();
  void UpdateCards();
  void UpdateEntryTexts();
  void UpdateEntryButtons();
  void UpdateLines();
  // The chosen list's parts after a change of the chosen position.
  void ShowChosenList();
  void ApplyShown();
};

// The martial-arts window; none outside the game stage.
inline Tvr_WugonForm* vr_WugonForm = nullptr;
