#pragma once
// Buttons: a horizontal strip of two frames (normal, pressed) from the
// picture cache, an optional centred caption, a hit test on the picture's
// opaque pixels, and click events fired when the mouse button goes down. The
// pressed frame shows for at least 250 ms, during which further presses are
// ignored.
//
//   Tvr_Button         fires OnClick and OnClickId at the press
//   Tvr_ModalButton    also hides its window when the pressed frame ends
//   Tvr_ModalButton2   picture keyed only when its Transparent flag is set
//   Tvr_DoCloseButton  hides its window when the pressed frame ends, then fires OnClick
//   Tvr_DragButton     a top-level button the player can drag across the screen
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

// How long a pressed frame lasts at least.
inline constexpr uint32_t kPressedFrameMs = 250;

class Tvr_Button : public Tvr_GrBasic {
 public:
  // No picture, enabled, font size 0, dark text (0x0841).
  explicit Tvr_Button(Tvr_GrBasic* AParent = nullptr);

  // 0, 1 or 2 (8x15, 10x19, 12x24 cells); another value keeps the cell. Does not re-centre.
  void SetFontSize(uint8_t Size);
  // Centres the caption on the button: CaptionX/Y count from the parent's
  // client origin. Lengths count bytes; a caption longer than the button
  // starts left of it.
  void CenterCaption();

  // The base setters, then CenterCaption.
  Tvr_GrBasic* SetLeft(int32_t Value) override;
  Tvr_GrBasic* SetTop(int32_t Value) override;
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetCaption(const std::string& Value) override;

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FontSize = 0;
  uint32_t PressTime = 0;
  int32_t Frame = 0;  // 0 normal, 1 pressed
  TNotifyEvent OnClick;
  TNotifyEvent OnRightClick;
  TIdEvent OnClickId;
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;

 protected:
  // Starts the pressed frame; false when the press is ignored (disabled or already pressed).
  bool AcceptPress();
  // Ends the pressed frame once more than 250 ms have passed; true when it ended now.
  // A press made before the button's window was hidden is dropped at the first
  // draw after the window shows again: it shows the normal frame and runs nothing.
  bool EndPressedFrame();
  // The window manager's frame count at the last draw or press.
  uint32_t DrawnAt = 0;
  void DrawStrip(bool Keyed);
  // Always with the 16-pixel font, whatever FontSize says.
  void DrawCaption();
};

class Tvr_ModalButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  // The strip always; when the pressed frame ends, the window is queued for hiding.
  void Draw() override;
};

class Tvr_ModalButton2 : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  // The strip always, keyed only when Transparent is set.
  void Draw() override;
};

class Tvr_DoCloseButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  // Starts the pressed frame without firing anything.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // When the pressed frame ends: the window is queued for hiding, then OnClick.
  void Draw() override;
};

class Tvr_DragButton : public Tvr_GrBasic {
 public:
  // Enabled. Registered with the window manager as a top-level control, so
  // Left and Top are screen positions.
  explicit Tvr_DragButton(Tvr_GrBasic* AParent = nullptr);

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Follows the mouse, centred on it, without clamping to the screen.
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // OnDrop (self, hover) after a move, else OnClick (Id). While carried the
  // button is no hit target, so the hover is what lies under it.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t Moved = 0;
  uint32_t PressTime = 0;
  int32_t Frame = 0;
  TIdEvent OnClick;
  TDropEvent OnDrop;
};
