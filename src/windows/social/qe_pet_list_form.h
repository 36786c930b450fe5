#pragma once
// The list of the Q-pets the player left in board: one pet at a time with
// its figure, its values (tameness and condition grown by the days in
// board), the day it was boarded and the fee for taking it back; the arrows
// step through the taken slots and OK asks the server for the shown pet.
//
// The server's boarded-pet list (code 183, sub-code 12) fills the own
// character's five Q-pet slots, makes this window once (kept in
// vr_PetListForm, registered) and opens it. Modal while open; OK and Cancel
// hide it.
#include <cstdint>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
struct QPetEntry;

class Tqe_PetListForm : public Tvr_Form {
 public:
  static constexpr int32_t kSlots = 5;

  // At (100, 60), 599 x 422, background "alf001", with its buttons.
  Tqe_PetListForm();
  ~Tqe_PetListForm() override;

  // Reset, focus (which shows it) and modality.
  void Open();
  // Slot 1 shown, the figure of its pet when taken; the taken slots counted.
  void Reset();
  void Prev();
  void Next();
  // The fee for the shown pet: sent (151, 11, slot) when the own money
  // covers it, else a notice; the window closes either way.
  void TakeBack();
  void Cancel();

  // Whole game days from the boarding date to the current game date (the
  // scene's calendar count); a boarding date ahead of today counts as 0.
  static int32_t DaysInBoard(uint32_t BoardDate);
  static int32_t TakeBackFee(uint32_t BoardDate);    // days x 10
  static int32_t TamenessGain(uint32_t BoardDate);   // days, at most 50
  static int32_t ConditionGain(uint32_t BoardDate);  // days, at most 65

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawValues();
  void DrawFigure();
  static TPoint FigurePosition(int32_t Appearance);
  // The own character's slot Slot (1..5); null without one.
  static const QPetEntry* SlotEntry(int32_t Slot);

  // -- Fields ---------------------------------------------------------------------------
  uint8_t FSlot = 1;  // 1..5
  uint8_t FCount = 0;
  int32_t FAppearance = 0;  // 0 or below: no figure
  uint16_t FFrameInterval = 150;
  uint32_t FLastFrameTick = 0;
  uint8_t FFrame = 0;
  uint8_t FDirection = 5;
  int32_t FFee = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;

 private:
  void ShowSlotFigure();
};

// The boarded pet list; none before the server first sends it.
inline Tqe_PetListForm* vr_PetListForm = nullptr;
