/*
 * Takes mail entries off the front of a message and files them in parallel lists, where one index
 * means the same letter in each list. Both readers check the entire entry before they store or
 * erase, so a range error leaves the text and the lists unchanged. FillList turns the list
 * holder's entries into display lines.
 */
#include "features/economy/keld_mail.h"

#include "platform/range_error.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace {

constexpr size_t kMailTitle = 30;

size_t MailByte(const std::string& Text, size_t At) {
  if (At >= Text.size()) throw vd::RangeError("mail entry cut short");
  return static_cast<uint8_t>(Text[At]);
}

}  // namespace

void TKeld_Mail::AddHeader(std::string& Text) {
  const size_t nameLength = MailByte(Text, 0);
  const uint8_t read = static_cast<uint8_t>(MailByte(Text, 1 + nameLength));
  // With a 3-byte sender the name is at 1 to 3, the flag at 4 and the title at 5 to 34, so the
  // entry ends at 35.
  const size_t end = 2 + nameLength + kMailTitle;
  if (end > Text.size()) throw vd::RangeError("mail header: title cut short");
  FSenders.push_back(Text.substr(1, nameLength));
  FReadFlags.push_back(read);
  FTitles.push_back(Text.substr(2 + nameLength, kMailTitle));
  // A header has no body; the empty one keeps FBodies in step with the other lists.
  FBodies.emplace_back();
  ++FCount;
  // The next entry now starts at offset 0, so the call can be repeated on the same text.
  Text.erase(0, end);
  if (read == 0 && vr_ControlForm && vr_ControlForm->FBird) vr_ControlForm->FBird->FNoUnread = 0;
}

void TKeld_Mail::AddLetter(std::string& Text) {
  const size_t nameLength = MailByte(Text, 0);
  const size_t both = MailByte(Text, 1 + nameLength);
  // The length covers the title and the body: below the title's 30 bytes
  // the body would have a negative length.
  if (both < kMailTitle) throw vd::RangeError("letter shorter than its title");
  const size_t end = 2 + nameLength + both;
  if (end > Text.size()) throw vd::RangeError("letter cut short");
  const std::string title = Text.substr(2 + nameLength, kMailTitle);
  FSenders.push_back(Text.substr(1, nameLength));
  FTitles.push_back(title);
  // The length is one byte, so a body has at most 255 - 30 = 225 bytes.
  FBodies.push_back(Text.substr(2 + nameLength + kMailTitle, both - kMailTitle));
  FReadFlags.push_back(1);
  ++FCount;
  Text.erase(0, end);
  if (vr_ReadMailForm) vr_ReadMailForm->TitleLabel->SetCaption(title);
}

void TKeld_Mail::Clear() {
  FSenders.clear();
  FTitles.clear();
  FBodies.clear();
  FReadFlags.clear();
  FCount = 0;
}

void TKeld_ListMailForm::FillList() {
  FLines.clear();
  if (!vr_MailList) return;
  for (int32_t i = 0; i < vr_MailList->FCount; ++i)
    FLines.push_back(vr_MailList->FSenders[static_cast<size_t>(i)] + " " +
                     vr_MailList->FTitles[static_cast<size_t>(i)]);
}
