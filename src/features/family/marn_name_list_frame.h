#pragma once
// The frame the name-list windows share: the window at (290, 85), 260 x 350,
// its background and scroll track, the close button and a list of 12 shown
// rows scrolled by two arrows and a vertical thumb.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TMarn_NameListFrame : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 12;

  TMarn_NameListFrame();

  // The close button's action: each window closes (and frees) itself there.
  virtual void CloseClicked() = 0;
  void ScrollUp();
  void ScrollDown();
  // The top row from the thumb's place while it is dragged.
  void ThumbMoved();
  // The thumb onto the place of the top row.
  void UpdateThumb();
  // The background and the scroll track.
  void DrawFrame();

  int32_t FCount = 0;
  int32_t FTopRow = 0;
  int32_t FShownRows = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
};
