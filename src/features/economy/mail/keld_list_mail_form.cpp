/*
 * Shows the letters of vr_MailList as rows and lets the player answer, delete or begin letters.
 * Row, mark and holder entry belong together by index, so any change to the holder has to be
 * followed by FillList, which rebuilds the rows, the counts and the all-read flag. The scroll
 * buttons change TopIndex and then move the thumb, while dragging the thumb computes TopIndex. The
 * window owns the holder: its destructor deletes vr_MailList.
 */
#include "features/economy/mail/keld_list_mail_form.h"

#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/mail_widgets.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_list_box.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace list_mail_detail {

constexpr size_t kRowTitleBytes = 22;
constexpr size_t kRowSenderBytes = 20;
// Requests 58 and 66 carry a row as one byte.
constexpr int32_t kLastByteRow = 255;

Tvr_Label* CountLabel(Tvr_GrBasic* Parent, int32_t X, int32_t Y) {
  Tvr_Label* l = MakeChild<Tvr_Label>(Parent);
  l->SetFontColor(0xF800);
  l->SetBackColor(0);
  l->MoveTo(X, Y);
  return l;
}

}  // namespace list_mail_detail

using namespace list_mail_detail;

// An index without an entry gives an empty row. Title and sender are cut first and filtered after,
// so the filter works on the shortened text. A read mark of 0 means unread, any other value read.
std::string MailListRowText(int32_t Index) {
  if (!vr_MailList || !vr_MailList->HasEntry(Index)) return {};
  const auto i = static_cast<size_t>(Index);
  const std::string state = vr_MailList->FReadMarks[i] == 0 ? GBK("未读") : GBK("已读");
  return " " + state + " " + MailFiltered(MailCut(vr_MailList->FTitles[i], kRowTitleBytes)) + "   " +
         MailFiltered(MailCut(vr_MailList->FSenders[i], kRowSenderBytes));
}

// Only the two counts are filled in here; the rows stay empty until FillList runs.
TKeld_ListMailForm::TKeld_ListMailForm() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBorder(0);
  // The frame picture reaches the buttons at the bottom and the close button
  // at the right.
  SetBounds(300, 60, 391, 335);
  Picture = canvas.PictureId(MailPicture("bok015"));
  Visible = 1;
  FTotalLabel = CountLabel(this, 77, 29);
  FUnreadLabel = CountLabel(this, 77, 59);
  FCloseButton = MakeMailButton(this, "cls002", 375, 20, 16, 16, [this] { CloseClick(); });
  FReplyButton = MakeMailButton(this, MailPicture("bok009"), 109, 315, 48, 20, [this] { ReplyClick(); });
  FDeleteButton = MakeMailButton(this, MailPicture("bok010"), 180, 315, 48, 20, [this] { DeleteClick(); });
  FNewButton = MakeMailButton(this, MailPicture("bok011"), 251, 315, 48, 20, [this] { NewMailClick(); });
  FMailList = MakeChild<TKeld_ListBox>(this);
  FMailList->SetAutoSize(0);
  FMailList->SetBounds(39, 116, 323, 186);
  FMailList->VisibleRows = kVisibleRows;
  FMailList->Visible = 1;
  FUpButton = MakeMailButton(this, "bok003", 362, 113, 12, 12, [this] { ScrollUp(); });
  FDownButton = MakeMailButton(this, "bok004", 362, 292, 12, 12, [this] { ScrollDown(); });
  FListThumb = MakeMailThumb(
      this, "bok005", 364, 10, kThumbMin, kThumbMax, [this] { ThumbMoved(); }, [this] { UpdateThumb(); });
  int32_t unread = 0;
  if (vr_MailList)
    for (uint8_t mark : vr_MailList->FReadMarks) unread += mark == 0 ? 1 : 0;
  FTotalLabel->SetCaption(std::to_string(vr_MailList ? vr_MailList->FCount : 0));
  FUnreadLabel->SetCaption(std::to_string(unread));
}

// Both globals are emptied so that the null checks elsewhere hold. The window's own global is
// cleared only if it still points here, because CloseClick may have made room for a newer window.
TKeld_ListMailForm::~TKeld_ListMailForm() {
  delete vr_MailList;
  vr_MailList = nullptr;
  if (vr_ListMailForm == this) vr_ListMailForm = nullptr;
}

void TKeld_ListMailForm::FillList() {
  FMailList->Clear();
  // Starts as all read and drops to 0 at the first unread letter, so an empty list counts as all
  // read.
  SetMailAllRead(1);
  int32_t unread = 0;
  const int32_t count = vr_MailList ? vr_MailList->FCount : 0;
  for (int32_t i = 0; i < count; ++i) {
    if (vr_MailList->FReadMarks[static_cast<size_t>(i)] == 0) {
      SetMailAllRead(0);
      ++unread;
    }
    FMailList->AddItem(MailListRowText(i));
    // Each row starts unmarked; DeleteClick looks for "1".
    FMailList->Marks.push_back("0");
  }
  FTotalLabel->SetCaption(std::to_string(count));
  FUnreadLabel->SetCaption(std::to_string(unread));
}

void TKeld_ListMailForm::DeleteClick() {
  std::vector<int32_t> marked;
  const int32_t count = vr_MailList ? vr_MailList->FCount : 0;
  for (int32_t row = 0; row < static_cast<int32_t>(FMailList->Marks.size()); ++row) {
    // A row beyond the holder (a newer list replaced it) or beyond one byte
    // is never sent: it would delete another letter.
    if (row >= count || row > kLastByteRow) break;
    if (FMailList->Marks[static_cast<size_t>(row)] == "1") marked.push_back(row);
  }
  // The rows are sent before anything is removed, while they still carry the numbers of the full
  // list.
  if (vr_MsgSender) vr_MsgSender->SendCmd66(marked);
  // Erasing runs from the last row to the first so that the remaining indexes stay valid. With
  // rows 1 and 3 marked, 3 goes first and 1 still names the same letter; the other way round,
  // erasing 1 would move letter 3 to index 2. A marked row implies a count above 0, so the holder
  // exists here.
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    FMailList->Marks.erase(FMailList->Marks.begin() + *it);
    vr_MailList->DeleteAt(*it);
  }
  FillList();
}

void TKeld_ListMailForm::ReplyClick() {
  const int32_t row = FMailList->Selected;
  if (!vr_MailList || !vr_MailList->HasEntry(row)) return;
  const auto i = static_cast<size_t>(row);
  TKeld_EditMailForm& mail = TKeld_EditMailForm::TakeLetterToPlayers();
  mail.FBodyMemo->ClearLine();
  const std::string& sender = vr_MailList->FSenders[i];
  // Has to come after TakeLetterToPlayers, which clears the flag. With it set, the answer goes out
  // as a service letter.
  if (sender.find(GBK("客服中心")) != std::string::npos) SetServiceMail(1);
  const std::string& title = vr_MailList->FTitles[i];
  mail.FToEdit->SetText(sender);
  mail.FTitleEdit->SetText(MailReplyTitle(title));
  mail.FTitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.FToEdit);
}

// Unlike OpenBlank, this empties the body too and leaves the mail state alone.
void TKeld_ListMailForm::NewMailClick() {
  TKeld_EditMailForm& mail = TKeld_EditMailForm::TakeLetterToPlayers();
  mail.FBodyMemo->ClearLine();
  mail.FToEdit->SetText(std::string());
  mail.FTitleEdit->SetText(std::string());
  mail.FTitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.FToEdit);
}

// The close button's own handler is still running, so the window is only queued. The letter holder
// lives on until the destructor runs.
void TKeld_ListMailForm::CloseClick() {
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->QueueFree(this);
  }
  if (vr_ListMailForm == this) vr_ListMailForm = nullptr;
  SetMailState(kMailIdle);
}

void TKeld_ListMailForm::ScrollUp() {
  if (FMailList->TopIndex < 1) return;
  --FMailList->TopIndex;
  UpdateThumb();
}

void TKeld_ListMailForm::ScrollDown() {
  const auto rows = static_cast<int32_t>(FMailList->Items.size());
  // The last page is the limit: with 12 rows and 8 visible, TopIndex stops at 4. If all rows fit,
  // the limit is 0 or less and nothing scrolls.
  if (FMailList->TopIndex >= rows - FMailList->VisibleRows) return;
  ++FMailList->TopIndex;
  UpdateThumb();
}

// Scales the thumb's way along its 154-pixel track to the rows that don't fit. With 12 rows and 8
// visible, 4 are left over, so a thumb at 203 gives 77 * 4 / 154 = 2. The division rounds down.
void TKeld_ListMailForm::ThumbMoved() {
  const auto rows = static_cast<int32_t>(FMailList->Items.size());
  const int32_t visible = FMailList->VisibleRows;
  if (visible < rows)
    FMailList->TopIndex = (FListThumb->Top - kThumbMin) * (rows - visible) / (kThumbMax - kThumbMin);
  else
    FMailList->TopIndex = 0;
}

// The reverse of ThumbMoved: TopIndex 2 with 12 rows and 8 visible gives 126 + 2 * 154 / 4 = 203.
void TKeld_ListMailForm::UpdateThumb() {
  const auto rows = static_cast<int32_t>(FMailList->Items.size());
  const int32_t visible = FMailList->VisibleRows;
  // Also keeps the division below from dividing by zero when the rows exactly fill the box.
  if (visible >= rows) return;
  FListThumb->Top = kThumbMin + FMailList->TopIndex * (kThumbMax - kThumbMin) / (rows - visible);
}

void TKeld_ListMailForm::Draw() {
  if (Visible) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
