#pragma once
// An item slot of the Pell windows: the item's icon, its tooltip once the
// mouse has rested on it for 400 ms (with the table price or a price of the
// window's), and clicks reported with the slot's Id and the mouse x instead
// of the item dragging of Tvr_Image.
#include <cstdint>
#include <functional>

#include "ui/image.h"

// Item slot click: the slot's Id and the mouse x.
using TItemClickEvent = std::function<void(int32_t Id, int32_t X)>;

class TPell_ItemImage : public Tvr_Image {
 public:
  // Tooltip modes.
  static constexpr uint8_t kModeTablePrice = 0;
  static constexpr uint8_t kModeOwnPrice = 2;
  static constexpr uint8_t kModeNoIcon = 23;

  // The slot starts empty.
  explicit TPell_ItemImage(Tvr_GrBasic* AParent = nullptr);

  // Item id 0 empties the slot.
  void SetItem(uint16_t ItemId, uint16_t AExtra, uint8_t ADurability, int32_t APrice, uint8_t AMode);

  void MouseEnter() override;
  // Also closes the open pop-up.
  void MouseLeave() override;
  // The icon (not in mode 23), then the tooltip once per hover.
  void Draw() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // No drag to end.
  void LeftButtonUp(TShiftState, int32_t, int32_t) override {}

  uint16_t Extra = 0;
  uint8_t Durability = 0;
  uint8_t Mode = 0;
  int32_t Price = 0;
  TItemClickEvent OnItemClick;
  TItemClickEvent OnItemRightClick;
  bool Hovering = false;
  uint32_t HoverStart = 0;
};
