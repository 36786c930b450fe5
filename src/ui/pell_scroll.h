#pragma once
// The scroll controller of the Pell windows. It is no control itself: it
// puts an up button, a down button and a thumb on the owning window, keeps
// the position (0..Max) and the rows it shows (First..Last), and draws the
// track on the window's behalf.
//
//   TPell_Scroll   one position is one page: First = Position x PageSize
//   TPell_Scroll2  one position is one row: First = Position
//
// The buttons and the thumb call back into the controller, so the owner keeps
// it as long as its window.
#include <cstdint>

#include "ui/gr_basic.h"

class Tvr_Button;
class Tvr_ScrollButton;

class TPell_Scroll {
 public:
  // Creates the buttons and the thumb (axis 0 horizontal, 1 vertical) on
  // AForm; no track until a layout is set.
  TPell_Scroll(Tvr_GrBasic* AForm, uint8_t Axis);
  virtual ~TPell_Scroll() = default;
  TPell_Scroll(const TPell_Scroll&) = delete;
  TPell_Scroll& operator=(const TPell_Scroll&) = delete;

  // The usual vertical bar at (X, Y) inside the window, Width wide and
  // Length long: 12 x 12 arrows at both ends, a 10 x 10 thumb between them,
  // the track picture "scr004" with its bottom end piece.
  void SetupVertical(int32_t X, int32_t Y, int32_t Width, int32_t Length);
  // The track's screen rectangle.
  void SetTrackArea(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // First = 0, Last = N - 1.
  void SetPageSize(int32_t N);
  // Then the thumb follows.
  void SetMax(int32_t N);
  // Ignored outside 0..Max and when unchanged; sets First and Last.
  void SetPosition(int32_t N);
  void ScrollUp();
  void ScrollDown();
  // The position from where the thumb was dragged; OnChange when it changed.
  virtual void ThumbMoved();
  // The thumb to the position; OnChange (not while Max is 0).
  virtual void UpdateThumb();
  void DrawTrack();

  int32_t PageSize = 0;
  int32_t Position = 0;
  Tvr_GrBasic* Form = nullptr;
  int32_t Max = 0;
  TNotifyEvent OnChange;
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  Tvr_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  int16_t TrackX = 0, TrackY = 0, TrackWidth = 0, TrackHeight = 0;
  int32_t First = 0;
  int32_t Last = 0;
  uint8_t HasEndPiece = 0;
};

class TPell_Scroll2 : public TPell_Scroll {
 public:
  using TPell_Scroll::TPell_Scroll;
  // The base behaviour, then First = Position and Last = First + PageSize - 1.
  void ThumbMoved() override;
  void UpdateThumb() override;

 private:
  void RowWindow();
};
