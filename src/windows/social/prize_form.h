#pragma once
// The contest prize choice: the three best of a martial-arts contest group
// drag three of the group's fifteen prizes onto the rank row, in order of
// preference, and confirm. A grid of 18 slots (6 columns x 3 rows) holds the
// prizes not ranked.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form.h"

class Tvr_PrizeImage;
class Tvr_ScrollButton;
class Tvr_Button;
class Tvr_ModalButton;

class Tvr_PrizeForm : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 6, kRows = 3;
  static constexpr int32_t kGridSlots = kColumns * kRows;
  static constexpr int32_t kRanks = 3;
  // More earlier choices than this are not taken.
  static constexpr size_t kMostChosen = 8;

  Tvr_PrizeForm();
  ~Tvr_PrizeForm() override;

  // Every slot to item 0 and empty.
  void ClearSlots();
  // Clears the slots and shows the group's prizes: with no earlier choice
  // the first three on the rank row and the next twelve in the grid's first
  // two rows; else the chosen ones (each prize once, at most three) on the
  // rank row and the others in the grid row by row. False, with the window
  // untouched, for a group outside 1..3 or more than eight chosen ids.
  bool ShowPrizes(const std::vector<uint16_t>& Chosen, uint8_t Group);
  // The drop of a slot: two slots of this window exchange their items.
  void SwapSlots(Tvr_GrBasic* Source, void* Target);
  // Refused while a rank slot is empty; else request 155, 6 with the three
  // ranked ids, and the window hides.
  void ConfirmClick();

  // Grid slot of column C and row R.
  Tvr_PrizeImage* GridSlot(int32_t C, int32_t R) const { return FSlots[static_cast<size_t>(3 * C + R)]; }
  Tvr_PrizeImage* RankSlot(int32_t K) const { return FRankSlots[static_cast<size_t>(K)]; }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<Tvr_PrizeImage*, kGridSlots> FSlots{};  // slot 3c + r
  std::array<Tvr_PrizeImage*, kRanks> FRankSlots{};
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;

 private:
  bool IsOwnSlot(const Tvr_GrBasic* Control) const;
};

// Made by the first prize message and kept.
inline Tvr_PrizeForm* vr_PrizeForm = nullptr;
