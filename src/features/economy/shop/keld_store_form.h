#pragma once
// The NPC shop's window: the bag entries the shop buys and the shop's goods
// side by side (5 x 4 cells each, scrolled by arrows and thumbs), the buy or
// sell list of the current tab (2 x 6 cells), the current total and the
// carried money. A left click moves an item into a list or back out of it,
// a right click asks for a quantity. All lists, totals and requests belong
// to the shop visit; the window holds its layout and scroll state.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "ui/image.h"

class Tvr_Button;
class Tvr_FixedLabel;
class Tvr_ScrollButton;
class Tvr_TabButton;

// One cell: kind 0 a bag entry, 1 a goods line, 2 a buy-list slot, 3 a
// sell-list slot.
class TKeld_ItemImage : public Tvr_Image {
 public:
  explicit TKeld_ItemImage(Tvr_GrBasic* AParent = nullptr);

  // The bag entry or goods line (0-based, under the grid's scroll) of kinds
  // 0 and 1; the list position (0..11) of kinds 2 and 3.
  int32_t SlotIndex() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The quantity pick: a bag cell in selling mode, a goods cell in buying mode.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FGridKind = 0;
  int32_t FColumn = 0;
  int32_t FRow = 0;
  uint8_t FHovering = 0;
  uint32_t FHoverTick = 0;
};

class TKeld_Store_Form : public Tvr_Form {
 public:
  static constexpr int32_t kGridColumns = 5;
  static constexpr int32_t kGridRows = 4;
  static constexpr int32_t kListColumns = 2;
  static constexpr int32_t kListRows = 6;
  // The thumbs' travel.
  static constexpr int32_t kThumbLow = 152;
  static constexpr int32_t kThumbHigh = 244;

  // At (50, 60), 737 x 408, hidden until the store list shows it. Closes the
  // bag gaps and settles the shop's bag group from its first goods line.
  TKeld_Store_Form();
  ~TKeld_Store_Form() override;

  // Rows of a grid of N items: those needed plus 3, so that the last
  // filled row can be scrolled to the top.
  static int32_t RowsFor(int32_t N);
  void RecountBagRows();

  // The OK button: the sale list first when it has entries (the purchase
  // follows its result), otherwise the purchase list.
  void ConfirmClick();
  // Only while neither request is outstanding: ends the visit and the window.
  void CloseClick();
  void BuyTabClick();
  void SellTabClick();
  void ClearClick();
  void BagScrollUp();
  void BagScrollDown();
  void GoodsScrollUp();
  void GoodsScrollDown();
  void BagThumbMoved();
  void GoodsThumbMoved();
  void SyncBagThumb();
  void SyncGoodsThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FBagRows = 0;
  int32_t FGoodsRows = 0;
  int32_t FVisibleRows = kGridRows;
  int32_t FBagScroll = 0;
  int32_t FGoodsScroll = 0;
  // First shown row per cell kind (bag, goods, buy list, sell list).
  std::array<uint8_t, 4> FGridScroll{};

  std::array<TKeld_ItemImage*, kGridColumns * kGridRows> FBagSlots{};
  std::array<TKeld_ItemImage*, kGridColumns * kGridRows> FGoodsSlots{};
  std::array<TKeld_ItemImage*, kListColumns * kListRows> FBuySlots{};
  std::array<TKeld_ItemImage*, kListColumns * kListRows> FSellSlots{};
  Tvr_Button* FBagUp = nullptr;
  Tvr_Button* FBagDown = nullptr;
  Tvr_Button* FGoodsUp = nullptr;
  Tvr_Button* FGoodsDown = nullptr;
  Tvr_ScrollButton* FBagThumb = nullptr;
  Tvr_ScrollButton* FGoodsThumb = nullptr;
  Tvr_TabButton* FBuyTab = nullptr;
  Tvr_TabButton* FSellTab = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  Tvr_FixedLabel* FTotalLabel = nullptr;
  Tvr_FixedLabel* FMoneyLabel = nullptr;

 private:
  // Scroll and thumb rules shared by the two grids.
  void ThumbMoved(Tvr_ScrollButton* Thumb, int32_t Rows, int32_t& Scroll, uint8_t& ScrollByte);
  void SyncThumb(Tvr_ScrollButton* Thumb, int32_t Rows, int32_t Scroll, uint8_t& ScrollByte);
};

// The shop window; none while no shop is open.
inline TKeld_Store_Form* vr_KeldStoreForm = nullptr;
