#pragma once
// The selling stall "贩卖摊" of a house. Its holder (the tenant of a let
// house, else its owner) puts up to 30 goods from the own bags on sale, each
// with a price, in the holder's window; a visitor sees the same goods in the
// buyer view, chooses up to 12 within the money carried and buys them. Each
// view is modal, one at a time in its global; closing frees it.
#include <array>
#include <cstdint>
#include <string>

#include "features/housing/house_form_show.h"
#include "ui/image.h"

class Ttolv_ChandleryForm;
class Ttolv_FurnitureItemImage;
class Tvr_Editor;
class Tvr_ScrollBar;
class Tvr_ScrollButton;
class Tvr_TabButton;

// One row of goods on sale.
struct Rtolv_ChandleryRow {
  std::string Name;  // GBK, at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t TablePrice = 0;  // the item record's price
  int32_t Price = 0;       // the holder's price
  uint8_t InUse = 0;
  uint8_t Chosen = 0;   // buyer view: put into the purchase
  uint8_t Ordinal = 0;  // 1-based number of the row
};

// One good the buyer has chosen.
struct Rtolv_ChandleryCartItem {
  std::string Name;  // GBK, at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t TablePrice = 0;
  int32_t Price = 0;
  uint8_t Ordinal = 0;
};

using TChandleryRows = std::array<Rtolv_ChandleryRow, 30>;

// A bag cell of the holder's window: column Col and row Row of the bag view
// of the current tab.
class Ttolv_ItemImage : public Tvr_Image {
 public:
  Ttolv_ItemImage(Tvr_GrBasic* AParent, Ttolv_ChandleryForm* Owner, int32_t Col, int32_t Row);

  // The bag entry the cell shows; false when it lies outside the bag.
  bool EntryOf(int32_t& Bag, int32_t& Index) const;
  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Ttolv_ChandleryForm* FOwner;
  int32_t FCol;
  int32_t FRow;
  bool FHovering = false;
  uint32_t FHoverStart = 0;
};

class Ttolv_ChandleryForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr int32_t kPageRows = 10;
  static constexpr int32_t kThumbLow = 109, kThumbHigh = 310;
  static constexpr int32_t kPriceLimit = 6000000;

  // At (150, 30), 625 x 414: the four bag tabs with 20 cells and their bar,
  // the goods list with its buttons and thumb; tab 1 selected.
  Ttolv_ChandleryForm();

  // Counts the rows, focused and modal; the stall counts as open.
  void ShowStall();
  // Ends the holder's window and leaves the stall ([158][28]).
  void CloseStall();
  // Stores a good in the first row not in use and numbers it by the
  // housing state's raised row count; nothing while all 30 are in use.
  void AddGoodsRow(const std::string& Name, uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t TablePrice,
                   int32_t Price);
  // Takes row FGoodsRowNo out; the rows behind it move up, renumbered.
  void RemoveGoodsRow();
  // Row-count copy and shown rows from the housing state's row count.
  void Recount();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void TabClicked();
  void UpdateBagRange();
  void ScrollBarChanged();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  // The current tab (1..4), kept in the window's Id.
  int32_t CurrentTab() const { return Id >= 1 && Id <= 4 ? Id : 1; }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TChandleryRows FRows{};
  std::array<int32_t, 4> FFirstBagRow{};
  std::array<int32_t, 4> FLastBagRow{};
  int32_t FFirstShown = 0;
  int32_t FShownRows = 0;
  int32_t FSelected = -1;
  int32_t FRowCount = 0;
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<Ttolv_ItemImage*, 20> FCells{};
  Tvr_ScrollBar* FBagBar = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;

 private:
  int32_t RowAt(int32_t X, int32_t Y) const;
};

class Ttolv_Chandlery_BuyerForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr size_t kCart = 12;
  static constexpr int32_t kPageRows = 10;
  static constexpr int32_t kThumbLow = 95, kThumbHigh = 295;
  static constexpr int32_t kMostTotal = 6000000;

  // At (135, 58), 629 x 417: the goods list, the buttons, two boxes, the
  // thumb and the 12 cells of the chosen goods.
  Ttolv_Chandlery_BuyerForm();

  void CreateCells();
  // Makes the hidden selling-stall object when none exists, counts the
  // rows; focused and modal.
  void ShowStall();
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Sends the chosen goods ([158][23] and 6 bytes each) and starts over.
  void BuyClicked();
  // Both end the view and the hidden selling-stall object and leave the stall ([158][28]).
  void CancelClicked();
  void CloseClicked();
  // The chosen goods emptied.
  void ClearCart();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TChandleryRows FRows{};
  std::array<Rtolv_ChandleryCartItem, kCart> FCart{};
  uint8_t FChosenCount = 0;
  int32_t FTotal = 0;
  int32_t FFirstShown = 0;
  int32_t FShownRows = 0;
  int32_t FSelected = -1;
  int32_t FRowCount = 0;
  std::array<Ttolv_FurnitureItemImage*, kCart> FCells{};
  Tvr_Editor* FEdits[2] = {nullptr, nullptr};
  Tvr_ScrollButton* FThumb = nullptr;

 private:
  int32_t RowAt(int32_t X, int32_t Y) const;
  void RebuildCart();
  void EndView();
};

// The holder's window (or the buyer view's hidden object) and the buyer view; none while closed.
inline Ttolv_ChandleryForm* vr_ChandleryForm = nullptr;
inline Ttolv_Chandlery_BuyerForm* vr_ChandleryBuyerForm = nullptr;
