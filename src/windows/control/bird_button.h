#pragma once
// The mail bird of the control bar: it flies in and lands while mail waits
// and flies off when told; a click on the landed bird asks for the mail list,
// or opens the letter composer when no mail waits.
#include <cstdint>

#include "ui/gr_basic.h"

class Tvr_BirdButton : public Tvr_GrBasic {
 public:
  static constexpr int32_t kFrameWidth = 132;
  static constexpr int32_t kFrameHeight = 158;
  static constexpr uint32_t kFrameMs = 120;
  static constexpr int32_t kLandedFrame = 12;

  // Mode 0 (nothing drawn), tick 0, no-unread flag set; picture "yu029".
  explicit Tvr_BirdButton(Tvr_GrBasic* AParent = nullptr);

  // Set: the bird arrives anew (picture "yu029", mode 1, frame 0). Cleared:
  // the picture becomes "yu030"; mode and frame stay.
  void SetMailWaiting(bool Waiting);
  // Steps the animation (every 120 ms) and draws the frame; nothing in mode 0.
  void Draw() override;
  // Draw, then the hover when the bird has landed and the mouse lies on it.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Muted: a notice only. Otherwise, with no mail window open: the mail
  // list request while mail waits, else the letter composer.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Where the bird is drawn and where its landed body takes clicks, by the
  // bar's second-log state (screen coordinates).
  TPoint DrawOrigin() const;
  TRect ClickRect() const;

  int32_t FFrame = 0;
  uint32_t FArriveTick = 0;
  uint32_t FFrameTick = 0;
  uint8_t FMailWaiting = 0;
  // 0 still, 1 arriving ("yu029", frames 0..12, 12 landed), 2 leaving
  // ("yu030", frames 0..7).
  uint8_t FMode = 0;
  // 0 no mail window, 1 the mail list, 2 a letter, 3 the composer; kept by
  // the mail windows and messages.
  uint8_t FMailWindow = 0;
  // 1 while no letter is unread (the landed bird then carries no letter).
  uint8_t FNoUnread = 1;
  int32_t FArrivePicture = -1;  // "yu029"
  int32_t FLeavePicture = -1;   // "yu030"
  int32_t FLetterPicture = -1;  // "yu058"
};
