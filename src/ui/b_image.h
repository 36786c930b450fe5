#pragma once
// Light controls of the simpler windows:
//   TB_Image         a part of a named picture with a one-line text over it,
//                    reporting left presses and releases with its Id (picture
//                    buttons, list tracks and thumbs)
//   TB_Label         a label that reports a left press
//   Ttolv_FloatForm  a window the player can drag about with the left button
//   MakeBounds       a position and a size as one record, for windows that
//                    place their controls from tables
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"
#include "ui/gr_basic.h"
#include "ui/label.h"

using TIdXEvent = std::function<void(int32_t Id, int32_t X)>;

class TB_Image : public Tvr_GrBasic {
 public:
  // Enabled, no picture, dark text (0x0841) on a transparent back, centred.
  explicit TB_Image(Tvr_GrBasic* AParent = nullptr);

  // Stores the text and places it once, from the parent's outer corner; the
  // text does not follow later moves (callers set it again after moving).
  void SetText(const std::string& S);
  // 0 left, 1 centred, 2 right; takes effect at the next SetText.
  void SetTextAlign(uint8_t A) { TextAlign = A; }
  // The base operation, then SourceRect := (0, 0, Width, Height).
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  void Draw() override {}
  // Without a picture: nothing drawn and no hit target, text included.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t TextAlign = 1;
  std::string Text;  // GBK
  int32_t TextX = 0, TextY = 0;
  int32_t TextWidth = 0;
  int32_t LineHeight = 16;
  TIdXEvent OnMouseDown;
  TIdXEvent OnMouseUp;
  TRect SourceRect;
};

class TB_Label : public Tvr_Label {
 public:
  // Enabled.
  explicit TB_Label(Tvr_GrBasic* AParent = nullptr);
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  TIdXEvent OnClick;
};

class Ttolv_FloatForm : public Tvr_Form {
 public:
  // 0 fixed, 1 draggable; another value leaves the flag as it is.
  explicit Ttolv_FloatForm(uint8_t ADraggable);

  // A press inside the window's outer rectangle starts the drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // Follows the mouse; the base setters keep it off negative positions.
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t Draggable = 0;
  uint8_t Dragging = 0;
  int32_t GrabX = 0, GrabY = 0;
};

struct TBoundsRec {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const TBoundsRec&) const = default;
};

inline TBoundsRec MakeBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  return TBoundsRec{X, Y, Width, Height};
}
