#pragma once
// The chat-channel pop-up of the control bar: a short list of channels that
// the button beside the chat line opens; a click on a row chooses that
// channel for the chat line (or for the arena HUD's while the HUD stands in
// for the bar).
//
// Eight rows normally; three, 100 pixels lower, while the client speaks to
// the cross-server lobby outside its meeting maps 17334..17336.
#include <cstdint>

#include "ui/form.h"

class Tvr_ChannelPop : public Tvr_Form {
 public:
  static constexpr int32_t kRowHeight = 18;

  // At (160, 412), 90 x 170, border 8, frame style 3, background "add016";
  // hidden until opened.
  Tvr_ChannelPop();

  // True while the three lobby rows are offered.
  static bool ThreeRowMode();
  // The row 0..7 (0..2 in three-row mode) whose click rectangle holds the
  // screen point, -1 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FBackPicture = -1;
  // The row under the mouse in the last paint, -1 none.
  int32_t FHoverRow = -1;
};

// The channel picker; none outside the game stage.
inline Tvr_ChannelPop* vr_ChannelPop = nullptr;
