#pragma once
// The face of a running player trade: the own four bags as a scrollable grid
// of 5 x 4 cells, the two offers side by side (2 x 6 cells each), the
// carried money, the offers of money, training points and entertainment
// coins of both traders, and the status line.
//
// Dragging a bag cell (released anywhere) offers the entry; dragging an own
// offer cell takes it back; the other trader's cells only show. Every change
// of an offer is a request: the window shows the offers as the server
// reports them. It exists exactly as long as the trade handle, which makes,
// registers and closes it.
#include <array>
#include <cstdint>
#include <string>

#include "features/economy/items/bag_item_cell.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"

class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

// One 36 x 36 cell: kind 0 a bag cell (the entry its column and row select
// in the current tab), 1 an own offer, 2 the other trader's offer (slot
// column x 6 + row). It reads its entry every frame and shows the item
// tooltip once the mouse has rested on a filled cell for more than 400 ms.
class TVQ_PlayerTradeItemImage : public TBagItemCell {
 public:
  explicit TVQ_PlayerTradeItemImage(Tvr_GrBasic* AParent = nullptr) : TBagItemCell(AParent) {}

  TShown ShownEntry() const override;
};

// The money, points and coins buttons: the picture strip by the pressed
// state, and the hint in a yellow box on the button itself.
class TVQ_TradeMoneyButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  void DrawHint() override;
};

class TVQ_PlayerTradeItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kBagColumns = 5;
  static constexpr int32_t kBagRows = 4;
  static constexpr int32_t kOfferColumns = 2;
  static constexpr int32_t kOfferRows = 6;

  // At (150, 30), 549 x 433, hidden until its handle shows it; tab 1
  // selected; point and coin offers 0.
  TVQ_PlayerTradeItemForm();
  ~TVQ_PlayerTradeItemForm() override;

  // The current tab (bag 1..4), kept in the window's Id as the tabs write it.
  int32_t BagTab() const { return Id; }
  // The highest first row of each bag from its entries in use, then the
  // scroll bar's maximum and position for the current tab.
  void UpdateScrollRanges();
  // The pressed tab selected, the others not; the bar set to the tab's rows.
  void TabClicked();
  void ScrollChanged();
  // The drop of any cell (the dragged one), wherever the button went up.
  void ItemDropped(Tvr_GrBasic* Source);
  // The bag entry offered (28, 1, 3, op 1) unless it is an activated item.
  void OfferBagEntry(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The own slot at (Column, Row) taken back (28, 1, 3, op 2) when filled.
  void WithdrawOfferSlot(int32_t Column, int32_t Row);

  void ConfirmClicked();
  void UnconfirmClicked();
  // The prompts ask with no maximum; each answer makes the window modal again.
  void MoneyClicked();
  void MoneyEntered(bool OK, int32_t Value);
  void PointsClicked();
  void PointsEntered(bool OK, int32_t Value);
  void CoinsClicked();
  void CoinsEntered(bool OK, int32_t Value);

  // The name as drawn: the pair A1 40 of a double-byte character becomes A1 B7.
  static std::string CleanName(const std::string& Text);
  // "0~" Amount Unit, with 10 - length div 2 spaces in front while the
  // length is below 20 bytes.
  static std::string RangeText(uint32_t Amount, const std::string& Unit);
  // The entry of bag Tab at cell (Column, Row) under the tab's scroll, or
  // an empty one when it is not shown (missing, not free, escort goods).
  TBagItemCell::TShown BagEntryAt(int32_t Column, int32_t Row) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<int32_t, 4> FTabScroll{};
  std::array<int32_t, 4> FTabScrollMax{};
  uint16_t FOwnPoints = 0;
  uint16_t FOtherPoints = 0;
  uint32_t FOwnCoins = 0;
  uint32_t FOtherCoins = 0;

  int32_t FNumberBox = -1;  // "NumBx"
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<TVQ_PlayerTradeItemImage*, kBagColumns * kBagRows> FBagCells{};
  std::array<TVQ_PlayerTradeItemImage*, kOfferColumns * kOfferRows> FOwnCells{};
  std::array<TVQ_PlayerTradeItemImage*, kOfferColumns * kOfferRows> FOtherCells{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  Tvr_Button* FUnconfirmButton = nullptr;
  TVQ_TradeMoneyButton* FMoneyButton = nullptr;
  TVQ_TradeMoneyButton* FPointsButton = nullptr;
  TVQ_TradeMoneyButton* FCoinsButton = nullptr;

 private:
  // The tabs and the bag cells come first among the children: Paint draws
  // them itself, in its own order, and the others after them.
  static constexpr int32_t kOrderedChildren = 4 + kBagColumns * kBagRows;
  // Game masters 351..360 may not give items, money or coins.
  static bool OwnIsGameMaster();
  // Gives the modality back to the window after a prompt's answer.
  void TakeModalBack();
};

// The trade window; none while no trade runs.
inline TVQ_PlayerTradeItemForm* vr_PlayerTradeItemForm = nullptr;
