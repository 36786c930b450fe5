/*
 * Draws and answers two simple buttons whose colour is worked out anew on each Paint. SetText
 * stores the text and its offset ahead of time, Paint claims the hover and picks the colour, and a
 * press sets Pressed and hands over Tag.
 */
#include "ui/pell_str_btn.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace {

using widget_colour::kWhite;
using widget_colour::kYellow;
// The large glyphs: 24-pixel cells, 12 pixels a byte.
constexpr int32_t kLargeFont = 2, kLargeCellHeight = 24, kSmallCellHeight = 15;

}  // namespace

TPell_StrBtn::TPell_StrBtn(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  FontColor = kWhite;
  Color = kWhite;
}

void TPell_StrBtn::SetText(const std::string& AText, uint8_t ALarge, uint8_t AShade) {
  Text = AText;
  Large = ALarge;
  Shade = AShade;
  const int32_t perByte = Large == 1 ? 12 : 8;
  // Uses the width of this moment, so the bounds must be set first: 6 bytes on 100 pixels start at
  // 26 in small glyphs and at 14 in large ones.
  TextX = (Width - static_cast<int32_t>(Text.size()) * perByte) / 2;
  if (TextX < 0) TextX = 0;
}

void TPell_StrBtn::Paint(Tvr_MenuHandler& Manager) {
  if (!Active) return;
  if (MouseInRect(Manager)) {
    ClaimHover(Manager);
    Color = kYellow;
  } else {
    Color = FontColor;
  }
  const TRect r = ScreenRect();
  // Pressed wins over the hover colour, so the text stays yellow after the mouse has left, until
  // the owner resets it.
  const uint16_t colour = Pressed ? kYellow : Color;
  if (Large == 1)
    WidgetCanvas().DrawText(kLargeFont, r.Left + TextX, r.Top, Shade, colour, 0, Width, kLargeCellHeight, Text, true);
  else
    WidgetCanvas().DrawText(0, r.Left + TextX, r.Top, 0, colour, 0, Width, kSmallCellHeight, Text, true);
}

void TPell_StrBtn::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // Set before the handler runs, so the handler can reset it.
  Pressed = 1;
  if (OnClick) OnClick(Tag);
}

TPell_ShowBar::TPell_ShowBar(Tvr_GrBasic* AParent, int32_t APicture) : Tvr_GrBasic(AParent) {
  Picture = APicture;
}

void TPell_ShowBar::Paint(Tvr_MenuHandler& Manager) {
  if (!Active) return;
  if (MouseInRect(Manager)) ClaimHover(Manager);
  const TRect r = ScreenRect();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, r.Left, r.Top, true);
  // Read after the claim above; the colour follows the control the manager holds as hovered, not
  // the rectangle test.
  const uint16_t colour = Manager.HoverControl() == this ? kYellow : kWhite;
  canvas.DrawText(0, r.Left + 20, r.Top + 15, 0, colour, 0, Width, kSmallCellHeight, BarText, true);
}

void TPell_ShowBar::LeftButtonDown(TShiftState, int32_t, int32_t) {
  Pressed = 1;
  if (OnClick) OnClick(Tag);
}
