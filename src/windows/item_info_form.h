#pragma once
// The item tooltip window.
//
// Placeholder: it only keeps what it was last asked to show; the message
// log's links call it.
// TODO(item windows): the tooltip's pages and drawing.
#include <cstdint>

class Tvr_ItemInfoForm {
 public:
  // Shows the tooltip of an item (id, extra value, durability byte) at a
  // screen point; Price -1 shows no price.
  void ShowItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t X, int32_t Y, int32_t Price) {
    FItemId = ItemId;
    FValue = Value;
    FDurability = Durability;
    FX = X;
    FY = Y;
    FPrice = Price;
    ++FShowCount;
    FVisible = true;
  }
  // The product lists hide the tooltip once the mouse has left their rows.
  void SetVisible(bool Value) { FVisible = Value; }

  uint16_t FItemId = 0;
  uint16_t FValue = 0;
  uint8_t FDurability = 0;
  int32_t FX = 0, FY = 0, FPrice = 0;
  int32_t FShowCount = 0;
  bool FVisible = false;
};

// The item tooltip; none before the game windows exist.
extern Tvr_ItemInfoForm* vr_ItemInfoForm;
