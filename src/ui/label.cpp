/*
 * Draws window captions in two ways. A Tvr_Label measures its text and, while AutoSize is on,
 * takes that size as its box; a Tvr_FixedLabel keeps its box and places the text inside it,
 * counting one cell per byte. Both end up with CaptionX and CaptionY as offsets from Left and Top,
 * and Draw adds the parent's origin to them. Drawing also advances the blink phase, so a caption
 * that is not drawn does not change colour.
 */
#include "ui/label.h"

#include <algorithm>

#include "text/chinese.h"
#include "ui/markup_text.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {

// Flips the blink phase once more than 250 ms have passed since the last flip.
void StepBlink(uint8_t Blink, uint8_t& Phase, uint32_t& Time) {
  if (Blink && vr_NowTime - Time > kBlinkMs) {
    // One flip per call however long the gap was, and the timer restarts from now, so a long pause
    // between draws is not caught up with extra flips.
    Phase = Phase ? 0 : 1;
    Time = vr_NowTime;
  }
}

}  // namespace

uint16_t BlinkColorOf(uint16_t FontColor) {
  uint32_t r = FontColor >> 11;
  uint32_t g = (FontColor & 0x07E0) >> 6;
  uint32_t b = FontColor & 0x1F;
  // Green is read without its lowest bit, and blue is doubled to fill the six-bit green field.
  // Pure red 0xF800 gives r = 31, g = b = 0 and turns into 0x001F.
  uint32_t rotated = (g << 11) + ((2 * b) << 5) + r;
  // A colour maps to itself when r, g and b are equal and the lowest green bit is clear. The
  // doubled values are capped at 31 to stay inside their five-bit fields: 0x0841 becomes 0x1022,
  // while black stays black.
  if (rotated == FontColor)
    return static_cast<uint16_t>((std::min(2 * g, 31u) << 11) + (b << 5) + std::min(2 * r, 31u));
  return static_cast<uint16_t>(rotated);
}

// ---------------------------------------------------------------------------
// Tvr_Label

Tvr_Label::Tvr_Label(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  BackColor = 0xFFFF;
  Transparent = 1;
}

// SetAlignment reads TextWidth and TextHeight, so this has to run between a change of text or font
// and Realign. A font size other than 0, 1 or 2 keeps the last measurements.
void Tvr_Label::Measure() {
  switch (FontSize) {
    case 0:
      TextWidth = Tvr_Chinese::TextWidth16(Caption, static_cast<uint8_t>(Style));
      TextHeight = 15;
      break;
    case 1:
      TextWidth = Tvr_Chinese::TextWidth20(Caption, static_cast<uint8_t>(Style));
      TextHeight = 19;
      break;
    case 2:
      TextWidth = Tvr_Chinese::TextWidth24(Caption, static_cast<uint8_t>(Style));
      TextHeight = 24;
      break;
    default:
      break;
  }
}

void Tvr_Label::MoveTo(int32_t X, int32_t Y) {
  Left = X;
  Top = Y;
  // Passing the current flag back measures and realigns only when auto-size is on. A centred label
  // then has its Left recomputed, so X does not last.
  SetAutoSize(AutoSize != 0);
}

void Tvr_Label::SetAutoSize(bool On) {
  AutoSize = On ? 1 : 0;
  if (!On) return;
  Measure();
  Width = TextWidth;
  Height = TextHeight;
  Realign();
}

void Tvr_Label::SetCaption(const std::string& Value) {
  if (Value == Caption) return;
  Caption = Value;
  Measure();
  // Width is still the old one here while TextWidth is new, which keeps the right edge of a
  // right-aligned box: Left 100, Width 80 and a 48-pixel text give Left 132, and the box then
  // shrinks to end at 180 as before.
  Realign();
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
}

void Tvr_Label::SetFontSize(uint8_t Size) {
  if (Size == FontSize) return;
  FontSize = Size;
  Measure();
  // The box is resized before aligning, unlike in SetCaption, so with auto-size on a right-aligned
  // label keeps its Left.
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
  Realign();
}

void Tvr_Label::SetAlignment(uint8_t A) {
  Alignment = A;
  // Without a parent the label is centred as if in an 800 pixel wide client area; a label 100 wide
  // gets Left 350.
  TRect r = Parent ? Parent->GetClientRect() : TRect{0, 0, 800, 600};
  int32_t clientWidth = r.Right - r.Left;
  CaptionY = TextHeight < Height ? (Height - TextHeight) / 2 : 0;
  switch (A) {
    case 0:
      CaptionX = 0;
      break;
    case 1:
      CaptionX = (Width - TextWidth) / 2;
      Left = (clientWidth - Width) / 2;
      break;
    case 2:
      CaptionX = Width - TextWidth;
      Left = Left + Width - TextWidth;
      break;
    default:
      break;
  }
}

Tvr_GrBasic* Tvr_Label::SetLeft(int32_t Value) {
  Tvr_GrBasic::SetLeft(Value);
  // For a centred label this replaces the Left just set.
  Realign();
  return this;
}

Tvr_GrBasic* Tvr_Label::SetTop(int32_t Value) {
  Tvr_GrBasic::SetTop(Value);
  Realign();
  return this;
}

void Tvr_Label::SetFontColor(uint16_t Value) {
  if (Value == FontColor) return;
  FontColor = Value;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tvr_Label::SetBackColor(uint16_t Value) {
  if (Value == BackColor) return;
  BackColor = Value;
  // BlinkColorOf depends on the font colour alone, so this matters only if FontColor was changed
  // without its setter.
  BlinkColor = BlinkColorOf(FontColor);
}

void Tvr_Label::Draw() {
  StepBlink(Blink, BlinkPhase, BlinkTime);
  // Testing Blink as well as the phase brings the font colour back at once when blinking is
  // switched off in the second phase.
  uint16_t colour = Blink && BlinkPhase ? BlinkColor : FontColor;
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawText(FontSize, o.X + Left + CaptionX, o.Y + Top + CaptionY, static_cast<uint8_t>(Style), colour,
                          BackColor, TextWidth, TextHeight, Caption, Transparent != 0);
}

void Tvr_Label::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// ---------------------------------------------------------------------------
// Tvr_FixedLabel

Tvr_FixedLabel::Tvr_FixedLabel(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  SetFontSize(0);
  BackColor = 0xFFFF;
  Transparent = 1;
}

void Tvr_FixedLabel::SetFontSize(uint8_t Size) {
  FontSize = Size;
  // Starts from the current cell because FontCellSize leaves it untouched for an unknown size.
  TFontCell cell{CharWidth, CharHeight};
  FontCellSize(Size, cell);
  CharWidth = cell.Width;
  CharHeight = cell.Height;
  if (AutoAlign) Realign();
}

void Tvr_FixedLabel::Realign() {
  // Only the offsets change, never Left. Ten bytes at 8 pixels in a box 100 wide give CaptionX 10
  // when centred and 20 when right-aligned.
  CaptionY = CharHeight < Height ? (Height - CharHeight) / 2 : 0;
  int32_t textWidth = static_cast<int32_t>(Caption.size()) * CharWidth;
  switch (Alignment) {
    case 0:
      CaptionX = 0;
      break;
    case 1:
      CaptionX = (Width - textWidth) / 2;
      break;
    case 2:
      CaptionX = Width - textWidth;
      break;
    default:
      break;
  }
}

void Tvr_FixedLabel::SetAlignment(uint8_t A) {
  Alignment = A;
  Realign();
}

Tvr_GrBasic* Tvr_FixedLabel::SetLeft(int32_t Value) {
  Tvr_GrBasic::SetLeft(Value);
  // Realign does not read Left; calling it here brings the offsets up to date with a Width or
  // Height changed since the last time.
  if (AutoAlign) Realign();
  return this;
}

Tvr_GrBasic* Tvr_FixedLabel::SetTop(int32_t Value) {
  Tvr_GrBasic::SetTop(Value);
  if (AutoAlign) Realign();
  return this;
}

void Tvr_FixedLabel::SetCaption(const std::string& Value) {
  if (Value == Caption) return;
  Caption = Value;
  if (AutoAlign) Realign();
}

void Tvr_FixedLabel::SetFontColor(uint16_t Value) {
  if (Value == FontColor) return;
  FontColor = Value;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tvr_FixedLabel::SetBackColor(uint16_t Value) {
  if (Value == BackColor) return;
  BackColor = Value;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tvr_FixedLabel::Draw() {
  StepBlink(Blink, BlinkPhase, BlinkTime);
  uint16_t colour = Blink && BlinkPhase ? BlinkColor : FontColor;
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawText(FontSize, o.X + Left + CaptionX, o.Y + Top + CaptionY, 0, colour, BackColor, Width,
                          CharHeight, Caption, Transparent != 0);
}

void Tvr_FixedLabel::Paint(Tvr_MenuHandler&) {
  if (Visible) Draw();
}

// ---------------------------------------------------------------------------
// TMarn_Label

void TMarn_Label::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void TMarn_Label::DrawHint() {
  TPoint o = ParentOrigin();
  int32_t x = o.X + Left, y = o.Y + Top + 20;
  // Eight pixels per byte is the cell width of font 0, and the extra 4 leave a margin of 2 on each
  // side: a 12-byte hint gets a box 100 wide.
  int32_t w = 8 * static_cast<int32_t>(Hint.size()) + 4;
  WidgetCanvas().FillRect(TRect{x, y, x + w, y + 19}, 0xFFE0);
  WidgetCanvas().DrawText(0, x + 2, y + 2, 0, 0x0841, 0, w, 19, Hint, true);
}
