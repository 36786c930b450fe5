/*
 * Fills and shows a single message window that is created on demand and reused. Show trims the
 * texts into Slots, sets LastText and places the window, Draw reads just those slots, and
 * CloseClick ends it. Shown gates painting, so the window stops being painted at once although its
 * hiding is only queued.
 */
#include "ui/pell_show_hint.h"

#include <algorithm>

#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

TPell_ShowHint* vr_PellShowHint = nullptr;

namespace {

constexpr int32_t kScreenWidth = 800, kScreenHeight = 600;
using widget_colour::kYellow;

}  // namespace

TPell_ShowHint::TPell_ShowHint() {
  Tvr_GrBasic::SetBounds(242, 112, 316, 288);
  Picture = WidgetCanvas().PictureId("add014");
  CursorKind = 9;
  CloseButton = new Tvr_Button(this);
  CloseButton->SetBounds(290, 12, 16, 16);
  CloseButton->Picture = WidgetCanvas().PictureId("cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
}

void TPell_ShowHint::Show(std::span<const std::string> Texts, int32_t High) {
  // Ten slots: a longer list is cut, never written past the last slot.
  High = std::min({High, kSlotCount - 1, static_cast<int32_t>(std::min<size_t>(Texts.size(), kSlotCount)) - 1});
  // Nothing to show: no window that would hold the game modal without a line.
  if (High < 0) return;
  if (!vr_PellShowHint) {
    vr_PellShowHint = new TPell_ShowHint();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PellShowHint);
  }
  TPell_ShowHint& w = *vr_PellShowHint;
  if (MenuHandler && MenuHandler->IsRegistered(&w)) {
    MenuHandler->SetModal(true, &w);
    MenuHandler->SetFocus(w.CloseButton);
  } else {
    w.SetVisible(true);
  }
  w.Slots.fill(std::string());
  for (int32_t i = 0; i <= High; ++i) {
    const std::string& text = Texts[static_cast<size_t>(i)];
    // A two-byte character lying across bytes 127 and 128, counted from 0, is left out whole, so
    // the slot holds 127 bytes.
    w.Slots[static_cast<size_t>(i)] = text.substr(0, vd::GbkCutPoint(text, kSlotBytes));
  }
  w.LastText = static_cast<uint8_t>(High);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0, my = MenuHandler ? MenuHandler->FMouseY : 0;
  // Left stays in 0 to 484 and Top in 0 to 312: with the mouse at x 700, 542 becomes 484.
  w.Left = std::clamp(mx - w.Width / 2, 0, kScreenWidth - w.Width);
  w.Top = std::clamp(my - w.Height / 2, 0, kScreenHeight - w.Height);
  w.Shown = true;
}

void TPell_ShowHint::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // The tenth line starts at 255 and ends at 275, inside the height of 288.
  for (int32_t i = 0; i <= LastText; ++i)
    canvas.DrawText(0, Left + 20, Top + 30 + 25 * i, 0, kYellow, 0, 360, 20, Slots[static_cast<size_t>(i)], true);
}

void TPell_ShowHint::Paint(Tvr_MenuHandler& Manager) {
  if (Shown) PaintWindow(Manager);
}

void TPell_ShowHint::CloseClick() {
  Shown = false;
  if (!MenuHandler) return;
  // Another window may have become modal since, and its modality must stay.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}
