#pragma once
// A 36 x 36 item cell of the trading windows: it reads the entry it shows
// every frame, keeps Empty and Picture in step with it, and shows the item
// tooltip once the mouse has rested on a filled cell for more than 400 ms.
#include <cstdint>

#include "ui/image.h"

class TBagItemCell : public Tvr_Image {
 public:
  explicit TBagItemCell(Tvr_GrBasic* AParent);

  struct TShown {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  // What the cell shows now (id 0: nothing).
  virtual TShown ShownEntry() const = 0;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // A filled cell starts its drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  int32_t FColumn = 0;
  int32_t FRow = 0;
  uint8_t FHover = 0;
  uint32_t FHoverStart = 0;

 protected:
  // Empty and Picture follow the shown entry, so a press finds them current.
  void Refresh(const TShown& E);
};
