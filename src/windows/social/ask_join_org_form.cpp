/*
 * Decodes an organisation invitation, shows it as a modal window and passes the player's answer to
 * a callback. ShowInvitation splits the text, has TOrgInviteRecord::Read decode the fixed record
 * and stores the result only when that worked. Until then Draw paints just the background. The
 * rule buttons change only FRuleNumber, which the next Draw uses; accept and refuse both end in
 * Answer, which closes the window.
 */
#include "windows/social/ask_join_org_form.h"

#include "base/file_log.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace ask_join_org_detail {

// The offsets follow from the field sizes: the name takes 1 + 20 bytes, 15 officers of 17 bytes
// end at 276, the numbers take 4, 4 and 8 bytes up to 292, and 15 rules of 101 bytes end at 1807.
// Changing one room moves everything after it.
constexpr size_t kOfficersAt = 21;
constexpr size_t kNumberAAt = 276;
constexpr size_t kNumberBAt = 280;
constexpr size_t kNumberCAt = 284;
constexpr size_t kRulesAt = 292;
constexpr int32_t kNumbersEndX = 543;
constexpr int32_t kNameLabelLeft = 237;

// A length byte at Off and at most Room bytes after it.
std::string InviteText(const std::string& Bytes, size_t Off, size_t Room) {
  // The cast keeps a length byte of 200 from becoming negative where char is signed. Off has to
  // lie inside Bytes, which Read ensures by checking the size first.
  const size_t length = std::min<size_t>(static_cast<unsigned char>(Bytes[Off]), Room);
  return Bytes.substr(Off + 1, length);
}

// The lowest byte comes first: 10 27 00 00 in hexadecimal gives 10000. Width may be at most 8, the
// size of the result.
uint64_t InviteLittleEndian(const std::string& Bytes, size_t Off, size_t Width) {
  uint64_t v = 0;
  for (size_t i = 0; i < Width; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(Bytes[Off + i])) << (8 * i);
  return v;
}

// Screen offset of officer place P (1..15) in the window.
TPoint OfficerPlace(int32_t P) {
  if (P == 1) return {120, 96};
  static constexpr std::array<int32_t, 7> rowTops = {114, 132, 152, 172, 192, 212, 232};
  // Even places stand on the left and odd ones on the right. Place 7 gives row 2, so it is drawn
  // at 256, 152; place 15 gives row 6, the last entry.
  const int32_t row = P / 2 - 1;  // places 2 and 3 share the first row
  return {P % 2 == 0 ? 120 : 256, rowTops[static_cast<size_t>(row)]};
}

}  // namespace ask_join_org_detail

bool TOrgInviteRecord::Read(const std::string& Bytes) {
  // Everything below indexes without further checks and relies on this test. A failed read leaves
  // the record as it was.
  if (Bytes.size() < kSize) return false;
  Name = ask_join_org_detail::InviteText(Bytes, 0, kNameRoom);
  for (size_t i = 0; i < Officers.size(); ++i)
    Officers[i] =
        ask_join_org_detail::InviteText(Bytes, ask_join_org_detail::kOfficersAt + i * (kOfficerRoom + 1), kOfficerRoom);
  NumberA = static_cast<int32_t>(ask_join_org_detail::InviteLittleEndian(Bytes, ask_join_org_detail::kNumberAAt, 4));
  NumberB = static_cast<int32_t>(ask_join_org_detail::InviteLittleEndian(Bytes, ask_join_org_detail::kNumberBAt, 4));
  NumberC = static_cast<int64_t>(ask_join_org_detail::InviteLittleEndian(Bytes, ask_join_org_detail::kNumberCAt, 8));
  for (size_t i = 0; i < Rules.size(); ++i)
    Rules[i] = ask_join_org_detail::InviteText(Bytes, ask_join_org_detail::kRulesAt + i * (kRuleRoom + 1), kRuleRoom);
  return true;
}

Tvr_AskJoinOrgForm::Tvr_AskJoinOrgForm() {
  SetBounds(109, 49, 610, 450);
  SetBorder(0);
  Picture = org_windows::PairPicture("org017");
  FNameLabel = MakeChild<Tvr_FixedLabel>(this);
  FNameLabel->SetBounds(ask_join_org_detail::kNameLabelLeft, 38, 144, 20);
  FNameLabel->SetFontColor(widget_colour::kWhite);
  FNameLabel->SetBackColor(0);
  FNameLabel->SetFontSize(0);
  FNameLabel->Transparent = 1;
  FAcceptButton = MakeChild<Tvr_ModalButton>(this);
  FAcceptButton->Picture = org_windows::PairPicture("org018");
  FAcceptButton->SetBounds(229, 383, 59, 28);
  FAcceptButton->OnClick = [this] { AcceptClick(); };
  FRefuseButton = MakeChild<Tvr_ModalButton>(this);
  FRefuseButton->Picture = org_windows::PairPicture("org019");
  FRefuseButton->SetBounds(330, 383, 59, 28);
  FRefuseButton->OnClick = [this] { RefuseClick(); };
  FPrevRuleButton = MakeChild<Tvr_Button>(this);
  FPrevRuleButton->Picture = WidgetCanvas().PictureId("org020");
  FPrevRuleButton->SetBounds(556, 286, 12, 12);
  FPrevRuleButton->OnClick = [this] { PrevRuleClick(); };
  FNextRuleButton = MakeChild<Tvr_Button>(this);
  FNextRuleButton->Picture = WidgetCanvas().PictureId("org021");
  FNextRuleButton->SetBounds(556, 320, 12, 12);
  FNextRuleButton->OnClick = [this] { NextRuleClick(); };
}

Tvr_AskJoinOrgForm::~Tvr_AskJoinOrgForm() {
  // The global pointer is cleared only if it still names this window, so a newer invitation is not
  // lost.
  if (vr_AskJoinOrgForm == this) vr_AskJoinOrgForm = nullptr;
}

bool Tvr_AskJoinOrgForm::ShowInvitation(const std::string& Text, org_windows::TOrgAnswer Callback) {
  const size_t sep = Text.find("@#@");
  TOrgInviteRecord record;
  // The separator is tested first, because npos + 3 would wrap round to a small offset. The first
  // "@#@" counts, so such bytes inside the record do no harm, but the inviter's name cannot
  // contain them.
  if (sep == std::string::npos || !record.Read(Text.substr(sep + 3))) {
    WriteErrorLog("organisation invitation refused: no 1807-byte record after the inviter's name");
    return false;
  }
  FInviter = Text.substr(0, sep);
  // Bytes after the record are dropped here, so FRecordBytes has exactly 1807.
  FRecordBytes = Text.substr(sep + 3, TOrgInviteRecord::kSize);
  FRecord = std::move(record);
  FReceived = true;
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
  return true;
}

// The callback runs before the window is closed, while FInviter can still be read; the modal state
// is released before either.
void Tvr_AskJoinOrgForm::Answer(bool Ok) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(Ok, FInviter);
  org_windows::CloseOrgWindow(this);
  if (vr_AskJoinOrgForm == this) vr_AskJoinOrgForm = nullptr;
}

void Tvr_AskJoinOrgForm::AcceptClick() {
  Answer(true);
}

void Tvr_AskJoinOrgForm::RefuseClick() {
  Answer(false);
}

void Tvr_AskJoinOrgForm::PrevRuleClick() {
  // Together with the upper limit in NextRuleClick this keeps the number within 1 to 15, which
  // Draw needs to index the rules.
  if (FRuleNumber > 1) --FRuleNumber;
}

void Tvr_AskJoinOrgForm::NextRuleClick() {
  if (FRuleNumber < TOrgInviteRecord::kRules) ++FRuleNumber;
}

void Tvr_AskJoinOrgForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (!FReceived) return;
  constexpr uint16_t kText = widget_colour::kWhite;
  FNameLabel->SetCaption(FRecord.Name);
  // The centring uses the length without blanks at the ends, while the caption keeps the name as
  // received.
  FNameLabel->SetLeft(
      ask_join_org_detail::kNameLabelLeft +
      org_windows::CentreOffset(static_cast<int32_t>(org_windows::TrimBlanks(FRecord.Name).size()), 144));
  for (int32_t p = 1; p <= TOrgInviteRecord::kOfficers; ++p) {
    const TPoint at = ask_join_org_detail::OfficerPlace(p);
    canvas.DrawText(0, Left + at.X, Top + at.Y, 0, kText, 0, 114, 20, FRecord.Officers[static_cast<size_t>(p - 1)],
                    true);
  }
  // Drawn from top to bottom as A, C, B, which is not their order in the record.
  const std::array<std::pair<int64_t, int32_t>, 3> numbers = {
      {{FRecord.NumberA, 94}, {FRecord.NumberC, 113}, {FRecord.NumberB, 132}}};
  for (const auto& [value, y] : numbers) {
    const std::string text = std::to_string(value);
    // Right-aligned at 8 pixels a digit: "12345" takes 40, so it starts at 503 and ends at 543.
    canvas.DrawText(0, Left + ask_join_org_detail::kNumbersEndX - 8 * static_cast<int32_t>(text.size()), Top + y, 0,
                    kText, 0, 114, 20, text, true);
  }
  canvas.DrawText(0, Left + 56, Top + 286, 0, kText, 0, 500, 20,
                  std::to_string(FRuleNumber) + "." + FRecord.Rules[static_cast<size_t>(FRuleNumber - 1)], true);
  // The 109 is the window's left edge from the constructor, taken off because Left is added again
  // when drawing. A 10-byte name gives (620 - 10) / 2 - 109 = 196.
  const int32_t x = (620 - static_cast<int32_t>(FInviter.size())) / 2 - 109;
  canvas.DrawText(0, Left + x, Top + 346, 0, kText, 0, 500, 20, FInviter + GBK("邀请是否愿意加入组织？"), true);
}
