/*
 * Runs the letter composer, from its openers to the send request. An opener gets the window of a
 * mode through Take, which reuses an open one, then presets its boxes and the focus. SendClick
 * joins title and body into one text, archives the letter, filters the text and picks the request
 * by FMode and the service flag, and ends in CloseCompose. The mail state and the service flag
 * live outside the window, in the bird and the command panel, so they outlast it and have to be
 * reset on closing. FListMode decides whether the recipient text is one name or a comma-ended
 * list.
 */
#include "features/economy/mail/keld_edit_mail_form.h"

#include "base/text_helpers.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/mail_archive.h"
#include "features/economy/mail/mail_memo_scroll.h"
#include "features/economy/mail/mail_widgets.h"
#include "features/economy/mail/tolv_fri_list_form.h"
#include "features/economy/mail/tolv_mail_list_form.h"
#include "net/msg_sender.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_memo.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/items/confession_board.h"
#include "world/own/role.h"

namespace edit_mail_detail {

constexpr size_t kMailTitleField = 30;
constexpr int32_t kRecipientBytes = 16;
constexpr uint16_t kConfessionTicket = 37280;
// An amount of exactly this much is enough.
constexpr uint32_t kConfessionMoney = 100000;
constexpr uint8_t kNewConfession = 1;
constexpr uint8_t kConfessionAnswer = 2;

TKeld_Editor* EditMailBox(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t MaxBytes) {
  TKeld_Editor* e = MakeChild<TKeld_Editor>(Parent);
  e->SetFontColor(31);
  e->SetBackColor(0);
  e->SetMaxLength(MaxBytes);
  e->SetBounds(X, Y, W, 20);
  return e;
}

// The answer to a confession already answered on the board needs no new
// confession step.
bool ConfessionAnswered(const std::string& Confessor) {
  // Without an own role the name is empty, so no entry with a named target can match.
  const std::string me = vr_Role1 ? vr_Role1->MyName() : std::string();
  for (const TConfessionRank& e : vr_ConfessionRanking)
    if (e.Name == Confessor && e.Target == me && !e.Reply.empty()) return true;
  return false;
}

bool MayConfess() {
  return vr_Role1 && !vr_Role1->HasItemCount(kConfessionTicket, 1, 1) && vr_Role1->FMoney >= kConfessionMoney;
}

}  // namespace edit_mail_detail

using namespace edit_mail_detail;

// SendClick puts the body straight after the title with no separator, so the fixed width marks
// where the body begins. The default title takes 6 bytes in GBK and gets 24 spaces; a title of 30
// bytes or more passes through unchanged and is not cut here.
std::string PadMailTitle(const std::string& Title) {
  std::string title = Title.empty() ? GBK("无标题") : Title;
  if (title.size() < kMailTitleField) title.append(kMailTitleField - title.size(), ' ');
  return title;
}

// In list mode a name counts only once its comma is found: "A,B," gives A and B, while "A,B" gives
// A alone. Outside list mode the text is returned whole, so an empty box still yields one empty
// name; in list mode an empty box yields no names.
std::vector<std::string> MailRecipientNames(uint8_t ListMode, const std::string& Text) {
  if (!ListMode) return {Text};
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t comma = Text.find(','); comma != std::string::npos; comma = Text.find(',', start)) {
    names.push_back(Text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

// The window does not store or register itself; Take does both. The Enter handlers lead from
// recipient to title and from title to body.
TKeld_EditMailForm::TKeld_EditMailForm(uint8_t Mode) : FMode(Mode) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBorder(0);
  SetBounds(400, 60, 274, 315);
  Picture = canvas.PictureId(MailPicture("bok006"));
  FStampPicture = canvas.PictureId("rea002");
  Visible = 1;
  FToEdit = EditMailBox(this, 89, 31, 128, kRecipientBytes);
  FToEdit->OnEnter = [this](uint16_t&, TShiftState) { ToEditEnter(); };
  FTitleEdit = EditMailBox(this, 89, 63, 155, static_cast<int32_t>(kMailTitleField));
  FTitleEdit->OnEnter = [this](uint16_t&, TShiftState) { TitleEditEnter(); };
  FFriendButton = MakeMailButton(this, "scr003", 221, 32, 24, 24, [this] { FriendButtonClick(); });
  FBodyMemo = MakeChild<TKeld_Memo>(this);
  FBodyMemo->SetBounds(32, 101, 201, 153);
  FBodyMemo->Visible = 1;
  FUpButton = MakeMailButton(this, "bok003", 234, 99, 12, 12, [this] { ScrollUp(); });
  // The first callback scrolls the body to match the thumb, the second sets the thumb to match the
  // body.
  FBodyThumb = MakeMailThumb(
      this, "bok005", 235, 12, kMailThumbMin, kMailThumbMax, [this] { ThumbMoved(); }, [this] { UpdateThumb(); });
  FDownButton = MakeMailButton(this, "bok004", 234, 245, 12, 12, [this] { ScrollDown(); });
  FSendButton = MakeMailButton(this, MailPicture("bok007"), 45, 267, 48, 20, [this] { SendClick(); });
  FSendButton->SetFontColor(0xFFE0);
  FCancelButton = MakeMailButton(this, MailPicture("bok002"), 113, 267, 48, 20, [this] { CloseCompose(); });
  FCancelButton->SetFontColor(0xFFE0);
  FArchiveButton = MakeMailButton(this, MailPicture("rea001"), 181, 267, 48, 20, [this] { ArchiveButtonClick(); });
}

// CloseCompose empties the global before the queued free, so a newer window may already be stored
// when this runs. Comparing with this keeps that newer window's pointer intact.
TKeld_EditMailForm::~TKeld_EditMailForm() {
  for (uint8_t mode = kNormal; mode <= kConfession; ++mode)
    if (Global(mode) == this) Global(mode) = nullptr;
}

// Returns the global itself by reference, so that callers can store into it or empty it. A mode
// outside 2..4 shares the normal window's global.
TKeld_EditMailForm*& TKeld_EditMailForm::Global(uint8_t Mode) {
  switch (Mode) {
    case kOrganisation:
      return vr_OrgMailForm;
    case kSect:
      return vr_SectMailForm;
    case kConfession:
      return vr_ConfessMailForm;
    default:
      return vr_EditMailForm;
  }
}

TKeld_EditMailForm& TKeld_EditMailForm::Take(uint8_t Mode) {
  TKeld_EditMailForm*& global = Global(Mode);
  if (!global) {
    // The mode is clamped to match Global's default case: mode 0 or 9 lands in the normal global
    // and also gets FMode kNormal. Otherwise CloseCompose and SendClick would work with a mode
    // that has no window of its own.
    global = new TKeld_EditMailForm(Mode < kNormal || Mode > kConfession ? kNormal : Mode);
    if (MenuHandler) MenuHandler->RegisterForm(global);
  }
  return *global;
}

// A window left over from another use keeps its settings, so each one is undone here. With the
// service flag still set, SendClick would send the letter by request 199 and ignore the recipient;
// with FListMode still 1, a plain name without a comma would give no recipient at all.
TKeld_EditMailForm& TKeld_EditMailForm::TakeLetterToPlayers() {
  TKeld_EditMailForm& mail = Take(kNormal);
  SetServiceMail(0);
  mail.FListMode = 0;
  mail.FToEdit->Editable = 1;
  mail.FFriendButton->SetEnabled(true);
  mail.FArchiveButton->SetEnabled(true);
  return mail;
}

void TKeld_EditMailForm::OpenBlank() {
  TKeld_EditMailForm& mail = TakeLetterToPlayers();
  mail.FToEdit->SetText(std::string());
  mail.FTitleEdit->SetText(std::string());
  mail.FTitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.FToEdit);
  SetMailState(kMailWriting);
}

// The flag alone steers SendClick to the service request; the recipient shown is never read for
// sending. TakeLetterToPlayers must not be used here, because it would clear the flag again.
void TKeld_EditMailForm::OpenService() {
  SetServiceMail(1);
  TKeld_EditMailForm& mail = Take(kNormal);
  mail.FToEdit->SetText(GBK("客服中心"));
  mail.FToEdit->Editable = 0;
  mail.FTitleEdit->SetText(std::string());
  mail.FFriendButton->SetEnabled(false);
  mail.FArchiveButton->SetEnabled(false);
  mail.FTitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.FTitleEdit);
}

// In the organisation and sect modes SendClick sends no names, so the recipient text is for
// display only.
void TKeld_EditMailForm::OpenMassLetter(uint8_t Mode, const std::string& Recipient) {
  TKeld_EditMailForm& mail = Take(Mode);
  mail.FBodyMemo->ClearLine();
  mail.FToEdit->SetText(Recipient);
  mail.FToEdit->SetEnabled(false);
  mail.FTitleEdit->SetText(std::string());
  mail.FTitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.FTitleEdit);
  SetMailState(kMailWriting);
}

// SendClick tells an answer from a new confession by "Re:" in front of this same title, so both
// places must keep the identical text. Locking the box keeps the player from changing it.
void TKeld_EditMailForm::OpenConfession() {
  TKeld_EditMailForm& mail = Take(kConfession);
  // Typed and shown text is GBK already: the preset title needs no conversion.
  mail.FTitleEdit->SetText(GBK("情人节告白信"));
  mail.FTitleEdit->Editable = 0;
  mail.FToEdit->SetText(std::string());
  if (MenuHandler) MenuHandler->SetFocus(mail.FToEdit);
}

// Line breaks are not kept: the lines "ab" and "cd" become "abcd".
std::string TKeld_EditMailForm::BodyText() const {
  std::string body;
  for (int32_t i = 0; i < static_cast<int32_t>(FBodyMemo->Lines.size()); ++i) body += FBodyMemo->LineText(i);
  return body;
}

std::vector<std::string> TKeld_EditMailForm::RecipientNames() const {
  return MailRecipientNames(FListMode, FToEdit->Text);
}

void TKeld_EditMailForm::SendClick() {
  vr_PickedNames.clear();
  const std::string title = PadMailTitle(FTitleEdit->Text);
  const std::string body = BodyText();
  // Archived before anything is checked or sent: a refused letter is kept too.
  ArchiveSentMail(vd::OwnManId(), title, ScrambleMailText(body + " "));
  // The archive took the text before this point, so it holds the unfiltered letter. Title and body
  // go through the filter as one string, and the time is added afterwards so that the filter never
  // sees it.
  std::string text = title + body + " ";
  text = MailFiltered(text);
  const std::vector<std::string> names = RecipientNames();
  text += "  " + DateTimeToGBText(platform::NowDateTime()) + " ";
  Tvr_MsgSender* sender = vr_MsgSender;
  if (FMode == kOrganisation) {
    if (sender) sender->SendCmd85(text);
  } else if (FMode == kSect) {
    if (sender) sender->SendSectCommand(14, text);
  } else if (FMode == kConfession) {
    const std::string answerHead = "Re:" + GBK("情人节告白信");
    // Only the beginning is compared, so whatever follows the answer title does not matter. A
    // shorter title never matches and is treated as a new confession.
    if (FTitleEdit->Text.compare(0, answerHead.size(), answerHead) == 0) {
      // The names can be empty in list mode, hence the check before names[0]. If the board already
      // shows a reply to that confessor, the confession step is left out and only the letter goes.
      if (!ConfessionAnswered(names.empty() ? std::string() : names[0]) && sender)
        sender->SendCmd49_170_v2(kConfessionAnswer);
      if (sender) sender->SendCmd55_255(names, text);
    } else if (!MayConfess()) {
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您的条件不符合，请参考月老的刊登告白教学。"), 0);
    } else if (sender) {
      sender->SendCmd49_170_v2(kNewConfession);
      sender->SendCmd55_255(names, text);
    }
  } else if (ServiceMailSet()) {
    if (sender) sender->SendCmd199_3(text);
    SetServiceMail(0);
  } else if (sender) {
    sender->SendCmd55_255(names, text);
  }
  // Must come last: closing empties the boxes from which title, body and names were read.
  CloseCompose();
}

// This runs inside a click handler of one of the window's own buttons, so the window is queued for
// freeing and not deleted on the spot. Its global is emptied at once, which lets the next Take
// build a fresh window in the meantime.
void TKeld_EditMailForm::CloseCompose() {
  vr_PickedNames.clear();
  FToEdit->Clear();
  FBodyMemo->ClearLine();
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->QueueFree(this);
  }
  if (Global(FMode) == this) Global(FMode) = nullptr;
  // Only the writing state is reset; a state that something else has set stays.
  if (MailState() == kMailWriting) SetMailState(kMailIdle);
  SetServiceMail(0);
}

// From here on the recipient text is read as a comma-ended list, so typing is locked: a name typed
// without its comma would be dropped. TakeLetterToPlayers undoes both settings.
void TKeld_EditMailForm::FriendButtonClick() {
  if (FMode != kNormal) return;
  FToEdit->Editable = 0;
  FListMode = 1;
  FPickParity = FPickParity ? 0 : 1;
  if (vr_FriListWindow) vr_FriListWindow->CloseClick();
  vr_FriListWindow = new Ttolv_FriListForm();
  if (MenuHandler) MenuHandler->RegisterForm(vr_FriListWindow);
  vr_FriListWindow->FillFriends();
}

// A refused read stops before anything changes. A missing archive still opens the window, with
// whatever titles and bodies an earlier read left here.
void TKeld_EditMailForm::ArchiveButtonClick() {
  TMailArchive archive;
  switch (ReadMailArchive(vd::OwnManId(), archive)) {
    case TMailArchiveRead::Refused:
      return;
    case TMailArchiveRead::Read:
      // The count is taken before the titles are moved out of the archive.
      FArchiveCount = static_cast<uint16_t>(archive.Titles.size());
      FArchiveTitles = std::move(archive.Titles);
      FArchiveBodies.clear();
      // The same call that scrambled the body on saving turns it back into readable text.
      for (const std::string& body : archive.Bodies) FArchiveBodies.push_back(ScrambleMailText(body));
      break;
    case TMailArchiveRead::Missing:
      break;
  }
  // The lists above are refreshed even if the archive window is open already, but no second window
  // is made.
  if (vr_MailListWindow) return;
  vr_MailListWindow = new Ttolv_MailListForm();
  if (MenuHandler) MenuHandler->RegisterForm(vr_MailListWindow);
  FArchiveOn = 1;
  vr_MailListWindow->Open(FMode);
}

void TKeld_EditMailForm::ToEditEnter() {
  if (MenuHandler) MenuHandler->SetFocus(FTitleEdit);
}

void TKeld_EditMailForm::TitleEditEnter() {
  if (MenuHandler) MenuHandler->SetFocus(FBodyMemo);
}

void TKeld_EditMailForm::ScrollUp() {
  if (MailMemoScrollUp(*FBodyMemo)) UpdateThumb();
}

void TKeld_EditMailForm::ScrollDown() {
  if (MailMemoScrollDown(*FBodyMemo)) UpdateThumb();
}

void TKeld_EditMailForm::UpdateThumb() {
  FLineCount = FBodyMemo->LineCount;
  // When the helper returns false, the thumb goes back to the top of its track.
  if (!MailMemoThumbTop(*FBodyMemo, FBodyThumb->Top)) FBodyThumb->Top = kMailThumbMin;
}

void TKeld_EditMailForm::ThumbMoved() {
  MailMemoThumbMoved(*FBodyMemo, FBodyThumb->Top);
}

// The stamp is placed relative to the window corner: with the window at (400, 60) it is drawn at
// (418, 315).
void TKeld_EditMailForm::Draw() {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(FStampPicture, Left + 18, Top + 255, true);
}
