#pragma once
// Small buttons many windows share:
//
//   Tvr_CloseButton   the standard close button: the window hides itself
//                     once the pressed frame is over
//   Tvr_CardButton    a picture button that reports its Id (OnCardClick)
//                     instead of OnClick, with its tooltip on the button
//   TMarn_CartButton  fires OnClick, then OnCardClick; hit only on opaque
//                     pixels, and its caption shows while the mouse is over it
#include <cstdint>

#include "ui/button.h"

class Tvr_CloseButton : public Tvr_Button {
 public:
  explicit Tvr_CloseButton(Tvr_GrBasic* AParent = nullptr);
  // When the pressed frame ends the parent window is queued for hiding,
  // unless KeepsWindow is set; then the frame of the strip, without caption.
  void Draw() override;

  // Windows that close themselves from their own handler (the NPC choice
  // window, the martial-art study window) set it on their close button.
  uint8_t KeepsWindow = 0;
};

// A yellow box on the button itself with the hint in dark text.
void DrawButtonHintBox(const Tvr_GrBasic& Button);

class Tvr_CardButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  // Press (when enabled and not pressed), then OnCardClick (Id); no OnClick.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void DrawHint() override { DrawButtonHintBox(*this); }

  TIdEvent OnCardClick;
};

class TMarn_CartButton : public Tvr_Button {
 public:
  using Tvr_Button::Tvr_Button;
  // Press, then OnClick and OnCardClick (Id).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Ends the pressed frame; without picture nothing is drawn.
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawHint() override { DrawButtonHintBox(*this); }

  TIdEvent OnCardClick;
};
