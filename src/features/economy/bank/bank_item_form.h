#pragma once
// The bank's deposit window: the own four bags as a grid of 5 x 4 cells under
// four tabs. A left click asks what storing the clicked item costs; a right
// click asks for a quantity of it first. After the player agrees to the fee
// one storage order goes out per run of equal items.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "ui/image.h"

class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

class TVQ_BankItemImage : public Tvr_Image {
 public:
  explicit TVQ_BankItemImage(Tvr_GrBasic* AParent = nullptr);
  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // A filled cell: the left pick (with the toolkit's drag start), the right
  // pick without a drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FCol = 0;
  int32_t FRow = 0;
  std::function<void(TVQ_BankItemImage*)> FOnPick;
  uint8_t FHover = 0;
  uint32_t FHoverStart = 0;
};

class TVQ_BankItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;

  // At (150, 30), 523 x 458, tab 1 selected, hidden.
  TVQ_BankItemForm();
  ~TVQ_BankItemForm() override;

  int32_t Tab() const { return Id; }
  void UpdateBagRanges();
  void TabClick();
  void RefreshSlots();
  void ScrollChanged();
  void SlotPicked(TVQ_BankItemImage* Slot);
  // One pick into the visit's lists: the smallest byte stays first.
  static void AddPick(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The entry of the tab's bag holding the item with the smallest byte below
  // 255 (the first on ties).
  static bool FindLowestByte(int32_t Tab, uint16_t ItemId, uint16_t& Value, uint8_t& Byte);
  // The fee confirmation's answer: one order per run of equal bytes.
  void ConfirmStore(bool OK, int32_t N);
  void CloseClick();
  // The entry index a cell shows.
  int32_t EntryIndex(const TVQ_BankItemImage& Slot) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void RightButtonDown(TShiftState, int32_t, int32_t) override {}

  std::array<int32_t, 4> FTopRow{};
  std::array<int32_t, 4> FMaxRow{};
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<TVQ_BankItemImage*, kColumns * kRows> FSlots{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The deposit window of the current bank visit (or of the headquarters box).
extern TVQ_BankItemForm* vr_BankItemForm;

// Registers, shows and makes modal the deposit window; hides the talk window.
void ShowBankItemForm();
