#pragma once
// The small plus and minus buttons of the attribute rows: a picture strip of
// three frames of the button's width (0 normal, 1 pressed, 2 disabled). A
// press of an enabled button shows the pressed frame for one drawn frame and
// hands the button's Id (the row) to OnAdd at once; the mouse is over the
// button where the frame on show has a non-zero pixel.
#include "ui/button.h"

class Tvr_AddButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Enables (frame 0) or disables (frame 2) the button.
  void SetActive(bool On);

  TIdEvent OnAdd;

  static constexpr int32_t kNormalFrame = 0;
  static constexpr int32_t kPressedFrame = 1;
  static constexpr int32_t kDisabledFrame = 2;
};
