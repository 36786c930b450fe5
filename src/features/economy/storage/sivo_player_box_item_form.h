#pragma once
// The windows of the house storage furniture. The cabinet shows the own four
// bags under tabs beside its 40 stored items; the bookcase shows the manuals
// of the third bag (as listed when it opened) beside its stored manuals.
// Items move by dragging a slot: wherever the mouse is released, the item the
// slot shows is stored (bag slot) or taken out (stored slot).
#include <array>
#include <cstdint>

#include "features/economy/items/bag_item_cell.h"
#include "features/economy/items/bag_tab_scroll.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

// Slot kinds: a bag slot (the bookcase's: a bag-manual slot) and a stored slot.
inline constexpr uint8_t kStorageBagSlot = 0;
inline constexpr uint8_t kStorageStoredSlot = 1;

class SIVO_PlayerBoxItemImage : public TBagItemCell {
 public:
  using TBagItemCell::TBagItemCell;
  TShown ShownEntry() const override;
};

class SIVO_PlayerBookItemImage : public TBagItemCell {
 public:
  using TBagItemCell::TBagItemCell;
  TShown ShownEntry() const override;
};

class SIVO_PlayerBoxItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;

  // At (100, 30), 619 x 418, tab 1, hidden.
  SIVO_PlayerBoxItemForm();
  ~SIVO_PlayerBoxItemForm() override;

  int32_t Tab() const { return Id; }
  void UpdateBagRanges();
  void TabClick();
  // 2: the stored grid scrolls by up to 4 rows; 1: it does not.
  void SetStoredRange(int32_t Range);
  void BagScrollChanged();
  void StoredScrollChanged();
  // The drop of a dragged slot: a bag item stored after the storing rules,
  // a stored item taken out.
  void SlotDropped(SIVO_PlayerBoxItemImage* Slot);
  void TakeItem(int32_t Column, int32_t Row);
  // The bag entry index a bag slot shows; -1 outside the bag.
  int32_t BagIndex(const SIVO_PlayerBoxItemImage& Slot) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TBagRows FTopRow{};
  TBagRows FMaxRow{};
  int32_t FStoredTop = 0;
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<SIVO_PlayerBoxItemImage*, kColumns * kRows> FBagSlots{};
  std::array<SIVO_PlayerBoxItemImage*, kColumns * kRows> FStoredSlots{};
  Tvr_ScrollBar* FBagScrollBar = nullptr;
  Tvr_ScrollBar* FStoredScrollBar = nullptr;
  std::array<Tvr_Button*, 2> FButtons{};
  Tvr_CloseButton* FCloseButton = nullptr;
};

class SIVO_PlayerBookItemForm : public Tvr_Form {
 public:
  // At (150, 40), 527 x 401, hidden.
  SIVO_PlayerBookItemForm();
  ~SIVO_PlayerBookItemForm() override;

  void SetStoredRange(int32_t Range);
  void StoredScrollChanged();
  // A bag manual stored (while fewer than 40 are), a stored manual taken out.
  void SlotDropped(SIVO_PlayerBookItemImage* Slot);
  void TakeItem(int32_t Column, int32_t Row);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FStoredTop = 0;
  std::array<SIVO_PlayerBookItemImage*, 6> FManualSlots{};
  std::array<SIVO_PlayerBookItemImage*, 20> FStoredSlots{};
  Tvr_ScrollBar* FStoredScrollBar = nullptr;
  std::array<Tvr_Button*, 2> FButtons{};
  Tvr_CloseButton* FCloseButton = nullptr;
};

inline SIVO_PlayerBoxItemForm* vr_PlayerBoxItemForm = nullptr;
inline SIVO_PlayerBookItemForm* vr_PlayerBookItemForm = nullptr;
