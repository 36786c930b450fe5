/*
 * Shows a page of prizes from the stage controller's table and turns a click on a row into a
 * withdrawal request. Open takes the number of prizes to list, and CountShownRows settles the
 * first row and how many follow; Paint and LeftButtonDown both work from that result. A click
 * keeps the item's id in FPickedItem and opens the shared number prompt, whose answer comes back
 * later through vr_ZRKingBox to QuantityEntered, which queues the request. The prizes stay in the
 * stage controller and are looked up again on each use.
 */
#include "features/events/zr_king_box.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"

namespace king_box_detail {

constexpr int32_t kBoxRowPitch = 21;
constexpr int32_t kBoxThumbMin = 42, kBoxThumbMax = 264;
constexpr int32_t kQuantityDigits = 3, kPromptLimit = 16;

// Entry E (1-based) of the prize list; none past the list's end.
const Tvr_StageCtrl::TTournamentPrize* BoxEntry(int32_t E) {
  // The size is tested on each call because the table may have changed since the rows were
  // counted. With 3 prizes, 1..3 give an entry and 0 or 4 give null.
  if (!vr_StageCtrl || E < 1 || static_cast<size_t>(E) > vr_StageCtrl->TournamentPrizes.size()) return nullptr;
  return &vr_StageCtrl->TournamentPrizes[static_cast<size_t>(E - 1)];
}

}  // namespace king_box_detail

using namespace king_box_detail;

TZR_KingBox::TZR_KingBox() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(280, 120, 290, 340);
  SetBorder(8);
  Picture = canvas.PictureId("child02");
  FScroll.Page = kPageRows;
  FScroll.ThumbMin = kBoxThumbMin;
  FScroll.ThumbMax = kBoxThumbMax;
  FCloseButton = AddEventCloseButton(this, 262, 5, [this] { CloseWindow(); });
  FUpButton = AddEventButton(this, "scr007", 260, 32, 12, 12, [this] { ScrollUp(); });
  FDownButton = AddEventButton(this, "scr008", 260, 302, 12, 12, [this] { ScrollDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(260, kBoxThumbMin, 15, 27);
  FThumb->SetMinPos(kBoxThumbMin);
  FThumb->SetMaxPos(kBoxThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
}

TZR_KingBox::~TZR_KingBox() {
  if (vr_ZRKingBox == this) vr_ZRKingBox = nullptr;
}

void TZR_KingBox::CountShownRows() {
  const int32_t held = vr_StageCtrl ? static_cast<int32_t>(vr_StageCtrl->TournamentPrizes.size()) : 0;
  // With FCount 25, 12 prizes held and First at 8, rows is 12, First comes back to 2 and ten rows
  // are shown.
  const int32_t rows = std::min(FCount, held);
  // A shorter list than before brings the first row back into it.
  FScroll.First = std::clamp(FScroll.First, 0, std::max(0, rows - kPageRows));
  FShownRows = std::clamp(rows - FScroll.First, 0, kPageRows);
}

void TZR_KingBox::Open(int32_t Count) {
  FCount = std::clamp(Count, 0, static_cast<int32_t>(Tvr_StageCtrl::kTournamentPrizes));
  CountShownRows();
  PlaceThumb();
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TZR_KingBox::CloseWindow() {
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_ZRKingBox, this);
}

void TZR_KingBox::ScrollUp() {
  FScroll.Up();
  PlaceThumb();
  CountShownRows();
}

void TZR_KingBox::ScrollDown() {
  FScroll.Down(FCount);
  PlaceThumb();
  CountShownRows();
}

// The thumb stays where the drag has it; PlaceThumb snaps it to the row's own position on release.
void TZR_KingBox::ThumbMoved() {
  FScroll.FromThumb(FCount, FThumb->Top);
  CountShownRows();
}

void TZR_KingBox::PlaceThumb() {
  FThumb->Top = FScroll.ThumbPos(FCount);
}

void TZR_KingBox::QuantityEntered(bool OK, int32_t Value) {
  // The prompt is shared, so the limit of three set by LeftButtonDown is lifted before the first
  // return, whatever the answer.
  if (vr_TextInputForm) vr_TextInputForm->Edit->SetMaxLength(kPromptLimit);
  const Tvr_StageCtrl::TTournamentPrize* entry = nullptr;
  // Searched by id and not by row, since scrolling or a new list may have moved the prize while
  // the prompt was open. Among entries with the same id the first one counts.
  for (int32_t e = 1; e <= static_cast<int32_t>(Tvr_StageCtrl::kTournamentPrizes) && !entry; ++e) {
    const Tvr_StageCtrl::TTournamentPrize* at = BoxEntry(e);
    if (!at) break;
    if (at->ItemId == FPickedItem) entry = at;
  }
  if (!entry) return;
  if (Value > entry->Count || Value <= 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请输入正确数字"), 0);
    return;
  }
  if (!OK) return;
  // Item 300 taken five times goes out as 31 6A 01 2C 01 05 00, both words low byte first.
  std::string request{0x31, 0x6A, 0x01};
  request += PackWordLE(entry->ItemId);
  request += PackWordLE(static_cast<uint16_t>(Value));
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

TRect TZR_KingBox::RowRect(int32_t R) const {
  const int32_t y = Top + 80 + kBoxRowPitch * R;
  return Rect(Left + 45, y, Left + 260, y + 16);
}

void TZR_KingBox::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, 330, Top + 15, 0, 0xFC00, 0, 320, 20, GBK("请选择欲提领物品"), true);
}

void TZR_KingBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t e = r + FScroll.First + 1;
    const Tvr_StageCtrl::TTournamentPrize* entry = BoxEntry(e);
    if (!entry) break;
    const TRect row = RowRect(r);
    const std::string number = std::to_string(e);
    // Eight pixels a digit keep the dots in one column: "9" starts at Left + 34 and "10" at Left +
    // 26, so both end at Left + 42.
    c.DrawText(0, Left + 42 - 8 * static_cast<int32_t>(number.size()), row.Top, 0, 0x0841, 0, 192, 20, number + ".",
               true);
    const bool hover = row.Contains(Manager.FMouseX, Manager.FMouseY);
    const uint16_t back = hover ? 0xF800 : 0, fore = hover ? 0xFFE0 : 0x0841;
    c.DrawText(0, Left + 50, row.Top, 0, fore, back, 192, 20, entry->Name, true);
    c.DrawText(0, Left + 210, row.Top, 0, fore, back, 192, 20, "x" + std::to_string(entry->Count), true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TZR_KingBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t r = 0; r < FShownRows; ++r) {
    if (!RowRect(r).Contains(X, Y)) continue;
    const Tvr_StageCtrl::TTournamentPrize* entry = BoxEntry(r + FScroll.First + 1);
    if (!entry || entry->ItemId == 0 || !vr_TextInputForm) return;
    FPickedItem = entry->ItemId;
    // The answer looks the window up again instead of capturing this, as the window may be gone by
    // then.
    vr_TextInputForm->AskNumber(GBK("  请输入数量 1..") + std::to_string(entry->Count), 0, [](bool OK, int32_t Value) {
      if (vr_ZRKingBox) vr_ZRKingBox->QuantityEntered(OK, Value);
    });
    vr_TextInputForm->Edit->SetMaxLength(kQuantityDigits);
    return;
  }
}
