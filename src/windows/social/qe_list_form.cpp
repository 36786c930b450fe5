// The action-mode list of the mercenary window.
#include "net/msg_sender.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"

// The title and FModes stay empty here; the mercenary window, which owns this list, fills them
// after construction.
Tqe_ListForm::Tqe_ListForm() {
  SetBounds(300, 150, 238, 150);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("add006");
  FClose = MakeChild<Tvr_CloseButton>(this);
  FClose->Picture = WidgetCanvas().PictureId("cls002");
  FClose->SetBounds(212, 10, 16, 16);
}

void Tqe_ListForm::ShowModes() {
  const int32_t mode = GetCurMercenaryMode();
  // A mode outside 0..7 falls back to highlighting entry 0.
  FHighlight = static_cast<uint8_t>(mode >= 0 && mode < kModes ? mode : 0);
  // ModeAt and Paint work from FShown, so until this has run the list has no entries to draw or
  // hit.
  FShown.clear();
  for (const TModeEntry& e : FModes) FShown.push_back(e.Name);
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

TPoint Tqe_ListForm::EntryPoint(int32_t Mode) {
  // Two columns of four: mode 5 is the second entry of the right column, at (130, 43 + 21 * 1) =
  // (130, 64).
  if (Mode < 4) return TPoint{30, 43 + 21 * Mode};
  return TPoint{130, 43 + 21 * (Mode - 4)};
}

int32_t Tqe_ListForm::ModeAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t m = 0; m < static_cast<int32_t>(FShown.size()) && m < kModes; ++m) {
    const TPoint p = EntryPoint(m);
    // An entry is 13 pixels high in a pitch of 21, so a click in the 8 pixels between two entries
    // hits none.
    if (x >= p.X && x < p.X + 80 && y >= p.Y && y < p.Y + 13) return m;
  }
  return -1;
}

void Tqe_ListForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 46, Top + 15, 0, 0x0841, 0, 224, 20, FTitle, true);
}

void Tqe_ListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t hover = ModeAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t m = 0; m < static_cast<int32_t>(FShown.size()) && m < kModes; ++m) {
    const TPoint p = EntryPoint(m);
    const std::string& name = FShown[static_cast<size_t>(m)];
    // The entry under the mouse takes the hover colours even when it is also the highlighted mode.
    if (m == hover)
      WidgetCanvas().DrawText(0, Left + p.X, Top + p.Y, 0, 0xFFE0, 0xF800, 80, 13, name, false);
    else
      WidgetCanvas().DrawText(0, Left + p.X, Top + p.Y, 0, m == FHighlight ? 0xF800 : 0x001F, 0, 80, 13, name, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tqe_ListForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  // Reads the same mouse position as the hover test in Paint, so the entry that is lit is the one
  // chosen.
  const int32_t mode = ModeAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (mode < 0) return;
  if (vr_MsgSender) vr_MsgSender->SendMercenaryChoice(1, FModes[static_cast<size_t>(mode)].Index, 0, std::string());
  MenuHandler->QueueHide(this);
}
