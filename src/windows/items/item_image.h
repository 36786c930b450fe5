#pragma once
// The item slots of the inventory window: the bag slots, the equipment slots
// and the waist-pouch slots.
//
// Placeholder: the bag slot and its right button only.
// TODO(inventory): the slots' drawing, hover, drag and clicks.
#include <cstdint>

#include "ui/image.h"

// A bag slot: one of the 20 places of the shown page of the selected bag tab.
class Tvr_ItemImage : public Tvr_Image {
 public:
  explicit Tvr_ItemImage(Tvr_GrBasic* AParent = nullptr) : Tvr_Image(AParent) {}

  // ---- Item use (item_use_*.cpp) ----
  // The right button uses the item of the slot's entry.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // ---- end of item use ----
};
