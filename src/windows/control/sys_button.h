#pragma once
// The six system buttons along the right edge of the game screen: martial
// arts, character sheet, items, commands, system menu, and the small toggle
// that slides the other five (and itself) up out of the way and back.
//
// Each is a top-level control of the window manager (no parent window), so
// its Left and Top are screen positions; the slide moves only what is drawn
// and hit, by FOffset pixels upwards.
//
// Picture frames of a strip: 0 normal, 1 plain highlight (the toggle's hover),
// 2 pressed, 3..8 the hover animation of buttons 0..4.
#include <array>
#include <cstdint>

#include "ui/button.h"

class Tvr_SysButton : public Tvr_Button {
 public:
  static constexpr int32_t kToggleId = 5;
  static constexpr int32_t kSlideEnd = -309;
  // How far a hover animation frame lasts at least.
  static constexpr uint32_t kHoverStepMs = 150;

  // Button AId (0..5) at its place with its pictures; other ids keep an empty
  // button at (0, 0).
  explicit Tvr_SysButton(int32_t AId = 0);

  // Flips the slide state and notes the tick of the change.
  void Toggle(uint32_t Tick) {
    FSlide = FSlide ? 0 : 1;
    FSlideTick = Tick;
  }
  // One step of the slide towards the state's end (see the source).
  void SlideStep(uint32_t Tick);

  void Draw() override;
  // Nothing at all while a battle runs, on the arrangement maps while the
  // arrangement window exists and on the arena maps; else the slide step,
  // and, when visible, Draw and the hit test on the frame's opaque pixels.
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // The pressed frame, the refusals, then the button's action.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // True when a press of this button is refused (the notice already shown).
  bool PressRefused() const;
  // True where the buttons are neither drawn nor hit.
  static bool PaintSuppressed();

  uint8_t FSlide = 0;  // 1 = slid away
  uint32_t FSlideTick = 0;
  uint8_t FHovered = 0;
  int32_t FOffset = 0;  // 0 .. -309
  uint32_t FFrameTick = 0;
  int32_t FPressedDraws = 0;
  int32_t FExtraPicture = -1;  // the toggle's second picture

 private:
  void RunAction();
};

// The six bar buttons of the game stage, numbers 0..5; all nullptr while the
// second server is in use or outside the game stage.
extern std::array<Tvr_SysButton*, 6> vr_SysButtons;

// Queues the six buttons and the important-notice strip hidden (Show false)
// or shown again (Show true) at the window manager's next queue pass: a stage
// mini-game and the light-effect preview hide them while they run.
void QueueHudShown(bool Show);
