#pragma once
// An item's 36x36 icon that the player can double-click and drag onto
// another control. The item slots of inventory, shops, trade and grids
// derive from it. The item id is kept in Picture.
#include <cstdint>

#include "ui/gr_basic.h"

inline constexpr int32_t kItemIconPixels = 36;

class Tvr_Image : public Tvr_GrBasic {
 public:
  explicit Tvr_Image(Tvr_GrBasic* AParent = nullptr);
  // An image freed while it is dragged (its window closed under the held
  // button) lets the cursor go: nothing would release it otherwise.
  ~Tvr_Image() override;

  Tvr_Image* SetEmpty(bool Flag);

  // Starts a drag (not for an empty image; Enabled is not looked at): the
  // image becomes the window manager's drag source and its icon follows the mouse.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Ends a drag: OnDrop (self, the control under the mouse, nullptr when none).
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  // The icon, keyed; it stays in place during a drag.
  void Draw() override;
  // While dragged the image is no hit target.
  void Paint(Tvr_MenuHandler& Manager) override;

  uint16_t ItemId() const { return static_cast<uint16_t>(Picture); }

  uint8_t Empty = 0;
  uint8_t Dragging = 0;
  TIdEvent OnDblClick;
  TNotifyEvent OnDragStart;
  TDropEvent OnDrop;
};
