#pragma once
// The row scroll bar of the list windows: a row count and a top row, shown
// as an up button, a down button, a thumb and a track between the buttons.
// The window draws its own rows from TopRow. A click on the track steps one
// row; holding it steps again at a rate that depends on the row count, and
// the held part of the track is shaded meanwhile.
//
// The buttons, the thumb and the bar itself are all children of the same
// parent window (the window owns and frees them); positions are in the
// parent's client coordinates.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_Button;
class Tvr_ScrollButton;

class TMarn_ScrollBar : public Tvr_GrBasic {
 public:
  explicit TMarn_ScrollBar(Tvr_GrBasic* AParent);

  // Places the up button at the top and the down button at the bottom of
  // the given rectangle, then lays the track out.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetUpButtonBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight);
  void SetDownButtonBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight);
  // No re-layout: set the thumb before the buttons, whose layout uses its height.
  void SetThumbBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight);
  void SetUpPicture(const std::string& Name);
  void SetDownPicture(const std::string& Name);
  void SetThumbPicture(const std::string& Name);
  void SetTrackPicture(const std::string& Name);
  void SetTrackBackground(const std::string& Name);

  // The geometry from the buttons and the thumb; the row count goes back to 0.
  void Relayout();
  // Row count and hold-repeat rate; the top row and the thumb stay.
  void SetItemCount(int32_t N);
  void ScrollToTop();
  void ScrollToBottom();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();

  void SetVisible(bool Value) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t VisibleRows = 0;
  int32_t TrackPicture = -1;
  int32_t TrackBackground = -1;
  int32_t ItemCount = 0;
  int32_t ShownRows = 0;
  int32_t TopRow = 0;
  int32_t TrackLeft = 0;
  int32_t TrackTop = 0;
  uint16_t TrackWidth = 15;
  uint16_t TrackPictureHeight = 200;
  uint16_t BackgroundHeight = 300;
  uint16_t TrackTopPart = 0;
  uint16_t TrackBottomStart = 0;
  uint8_t RowHeight = 20;
  uint16_t TrackLength = 0;
  uint8_t DownHeld = 0;
  uint8_t UpHeld = 0;
  uint32_t LastRepeat = 0;
  uint16_t RepeatInterval = 60;
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  Tvr_ScrollButton* Thumb = nullptr;

 private:
  TRect TrackAbove() const;
  TRect TrackBelow() const;
};
