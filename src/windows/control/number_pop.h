#pragma once
// The common part of the birthday pickers of the new-character form: a
// pop-up picture with numbered cells, each a text and a hit rectangle. The
// number under the mouse is drawn red-backed in green, the others in dark
// text on the picture; a click on a number makes it the chosen one (Id), and
// the window manager closes the pop-up as it closes every pop-up.
#include <cstdint>

#include "platform/geometry.h"
#include "ui/pop_form.h"

class Tvr_NumberPop : public Tvr_PopForm {
 public:
  // Hidden, Id 1.
  Tvr_NumberPop(int32_t Count, int32_t X, int32_t Y, int32_t W, int32_t H, const char* PictureName);

  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Where number N (1..Count) is written and the rectangle it is hit in, both
  // relative to the pop-up (the rectangle's right and bottom edges excluded).
  virtual TPoint NumberPlace(int32_t N) const = 0;
  virtual TRect NumberRect(int32_t N) const = 0;
  // The number whose rectangle holds the screen point, 0 when none.
  int32_t NumberAt(int32_t X, int32_t Y) const;

  const int32_t Count;
};
