/*
 * Splits one numbered rule into memo lines for editing and joins it again for the answer. Open
 * stores the number, callback and owner and loads the memo; OK or Cancel then answers the callback
 * and hands modality back to the owner. Owner is kept as a plain pointer, so it must still exist
 * when a button is clicked. The mouse handlers share the grab offset taken at the press to drag
 * the window.
 */
#include "windows/social/edit_org_rule.h"

#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace edit_org_rule_detail {
// Where an editor let go off the screen comes back to.
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kBackLeft = 780;
constexpr int32_t kBackTop = 580;

// The front of Text that the memo takes as one line: the walk over whole
// characters while the position stays below the line's room (29 or 30 bytes).
size_t EditRuleLineCut(const std::string& Text) {
  // i is the 1-based position of the next character; a byte from 0x80 up counts as the first of
  // two. Plain ASCII stops at i = 30 and gives 29 bytes, while fifteen two-byte characters step
  // from 29 to 31 and give 30. Past the end of Text it steps by 1, and the final minimum trims the
  // result.
  size_t i = 1;
  while (i < Tvr_EditOrgRule::kLineBytes)
    i += i <= Text.size() && static_cast<unsigned char>(Text[i - 1]) >= 0x80 ? 2 : 1;
  return std::min(i - 1, Text.size());
}
}  // namespace edit_org_rule_detail

Tvr_EditOrgRule::Tvr_EditOrgRule(uint8_t Variant) : FVariant(Variant) {
  SetBounds(214, 209, 353, 217);
  SetBorder(0);
  Picture = org_windows::PairPicture("org016");
  FMemo = MakeChild<TMarn_Memo>(this);
  FMemo->SetBounds(49, 57, 252, 100);
  FMemo->SetMaxLength(static_cast<int32_t>(kRuleBytes));
  FMemo->LineLimit = static_cast<uint8_t>(kLineBytes);
  FOkButton = MakeChild<Tvr_ModalButton>(this);
  FOkButton->Picture = org_windows::PairPicture("org007");
  FOkButton->SetBounds(120, 169, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = org_windows::PairPicture("org008");
  FCancelButton->SetBounds(189, 169, 48, 20);
  FCancelButton->OnClick = [this] { CancelClick(); };
  FTeamPicture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "myteam08" : "myteam07");
}

std::vector<std::string> Tvr_EditOrgRule::MemoLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::string rest = Text;
  // Exactly 30 bytes stay whole at first, but a remainder of 30 is cut again. So 60 bytes of
  // two-byte characters become 30, 30 and an empty line. The last push means the result always has
  // a line, which Open relies on when it calls back().
  if (rest.size() > kLineBytes) {
    do {
      const size_t cut = edit_org_rule_detail::EditRuleLineCut(rest);
      lines.push_back(rest.substr(0, cut));
      rest.erase(0, cut);
    } while (rest.size() >= kLineBytes);
  }
  lines.push_back(rest);
  return lines;
}

void Tvr_EditOrgRule::Open(const std::string& Text, org_windows::TOrgAnswer Callback, Tvr_Form* Owner) {
  if (MenuHandler) {
    MenuHandler->SetFocus(FMemo);
    MenuHandler->SetModal(true, this);
  }
  // Only the first dot splits: "3.a.b" gives number "3" and rule "a.b". Without a dot the whole
  // text becomes the number and the rule is empty.
  const size_t dot = Text.find('.');
  FRuleNumber = Text.substr(0, dot);
  const std::string rule = dot == std::string::npos ? std::string() : Text.substr(dot + 1);
  FMemo->Lines = MemoLines(rule);
  // Editing starts on the last line, so the index and the edit text must both refer to it.
  FMemo->LineIndex = static_cast<int32_t>(FMemo->Lines.size()) - 1;
  FMemo->SetText(FMemo->Lines.back());
  FCallback = std::move(Callback);
  FOwner = Owner;
}

std::string Tvr_EditOrgRule::ResultText() const {
  // The limit covers number and dot too: with number "12", 97 bytes remain for the rule.
  return org_windows::CutAtChar(FRuleNumber + "." + MarnMemoText(FMemo->Lines, kRuleBytes), kRuleBytes);
}

void Tvr_EditOrgRule::OkClick() {
  // FOwner is read after the callback returns, so the callback must not free this editor.
  if (FCallback) FCallback(true, ResultText());
  if (MenuHandler && FOwner) MenuHandler->SetModal(true, FOwner);
}

void Tvr_EditOrgRule::CancelClick() {
  if (FCallback) FCallback(false, std::string());
  if (MenuHandler && FOwner) MenuHandler->SetModal(true, FOwner);
}

void Tvr_EditOrgRule::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (FVariant == 1) canvas.DrawPictureRect(FTeamPicture, Left + 172, Top + 17, Rect(0, 0, 62, 40), true);
}

void Tvr_EditOrgRule::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  FDragging = true;
  // Keeps the grabbed point under the mouse: pressed at 250 with Left 214 the offset is 36, so a
  // move to 300 sets Left to 264.
  FGrabX = X - Left;
  FGrabY = Y - Top;
}

void Tvr_EditOrgRule::CapturedMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!FDragging) return;
  SetLeft(X - FGrabX);
  SetTop(Y - FGrabY);
}

void Tvr_EditOrgRule::LeftButtonUp(TShiftState, int32_t, int32_t) {
  FDragging = false;
  // Checked on release, not while dragging. A Left of 800 or more becomes 780, which leaves a
  // 20-pixel strip to grab again.
  if (Left >= edit_org_rule_detail::kScreenWidth) SetLeft(edit_org_rule_detail::kBackLeft);
  if (Top >= edit_org_rule_detail::kScreenHeight) SetTop(edit_org_rule_detail::kBackTop);
}
