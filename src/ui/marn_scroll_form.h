#pragma once
// A window base with a close button, up and down buttons and a vertical
// thumb over a list of rows; descendants supply the rows, their count, the
// rows that fit and the drawing.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TMarn_ScrollForm : public Tvr_Form {
 public:
  // Border 8, frame style 2.
  explicit TMarn_ScrollForm(Tvr_GrBasic* AParent = nullptr);

  void ScrollUp();
  void ScrollDown();
  // TopRow from the thumb's position while it is dragged.
  void ThumbMoved();
  // The thumb onto the place of TopRow.
  void UpdateThumb();
  // Run by the close button; descendants free their lists, leave the window
  // manager and end modality.
  virtual void Close() {}

  int32_t VisibleRows = 0;
  int32_t TrackPicture = -1;
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  Tvr_ScrollButton* Thumb = nullptr;
  Tvr_CloseButton* CloseButton = nullptr;
  int32_t ItemCount = 0;
  int32_t SelectedRow = -1;
  int32_t Reserved1 = 0, Reserved2 = 0;
  int32_t TopRow = 0;
};
