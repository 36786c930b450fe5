#pragma once
// A shortcut slot of the control bar: one of the eight item slots below the
// command tags. It shows the item of the own character's belt slot with the
// same Id, shows its tooltip after a short hover, can be dragged (the bar's
// ShortcutDropped answers the drop) and uses its item on a right click with
// the rules of the item-use dispatcher in their shortcut form.
#include <cstdint>

#include "ui/image.h"

class Tvr_ShortCutImage : public Tvr_Image {
 public:
  // A tooltip shows only after the mouse has rested longer than this.
  static constexpr uint32_t kTooltipDelayMs = 400;

  explicit Tvr_ShortCutImage(Tvr_GrBasic* AParent = nullptr) : Tvr_Image(AParent) { Empty = 1; }

  // The belt slot's icon (or, while dragged, the window manager's dragged
  // icon), then the tooltip once per entry of the mouse.
  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Asks how many of the slot's item go back to the bag.
  void DblClick() override;
  // The shortcut's item use.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The mouse entered and the tooltip has not been shown since.
  uint8_t HoverNoted = 0;
  uint32_t HoverSince = 0;
};

// The answer of the quantity prompt of a double click: that many of the
// pending belt item (at most the count the belt holds) go back to the bag.
void BeltCountAnswer(bool OK, int32_t Value);
