/*
 * Parses letters from the bytes received into a holder of four parallel vectors, and gives the
 * mail windows their shared flags and a common teardown. Both parsers cut the entry they read off
 * the front of the text, so repeated calls walk through it. The flags are kept in the bird button
 * and the command form; while those don't exist, reads give a default and writes are lost.
 */
#include "features/economy/mail/keld_mail.h"

#include <algorithm>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "features/economy/mail/tolv_fri_list_form.h"
#include "features/economy/mail/tolv_mail_list_form.h"
#include "platform/range_error.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "windows/control/bird_button.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"

namespace keld_mail_detail {

Tvr_BirdButton* MailBirdOfBar() {
  return vr_ControlForm ? vr_ControlForm->FBird : nullptr;
}

// The bytes of Text from At on, at most Count of them (none past the end).
std::string MailBytesAt(const std::string& Text, size_t At, size_t Count) {
  if (At >= Text.size()) return {};
  return Text.substr(At, std::min(Count, Text.size() - At));
}

// The global is emptied before the delete, so nobody finds a half-destroyed window through it.
// Modality and registration are given up first, or the manager would keep a pointer to freed
// memory.
template <class T>
void FreeMailWindow(T*& Window) {
  T* window = Window;
  Window = nullptr;
  if (!window) return;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == window) MenuHandler->SetModal(false, window);
    MenuHandler->UnregisterForm(window);
  }
  delete window;
}

}  // namespace keld_mail_detail

using namespace keld_mail_detail;

// An entry is a length byte n, n sender bytes, the read mark and a title of kTitleBytes. With n =
// 3 the sender is at 1..3, the mark at 4 and the title from 5. A text cut short is accepted:
// missing parts become empty and a missing mark counts as unread.
void TKeld_Mail::AddListEntry(std::string& Text) {
  if (Text.empty()) return;
  // The cast keeps lengths above 127 from turning negative.
  const size_t n = static_cast<uint8_t>(Text[0]);
  const std::string sender = MailBytesAt(Text, 1, n);
  const uint8_t read = 1 + n < Text.size() ? static_cast<uint8_t>(Text[1 + n]) : 0;
  const std::string title = MailBytesAt(Text, 2 + n, kTitleBytes);
  FSenders.push_back(sender);
  FReadMarks.push_back(read);
  FTitles.push_back(title);
  FBodies.emplace_back();
  ++FCount;
  Text.erase(0, std::min(Text.size(), n + 2 + kTitleBytes));
  if (read == 0) SetMailAllRead(0);
}

// Here a second length byte m covers title and body together. With n = 3 and m = 40, the content
// fills bytes 5..44 and the entry ends at 45. Every length is checked before the first vector
// changes, so a throw leaves the holder as it was.
void TKeld_Mail::AddContentEntry(std::string& Text) {
  if (Text.size() < 2) throw vd::RangeError("letter cut short");
  const size_t n = static_cast<uint8_t>(Text[0]);
  if (1 + n >= Text.size()) throw vd::RangeError("letter cut short");
  const size_t m = static_cast<uint8_t>(Text[1 + n]);
  const size_t end = 2 + n + m;
  if (end > Text.size()) throw vd::RangeError("letter cut short");
  // Content shorter than a full title is all title, and the body length m - titleBytes comes out
  // as 0, never below.
  const size_t titleBytes = std::min(m, kTitleBytes);
  const std::string title = Text.substr(2 + n, titleBytes);
  FSenders.push_back(Text.substr(1, n));
  FTitles.push_back(title);
  FBodies.push_back(Text.substr(2 + n + titleBytes, m - titleBytes));
  FReadMarks.push_back(1);
  ++FCount;
  Text.erase(0, end);
  if (vr_ReadMailForm) vr_ReadMailForm->FTitleLabel->SetCaption(title);
}

// All four vectors lose the same index, which keeps the letters aligned.
void TKeld_Mail::DeleteAt(int32_t Index) {
  if (!HasEntry(Index)) return;
  const auto at = static_cast<size_t>(Index);
  FSenders.erase(FSenders.begin() + static_cast<std::ptrdiff_t>(at));
  FTitles.erase(FTitles.begin() + static_cast<std::ptrdiff_t>(at));
  FBodies.erase(FBodies.begin() + static_cast<std::ptrdiff_t>(at));
  FReadMarks.erase(FReadMarks.begin() + static_cast<std::ptrdiff_t>(at));
  --FCount;
}

void TKeld_Mail::Clear() {
  FSenders.clear();
  FTitles.clear();
  FBodies.clear();
  FReadMarks.clear();
  FCount = 0;
}

uint8_t MailState() {
  const Tvr_BirdButton* bird = MailBirdOfBar();
  return bird ? bird->FMailWindow : kMailIdle;
}

void SetMailState(uint8_t State) {
  if (Tvr_BirdButton* bird = MailBirdOfBar()) bird->FMailWindow = State;
}

void SetMailAllRead(uint8_t AllRead) {
  if (Tvr_BirdButton* bird = MailBirdOfBar()) bird->FNoUnread = AllRead;
}

bool ServiceMailSet() {
  return vr_CommandForm && vr_CommandForm->FServiceMailFlag != 0;
}

void SetServiceMail(uint8_t Flag) {
  if (vr_CommandForm) vr_CommandForm->FServiceMailFlag = Flag;
}

void FreeMailWindows() {
  FreeMailWindow(vr_MailListWindow);
  FreeMailWindow(vr_FriListWindow);
  for (uint8_t mode = TKeld_EditMailForm::kNormal; mode <= TKeld_EditMailForm::kConfession; ++mode)
    FreeMailWindow(TKeld_EditMailForm::Global(mode));
  FreeMailWindow(vr_ListMailForm);
  FreeMailWindow(vr_ReadMailForm);
  // The list window's destructor has already deleted the holder and set it to null; this covers a
  // holder that had no window.
  delete vr_MailList;
  vr_MailList = nullptr;
  delete vr_MailRead;
  vr_MailRead = nullptr;
  vr_PickedNames.clear();
}
