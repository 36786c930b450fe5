#pragma once
// Buttons of the Pell windows that tell their handler which button it was:
// the windows give many buttons one handler and tell them apart by Id.
//
//   TPell_AddButton  OnLeftClickId / OnRightClickId (Id) after the button's own clicks
//   TPell_TabButton  OnTabClickId (Id) after the tab button's own click
#include "ui/button.h"
#include "ui/tab_button.h"

class TPell_AddButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  TIdEvent OnLeftClickId;
  TIdEvent OnRightClickId;
};

class TPell_TabButton : public Tvr_TabButton {
 public:
  using Tvr_TabButton::Tvr_TabButton;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  TIdEvent OnTabClickId;
};
