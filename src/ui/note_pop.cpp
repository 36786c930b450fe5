/*
 * Draws a five-item menu over a picture and runs the item that is clicked. A click first refreshes
 * the target from the message log, then is turned into an item number from 1 to 5 that selects the
 * action. Hovering is tested against the rectangles in the item table but clicking against
 * ItemRect, so moving an item means changing both. The table's order must also match the numbers
 * in the click switch.
 */
#include "ui/note_pop.h"

#include <array>

#include "app/stage_ctrl.h"
#include "features/family/marn_set_note_color.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/player_lists.h"
#include "ui/spar_invitation.h"
#include "ui/widget_canvas.h"

TMarn_NotePop* vr_NotePop = nullptr;

namespace {
constexpr size_t kMessageRoom = 90;

struct Item {
  const std::string& caption;
  int32_t y;
  TRect highlight;  // relative to Left, Top
  int32_t wrap;
};

const std::array<Item, 5>& Items() {
  static const std::array<Item, 5> items{{
      {GBK("设成拒听者"), 12, Rect(7, 12, 87, 28), 96},
      {GBK("设成好友"), 30, Rect(7, 30, 71, 46), 96},
      {GBK("设定字型颜色"), 48, Rect(7, 48, 103, 64), 128},
      {GBK("邀请对方切磋"), 66, Rect(7, 66, 135, 82), 128},
      {GBK("复制"), 84, Rect(7, 84, 135, 100), 128},
  }};
  return items;
}

bool Inside(const TRect& r, int32_t x, int32_t y) {
  // Right and bottom edges are outside, so a pixel on the border of two touching items belongs to
  // the lower one only.
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
}  // namespace

TMarn_NotePop::TMarn_NotePop() {
  SetBounds(50, 150, 105, 109);
  Picture = WidgetCanvas().PictureId("org009");
  OnOpenColours = [] { TMarn_SetNoteColor::OpenWindow(); };
}

TRect TMarn_NotePop::ItemRect(int32_t I) const {
  // Items are 18 pixels high without gaps: item 2 covers Top + 30 up to, but not including, Top +
  // 48.
  return Rect(Left + 7, Top + 12 + 18 * (I - 1), Left + 87, Top + 12 + 18 * I);
}

void TMarn_NotePop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  auto& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  for (const Item& item : Items()) {
    // The highlight rectangles are relative to the menu, so the mouse position is brought into the
    // same coordinates.
    const bool hover = Inside(item.highlight, Manager.FMouseX - Left, Manager.FMouseY - Top);
    canvas.DrawText(0, Left + 7, Top + item.y, 0, hover ? 0x07E0 : 0x0841, hover ? 0xF800 : 0, item.wrap, 15,
                    item.caption, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_NotePop::LeftButtonDown(TShiftState /*Shift*/, int32_t X, int32_t Y) {
  // This must come before any action, or the action would work on the target of an earlier
  // opening.
  SyncTargetFromLog();
  int32_t clicked = 0;
  for (int32_t i = 1; i <= 5 && !clicked; ++i)
    if (Inside(ItemRect(i), X, Y)) clicked = i;
  if (!clicked) return;
  // While the cursor is in an action mode only the list items act.
  const bool cursorBusy = vr_Cursor && vr_Cursor->Kind != 0;
  if (cursorBusy && clicked > 2) return;
  switch (clicked) {
    case 1:
      // A target of 0 or -1 means the row has no writer, and the click does nothing.
      if (TargetId > 0) BlockTarget();
      break;
    case 2:
      if (TargetId > 0) BefriendTarget();
      break;
    case 3:
      if (OnOpenColours) OnOpenColours();
      break;
    case 4:
      InviteToSpar(TargetId);
      break;
    case 5:
      CopyLine();
      break;
    default:
      break;
  }
}

void TMarn_NotePop::BlockTarget() {
  player_lists::BlockPlayer(OwnId, TargetId);
}

void TMarn_NotePop::BefriendTarget() {
  player_lists::BefriendPlayer(OwnId, TargetId);
}

void TMarn_NotePop::CopyLine() {
  platform::GetHost().SetClipboardText(TargetText.substr(0, std::min(TargetText.size(), kMessageRoom)));
}

void TMarn_NotePop::SyncTargetFromLog() {
  // For a menu the log does not own, the values its opener set are kept.
  if (!vr_NoteForm || vr_NoteForm->FNotePop != this) return;
  TargetId = vr_NoteForm->FTargetId;
  // Cleared first, so that a row or message index out of range leaves an empty text and not the
  // previous row's.
  TargetText.clear();
  const int32_t row = vr_NoteForm->FTargetRow;
  if (row >= 0 && row < static_cast<int32_t>(vr_NoteForm->FRows.size())) {
    // A row only refers to its message, so the menu gets the text of the stored message, not of
    // the one wrapped row that was clicked.
    const int32_t message = vr_NoteForm->FRows[static_cast<size_t>(row)].MessageIndex;
    if (message >= 0 && message < static_cast<int32_t>(vr_NoteForm->FMessages.size()))
      TargetText = vr_NoteForm->FMessages[static_cast<size_t>(message)];
  }
  if (vr_StageCtrl) OwnId = vr_StageCtrl->OwnId;
}
