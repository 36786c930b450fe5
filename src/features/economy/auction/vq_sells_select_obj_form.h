#pragma once
// The auction's sale selection window: the own four bags beside 24 sale
// slots. Items dragged or counted into the slots form one batch of identical
// items, reserved in the bag from the moment they enter; OK asks the
// starting price and puts the batch up in the channel whose sell button
// opened the window. Also the item cells of this window and of the main
// window's channels.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "features/economy/items/bag_item_cell.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

class TVQ_SellsItemImage : public TBagItemCell {
 public:
  // 0 bag cell, 1 sale cell, 2 channel cell of the main window.
  TVQ_SellsItemImage(Tvr_GrBasic* AParent, uint8_t Kind);

  TShown ShownEntry() const override;
  // The bag index a bag cell shows, -1 for other cells.
  int32_t BagIndex() const;

  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FChannel = 0;
  std::function<void(int32_t Tab, int32_t Index)> FOnRightClick;
};

class TVQ_SellsSelectObjForm : public Tvr_Form {
 public:
  static constexpr int32_t kBagColumns = 5;
  static constexpr int32_t kBagRows = 4;
  static constexpr int32_t kSaleRows = 6;
  static constexpr int32_t kSaleColumns = 4;

  // At (100, 30), 549 x 435, tab 1, hidden.
  TVQ_SellsSelectObjForm();
  ~TVQ_SellsSelectObjForm() override;

  int32_t BagTab() const { return Id; }
  void UpdateScrollRanges();
  void TabClicked();
  void ScrollChanged();
  // Right click on a bag cell: how many of that item to take.
  void AskQuantity(int32_t Tab, int32_t Index);
  void QuantityEntered(bool OK, int32_t N);
  // Free matches of the picked item in the tab's bag (at most 24).
  int32_t CollectMatches(int32_t Tab);
  // One bag entry into the batch after the tab's checks; reserved.
  void AddBagEntry(int32_t Tab, int32_t Index);
  void ItemDropped(Tvr_GrBasic* Source);
  void OkClicked();
  void PriceEntered(bool OK, int32_t Price);
  void CancelClicked();
  void CloseClicked();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  struct TPick {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  } FPick;
  uint8_t FPickTab = 0;
  std::vector<int32_t> FMatches;
  int32_t FMaxQuantity = 0;
  std::array<int32_t, 4> FTabScroll{};
  std::array<int32_t, 4> FTabScrollMax{};
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<TVQ_SellsItemImage*, kBagColumns * kBagRows> FBagCells{};
  std::array<TVQ_SellsItemImage*, kSaleColumns * kSaleRows> FSaleCells{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
};

// The sale selection window of the open auction; none before its first
// sell button press.
inline TVQ_SellsSelectObjForm* vr_SellsSelectObjForm = nullptr;
