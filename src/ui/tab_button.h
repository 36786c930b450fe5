#pragma once
// The tab of the item grid and of many other windows: a two-frame strip
// (normal, selected) that stays on its frame until the window selects another
// tab. Pressing it writes its Id into the parent window's Id, so the window's
// OnClick handler learns which tab was pressed from its own Id.
#include <cstdint>

#include "ui/button.h"

class Tvr_TabButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;

  // Frame 1 while selected, else 0.
  void SetSelected(uint8_t Value);

  // The parent's Id := own Id, then the button's press (a selected tab, on
  // frame 1, ignores it).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The current frame without the 250 ms fall-back, then the caption.
  void Draw() override;

  uint8_t Selected = 0;
};
