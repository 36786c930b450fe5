/*
 * Each press goes to the base class first, and only then is the button's Id passed to the matching
 * handler; an unset handler is skipped.
 */
#include "ui/pell_add_button.h"

void TPell_AddButton::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Button::LeftButtonDown(Shift, X, Y);
  if (OnLeftClickId) OnLeftClickId(Id);
}

void TPell_AddButton::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Button::RightButtonDown(Shift, X, Y);
  if (OnRightClickId) OnRightClickId(Id);
}

void TPell_TabButton::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_TabButton::LeftButtonDown(Shift, X, Y);
  if (OnTabClickId) OnTabClickId(Id);
}
