#pragma once
// Feeding the holy beast with items: the fourth-bag items that this beast
// eats (or every beast eats) in a grid; a right click asks how many go.
#include <cstdint>

#include "ui/form.h"

class TMarn_Grid;

class Tsivo_HolyGrowItem : public Tvr_Form {
 public:
  // At (277, 24), 483 x 363 on "psn001", visible.
  Tsivo_HolyGrowItem();
  ~Tsivo_HolyGrowItem() override;

  // The item's record says it feeds the current headquarters' beast.
  static bool IsFeedItem(uint16_t ItemId);
  // Fourth-bag entries of the item with that value.
  static int32_t CountBagEntries(uint16_t ItemId, uint16_t Value);

  // The grid's fourth tab from the fourth bag (headquarters maps only).
  void FillFeedItems();
  // A right click on a grid item: the count prompt.
  void AskFeedAmount(uint16_t ItemId, uint16_t Value);
  // The prompt's answer (-1 when cancelled).
  void FeedAmountEntered(bool Ok, int32_t Amount);
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TMarn_Grid* FGrid = nullptr;
  uint16_t FItemId = 0;
  int32_t FHeld = 0;
  uint8_t FAsking = 0;  // set while the count prompt is open
};

// The item feeding window; none while it is closed.
inline Tsivo_HolyGrowItem* vr_HolyGrowItem = nullptr;
