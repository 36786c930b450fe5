/*
 * Ties the tab's frame to its selection and records the pressed Id in the parent before the button
 * reacts.
 */
#include "ui/tab_button.h"

void Tvr_TabButton::SetSelected(uint8_t Value) {
  Selected = Value;
  Frame = Value != 0 ? 1 : 0;
}

void Tvr_TabButton::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (Parent) Parent->Id = Id;
  Tvr_Button::LeftButtonDown(Shift, X, Y);
}

void Tvr_TabButton::Draw() {
  if (Picture != -1) DrawStrip(true);
  DrawCaption();
}
