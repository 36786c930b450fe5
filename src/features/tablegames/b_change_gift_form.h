#pragma once
// The colour-ball cards: each card carries one of 22 lottery characters. The
// gift exchange window lists the player's cards by character, lets him set
// cards aside (allocate them) and exchanges an allocation that meets a
// gift's rule for one of 19 gifts; the choose-a-character dialog turns a
// joker card into a character of the player's choice.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

class TB_ComboBox;
class TB_Label;
class Tvr_Button;
class Tvr_Label;

inline constexpr int32_t kLotteryCardKinds = 22;
inline constexpr int32_t kLotteryGiftCount = 19;

// The character of each card row 0..21 (card number = row + 1). Rows 0..13
// are numbered stand-ins ("字1".."字14"): the game's characters are not known.
extern const std::array<std::string, kLotteryCardKinds> LotteryCharacterNames;
// The character of row 0..21; empty for any other row.
const std::string& LotteryCharacterName(int32_t Row);

// The cards an exchange consumes: (row, count) in the order they are sent.
using TCardConsumption = std::vector<std::pair<int32_t, int32_t>>;

class TB_ChangeGiftForm : public Tvr_Form {
 public:
  static constexpr int32_t kRowsPerPage = 7;
  static constexpr int32_t kPages = 4;
  static constexpr int32_t kToolTagBase = 100;

  static TB_ChangeGiftForm& EnsureCreated();
  TB_ChangeGiftForm();
  ~TB_ChangeGiftForm() override;

  void ShowModal();
  void CloseClick();
  // Every count 0, then 3-byte entries (card number, 16-bit count); card
  // numbers outside 1..22 are skipped.
  void SetCounts(const std::string& List);
  // A charged card of row 0..21 (nothing for another row), with its notice.
  void CardCharged(int32_t Row);
  void DecrementCount(int32_t Row);
  void Allocate(int32_t Row);
  void Deallocate(int32_t Row);
  void ResetClick();
  void PrevPageClick() {
    if (FPage > 0) ShowPage(FPage - 1);
  }
  void NextPageClick() {
    if (FPage < kPages - 1) ShowPage(FPage + 1);
  }
  void ShowPage(int32_t Page);
  // Whether the allocation meets the gift's rule; true above gift 18.
  bool RuleMet(int32_t Gift) const;
  // The cards a gift (0..18) or a golden tool (tags 100..105) takes from the
  // allocation; none when the allocation does not meet its rule.
  std::optional<TCardConsumption> Consumption(int32_t Tag) const;
  // A press on the window: the gift under the mouse.
  void GiftClick(int32_t X, int32_t Y);
  void ToolChosen(bool Ok, const std::string& Text);
  void SendExchange(bool Ok, int32_t Tag);

  void LeftButtonDown(TShiftState, int32_t X, int32_t Y) override { GiftClick(X, Y); }
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // The gift whose name box lies under the screen point, -1 when none.
  int32_t GiftAt(int32_t X, int32_t Y) const;
  static std::string GiftName(int32_t Gift);
  static std::string GiftTooltip(int32_t Gift);

  std::array<int32_t, kLotteryCardKinds> FFree{};
  std::array<int32_t, kLotteryCardKinds> FAllocated{};
  int32_t FPage = 0;
  std::array<TB_Label*, kLotteryCardKinds> FCharLabels{};
  std::array<TB_Label*, kLotteryCardKinds> FFreeLabels{};
  std::array<TB_Label*, kLotteryCardKinds> FAllocLabels{};
  std::array<Tvr_Button*, kLotteryCardKinds> FPlusButtons{};
  std::array<Tvr_Button*, kLotteryCardKinds> FMinusButtons{};
  Tvr_Button* FResetButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;

 private:
  void ShowRow(int32_t Row);
};

class TB_ChooseWordForm : public Tvr_Form {
 public:
  // Made, registered and shown modal when absent; nothing when it exists.
  static void Open();
  TB_ChooseWordForm();
  ~TB_ChooseWordForm() override;
  void OkClick();
  void CancelClick() { CloseAndFree(); }
  void CloseAndFree();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TB_ComboBox* FWordBox = nullptr;
  Tvr_Label* FTitle = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
};

// None until first made (the dialog also once freed).
inline TB_ChangeGiftForm* vr_ChangeGiftForm = nullptr;
inline TB_ChooseWordForm* vr_ChooseWordForm = nullptr;
