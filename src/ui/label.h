#pragma once
// Captions of a window.
//
//   Tvr_Label       sizes itself to its text by default; left, centred in the
//                   parent's client width, or right-aligned; a hit target
//   Tvr_FixedLabel  a caption placed inside a fixed box; never a hit target
//   TMarn_Label     a fixed label that is a hit target and draws a tooltip
//
// Both label kinds can blink between their font colour and a colour derived
// from it (the channels rotated), switching just over every 250 ms while drawn.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

// The second colour of a blinking caption: red takes green, green takes
// blue, blue takes red; a colour that maps to itself doubles its red and
// green instead.
uint16_t BlinkColorOf(uint16_t FontColor);
// How often a blinking caption switches colour (just over).
inline constexpr uint32_t kBlinkMs = 250;

class Tvr_Label : public Tvr_GrBasic {
 public:
  // Auto-size on, font 0, left-aligned, back colour white, transparent.
  explicit Tvr_Label(Tvr_GrBasic* AParent = nullptr);

  // Moves without clamping, then applies the auto-size again.
  void MoveTo(int32_t X, int32_t Y);
  void SetAutoSize(bool On);
  // Nothing for the same text. Re-aligns before taking the new text's size,
  // so the alignment is computed with the previous caption's size.
  void SetCaption(const std::string& Value) override;
  void SetFontSize(uint8_t Size);
  // 0 left, 1 centred in the parent's client width (moves the label), 2
  // right (the right edge stays). Also sets CaptionY for the box height.
  void SetAlignment(uint8_t A);
  Tvr_GrBasic* SetLeft(int32_t Value) override;
  Tvr_GrBasic* SetTop(int32_t Value) override;
  void SetFontColor(uint16_t Value) override;
  void SetBackColor(uint16_t Value) override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t AutoSize = 1;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  int32_t Style = 0;
  uint8_t Alignment = 0;
  uint8_t FontSize = 0;
  int32_t TextWidth = 0;
  int32_t TextHeight = 0;
  uint8_t Blink = 0;
  uint16_t BlinkColor = 0;

 private:
  void Measure();
  void Realign() { SetAlignment(Alignment); }
};

class Tvr_FixedLabel : public Tvr_GrBasic {
 public:
  // Font 0, auto-align on, left-aligned, back colour white, transparent.
  explicit Tvr_FixedLabel(Tvr_GrBasic* AParent = nullptr);

  void SetFontSize(uint8_t Size);
  void SetAlignment(uint8_t A);
  Tvr_GrBasic* SetLeft(int32_t Value) override;
  Tvr_GrBasic* SetTop(int32_t Value) override;
  // Only when the text differs.
  void SetCaption(const std::string& Value) override;
  void SetFontColor(uint16_t Value) override;
  void SetBackColor(uint16_t Value) override;

  void Draw() override;
  // Draws; never claims the hover, so a control under it stays clickable.
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t AutoAlign = 1;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  uint8_t Alignment = 0;
  uint8_t FontSize = 0;
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  uint8_t Blink = 0;
  uint16_t BlinkColor = 0;

 protected:
  // CaptionY centred in the box; CaptionX by the alignment (negative when
  // the text is wider than the box).
  void Realign();
};

class TMarn_Label : public Tvr_FixedLabel {
 public:
  using Tvr_FixedLabel::Tvr_FixedLabel;
  // Draws and claims the hover on its rectangle.
  void Paint(Tvr_MenuHandler& Manager) override;
  // A yellow box 20 pixels below the label with the hint in dark text.
  void DrawHint() override;
};
