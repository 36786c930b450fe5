#pragma once
// A selectable line of the martial-arts window: one art of the chosen kind,
// in its normal colour or, once chosen, in its selected colour with the mark
// picture left of it; under the mouse it takes the hover colours, and in a
// battle it shows its tooltip (the hot key of the art) beside it.
#include <cstdint>

#include "ui/label.h"

class Tvr_WugonLabel : public Tvr_Label {
 public:
  explicit Tvr_WugonLabel(Tvr_GrBasic* AParent = nullptr);

  // Stores the flag; the font colour follows it.
  void SetSelected(uint8_t Flag);

  void MouseEnter() override;
  void MouseLeave() override;
  // OnClickId with the line's tag (Id).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t Selected = 0;
  uint16_t NormalColor = 2113;
  uint16_t SelectedColor = 0xF800;
  uint16_t HoverFontColor = 0xFFFF;
  uint16_t HoverBackColor = 0xF800;
  int32_t MaxChars = 16;
  int32_t MarkPicture = -1;
  TIdEvent OnClickId;
};
