/*
 * Shows the letter held as entry 0 of vr_MailRead and lets the player scroll, answer or close it.
 * The constructor builds the controls and ends with ShowLetter, which fills the two labels and
 * leaves the filtered body in the holder. The arrows and the thumb change the body memo's top line
 * through the shared memo scroll helpers, and UpdateThumb brings the thumb back in line with the
 * memo. A reply copies sender and title into a composer before this window closes. The window owns
 * the holder: the destructor deletes it, so the holder must be filled before the window is made
 * and must not be freed elsewhere while the window lives.
 */
#include "features/economy/mail/keld_read_mail_form.h"

#include <array>
#include <utility>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/mail_memo_scroll.h"
#include "features/economy/mail/mail_widgets.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_image.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/items/confession_board.h"

namespace read_mail_detail {

// Two-byte codes that look blank at the ends of a name.
constexpr std::array<std::pair<uint8_t, uint8_t>, 60> kBlankPairs = {{
    {0xA0, 0xFF}, {0xA1, 0x40}, {0xA1, 0x44}, {0xA1, 0x4E}, {0xA1, 0x4F}, {0xA1, 0x52}, {0xA1, 0xA3}, {0xA1, 0xAB},
    {0xA1, 0xC6}, {0xA1, 0xC8}, {0xA1, 0xC9}, {0xA1, 0xDF}, {0xA2, 0x07}, {0xA2, 0x09}, {0xA2, 0x0A}, {0xA2, 0x20},
    {0xA2, 0x58}, {0xA3, 0xBB}, {0xA3, 0xBC}, {0xA3, 0xDE}, {0xA3, 0xF8}, {0xC6, 0xBF}, {0xC6, 0xD9}, {0xC7, 0x3E},
    {0xC7, 0x3F}, {0xC7, 0x61}, {0xC7, 0x7B}, {0xC8, 0x03}, {0xC8, 0x1D}, {0xF9, 0xFF}, {0xFA, 0x40}, {0xFA, 0x44},
    {0xFA, 0x4E}, {0xFA, 0x4F}, {0xFA, 0x52}, {0xFA, 0xA3}, {0xFA, 0xAB}, {0xFA, 0xC6}, {0xFA, 0xC8}, {0xFA, 0xC9},
    {0xFA, 0xDF}, {0xFB, 0x07}, {0xFB, 0x09}, {0xFB, 0x0A}, {0xFB, 0x20}, {0xFB, 0x58}, {0xFC, 0xBB}, {0xFC, 0xBC},
    {0xFC, 0xDE}, {0xFC, 0xF8}, {0xFD, 0x1F}, {0xFD, 0x39}, {0xFF, 0xC4}, {0xFF, 0xF9}, {0xFF, 0xFA}, {0xFF, 0xFF},
    {0xC8, 0x58}, {0xFD, 0x74}, {0xFC, 0xAB}, {0xFC, 0x61},
}};

// Auto-sizing goes off before the bounds are set, so the label keeps its 155 x 20 box whatever
// caption it gets later.
Tvr_Label* ReadMailLabel(Tvr_GrBasic* Parent, int32_t X, int32_t Y, uint16_t Font, uint16_t Back) {
  Tvr_Label* l = MakeChild<Tvr_Label>(Parent);
  l->SetAutoSize(false);
  l->SetBounds(X, Y, 155, 20);
  l->SetFontColor(Font);
  l->SetBackColor(Back);
  return l;
}

}  // namespace read_mail_detail

using namespace read_mail_detail;

TKeld_ReadMailForm::TKeld_ReadMailForm() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBorder(0);
  SetBounds(200, 60, 274, 315);
  Picture = canvas.PictureId(MailPicture("bok006"));
  Visible = 1;
  FPortrait = MakeChild<TKeld_Image>(this);
  FPortrait->Picture = canvas.PictureId(MailPicture("bok008"));
  FPortrait->SetBounds(27, 30, 80, 52);
  FFromLabel = ReadMailLabel(this, 91, 31, 0xFFFF, 31);
  FTitleLabel = ReadMailLabel(this, 91, 63, 31, 0);
  FReplyButton = MakeMailButton(this, MailPicture("bok001"), 79, 267, 48, 20, [this] { ReplyClick(); });
  FReplyButton->SetFontColor(0xFFE0);
  FCloseButton = MakeMailButton(this, MailPicture("bok002"), 148, 267, 48, 20, [this] { CloseClick(); });
  FCloseButton->SetFontColor(0xFFE0);
  FBodyMemo = MakeChild<TKeld_Memo>(this);
  FBodyMemo->SetBounds(32, 101, 201, 153);
  FBodyMemo->ReadOnly = 1;
  FBodyMemo->Visible = 1;
  FUpButton = MakeMailButton(this, "bok003", 234, 99, 12, 12, [this] { ScrollUp(); });
  // Dragging calls ThumbMoved, which moves the text; letting go calls UpdateThumb, which puts the
  // thumb on the exact place of the line reached.
  FBodyThumb = MakeMailThumb(
      this, "scr005", 235, 12, kMailThumbMin, kMailThumbMax, [this] { ThumbMoved(); }, [this] { UpdateThumb(); });
  FDownButton = MakeMailButton(this, "bok004", 234, 245, 12, 12, [this] { ScrollDown(); });
  // Comes last because it writes into the labels made above.
  ShowLetter();
}

// Deleting the holder here covers each way the window can end. vr_ReadMailForm is cleared only if
// it still points here, so a newer window that has registered itself in the meantime stays
// registered.
TKeld_ReadMailForm::~TKeld_ReadMailForm() {
  delete vr_MailRead;
  vr_MailRead = nullptr;
  if (vr_ReadMailForm == this) vr_ReadMailForm = nullptr;
}

// Without a letter the labels keep their captions. The sender goes through SanitizeName but not
// through the word filter; title and body are filtered.
void TKeld_ReadMailForm::ShowLetter() {
  if (!vr_MailRead || !vr_MailRead->HasEntry(0)) return;
  FFromLabel->SetCaption(SanitizeName(vr_MailRead->FSenders[0]));
  FTitleLabel->SetCaption(MailFiltered(vr_MailRead->FTitles[0]));
  // The filtered body replaces the received one in the holder, so whoever fills FBodyMemo from
  // there gets the filtered text.
  vr_MailRead->FBodies[0] = MailFiltered(vr_MailRead->FBodies[0]);
}

// B2 matters for kind 2 alone; a kind other than 1 or 2 is never blank.
bool TKeld_ReadMailForm::IsBlankChar(int32_t Kind, uint8_t B1, uint8_t B2) {
  if (Kind == 1) return B1 == 0 || B1 == 32;
  if (Kind != 2) return false;
  for (const auto& [first, second] : kBlankPairs)
    if (first == B1 && second == B2) return true;
  return false;
}

// Walks the name character by character, so the second byte of a pair is never taken for a
// character of its own. Replacements are as long as what they replace, and only the outermost
// character at each end is looked at: in "  Bob" the first space becomes byte 10 and the second
// stays.
std::string TKeld_ReadMailForm::SanitizeName(const std::string& Name) {
  std::string out = Name;
  const size_t n = Name.size();
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<uint8_t>(Name[i]);
    if (b >= 128 && i + 1 < n) {
      // A pair is last when its two bytes end the name: in a 4-byte name of two pairs, i = 0 is
      // the first and i = 2 the last, so both are tested.
      const bool end = i == 0 || i + 2 == n;
      if (end && IsBlankChar(2, b, static_cast<uint8_t>(Name[i + 1]))) {
        out[i] = static_cast<char>(0xA1);
        out[i + 1] = static_cast<char>(0xB7);
      }
      i += 2;
    } else {
      // A byte of 128 or more with nothing after it also lands here and stays as it is, being
      // neither 0 nor 32.
      if ((i == 0 || i + 1 == n) && IsBlankChar(1, b, 0)) out[i] = 10;
      ++i;
    }
  }
  return out;
}

// Picks the composer by the title, prefills it, closes this window and hands the focus to the
// composer's body.
void TKeld_ReadMailForm::ReplyClick() {
  if (!vr_MailRead || !vr_MailRead->HasEntry(0)) return;
  // Copies, so the prefill does not hang on the holder, which goes away with this window.
  const std::string sender = vr_MailRead->FSenders[0];
  const std::string title = vr_MailRead->FTitles[0];
  const std::string confession = GBK("情人节告白信");
  TKeld_EditMailForm* mail = nullptr;
  // Matches a title that starts with the confession heading; a title shorter than the heading
  // compares unequal and takes the normal path.
  if (title.compare(0, confession.size(), confession) == 0) {
    vr_NoticeBoardListCount = 0;
    if (vr_MsgSender) vr_MsgSender->SendCmd49_170(1);
    mail = &TKeld_EditMailForm::Take(TKeld_EditMailForm::kConfession);
    mail->FToEdit->SetText(sender);
    mail->FToEdit->Relayout();
    // In a confession reply both recipient and title are locked; the normal reply below leaves
    // their Editable flags alone.
    mail->FToEdit->Editable = 0;
    mail->FTitleEdit->SetText(MailReplyTitle(title));
    mail->FTitleEdit->Editable = 0;
    mail->FTitleEdit->Relayout();
  } else {
    mail = &TKeld_EditMailForm::TakeLetterToPlayers();
    mail->FBodyMemo->ClearLine();
    // The name may stand anywhere in the sender text, not just at its start.
    if (sender.find(GBK("客服中心")) != std::string::npos) SetServiceMail(1);
    mail->FToEdit->SetText(sender);
    mail->FTitleEdit->SetText(MailReplyTitle(title));
    mail->FTitleEdit->Relayout();
  }
  CloseClick();
  if (MenuHandler) MenuHandler->SetFocus(mail->FBodyMemo);
}

// The window is queued rather than deleted because this runs inside the click handler of one of
// its own buttons. The global pointer is cleared at once, so other code no longer finds the window
// while it waits in the queue.
void TKeld_ReadMailForm::CloseClick() {
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->QueueFree(this);
  }
  if (vr_ReadMailForm == this) vr_ReadMailForm = nullptr;
}

void TKeld_ReadMailForm::ScrollUp() {
  if (MailMemoScrollUp(*FBodyMemo)) UpdateThumb();
}

void TKeld_ReadMailForm::ScrollDown() {
  if (MailMemoScrollDown(*FBodyMemo)) UpdateThumb();
}

// Runs after arrow steps, on release of the thumb and, through ChildScrolled, when a child reports
// scrolling.
void TKeld_ReadMailForm::UpdateThumb() {
  FLineCount = FBodyMemo->LineCount;
  // A body that fits leaves the thumb where it was dropped.
  MailMemoThumbTop(*FBodyMemo, FBodyThumb->Top);
}

// Leaves the thumb where the drag put it; it settles on a line's place when released.
void TKeld_ReadMailForm::ThumbMoved() {
  MailMemoThumbMoved(*FBodyMemo, FBodyThumb->Top);
}

void TKeld_ReadMailForm::Draw() {
  if (Visible) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
