/*
 * Draws one selectable caption line and reacts to the mouse over it. Selected picks the resting
 * font colour, and the hover colours replace it until the mouse leaves. Paint draws first, then
 * tests the mouse against the caption's box and claims the hover there; a click hands Id to
 * OnClickId.
 */
#include "windows/control/wugon_label.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/character_windows.h"

Tvr_WugonLabel::Tvr_WugonLabel(Tvr_GrBasic* AParent) : Tvr_Label(AParent) {
  SetFontColor(NormalColor);
}

void Tvr_WugonLabel::SetSelected(uint8_t Flag) {
  Selected = Flag;
  SetFontColor(Flag ? SelectedColor : NormalColor);
}

void Tvr_WugonLabel::MouseEnter() {
  Tvr_Label::MouseEnter();
  SetFontColor(HoverFontColor);
  SetBackColor(HoverBackColor);
  // The hover background shows because Draw passes Transparent on to DrawText.
  Transparent = 0;
}

void Tvr_WugonLabel::MouseLeave() {
  Tvr_Label::MouseLeave();
  SetFontColor(Selected ? SelectedColor : NormalColor);
  SetBackColor(0);
  Transparent = 1;
}

void Tvr_WugonLabel::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (OnClickId) OnClickId(Id);
}

void Tvr_WugonLabel::Draw() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawText(0, o.X + Left + CaptionX, o.Y + Top + CaptionY, 0, FontColor, BackColor, MaxChars * 8, 15,
                          Caption, Transparent != 0);
  if (Selected) WidgetCanvas().DrawPicture(MarkPicture, o.X + Left - 12, o.Y + Top, true);
}

void Tvr_WugonLabel::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const TPoint o = ParentOrigin();
  const int32_t width = MaxChars * 8;
  // A caption longer than a line wraps onto a second one.
  const int32_t height = static_cast<int32_t>(Caption.size()) > MaxChars ? 30 : 15;
  // With the default MaxChars of 16 the box is 128 pixels wide; a 17-byte caption makes it 30
  // high. The mark picture, 12 pixels further left, starts outside it.
  const TRect r{o.X + Left, o.Y + Top, o.X + Left + width, o.Y + Top + height};
  if (!r.Contains(Manager.FMouseX, Manager.FMouseY)) return;
  if (character_windows::BattleRuns() && !Hint.empty())
    WidgetCanvas().DrawText(0, r.Right, r.Top, 0, 2113, 0xFFE0, 100, 15, Hint, false);
  ClaimHover(Manager);
}
