/*
 * Lists the archived letters of a composer and hands the body of a clicked one back to it. Open
 * stores the composer's mode, and Owner finds the composer again from that mode whenever it is
 * needed; titles and bodies are read straight from it, not copied. The composer's FArchiveOn
 * governs the window: painting needs it nonzero, loading a body needs it to be 1, and closing sets
 * it to 0. Open does not set this flag, so the composer's side has to.
 */
#include "features/economy/mail/tolv_mail_list_form.h"

#include <algorithm>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "platform/code_page.h"
#include "ui/keld_memo.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace mail_list_window_detail {
constexpr int32_t kArchiveRowsShown = 11;
constexpr int32_t kArchiveRowLeft = 10;
constexpr int32_t kArchiveRowTop = 70;
constexpr int32_t kArchiveRowStep = 20;
}  // namespace mail_list_window_detail

using namespace mail_list_window_detail;

Ttolv_MailListForm::Ttolv_MailListForm() : Ttolv_ListFrameForm(GBK("存档信件"), 32, 45, 306) {
  FThumb->SetBounds(231, 35, 10, 10);
}

Ttolv_MailListForm::~Ttolv_MailListForm() {
  if (vr_MailListWindow == this) vr_MailListWindow = nullptr;
}

// No pointer to the composer is kept. The result is null for a mode outside kNormal to
// kConfession, and the callers test for null each time.
TKeld_EditMailForm* Ttolv_MailListForm::Owner() const {
  return FOwnerMode >= TKeld_EditMailForm::kNormal && FOwnerMode <= TKeld_EditMailForm::kConfession
             ? TKeld_EditMailForm::Global(FOwnerMode)
             : nullptr;
}

// Without an owner, or with an empty archive, the row count is 0 and FLastRow is -1.
void Ttolv_MailListForm::Open(uint8_t OwnerMode) {
  FOwnerMode = OwnerMode;
  const TKeld_EditMailForm* owner = Owner();
  FRowCount = owner ? static_cast<int32_t>(owner->FArchiveTitles.size()) : 0;
  FLastRow = FRowCount - 1;
  ShowModal();
}

// The flag is cleared before the window is queued, so Paint draws nothing more while the window
// waits to be freed.
void Ttolv_MailListForm::CloseClick() {
  if (TKeld_EditMailForm* owner = Owner()) owner->FArchiveOn = 0;
  Ttolv_ListFrameForm::CloseClick();
  if (vr_MailListWindow == this) vr_MailListWindow = nullptr;
}

int32_t Ttolv_MailListForm::EndRow() const {
  return std::max(FTopRow, std::min(FLastRow + 1, kArchiveRowsShown));
}

int32_t Ttolv_MailListForm::RowAt(int32_t X, int32_t Y) const {
  const TKeld_EditMailForm* owner = Owner();
  if (!owner) return -1;
  for (int32_t k = FTopRow; k < EndRow() && k < static_cast<int32_t>(owner->FArchiveTitles.size()); ++k) {
    const int32_t top = Top + kArchiveRowTop + kArchiveRowStep * (k - FTopRow);
    const auto length = static_cast<int32_t>(owner->FArchiveTitles[static_cast<size_t>(k)].size());
    // The clickable width follows the title's length in bytes: an 8-byte title reaches from Left +
    // 10 to Left + 80. An empty title cannot be hit.
    if (Rect(Left + kArchiveRowLeft, top, Left + kArchiveRowLeft * length, top + 18).Contains(X, Y)) return k;
  }
  return -1;
}

// The row is checked against FArchiveBodies as well, since RowAt has only checked it against the
// titles.
void Ttolv_MailListForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  TKeld_EditMailForm* owner = Owner();
  if (row < 0 || !owner || static_cast<size_t>(row) >= owner->FArchiveBodies.size()) return;
  // The picked body is remembered even when the flag keeps it from being loaded into the composer.
  vr_ArchivePickBody = owner->FArchiveBodies[static_cast<size_t>(row)];
  if (owner->FArchiveOn == 1) owner->FBodyMemo->LoadText(vr_ArchivePickBody);
}

void Ttolv_MailListForm::Draw() {
  Ttolv_ListFrameForm::Draw();
  WidgetCanvas().DrawPicture(FTrackPicture, Left + 239, Top + 43, true);
}

void Ttolv_MailListForm::Paint(Tvr_MenuHandler& Manager) {
  const TKeld_EditMailForm* owner = Owner();
  // Stops before the children too, so the buttons vanish together with the list.
  if (!owner || owner->FArchiveOn == 0) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  // Uses the same bounds and row steps as RowAt, so the row that lights up is the one a click
  // takes.
  for (int32_t k = FTopRow; k < EndRow() && k < static_cast<int32_t>(owner->FArchiveTitles.size()); ++k)
    canvas.DrawText(0, Left + kArchiveRowLeft, Top + kArchiveRowTop + kArchiveRowStep * (k - FTopRow), 0,
                    k == hover ? 0xFFE0 : 0xFFFF, 0, Width, 18, owner->FArchiveTitles[static_cast<size_t>(k)], true);
  PaintTail(Manager);
}
