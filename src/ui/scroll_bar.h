#pragma once
// Scrolling controls.
//
// Tvr_ScrollButton is a bare thumb: a picture the player drags along one
// axis between two limits; windows build their own bars from two arrow
// buttons and a thumb and turn its position into a row themselves.
//
// Tvr_ScrollBar is a whole vertical bar with a position between Min and Max,
// arrows that step it, a draggable thumb and a change event. Its arrows and
// track belong to the window's background picture: the bar draws only the
// thumb and, for one frame after an arrow click, the pressed arrow.
#include <cstdint>

#include "ui/gr_basic.h"

class Tvr_ScrollButton : public Tvr_GrBasic {
 public:
  // Enabled, horizontal until the owner sets Axis.
  explicit Tvr_ScrollButton(Tvr_GrBasic* AParent = nullptr);

  // The limits; a thumb beyond a new limit is moved onto it.
  void SetMinPos(int32_t V);
  void SetMaxPos(int32_t V);
  // Position := C - GrabOffset within the limits, then OnMove (also when
  // the position did not change).
  void DragTo(int32_t C);

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  // Hit on an opaque pixel of the thumb picture.
  void Paint(Tvr_MenuHandler& Manager) override;

  // The thumb's position on its axis (its own Left or Top).
  int32_t& AxisPos() { return Axis == 0 ? Left : Top; }

  int32_t MinPos = 0;
  int32_t MaxPos = 0;
  // Mouse coordinate minus the position at the press: both are taken in
  // screen coordinates, so the thumb moves exactly as far as the mouse.
  int32_t GrabOffset = 0;
  TNotifyEvent OnMove;
  TNotifyEvent OnRelease;
  uint8_t Dragging = 0;
  uint8_t Axis = 0;  // 0 horizontal (Left), 1 vertical (Top)
};

class Tvr_ScrollBar : public Tvr_GrBasic {
 public:
  // Vertical, enabled.
  explicit Tvr_ScrollBar(Tvr_GrBasic* AParent = nullptr);

  // Stores the three values as they are; enabled exactly when Min < Max;
  // places the thumb. No event.
  void SetRange(int32_t AMin, int32_t AMax, int32_t APosition);
  // Clamped to Min..Max; no thumb update, no event.
  void SetPosition(int32_t V);
  // Max := V (not below Min), Position kept inside; disables the bar when
  // Min = Max. No thumb update, no event.
  Tvr_ScrollBar* SetMax(int32_t V);
  // The thumb's offset for the position (0 while disabled).
  void UpdateThumb();
  // Moves the thumb with the mouse's Y and derives the position from it.
  void DragThumb(int32_t Y);

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  // Drawn also while disabled, but then never hit.
  void Paint(Tvr_MenuHandler& Manager) override;

  // Areas relative to the bar's top-left corner.
  TRect UpArrowRect() const { return TRect{4, 4, 4 + ArrowWidth, 4 + ArrowHeight}; }
  TRect DownArrowRect() const { return TRect{4, Height - 4 - ArrowHeight, 4 + ArrowWidth, Height - 4}; }
  TRect TrackAboveRect() const { return TRect{4, kTrackTop, 4 + TrackWidth, kTrackTop + ThumbOffset}; }
  TRect TrackBelowRect() const {
    return TRect{4, kTrackTop + ThumbOffset + ThumbHeight, 4 + TrackWidth, Height - kTrackTop};
  }
  TRect ThumbRect() const {
    return TRect{0, kTrackTop + ThumbOffset, ThumbWidth, kTrackTop + ThumbOffset + ThumbHeight};
  }
  // The usual set-up of the windows: 26 x 166 at (X, Y), pictures "scr001",
  // "scr002", "scr003", steps 1 and 4, thumb 24 x 20, arrows 18 x 20, track
  // 10 wide and TrackLen long.
  void ApplyStandardLayout(int32_t X, int32_t Y, int32_t TrackLen = 110);

  // The track begins this far below the bar's top.
  static constexpr int32_t kTrackTop = 28;

  uint8_t Dragging = 0;
  uint8_t UpPressed = 0;
  uint8_t DownPressed = 0;
  uint8_t Orientation = 1;
  int32_t LineStep = 0;
  int32_t PageStep = 0;
  int32_t ArrowWidth = 0;
  int32_t ArrowHeight = 0;
  int32_t TrackWidth = 0;
  int32_t TrackLength = 0;
  int32_t ThumbOffset = 0;
  int32_t ThumbWidth = 0;
  int32_t ThumbHeight = 0;
  int32_t Position = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t GrabOffset = 0;
  int32_t UpPicture = -1;
  int32_t DownPicture = -1;
  int32_t ThumbPicture = -1;
  TNotifyEvent OnChange;

 private:
  int32_t ThumbTravel() const { return TrackLength - ThumbHeight; }
};
