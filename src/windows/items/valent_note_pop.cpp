/*
 * Sets up and paints a pop-up that starts hidden: background, two pieces of scroll track, then the
 * rows from TopRow on, and last whatever Tvr_Form paints. The rows come from FLines, which has to
 * be filled from outside.
 */
#include "windows/items/valent_note_pop.h"

#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace {
constexpr uint16_t kNoteBlue = 31;
constexpr int32_t kRowPitch = 20;
constexpr int32_t kTextLineHeight = 15;
}  // namespace

TValentNotePop::TValentNotePop() {
  Tvr_GrBasic::SetBounds(0, 0, 254, 300);
  Background = WidgetCanvas().PictureId("add007");
  Visible = 0;
}

void TValentNotePop::SetupScrollBar() {
  TMarn_PopForm::SetupScrollBar();
  UseCarvedScrollBar(16, 2, 17, 20);
}

void TValentNotePop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Background, Left, Top, false);
  const int32_t trackX = Left + Width - 16;
  c.DrawPictureRect(TrackPicture, trackX, Top + 100, TRect{0, 0, 15, Height - 49}, true);
  c.DrawPictureRect(TrackPicture, trackX, Top + 15, TRect{0, 0, 15, 190}, true);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t line = TopRow + i;
    // Ends at the last row held: with 3 rows and TopRow 2, one line is drawn, at Top + 10, and the
    // next pass stops.
    if (line < 0 || line >= static_cast<int32_t>(FLines.size())) break;
    c.DrawText(0, Left + 20, Top + kRowPitch * i + 10, 0, kNoteBlue, 0, Width - 20, kTextLineHeight,
               FLines[static_cast<size_t>(line)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
