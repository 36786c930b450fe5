#pragma once
// Pop-ups: small windows that open at a point, sit above everything and
// close at the next click outside them. The window manager keeps one slot
// for an open plain pop-up and one for an open scrolling pop-up; it shows
// and focuses a pop-up at its next ProcessQueues.
//
// TMarn_PopForm shows rows of 20 pixels out of a longer list, with an up
// button, a down button and a vertical thumb at its right edge. Descendants
// draw their background, the track picture at the right edge and the rows
// FirstRow .. ShownRows - 1 (list index TopRow + row), then call
// Tvr_Form::Paint so that the buttons and the thumb draw and take the mouse.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ScrollButton;

class Tvr_PopForm : public Tvr_Form {
 public:
  // Moves to (X, Y) when both are non-zero, then opens as the window
  // manager's pop-up.
  void PopupAt(int32_t X, int32_t Y);
};

class TMarn_PopForm : public Tvr_Form {
 public:
  // The same placement, opening in the scrolling pop-up slot.
  void PopupAt(int32_t X, int32_t Y);
  // Makes the arrows and the thumb for the pop-up's current size; each
  // descendant calls it once its size is set.
  virtual void SetupScrollBar();
  // The scroll bar in the carved pictures ("cwugon21" track, "cwugon22" and
  // "cwugon23" arrows, "cwugon24" thumb): the arrows Inset pixels in from the
  // right edge, UpTop from the top and DownGap from the bottom; the thumb one
  // pixel further in at ThumbTop.
  void UseCarvedScrollBar(int32_t Inset, int32_t UpTop, int32_t DownGap, int32_t ThumbTop);
  // TopRow back to 0 (the thumb stays until the next UpdateThumb).
  void SetItemCount(int32_t N);
  void ScrollUp();
  void ScrollDown();
  // TopRow from the thumb's pixel position, while it is dragged.
  void ThumbMoved();
  // The thumb onto the place of TopRow.
  void UpdateThumb();

  // Height of one row in pixels.
  static constexpr int32_t kRowHeight = 20;

  int32_t ItemCount = 0;
  int32_t FirstRow = 0;
  int32_t ShownRows = 0;
  int32_t TopRow = 0;
  int32_t TrackPicture = -1;
  uint8_t VisibleRows = 0;
  Tvr_Button* UpButton = nullptr;  // children, owned by the pop-up
  Tvr_Button* DownButton = nullptr;
  Tvr_ScrollButton* Thumb = nullptr;
};
