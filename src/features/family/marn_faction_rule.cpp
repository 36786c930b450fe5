/*
 * Shows a school's rule texts five to a page and the punishments tied to its offences, and in mode
 * 1 lets both be changed. LoadRules copies the server's data into FRuleBlock, from which
 * SplitRuleTexts and ApplyPunishRecords fill the lines, ticks, kinds, minutes and boxes that the
 * user then edits. OkClick compares or checks that edited state and sends it through vr_MsgSender,
 * while CancelClick fills it again from the block. A punishment is chosen in steps: the add button
 * opens the pop-up, the pop-up calls ChoosePunishmentKind, and the number prompt ends in
 * PunishTimeResult. ShowBoxes must follow a change of page or view, because it sets which child
 * controls are visible.
 */
#include <algorithm>

#include "base/file_log.h"
#include "data/school_texts.h"
#include "features/family/marn_my_faction.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/marn_editor.h"
#include "ui/menu_helpers.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/social/edit_org_rule.h"
#include "windows/social/org_window_kit.h"
#include "world/people/faction_manager.h"

namespace {

using namespace sect_windows;

constexpr uint16_t kRuleRed = 0xF800;
constexpr uint16_t kRuleDark = 0x0841;
constexpr uint16_t kRuleWhite = 0xFFFF;
constexpr uint16_t kRuleYellow = 0xFFE0;
constexpr size_t kRuleLineBytes = 50;

// The lower bounds box of condition 1, 4 or 5 (the upper is the next); -1 for the others.
int32_t LowerBoxOf(int32_t Condition) {
  return Condition == 1 ? 0 : Condition == 4 ? 2 : Condition == 5 ? 4 : -1;
}

struct TRuleBox {
  int32_t L, T, W, MaxBytes;
};
// Boxes go in lower and upper pairs, in the order LowerBoxOf counts on: 0 and 1 for condition 1, 2
// and 3 for condition 4, 4 and 5 for condition 5. Each T equals ConditionTop of its condition. The
// byte limits leave room for the largest values ValidatePunishments accepts: "250", "1000000" and
// "-1000".
constexpr std::array<TRuleBox, TMarn_FactionRule::kBoxes> kRuleBoxes = {
    {{216, 150, 30, 3}, {281, 150, 30, 3}, {216, 300, 70, 7}, {313, 300, 70, 7}, {216, 350, 48, 5}, {295, 350, 48, 5}}};

const std::array<std::string, TMarn_FactionRule::kConditions>& ConditionLabels() {
  // Draw indexes the labels by condition, so a change of kConditions has to stop the build here
  // until the offence names match.
  static_assert(TMarn_FactionRule::kConditions == 5, "one rule condition per school offence");
  return SchoolOffenceNames();
}

// Offset from the window's top; condition 4 gives 150 + 50 * 3 = 300. The tick boxes, labels and
// click areas use it, so kRuleBoxes has to move along with it.
int32_t ConditionTop(int32_t Condition) {
  return 150 + 50 * (Condition - 1);
}

// The empty test is needed because all_of is true for an empty range; without it a blank text
// would count as a number and std::stoi or std::stoll would throw on it.
bool AllDigits(const std::string& Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The signed value of a trimmed box text ("-" and digits); 0 for anything else.
int64_t BoxValue(const std::string& Text) {
  const std::string t = org_windows::TrimBlanks(Text);
  const bool negative = !t.empty() && t[0] == '-';
  const std::string digits = negative ? t.substr(1) : t;
  // Ten digits at most keep std::stoll from overflowing. A lone "-" leaves no digits and gives 0,
  // while "-1000" gives -1000.
  if (!AllDigits(digits) || digits.size() > 10) return 0;
  const int64_t v = std::stoll(digits);
  return negative ? -v : v;
}

// A rule text's two display lines: below 50 bytes the whole text and an
// empty line; else whole characters up to 50 bytes, then whole characters of
// the next 50 bytes.
std::pair<std::string, std::string> RuleHalves(const std::string& Text) {
  if (Text.size() < kRuleLineBytes) return {Text, std::string()};
  // The 50th byte may be the first half of a two-byte character. With one ASCII byte and 25
  // Chinese characters (51 bytes) the cut falls at 49, and the last character moves whole to the
  // second line.
  const size_t cut = vd::GbkCutPoint(Text, kRuleLineBytes);
  const std::string rest = Text.substr(cut);
  return {Text.substr(0, cut), rest.substr(0, vd::GbkCutPoint(rest, kRuleLineBytes))};
}

// Bytes taken by the number and dot that SplitRule puts in front: "9." is 2, "10." is 3. ShowBoxes
// and CollectRuleChanges rely on the two staying in step.
int32_t RuleNumberPrefix(int32_t N) {
  return N <= 9 ? 2 : 3;
}

}  // namespace

// -- The punishment pop-up -------------------------------------------------------------------

TMarn_PunishPop::TMarn_PunishPop(TMarn_FactionRule* AOwner) : FOwner(AOwner) {
  Visible = 0;
  SetBounds(90, 50, 129, 118);
  Picture = WidgetCanvas().PictureId("cwugon6");
}

// Returns the entry counted from 0, or -1. Rows are 20 apart but 16 tall: entry 1 spans 25 to 41
// below the top, and a point in the gap between rows hits nothing.
int32_t TMarn_PunishPop::EntryAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (size_t i = 0; FOwner && i < FOwner->FKindNames.size(); ++i)
    if (SectInside(x, y, 4, 5 + 20 * static_cast<int32_t>(i), 132, 21 + 20 * static_cast<int32_t>(i)))
      return static_cast<int32_t>(i);
  return -1;
}

void TMarn_PunishPop::Draw() {
  WidgetCanvas().DrawPictureRect(Picture, Left, Top, TRect{5, 0, 134, 118}, true);
  // The hovered entry is worked out again on each draw from the handler's mouse position, so no
  // hover state has to be kept.
  const int32_t hover = MenuHandler ? EntryAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (size_t i = 0; FOwner && i < FOwner->FKindNames.size(); ++i) {
    const bool under = static_cast<int32_t>(i) == hover;
    WidgetCanvas().DrawText(0, Left + 5, Top + 5 + 20 * static_cast<int32_t>(i), 0, under ? kRuleDark : kRuleRed,
                            under ? kRuleRed : 0, 128, 15, FOwner->FKindNames[i], !under);
  }
}

void TMarn_PunishPop::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TMarn_PunishPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t entry = EntryAt(X, Y);
  if (entry < 0 || !FOwner) return;
  // The pop-up is closed before the choice is passed on, because ChoosePunishmentKind goes
  // straight on to open the number prompt. The owner counts entries from 1, hence the + 1.
  if (MenuHandler && MenuHandler->FOpenPopup == this) MenuHandler->OpenPopup(nullptr);
  FOwner->ChoosePunishmentKind(entry + 1);
}

// -- The rules window ----------------------------------------------------------------------------

TMarn_FactionRule::TMarn_FactionRule(int32_t Mode) : FMode(Mode) {
  Visible = 0;
  SetBounds(65, 37, 692, 500);
  const bool simplified = IsSimplifiedChinese(false);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(simplified ? "org001s" : "org001");
  FNameLabel = MakeChild<Tvr_FixedLabel>(this);
  FNameLabel->SetBounds(274, 48, 144, 20);
  FNameLabel->SetFontColor(kRuleWhite);
  FNameLabel->SetBackColor(0);
  FNameLabel->SetFontSize(0);
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(648, 36, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  const auto button = [this, &canvas](const char* Pic, int32_t L, int32_t T, int32_t W, int32_t H) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = canvas.PictureId(Pic);
    b->SetBounds(L, T, W, H);
    return b;
  };
  FUpButton = button("arr201", 191, 398, 36, 20);
  FUpButton->OnClick = [this] { PageUp(); };
  FDownButton = button("arr202", 474, 398, 36, 20);
  FDownButton->OnClick = [this] { PageDown(); };
  if (FMode == 1) {
    FRuleButton = button(simplified ? "myteam02" : "myteam01", 191, 433, 148, 28);
    FRuleButton->OnClick = [this] { ShowRuleEditing(); };
    FPunishButton = button(simplified ? "myteam10" : "myteam09", 362, 433, 148, 28);
    FPunishButton->OnClick = [this] { ShowPunishments(); };
    FOkButton = button("yes001", 290, 398, 48, 20);
    FOkButton->OnClick = [this] { OkClick(); };
    FCancelButton = button("yes002", 362, 398, 48, 20);
    FCancelButton->OnClick = [this] { CancelClick(); };
    // The handlers capture i by value, so each keeps its own number. For an edit button that is a
    // row on the screen, which EditRule turns into a rule; for an add button it is the condition
    // itself.
    for (int32_t i = 1; i <= 5; ++i) {
      Tvr_Button* edit = button("org014", 68, 75 + 50 * i, 48, 20);
      edit->OnClick = [this, i] { EditRule(i); };
      FEditButtons[static_cast<size_t>(i - 1)] = edit;
      auto* add = MakeChild<Tvr_AddButton>(this);
      add->Picture = canvas.PictureId("ivt005");
      add->Id = i;
      add->SetBounds(545, 98 + 50 * i, 17, 20);
      add->OnAdd = [this](int32_t Id) { ChoosePunishment(Id); };
      FAddButtons[static_cast<size_t>(i - 1)] = add;
    }
    for (size_t b = 0; b < kRuleBoxes.size(); ++b) {
      // The good-evil boxes take a leading minus sign.
      Tvr_Editor* box = b < 4 ? MakeChild<TMarn_Editor>(this) : MakeChild<Tvr_Editor>(this);
      box->SetBounds(kRuleBoxes[b].L, kRuleBoxes[b].T, kRuleBoxes[b].W, 16);
      box->SetMaxLength(kRuleBoxes[b].MaxBytes);
      box->SetFontColor(kRuleRed);
      FBoxes[b] = box;
    }
  }
  // The pop-up is a form of its own, registered with the menu handler rather than made as a child,
  // so this window has to release it: in Close, or in the destructor if there is no handler.
  FPunishPop = new TMarn_PunishPop(this);
  if (MenuHandler) MenuHandler->RegisterForm(FPunishPop);
  ShowBoxes();
}

TMarn_FactionRule::~TMarn_FactionRule() {
  if (vr_FactionRule == this) vr_FactionRule = nullptr;
  // Without a handler Close leaves both pointers set and they are deleted here. With one, Close
  // hands the forms to QueueFree, and deleting them here as well would free them twice.
  if (!MenuHandler) {
    delete FPunishPop;
    delete FRuleEditor;
  }
}

// The number is added after the split, so it doesn't count towards the 50 bytes of the first line.
// Rule 3 with the text "abc" becomes "3.abc" and an empty second line.
std::pair<std::string, std::string> TMarn_FactionRule::SplitRule(int32_t Number, const std::string& Text) {
  auto [line1, line2] = RuleHalves(Text);
  return {std::to_string(Number) + "." + line1, line2};
}

std::string TMarn_FactionRule::BlockRuleText(int32_t N) const {
  // Rules lie in equal slots of kRuleRoom bytes, rule 1 at offset 0. This is the text as loaded,
  // which CollectRuleChanges compares with the edited lines.
  return ShortText(FRuleBlock, kRuleRoom * static_cast<size_t>(N - 1), kRuleRoom - 1);
}

// Overwrites the lines of all rules from the block, so edits not yet sent are lost; CancelClick
// uses it for just that.
void TMarn_FactionRule::SplitRuleTexts() {
  for (int32_t n = 1; n <= kRules; ++n) {
    auto [line1, line2] = SplitRule(n, BlockRuleText(n));
    FRuleLines[static_cast<size_t>(n - 1)] = {line1, line2};
  }
}

// A condition's record holds the tick at +0, the lower bound at +1, the upper bound at +5, the
// kind at +9 and the minutes at +10. The condition follows from the record's position and isn't
// stored in it.
void TMarn_FactionRule::ApplyPunishRecords() {
  const TPayloadReader block(FRuleBlock);
  for (int32_t c = 1; c <= kConditions; ++c) {
    const size_t at = kPunishOffset + kPunishBytes * static_cast<size_t>(c - 1);
    const size_t i = static_cast<size_t>(c - 1);
    FTicked[i] = block.ByteAt(at) == 1 ? 1 : 0;
    FKind[i] = block.ByteAt(at + 9);
    FMinutes[i] = block.ByteAt(at + 10);
    const int32_t lower = LowerBoxOf(c);
    // Conditions 2 and 3 have no bounds, and in mode 2 there are no boxes; there Draw reads the
    // bounds from the block itself.
    if (lower < 0 || !FBoxes[static_cast<size_t>(lower)]) continue;
    FBoxes[static_cast<size_t>(lower)]->SetText(std::to_string(block.Int32At(at + 1)));
    FBoxes[static_cast<size_t>(lower + 1)]->SetText(std::to_string(block.Int32At(at + 5)));
  }
}

void TMarn_FactionRule::LoadRules(const std::string& Payload) {
  // The block gets its full size whatever the payload's length: a short one is padded with zero
  // bytes and a long one is cut. A condition missing from a short payload therefore reads as not
  // ticked.
  FRuleBlock.assign(kBlockBytes, '\0');
  FRuleBlock.replace(0, std::min(Payload.size(), kBlockBytes), Payload, 0, std::min(Payload.size(), kBlockBytes));
  SplitRuleTexts();
  ApplyPunishRecords();
  const Tvr_Faction* sect =
      vr_FactionManager ? vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(OwnSchoolId())) : nullptr;
  FSectName = sect ? sect->FName : std::string();
  FNameLabel->SetCaption(FSectName);
  // Centres the name, counting 8 pixels a byte: a 10-byte name gives (144 - 80) / 2 + 277 = 309.
  FNameLabel->SetLeft((144 - 8 * static_cast<int32_t>(FSectName.size())) / 2 + 277);
  // The first entry stands for kind 2, so index = kind - 2. ChoosePunishmentKind and Draw both
  // build on this offset; an entry put in front would shift the stored kinds.
  FKindNames = {GBK("2.无法学习武功"), GBK("3.无法使用门频")};
  TakeModality(this);
  ShowBoxes();
}

// Derives the visibility of the page's controls from FMode, the two view flags, FFirstRow and this
// window's Visible. Methods that change one of these, or a rule's text, call it afterwards.
void TMarn_FactionRule::ShowBoxes() {
  const bool punish = FMode == 1 && FPunishView;
  for (Tvr_Editor* box : FBoxes)
    if (box) box->SetVisible(punish && Visible);
  for (Tvr_AddButton* add : FAddButtons)
    if (add) add->SetVisible(punish && Visible);
  for (int32_t k = 0; k < 5; ++k) {
    Tvr_Button* edit = FEditButtons[static_cast<size_t>(k)];
    // Besides buttons that were never made, this skips rows past the last rule, which would index
    // beyond the rule lines.
    if (!edit || FFirstRow + k > kRules) continue;
    edit->SetVisible(Visible && FEditingRules && !FPunishView);
    const std::string& line1 = FRuleLines[static_cast<size_t>(FFirstRow + k - 1)][0];
    // A line as long as its prefix has no text after the number: "7." is 2 bytes, "12." is 3. Such
    // a row gets the other button picture.
    const bool bare = static_cast<int32_t>(line1.size()) == RuleNumberPrefix(FFirstRow + k);
    edit->Picture = WidgetCanvas().PictureId(bare ? "org015" : "org014");
  }
  FUpButton->SetVisible(Visible && FFirstRow != 1);
  // In mode 1 the last page ends at rule 15. In mode 2 the punishments follow as one more page, so
  // the down button stays until they are shown.
  FDownButton->SetVisible(Visible && (FMode == 1 ? FLastRow != 15 : !FPunishView));
}

// This and ShowPunishments keep the two view flags exclusive. Switching discards no edits, but
// OkClick and CancelClick act on the current view alone.
void TMarn_FactionRule::ShowRuleEditing() {
  FEditingRules = true;
  FPunishView = false;
  ShowBoxes();
}

void TMarn_FactionRule::ShowPunishments() {
  FPunishView = true;
  FEditingRules = false;
  ShowBoxes();
}

// Leaving the punishment page in mode 2 returns to rules 11 to 15. Otherwise a first row of 11
// goes to 6, and 6 or 1 goes to 1.
void TMarn_FactionRule::PageUp() {
  if (FMode == 2 && FPunishView) {
    FPunishView = false;
    FFirstRow = 11;
  } else {
    FFirstRow = FFirstRow <= 10 ? 1 : 6;
  }
  FLastRow = FFirstRow + 4;
  ShowBoxes();
}

// The first row goes 1, 6, 11. From 11 only mode 2 goes on, to the punishments, where 12 is just a
// mark: being above 11, it makes a further call change nothing, and Draw doesn't use the row in
// that view.
void TMarn_FactionRule::PageDown() {
  if (FFirstRow == 11) {
    if (FMode != 2) return;
    FPunishView = true;
    FFirstRow = 12;
    FLastRow = 16;
  } else if (FFirstRow < 11) {
    FFirstRow += 5;
    FLastRow = FFirstRow + 4;
  }
  ShowBoxes();
}

void TMarn_FactionRule::EditRule(int32_t Row) {
  if (FMode != 1 || Row < 1 || Row > 5) return;
  // Row is the place on the screen: with FFirstRow at 6, row 3 edits rule 8.
  FEditedRule = FFirstRow + Row - 1;
  if (FEditedRule > kRules) return;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (!FRuleEditor) {
    // The editor is made at the first use and kept for later ones; Close or the destructor
    // releases it.
    FRuleEditor = new Tvr_EditOrgRule(1);
    if (MenuHandler) MenuHandler->RegisterForm(FRuleEditor);
  }
  // Both lines are joined, so the editor gets the text with its number in front, such as "3.abc".
  // RuleEdited needs that prefix to find the rule again.
  const auto& lines = FRuleLines[static_cast<size_t>(FEditedRule - 1)];
  FRuleEditor->Open(
      org_windows::TrimBlanks(lines[0]) + org_windows::TrimBlanks(lines[1]),
      [this](bool OK, const std::string& Text) { RuleEdited(OK, Text); }, this);
}

void TMarn_FactionRule::RuleEdited(bool OK, const std::string& Text) {
  if (!OK) return;
  const size_t dot = Text.find('.');
  const std::string number = Text.substr(0, dot);
  // Without a dot, number is the whole text, so the npos test comes first. Two digits at most keep
  // std::stoi from overflowing, and a text that starts with the dot fails AllDigits.
  if (dot == std::string::npos || !AllDigits(number) || number.size() > 2) return;
  const int32_t n = std::stoi(number);
  if (n < 1 || n > kRules) {
    WriteInfoLog("sect rules: the rule editor answered rule " + number);
    return;
  }
  auto& lines = FRuleLines[static_cast<size_t>(n - 1)];
  // Compares with the same joined form EditRule handed out, so an unchanged answer leaves the
  // lines and their break as they are.
  if (Text == org_windows::TrimBlanks(lines[0]) + org_windows::TrimBlanks(lines[1])) return;
  // The answer keeps its number prefix: it is split as it stands.
  auto [line1, line2] = RuleHalves(Text);
  // Here the prefix counts towards the 50 bytes, so the break can fall earlier than after
  // SplitRule. That isn't taken for a change of text, since CollectRuleChanges joins the lines
  // before comparing.
  lines = {line1, line2};
  ShowBoxes();
}

// Clearing a tick also resets the kind, the minutes and both bounds, so ticking again starts from
// zero and ValidatePunishments asks for a kind anew.
void TMarn_FactionRule::ToggleTick(int32_t Condition) {
  if (Condition < 1 || Condition > kConditions) return;
  const size_t i = static_cast<size_t>(Condition - 1);
  FTicked[i] = FTicked[i] ? 0 : 1;
  if (FTicked[i]) return;
  FKind[i] = 0;
  FMinutes[i] = 0;
  const int32_t lower = LowerBoxOf(Condition);
  if (lower < 0 || !FBoxes[static_cast<size_t>(lower)]) return;
  FBoxes[static_cast<size_t>(lower)]->SetText("0");
  FBoxes[static_cast<size_t>(lower + 1)]->SetText("0");
}

void TMarn_FactionRule::ChoosePunishment(int32_t Condition) {
  if (Condition < 1 || Condition > kConditions) return;
  if (!FTicked[static_cast<size_t>(Condition - 1)]) {
    SectNotice(GBK("请先勾选此处罚"));
    return;
  }
  // Remembered while the pop-up and then the number prompt are open; PunishTimeResult stores its
  // answer under this condition.
  FCurrentCondition = Condition;
  if (FPunishPop) FPunishPop->PopupAt(Left + 417, Top + 168 + 50 * (Condition - 1));
}

void TMarn_FactionRule::ChoosePunishmentKind(int32_t Entry) {
  if (Entry < 1 || Entry > static_cast<int32_t>(FKindNames.size())) return;
  // Entry 1 is kind 2 and entry 2 is kind 3, matching the numbers in the labels. The kind stays
  // pending until a valid time is given.
  FPendingKind = Entry + 1;
  const std::string& label = FKindNames[static_cast<size_t>(Entry - 1)];
  // Drops the number and dot of the label, so that the prompt shows the bare name of the
  // punishment.
  const size_t dot = label.find('.');
  const std::string name = dot == std::string::npos ? label : label.substr(dot + 1);
  const std::string prompt =
      GBK("请输入处罚") + name + (FPendingKind == 1 ? GBK("(最长10分钟)") : GBK("(最长120分钟)"));
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(prompt, 0, [this](bool OK, int32_t Minutes) { PunishTimeResult(OK, Minutes); });
}

void TMarn_FactionRule::PunishTimeResult(bool OK, int32_t Minutes) {
  const int32_t most = FPendingKind == 1 ? 10 : 120;
  // Kind and minutes are stored together or not at all: a cancelled prompt or a time out of range
  // keeps the previous punishment. The limit of 120 also makes the minutes fit their single byte.
  if (OK && Minutes >= 1 && Minutes <= most && FCurrentCondition >= 1 && FCurrentCondition <= kConditions) {
    FKind[static_cast<size_t>(FCurrentCondition - 1)] = static_cast<uint8_t>(FPendingKind);
    FMinutes[static_cast<size_t>(FCurrentCondition - 1)] = static_cast<uint8_t>(Minutes);
  }
  TakeModality(this);
}

// Builds one entry per changed rule: a number byte, a length byte, then the text without its
// prefix. Rule 3 changed to "abc" gives the bytes 3, 3, 'a', 'b', 'c'; a rule emptied by the user
// is sent with length 0.
std::string TMarn_FactionRule::CollectRuleChanges() const {
  std::string changes;
  for (int32_t n = 1; n <= kRules; ++n) {
    const auto& lines = FRuleLines[static_cast<size_t>(n - 1)];
    const size_t prefix = static_cast<size_t>(RuleNumberPrefix(n));
    const std::string text = (lines[0].size() > prefix ? lines[0].substr(prefix) : std::string()) + lines[1];
    if (text == BlockRuleText(n)) continue;
    // The length has to fit one byte, so the text is cut at a whole character within 255 bytes.
    const std::string cut = text.substr(0, vd::GbkCutPoint(text, 255));
    changes += static_cast<char>(n);
    changes += static_cast<char>(cut.size());
    changes += cut;
  }
  return changes;
}

void TMarn_FactionRule::FocusBox(int32_t Box) {
  if (MenuHandler && FBoxes[static_cast<size_t>(Box)]) MenuHandler->SetFocus(FBoxes[static_cast<size_t>(Box)]);
}

// Stops at the first failure, shows its notice and focuses the box at fault, so the order of the
// checks decides what the user is told. Conditions that aren't ticked are skipped.
bool TMarn_FactionRule::ValidatePunishments() {
  const auto ticked = [this](int32_t C) { return FTicked[static_cast<size_t>(C - 1)] != 0; };
  const auto text = [this](int32_t B) {
    return FBoxes[static_cast<size_t>(B)] ? org_windows::TrimBlanks(FBoxes[static_cast<size_t>(B)]->Text)
                                          : std::string();
  };
  const auto fail = [this](const char* Notice, int32_t Box) {
    SectNotice(platform::Utf8ToGbk(Notice));
    if (Box >= 0) FocusBox(Box);
    return false;
  };
  if (ticked(5))
    for (int32_t b = 4; b <= 5; ++b) {
      std::string t = text(b);
      // The sign is taken off before the digit test. An empty box or a lone "-" fails here, so for
      // condition 5 this notice comes before the one for blank boxes.
      if (!t.empty() && t[0] == '-') t = t.substr(1);
      if (!AllDigits(t.substr(0, std::min<size_t>(4, t.size())))) return fail("善恶数值不对", b);
    }
  // Only the upper box is tested, because the comparison further down demands a smaller lower
  // bound. An empty box is let through for the blank check to report.
  if (ticked(1) && !text(1).empty() && BoxValue(text(1)) > 250) return fail("PK值不能大于250", 1);
  if (ticked(4) && !text(3).empty() && BoxValue(text(3)) >= 1'000'001) return fail("煞气数值不能大于1百万", 3);
  if (ticked(5))
    for (int32_t b = 4; b <= 5; ++b)
      if (BoxValue(text(b)) < -1000 || BoxValue(text(b)) > 1000) return fail("善恶值范围在-1000与1000之间", b);
  for (int32_t c : {1, 4, 5}) {
    if (!ticked(c)) continue;
    const int32_t lower = LowerBoxOf(c);
    if (text(lower).empty()) return fail("处罚范围不能空白", lower);
    if (text(lower + 1).empty()) return fail("处罚范围不能空白", lower + 1);
    // Equal bounds are refused too: 5 and 5 fails, 5 and 6 passes.
    if (BoxValue(text(lower)) >= BoxValue(text(lower + 1))) return fail("左边的范围数值不能大于或等于右边数值", lower);
  }
  // Kind 0 means none chosen. No box belongs to this failure, so -1 leaves the focus alone.
  for (int32_t c = 1; c <= kConditions; ++c)
    if (ticked(c) && FKind[static_cast<size_t>(c - 1)] == 0) return fail("请选择处罚的项目", -1);
  return true;
}

void TMarn_FactionRule::OkClick() {
  if (FMode != 1) return;
  if (FEditingRules) {
    const std::string changes = CollectRuleChanges();
    if (!changes.empty()) {
      if (vr_MsgSender) vr_MsgSender->SendSectCommand(2, changes);
      SectNotice(GBK("修定成功"));
    }
  }
  // While rules are being edited FPunishView is false, so that view ends here; the rest belongs to
  // the punishment view and sends nothing if a check fails.
  if (!FPunishView || !ValidatePunishments()) return;
  std::string records;
  for (int32_t c = 1; c <= kConditions; ++c) {
    const size_t i = static_cast<size_t>(c - 1);
    if (!FTicked[i]) {
      // A cleared condition goes out at once as a command of its own with just its number; the
      // ticked ones are gathered into one message after the loop.
      if (vr_MsgSender) vr_MsgSender->SendSectCommand(4, std::string(1, static_cast<char>(c)));
      continue;
    }
    const int32_t lower = LowerBoxOf(c);
    const auto bound = [this](int32_t B) {
      return B < 0 ? 0 : static_cast<int32_t>(BoxValue(FBoxes[static_cast<size_t>(B)]->Text));
    };
    records += static_cast<char>(c);
    records += '\1';
    records += IntToBytesLE(bound(lower));
    // The test matters: for a condition without bounds lower + 1 is 0, which would send the lower
    // bound of condition 1.
    records += IntToBytesLE(lower < 0 ? 0 : bound(lower + 1));
    records += static_cast<char>(FKind[i]);
    records += static_cast<char>(FMinutes[i]);
  }
  // With nothing ticked, the commands for the cleared conditions are all that is sent, and no
  // success notice appears.
  if (records.empty()) return;
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(3, records);
  SectNotice(GBK("设定处罚成功"));
}

// Editing doesn't touch FRuleBlock, so filling the current view from it brings back the loaded
// values. The window stays open.
void TMarn_FactionRule::CancelClick() {
  if (FPunishView) ApplyPunishRecords();
  if (FEditingRules) SplitRuleTexts();
  ShowBoxes();
}

void TMarn_FactionRule::Close() {
  // A second call does nothing, so the owned forms aren't queued for freeing twice.
  if (FClosed) return;
  FClosed = true;
  FKindNames.clear();
  if (vr_FactionRule == this) vr_FactionRule = nullptr;
  if (MenuHandler) {
    // The pop-up is closed and each form loses modality, visibility and registration before
    // QueueFree, so the handler no longer refers to a form that is about to be freed.
    if (MenuHandler->FOpenPopup == FPunishPop) MenuHandler->OpenPopup(nullptr);
    for (Tvr_Form* owned : {static_cast<Tvr_Form*>(FPunishPop), static_cast<Tvr_Form*>(FRuleEditor)}) {
      if (!owned) continue;
      if (MenuHandler->FModalForm == owned) MenuHandler->SetModal(false, owned);
      MenuHandler->SetFormVisible(owned, false);
      MenuHandler->UnregisterForm(owned);
      MenuHandler->QueueFree(owned);
    }
    FPunishPop = nullptr;
    FRuleEditor = nullptr;
  }
  DropWindow(this);
}

void TMarn_FactionRule::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FMode != 1) return;
  for (int32_t c = 1; c <= kConditions; ++c)
    if (SectInside(X - Left, Y - Top, 90, ConditionTop(c), 106, ConditionTop(c) + 16)) ToggleTick(c);
}

void TMarn_FactionRule::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedChinese(false);
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(canvas.PictureId(simplified ? "myteam04" : "myteam03"), Left + 289, Top + 76, true);
  canvas.DrawPicture(canvas.PictureId("myteam05"), Left + 190, Top + 432, true);
  if (!FPunishView) {
    // Stops at the last rule as well as after five rows, so a short last page doesn't read past
    // the lines.
    for (int32_t k = 0; k < 5 && FFirstRow + k <= kRules; ++k) {
      const int32_t n = FFirstRow + k;
      const auto& lines = FRuleLines[static_cast<size_t>(n - 1)];
      SectText(Left + 135, Top + 128 + 50 * k, 0, kRuleDark, lines[0]);
      // The second line is indented by as many spaces as the number prefix has bytes, so it starts
      // under the text and not under the number.
      if (!lines[1].empty())
        SectText(Left + 135, Top + 153 + 50 * k, 0, kRuleDark, std::string(n <= 9 ? 2 : 3, ' ') + lines[1]);
    }
    return;
  }
  SectText(Left + 210, Top + 120, kRuleDark, kRuleWhite, GBK("处罚范围"));
  SectText(Left + 410, Top + 120, kRuleDark, kRuleWhite, GBK("处罚项目"));
  SectText(Left + 575, Top + 120, kRuleDark, kRuleWhite, GBK("处罚时间"));
  for (int32_t c = 1; c <= kConditions; ++c) {
    const size_t i = static_cast<size_t>(c - 1);
    const int32_t y = Top + ConditionTop(c);
    canvas.DrawPicture(canvas.PictureId(FTicked[i] ? "ash010" : "ash009"), Left + 90, y, true);
    SectText(Left + 115, y, 0, kRuleDark, ConditionLabels()[i]);
    canvas.DrawPicture(canvas.PictureId("yes003"), Left + 410, y - 8, true);
    // Only kinds 2 and 3 have a list entry; another stored kind shows none.
    if (FKind[i] >= 2 && FKind[i] - 2 < static_cast<int32_t>(FKindNames.size()))
      SectText(Left + 420, y + 1, 0, kRuleYellow, FKindNames[static_cast<size_t>(FKind[i] - 2)]);
    // Zero minutes means no time is set, so the column stays empty.
    if (FMinutes[i] != 0) SectText(Left + 580, y + 1, 0, kRuleRed, std::to_string(FMinutes[i]) + GBK("分"));
    const int32_t lower = LowerBoxOf(c);
    if (lower < 0) continue;
    const TRuleBox& lb = kRuleBoxes[static_cast<size_t>(lower)];
    SectText(Left + lb.L + lb.W + 8, y, 0, kRuleDark, "?");
    // Mode 2 has no edit boxes, so the bounds are painted from the block at the places of the
    // boxes; in mode 1 the editors show them.
    if (FMode == 2) {
      const TPayloadReader block(FRuleBlock);
      const size_t at = kPunishOffset + kPunishBytes * i;
      const TRuleBox& ub = kRuleBoxes[static_cast<size_t>(lower + 1)];
      SectText(Left + lb.L + 1, y, 0, kRuleRed, std::to_string(block.Int32At(at + 1)));
      SectText(Left + ub.L + 1, y, 0, kRuleRed, std::to_string(block.Int32At(at + 5)));
    }
  }
}

void TMarn_FactionRule::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
