/*
 * Shows numbered rules in pages, lets them be edited one at a time and sends the whole set back if
 * one changed. ShowRules turns each record into "N." plus text, split over two display lines, and
 * that prefix is how the other methods find a rule's number and text. EditClick opens the editor
 * with the joined lines, and RuleEdited reads the number back from the answer, replaces the rule
 * and sets FChanged. OkClick and CloseClick look at that flag to decide whether to send, then
 * leave through Finish, which informs the opener.
 */
#include "windows/social/org_rule_form.h"

#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "windows/social/edit_org_rule.h"
#include "world/own/role.h"

namespace org_rule_form_detail {

// The number before the first "." of a rule text; -1 when there is none.
int32_t RuleNumberOf(const std::string& Text) {
  // Accepts one or two digits before the dot: "12.abc" gives 12, while ".abc" and "123.abc" give
  // -1. The limit on the dot's position also keeps n from overflowing.
  const size_t dot = Text.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 2) return -1;
  int32_t n = 0;
  for (size_t i = 0; i < dot; ++i) {
    if (Text[i] < '0' || Text[i] > '9') return -1;
    n = n * 10 + (Text[i] - '0');
  }
  return n;
}

// The end of the walk over a text's characters while the position stays
// below Limit (counted from 1): Limit - 1 or Limit bytes.
size_t WalkBelow(const std::string& Text, size_t Limit) {
  // i is the 1-based position of the next character, and a lead byte of 0x80 or more moves it by
  // 2. With Limit 50, "1." and double-byte characters go 1, 2, 3, 5 ... 49, 51 and give 50 bytes;
  // "10." goes 1, 2, 3, 4, 6 ... 50 and gives 49. No character is split either way.
  size_t i = 1;
  while (i < Limit) i += i <= Text.size() && static_cast<unsigned char>(Text[i - 1]) >= 0x80 ? 2 : 1;
  return std::min(i - 1, Text.size());
}

}  // namespace org_rule_form_detail

Tvr_OrgRuleForm::Tvr_OrgRuleForm() {
  SetBounds(65, 37, 692, 500);
  SetBorder(8);
  Picture = org_windows::PairPicture("org001");
  FNameLabel = MakeChild<Tvr_FixedLabel>(this);
  FNameLabel->SetBounds(266, 40, 144, 20);
  FNameLabel->SetFontColor(widget_colour::kWhite);
  FNameLabel->SetBackColor(0);
  FNameLabel->SetFontSize(0);
  FNameLabel->Transparent = 1;
  // Not a modal button: a send the rate limit refuses keeps the window shown.
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = org_windows::PairPicture("org002");
  FOkButton->SetBounds(183, 426, 148, 28);
  FOkButton->OnClick = [this] { OkClick(); };
  FModifyButton = MakeChild<Tvr_Button>(this);
  FModifyButton->Picture = org_windows::PairPicture("org003");
  FModifyButton->SetBounds(353, 426, 148, 28);
  FModifyButton->OnClick = [this] { ModifyClick(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(640, 28, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
  FPageUpButton = MakeChild<Tvr_Button>(this);
  FPageUpButton->Picture = WidgetCanvas().PictureId("arr201");
  FPageUpButton->SetBounds(236, 390, 36, 20);
  FPageUpButton->OnClick = [this] { PageUpClick(); };
  FPageDownButton = MakeChild<Tvr_Button>(this);
  FPageDownButton->Picture = WidgetCanvas().PictureId("arr202");
  FPageDownButton->SetBounds(406, 390, 36, 20);
  FPageDownButton->OnClick = [this] { PageDownClick(); };
  FHasTextPicture = WidgetCanvas().PictureId("org014");
  FNoTextPicture = WidgetCanvas().PictureId("org015");
  for (int32_t i = 0; i < kPageRules; ++i) {
    Tvr_Button* button = MakeChild<Tvr_Button>(this);
    button->SetBounds(60, 117 + 50 * i, 48, 20);
    // i is captured by value, so each button keeps its own row; EditClick counts rows from 1.
    button->OnClick = [this, i] { EditClick(i + 1); };
    FEditButtons[static_cast<size_t>(i)] = button;
  }
}

Tvr_OrgRuleForm::~Tvr_OrgRuleForm() {
  if (vr_OrgRuleForm == this) vr_OrgRuleForm = nullptr;
  // The editor exists only if EditClick has run. Its callback captures this form, so it must not
  // outlive it.
  if (FEditor) {
    if (MenuHandler) MenuHandler->UnregisterForm(FEditor);
    delete FEditor;
  }
}

Tvr_OrgRuleForm::TRuleLines Tvr_OrgRuleForm::SplitRule(const std::string& Text) {
  // A text of up to 49 bytes stays on one line; from 50 on it is split, and no more than two lines
  // are kept.
  if (Text.size() < kLineBytes) return {Text, std::string()};
  const size_t first = org_rule_form_detail::WalkBelow(Text, kLineBytes);
  // The continuation stops at a character's edge as well.
  return {Text.substr(0, first), org_windows::CutAtChar(Text.substr(first), kLineBytes)};
}

bool Tvr_OrgRuleForm::ShowRules(const std::string& Payload, org_windows::TOrgAnswer Callback) {
  // Filled apart from FRules, so a payload refused halfway leaves the shown rules untouched.
  std::array<TRuleLines, kRules> rules{};
  for (size_t pos = 0; pos < Payload.size();) {
    // Both header bytes must be present before the length byte is read. A rule with 5 bytes of
    // text takes 7 bytes in all.
    if (Payload.size() - pos < 2 || static_cast<unsigned char>(Payload[pos + 1]) > Payload.size() - pos - 2) {
      WriteErrorLog("organisation rules refused: a rule runs past the end of the message");
      return false;
    }
    const int32_t n = static_cast<unsigned char>(Payload[pos]);
    const size_t length = static_cast<unsigned char>(Payload[pos + 1]);
    if (n >= 1 && n <= kRules)
      rules[static_cast<size_t>(n - 1)] = SplitRule(std::to_string(n) + "." + Payload.substr(pos + 2, length));
    // Runs for skipped numbers too, which keeps the walk aligned with the next record. If a number
    // comes twice, the later record wins.
    pos += 2 + length;
  }
  FLeader = org_windows::OwnOrgPost() == 1;
  FOrgName = org_windows::OwnOrgName();
  FNameLabel->SetLeft(266 + org_windows::CentreOffset(static_cast<int32_t>(FOrgName.size()), 144));
  for (int32_t n = 1; n <= kRules; ++n) {
    TRuleLines& rule = rules[static_cast<size_t>(n - 1)];
    // Rules that had no record get their bare prefix here, so from now on every first line holds a
    // dot.
    if (rule.Line1.empty()) rule = {std::to_string(n) + ".", std::string()};
  }
  FRules = rules;
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
  return true;
}

bool Tvr_OrgRuleForm::RuleHasText(int32_t N) const {
  const std::string line = org_windows::TrimRightBlanks(FRules[static_cast<size_t>(N - 1)].Line1);
  // For "7." the dot is at 1 and 1 + 1 equals the size, so there is no text. Trailing blanks are
  // trimmed first, so "7.  " counts as empty as well.
  return line.find('.') + 1 != line.size();
}

// RuleEdited compares the editor's answer with this same form, so an answer handed back unaltered
// is not taken for a change.
std::string Tvr_OrgRuleForm::JoinedRule(int32_t N) const {
  const TRuleLines& rule = FRules[static_cast<size_t>(N - 1)];
  return org_windows::TrimBlanks(rule.Line1) + org_windows::TrimBlanks(rule.Line2);
}

std::string Tvr_OrgRuleForm::BuildRulesText() const {
  std::string out;
  for (int32_t n = 1; n <= kRules; ++n) {
    const TRuleLines& rule = FRules[static_cast<size_t>(n - 1)];
    const size_t dot = rule.Line1.find('.');
    // Only the part after the first dot is sent; the number travels as a byte of its own, and
    // ShowRules puts the prefix back when it reads such a record.
    const std::string after = dot == std::string::npos ? std::string() : rule.Line1.substr(dot + 1);
    const std::string text = org_windows::TrimRightBlanks(after) + org_windows::TrimBlanks(rule.Line2);
    // The record layout is the one ShowRules reads: rule 3 with "abc" becomes the bytes 3, 3, 'a',
    // 'b', 'c'. Empty rules are written too, with length 0, so the set has fifteen records.
    out.push_back(static_cast<char>(n));
    out.push_back(static_cast<char>(vd::Narrow<uint8_t>(text.size())));
    out += text;
  }
  return out;
}

void Tvr_OrgRuleForm::RuleEdited(bool Ok, const std::string& Text) {
  if (!Ok) return;
  // The answer carries no separate index: the number typed before the dot decides which rule is
  // replaced.
  const int32_t n = org_rule_form_detail::RuleNumberOf(Text);
  if (n < 1 || n > kRules) {
    WriteErrorLog("organisation rule edit ignored: the text names no rule 1..15");
    return;
  }
  if (JoinedRule(n) == Text) return;
  FChanged = true;
  FRules[static_cast<size_t>(n - 1)] = SplitRule(Text);
}

void Tvr_OrgRuleForm::Finish(bool Ok) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The callback is copied to a local and runs while the window still exists; the window is closed
  // and the global cleared afterwards. On OK the opener receives "ViewRank", otherwise an empty
  // text.
  org_windows::TOrgAnswer callback = FCallback;
  if (callback) callback(Ok, Ok ? std::string("ViewRank") : std::string());
  org_windows::CloseOrgWindow(this);
  if (vr_OrgRuleForm == this) vr_OrgRuleForm = nullptr;
  org_windows::SendDialogClosed();
}

void Tvr_OrgRuleForm::OkClick() {
  if (FChanged) {
    // A refused send would lose the edited rules with the window: it stays
    // open and modal with them, and the next press sends them.
    if (!vr_Role1 || !vr_Role1->ActionRateOk()) {
      if (MenuHandler) {
        MenuHandler->SetFocus(this);
        MenuHandler->SetModal(true, this);
      }
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendCmd70(BuildRulesText());
  }
  Finish(true);
}

void Tvr_OrgRuleForm::ModifyClick() {
  // Only sets the flag; the next Paint makes the edit buttons visible.
  if (org_windows::OwnOrgPost() == 1) {
    FEditing = true;
    return;
  }
  // For other posts the window closes here without Finish, so the opener's callback is not called.
  vd::RaiseNotice(GBK("第一位阶才能修改"), 0);
  if (MenuHandler) MenuHandler->SetModal(false, this);
  org_windows::CloseOrgWindow(this);
  if (vr_OrgRuleForm == this) vr_OrgRuleForm = nullptr;
  org_windows::SendDialogClosed();
}

void Tvr_OrgRuleForm::CloseClick() {
  // Closing sends changed rules just as OK does; the opener sees the difference only in the false
  // that Finish passes on.
  if (FChanged && vr_MsgSender) vr_MsgSender->SendCmd70(BuildRulesText());
  Finish(false);
}

void Tvr_OrgRuleForm::PageUpClick() {
  if (FFirst <= 1) return;
  // Both ends move together by 5, so the pages are 1..5, 6..10 and 11..15, and the tests on the
  // first and last rule keep them in that range.
  FFirst = static_cast<uint8_t>(FFirst - kPageRules);
  FLast = static_cast<uint8_t>(FLast - kPageRules);
}

void Tvr_OrgRuleForm::PageDownClick() {
  if (FLast >= kRules) return;
  // FLast is a rule number and FRules counts from 0, so this looks at the first rule of the next
  // page.
  if (FRules[static_cast<size_t>(FLast)].Line1.empty()) return;
  FFirst = static_cast<uint8_t>(FFirst + kPageRules);
  FLast = static_cast<uint8_t>(FLast + kPageRules);
}

void Tvr_OrgRuleForm::EditClick(int32_t I) {
  if (I < 1 || I > kPageRules) return;
  // This window gives up the modality before the editor opens.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // On the second page FFirst is 6, so button 2 edits rule 6 + 2 - 1 = 7.
  const int32_t n = FFirst + I - 1;
  // One editor is made on first use and opened again for later edits; it is registered as a form
  // of its own.
  if (!FEditor) {
    FEditor = new Tvr_EditOrgRule(0);
    if (MenuHandler) MenuHandler->RegisterForm(FEditor);
  }
  FEditor->Open(
      JoinedRule(n), [this](bool Ok, const std::string& Text) { RuleEdited(Ok, Text); }, this);
}

void Tvr_OrgRuleForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  FNameLabel->SetCaption(FOrgName);
  for (int32_t k = 0; k < kPageRules; ++k) {
    const int32_t n = FFirst + k;
    if (n > kRules) break;
    const TRuleLines& rule = FRules[static_cast<size_t>(n - 1)];
    canvas.DrawText(0, Left + 135, Top + 128 + 50 * k, 0, widget_colour::kDarkText, 0, 600, 110, rule.Line1, true);
    if (rule.Line2.empty()) continue;
    // Indents the continuation by the length of the prefix: 2 blanks for "7.", 3 for "12.", so it
    // starts below the first line's text.
    const std::string indent(n < 10 ? 2 : 3, ' ');
    canvas.DrawText(0, Left + 135, Top + 153 + 50 * k, 0, widget_colour::kDarkText, 0, 600, 110, indent + rule.Line2,
                    true);
  }
}

void Tvr_OrgRuleForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Controls that are not painted cannot be clicked: the arrows and the edit
  // buttons follow the page and the leader's state.
  FPageUpButton->Visible = FFirst != 1 ? 1 : 0;
  FPageDownButton->Visible = FLast != kRules ? 1 : 0;
  const bool edit = FEditing || FLeader;
  for (int32_t i = 0; i < kPageRules; ++i) {
    Tvr_Button* button = FEditButtons[static_cast<size_t>(i)];
    button->Visible = edit ? 1 : 0;
    // The picture is chosen on each paint, so it follows both a page change and an edit that fills
    // or empties a rule.
    button->Picture = RuleHasText(FFirst + i) ? FHasTextPicture : FNoTextPicture;
  }
  PaintWindow(Manager);
}
