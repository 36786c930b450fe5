/*
 * Lays out a caption and its options, follows the mouse over them and reports the one clicked.
 * Show fixes the entries' positions once, Paint updates Chosen from the mouse, and LeftButtonDown
 * closes the dialog and then calls OnResult. Chosen 0, the caption's index, means that nothing has
 * been picked yet.
 */
#include "ui/pell_select_form.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

TPell_SelectForm* vr_PellSelectForm = nullptr;

namespace {

constexpr uint16_t kText = 0x0841, kCaption = 0x001F, kChosenText = 0x07E0, kChosenBack = 0xF800;
constexpr int32_t kLineHeight = 20;

}  // namespace

TPell_SelectForm::TPell_SelectForm() {
  Tvr_GrBasic::SetBounds(300, 200, 194, 195);
  Picture = WidgetCanvas().PictureId("add001");
}

void TPell_SelectForm::Show(std::span<const std::string> Options, int32_t High, TPellResultEvent AOnResult) {
  // An empty list gives -1 and so no entries; the inner limit keeps the cast in range.
  High = std::min(High, static_cast<int32_t>(std::min<size_t>(Options.size(), INT32_MAX)) - 1);
  Shown = true;
  if (MenuHandler && MenuHandler->IsRegistered(this)) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  Chosen = 0;
  OnResult = std::move(AOnResult);
  Items.assign(static_cast<size_t>(std::max(High + 1, 0)), TPell_StrList{});
  int32_t push = 0;
  for (size_t i = 0; i < Items.size(); ++i) {
    TPell_StrList& e = Items[i];
    e.Text = Options[i];
    // A GBK byte counts 8 pixels: in a width of 194, 24 bytes (192) fit on one line and 25 (200)
    // take two.
    const int32_t w = 8 * static_cast<int32_t>(e.Text.size());
    e.Y = 40 + kLineHeight * static_cast<int32_t>(i) + push;
    if (w <= Width) {
      e.X = (Width - w) / 2;
      e.Width = w;
      e.Height = kLineHeight;
    } else {
      e.X = 12;
      e.Width = Width - 24;
      e.Height = 2 * kLineHeight;
      // Added after this entry's own Y is set, so if entry 1 takes two lines it stays at 60 and
      // entry 2 goes to 100.
      push += kLineHeight;
    }
    e.Color = i == 0 ? kCaption : kText;
  }
}

void TPell_SelectForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  for (size_t i = 0; i < Items.size(); ++i) {
    const TPell_StrList& e = Items[i];
    if (Chosen != 0 && static_cast<size_t>(Chosen) == i)
      canvas.DrawText(0, Left + e.X, Top + e.Y, 0, kChosenText, kChosenBack, e.Width, kLineHeight, e.Text, false);
    else
      canvas.DrawText(0, Left + e.X, Top + e.Y, 0, e.Color, 0, e.Width, kLineHeight, e.Text, true);
  }
}

void TPell_SelectForm::TrackMouse(const Tvr_MenuHandler& Manager) {
  // Starts at 1 so that the caption cannot be chosen. Off the options Chosen keeps its last value,
  // and a click on the dialog still takes it.
  for (size_t i = 1; i < Items.size(); ++i) {
    const TPell_StrList& e = Items[i];
    if (Bounds(Left + e.X, Top + e.Y, e.Width, e.Height).Contains(Manager.FMouseX, Manager.FMouseY)) {
      Chosen = static_cast<int32_t>(i);
      return;
    }
  }
}

void TPell_SelectForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Shown) return;
  PaintWindow(Manager);
  TrackMouse(Manager);
}

void TPell_SelectForm::DropQuestion() {
  // Cleared first, and even when hidden, so no late click can answer an old question.
  OnResult = nullptr;
  if (!Shown) return;
  Shown = false;
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
}

void TPell_SelectForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (Chosen == 0) return;
  Shown = false;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    MenuHandler->QueueHide(this);
  }
  if (OnResult) OnResult(true, Chosen);
}
