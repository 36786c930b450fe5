// The master's teaching window: the arts he may teach on the left (his basic
// arts or his learned arts), his teaching list on the right, the level
// prompt of a picked entry and the teaching requests.
#include "features/professions/wu_gon_train.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "features/professions/profession_window.h"
#include "features/professions/teach_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/marn_memo.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/tab_button.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

using namespace teach_rules;

namespace wu_gon_train_detail {

// Geometry shared by DrawRows and RowAt, relative to the window. Row r starts at 201 + 21 * r and
// is 16 high, so row 3 covers 264 to 279 and the 5 pixels after it belong to no row.
constexpr int32_t kRowTop = 201;
constexpr int32_t kRowPitch = 21;
constexpr int32_t kRowHeight = 16;
constexpr int32_t kLeftX = 64;
constexpr int32_t kRightX = 393;
constexpr int32_t kRightEnd = 653;
constexpr uint16_t kLit = 0xFFE0, kLitBack = 0xF800, kPlain = 0xFFFF;

// Arts no master may teach.
constexpr uint16_t kUnteachable[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004,
                                     3605, 3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};

// Both id ranges include their ends. AddLearnedRow refuses these ids whatever the sect or the
// power of the art.
bool Unteachable(uint16_t Id) {
  if (Id >= 5500 && Id <= 5529) return true;
  if (Id >= 4127 && Id <= 4130) return true;
  return std::find(std::begin(kUnteachable), std::end(kUnteachable), Id) != std::end(kUnteachable);
}

bool HasSect() { return vr_Role1 && vr_Role1->MyFactionId() != 0; }

std::string CapMessage(int32_t N) {
  return GBK("设定此武功等级不能超过") + std::to_string(N) + GBK("级") + GBK("  无门派只能要传授武功等级的80% 请重新输入");
}

// The result can be shorter than Bytes, because the cut moves back rather than split a two-byte
// character.
std::string Cut(const std::string& Text, size_t Bytes) { return Text.substr(0, vd::GbkCutPoint(Text, Bytes)); }

// The memo's lines for a text: broken at line ends and at the line limit,
// never inside a character.
std::vector<std::string> MemoLines(const std::string& Text, size_t Limit) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so a final break gives an empty last line:
  // "ab\r\n" becomes "ab" and "". An empty text gives one empty line, so the result is never
  // empty, which PutIntroduction relies on when it takes the front line.
  while (start <= Text.size()) {
    size_t end = Text.find("\r\n", start);
    if (end == std::string::npos) end = Text.size();
    std::string part = Text.substr(start, end - start);
    // The body runs at least once, so a blank line in the text keeps its own row.
    do {
      const size_t cut = vd::GbkCutPoint(part, Limit);
      lines.push_back(part.substr(0, cut));
      part.erase(0, cut);
    } while (!part.empty());
    start = end + 2;
  }
  return lines;
}

// The memo's text as the window sends it: every line ended by CR LF; an
// empty memo has no text.
std::string MemoText(const TMarn_Memo& Memo) {
  std::string text;
  for (const std::string& line : Memo.Lines) text += line + "\r\n";
  // Text made only of line ends counts as empty: one blank row gives "", while "ab" gives
  // "ab\r\n".
  return text.find_first_not_of("\r\n") == std::string::npos ? std::string() : text;
}

// A text without the line end the memo puts after its last line.
std::string WithoutLastBreak(const std::string& Text) {
  // Only one break is removed, so blank lines typed at the end still count as part of the text.
  return Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0 ? Text.substr(0, Text.size() - 2) : Text;
}

TMarn_ScrollBar* ListBar(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t DownLift) {
  auto* bar = MakeChild<TMarn_ScrollBar>(Parent);
  bar->SetUpPicture("scr001");
  bar->SetDownPicture("scr002");
  bar->SetThumbPicture("scr003");
  // The bar is 148 high with a 16-pixel button at each end. For Y 169 the up button starts at 169,
  // the thumb at 185 and the down button at 301; DownLift would raise the last one.
  bar->SetThumbBounds(static_cast<uint16_t>(X), static_cast<uint16_t>(Y + 16), 27, 20);
  bar->SetUpButtonBounds(static_cast<uint16_t>(X), static_cast<uint16_t>(Y), 27, 16);
  bar->SetDownButtonBounds(static_cast<uint16_t>(X), static_cast<uint16_t>(Y + 148 - 16 - DownLift), 27, 16);
  bar->SetBounds(X, Y, 27, 148);
  bar->VisibleRows = Ttolv_WuGonTrain::kShownRows;
  bar->SetItemCount(0);
  return bar;
}

Tvr_Button* PictureButton(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

// The list rows of a window from its scroll bar's top row; Lit tells the
// rows drawn highlighted.
template <class TText, class TLit>
void DrawRows(int32_t Left, int32_t Top, int32_t X, const TMarn_ScrollBar* Bar, int32_t Count, TText Text, TLit Lit) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t first = Bar ? Bar->TopRow : 0;
  // The loop stops at the window's rows or the list's end, whichever comes first, so Text and Lit
  // are never asked for an index at or past Count.
  for (int32_t r = 0; r < Ttolv_WuGonTrain::kShownRows && first + r < Count; ++r) {
    const bool lit = Lit(first + r);
    c.DrawText(0, Left + X, Top + kRowTop + kRowPitch * r, 0, lit ? kLit : kPlain, lit ? kLitBack : 0, 270,
               kRowHeight, Text(first + r), !lit);
  }
}

// The row (data index) of a list under a point; -1 for none.
int32_t RowAt(int32_t Left, int32_t Top, int32_t X0, int32_t X1, const TMarn_ScrollBar* Bar, int32_t Count, int32_t X,
              int32_t Y) {
  // Both x ends count as inside. With the window top at 52, row 2 covers y 295 to 310; if the
  // bar's top row is 4, a click there returns index 6, or -1 when the list has six entries or
  // fewer.
  if (X < Left + X0 || X > Left + X1) return -1;
  const int32_t first = Bar ? Bar->TopRow : 0;
  for (int32_t r = 0; r < Ttolv_WuGonTrain::kShownRows; ++r) {
    const int32_t y = Top + kRowTop + kRowPitch * r;
    if (Y >= y && Y < y + kRowHeight) return first + r < Count ? first + r : -1;
  }
  return -1;
}

}  // namespace wu_gon_train_detail

using namespace wu_gon_train_detail;

Ttolv_WuGonTrain::Ttolv_WuGonTrain() {
  SetBounds(25, 52, 750, 408);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("teach01");
  FMemo = MakeChild<TMarn_Memo>(this);
  FMemo->SetBounds(312, 77, 260, 108);
  FMemo->SetFontColor(31);
  FMemo->SetMaxLength(static_cast<int32_t>(Rtolv_TeachTable::kIntroductionBytes));
  static constexpr const char* kTabPictures[2] = {"teach08", "teach03"};
  for (int32_t t = 0; t < 2; ++t) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = t + 1;
    tab->Picture = WidgetCanvas().PictureId(kTabPictures[t]);
    tab->SetBounds(58 + 88 * t, 140, 88, 20);
    tab->OnClick = [this] {
      FTab = static_cast<uint8_t>(Id == 2 ? 2 : 1);
      SwitchTab();
    };
    FTabs[static_cast<size_t>(t)] = tab;
  }
  FLeftBar = ListBar(this, 329, 169, 0);
  FRightBar = ListBar(this, 658, 169, 0);
  PictureButton(this, "pad020", 595, 60, 74, 30)->OnClick = [this] { Confirm(); };
  PictureButton(this, "pad021", 595, 110, 74, 30)->OnClick = [this] { Cancel(); };
  PictureButton(this, "cls002", 685, 43, 16, 16)->OnClick = [this] { Close(); };
  if (vr_KFManager && vr_Role1) {
    // The count is capped to the size of the skill array, so a larger FSkillCount cannot lead past
    // its end.
    const int32_t learned = std::min<int32_t>(vr_Role1->FSkillCount, Tvr_Role::kLearnedSkillCount);
    for (int32_t i = 0; i < learned; ++i) {
      const LearnedSkillEntry& s = vr_Role1->FSkills[static_cast<size_t>(i)];
      if (s.SkillId == 0) continue;
      // FLearned keeps the slot in FSkills, not the id, and FLearnedNames runs parallel to it.
      // Empty slots are left out, so with slots 0 and 2 filled, list row 1 means slot 2. Both are
      // gathered once, when the window is made.
      FLearned.push_back(i);
      FLearnedNames.push_back(vr_KFManager->GetSkillName(s.SkillId));
    }
  }
  // SwitchTab uses the tabs, the left bar and the length of FLearned, so it can run only after all
  // of these are set up.
  FTab = 1;
  SwitchTab();
  if (const Rtolv_TeachTable* t = Table()) SetTeachRows(t->Count);
}

Ttolv_WuGonTrain::~Ttolv_WuGonTrain() {
  if (vr_WuGonTrain == this) vr_WuGonTrain = nullptr;
}

void Ttolv_WuGonTrain::SetTeachRows(int32_t Count) {
  if (FRightBar) FRightBar->SetItemCount(Count);
}

void Ttolv_WuGonTrain::SwitchTab() {
  for (size_t t = 0; t < FTabs.size(); ++t) FTabs[t]->SetSelected(static_cast<int32_t>(t) + 1 == FTab ? 1 : 0);
  FLeftBar->SetItemCount(FTab == 1 ? kBasicArts : static_cast<int32_t>(FLearned.size()));
  // The two lists differ in length; going back to the top keeps the new list from starting at a
  // row past its end.
  FLeftBar->ScrollToTop();
}

void Ttolv_WuGonTrain::ShowTeachList() {
  Rtolv_TeachTable* t = Table();
  if (t) {
    // The table outlives the window, so it is filled only once. Each basic art above level 2 is
    // offered at half the own level, for instance 41 gives 20, and the saved fields get the same
    // values so that a restore has something to return to.
    if (t->Loaded == 0) {
      for (int32_t r = 0; r < kBasicArts && t->Count < Rtolv_TeachTable::kEntries; ++r) {
        const int32_t own = OwnBasicLevel(r);
        if (own <= 2) continue;
        Rtolv_TeachEntry& e = t->Entries[t->Count++];
        e.Name = e.SavedName = BasicArtName(r);
        e.Id = e.SavedId = BasicArtId(r);
        e.Level = e.SavedLevel = static_cast<uint16_t>(own / 2);
      }
      SetTeachRows(t->Count);
      // Without this mark the next opening would append the basic arts a second time.
      t->Loaded = 1;
    } else {
      if (!t->Introduction.empty()) PutIntroduction(t->Introduction);
      SetTeachRows(t->Count);
    }
    // Every entry within what the own levels and sect allow now.
    const bool sect = HasSect();
    // The own level or the sect may have changed since the entry was set. For a basic art at own
    // level 100 with a sect, an entry of 120 drops to 100 and one of 30 rises to 50. Learned arts
    // have only the upper bound, and one whose own level is not found is left as it is.
    for (Rtolv_TeachEntry& e : t->Entries) {
      if (e.Id == 0) continue;
      int32_t own = 0;
      int32_t level = e.Level;
      if (IsBasicArt(e.Id)) {
        own = OwnBasicLevel(BasicRowOfId(e.Id));
        const int32_t upper = sect ? own : NearestOf85(own);
        if (level > upper) level = upper;
        else if (level < own / 2) level = own / 2;
      } else if (OwnLearnedLevel(e.Id, own)) {
        const int32_t upper = sect ? own : NearestOf85(own);
        if (level > upper) level = upper;
      }
      // An entry already within its bounds costs no message; each corrected one is sent at once in
      // a request of its own, without waiting for Confirm.
      if (level == e.Level) continue;
      e.Level = static_cast<uint16_t>(level);
      if (vr_MsgSender) vr_MsgSender->SendCmd153_12(Tvr_MsgSender::PackWord(e.Id) + Tvr_MsgSender::PackWord(level));
    }
  }
  ShowProfessionModal(this);
}

void Ttolv_WuGonTrain::PutIntroduction(const std::string& Text) {
  FMemo->Lines = MemoLines(Text, FMemo->LineLimit);
  // The memo is put back on row 0 and handed the text of that same row, so the current line and
  // the line list agree.
  FMemo->LineIndex = 0;
  FMemo->SetText(FMemo->Lines.front());
}

void Ttolv_WuGonTrain::IntroductionArrived(const std::string& Text) {
  // The command opens the window before the answer to its query: the memo
  // shows the introduction unless the master has typed in it meanwhile, so
  // that a confirmation does not replace the introduction with an empty one.
  if (Text.empty() || !MemoText(*FMemo).empty()) return;
  PutIntroduction(Text);
}

int32_t Ttolv_WuGonTrain::LeftRowAt(int32_t X, int32_t Y) const {
  // The basic arts have a narrower clickable area than the learned arts, ending at 224 instead of
  // 324 from the window's left edge.
  return RowAt(Left, Top, kLeftX, FTab == 1 ? 224 : 324, FLeftBar, FLeftBar->ItemCount, X, Y);
}

int32_t Ttolv_WuGonTrain::RightRowAt(int32_t X, int32_t Y) const {
  // The cap keeps every returned index valid for the table's entries, whatever count the bar
  // holds.
  const int32_t count = std::min(FRightBar->ItemCount, Rtolv_TeachTable::kEntries);
  return RowAt(Left, Top, kRightX, kRightEnd, FRightBar, count, X, Y);
}

void Ttolv_WuGonTrain::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  Rtolv_TeachTable* t = Table();
  if (!t) return;
  // A click on the right list picks an entry for its level; one on the left list adds an art. The
  // two areas do not overlap, 64 to 324 at most against 393 to 653, so the order of the tests
  // changes no result.
  const int32_t right = RightRowAt(X, Y);
  if (right >= 0) return PickEntry(right);
  const int32_t left = LeftRowAt(X, Y);
  if (left < 0) return;
  if (FTab == 1) AddBasicRow(*t, left);
  else AddLearnedRow(*t, left);
}

namespace wu_gon_train_detail {

// The index of the first free entry of the first 31 when no entry holds the
// name; -1 after a refusal or with all 31 in use.
int32_t FreeEntryFor(Rtolv_TeachTable& T, const std::string& Name) {
  // The duplicate test covers the whole table and runs before the search for room, so an art
  // already listed is reported as such even when the table is full. Empty names are never
  // duplicates.
  for (const Rtolv_TeachEntry& e : T.Entries)
    if (!Name.empty() && e.Name == Name) {
      Notice(GBK("此武功已经列入传授栏"), 2);
      return -1;
    }
  for (int32_t i = 0; i < Rtolv_TeachTable::kUsedEntries; ++i)
    if (T.Entries[static_cast<size_t>(i)].Free()) return i;
  WriteErrorLog("teaching: all 31 teaching entries are in use");
  return -1;
}

}  // namespace wu_gon_train_detail

void Ttolv_WuGonTrain::AddBasicRow(Rtolv_TeachTable& T, int32_t Row) {
  // An art at level 0 is refused before a free entry is looked for, so the table stays untouched.
  if (OwnBasicLevel(Row) == 0) return Notice(GBK("此基本武功0级 无法传授"), 2);
  const int32_t i = FreeEntryFor(T, BasicArtName(Row));
  if (i < 0) return;
  Rtolv_TeachEntry& e = T.Entries[static_cast<size_t>(i)];
  e.Name = BasicArtName(Row);
  e.Id = BasicArtId(Row);
  // The mark makes Confirm send the entry and RestoreEntries undo it.
  e.Changed = 1;
  Filled(T, i);
}

void Ttolv_WuGonTrain::AddLearnedRow(Rtolv_TeachTable& T, int32_t K) {
  if (!vr_Role1 || !vr_KFManager || K < 0 || K >= static_cast<int32_t>(FLearned.size())) return;
  // The row leads through FLearned to the skill slot; the slot gives the current id and level,
  // while the name comes from the list made with the window.
  const LearnedSkillEntry& s = vr_Role1->FSkills[static_cast<size_t>(FLearned[static_cast<size_t>(K)])];
  const uint16_t a = s.SkillId;
  const bool sect = HasSect();
  if (vr_KFManager->SkillPower(a, 100) > 50.0) return Notice(GBK("武功威力过大 无法传授"), 2);
  const uint8_t teachClass = vr_KFManager->SkillTeachClass(a);
  if (teachClass == 1 || teachClass == 2 || teachClass == 4 || Unteachable(a))
    return Notice(GBK("此武功无法传授"), 2);
  // Without a sect, ids below kSelfMadeFrom are refused outright and those above it pass only with
  // a power of at most 31. With a sect neither test applies.
  if (!sect && a > kSelfMadeFrom && ArtPower(T, a) > 31) return Notice(GBK("自创武功威力过大 无法传授"), 2);
  if (!sect && a < kSelfMadeFrom) return Notice(GBK("你尚无门派 只能传授基本武功和自创武功"), 2);
  // The name is cut before the duplicate test, because the table holds cut names; a long name
  // compared in full would not match its own entry.
  const std::string name = Cut(FLearnedNames[static_cast<size_t>(K)], Rtolv_TeachTable::kNameBytes);
  const int32_t i = FreeEntryFor(T, name);
  if (i < 0) return;
  Rtolv_TeachEntry& e = T.Entries[static_cast<size_t>(i)];
  e.Name = name;
  e.Id = a;
  // Only ids above kSelfMadeFrom get a level at once. For others the entry's level is left alone
  // here, and a click on the entry asks for one.
  if (a > kSelfMadeFrom) e.Level = static_cast<uint16_t>(NearestOf85(s.Level));
  e.Changed = 1;
  Filled(T, i);
}

void Ttolv_WuGonTrain::Filled(Rtolv_TeachTable& T, int32_t Index) {
  // A hole filled in the middle keeps the entries behind it on the list.
  T.Count = static_cast<uint8_t>(std::max<int32_t>(T.Count, Index + 1));
  SetTeachRows(T.Count);
  FRightBar->ScrollToBottom();
  // Tells Close that entries were added since the last Confirm or Cancel and have to be restored.
  FClean = 0;
}

void Ttolv_WuGonTrain::PickEntry(int32_t Index) {
  Rtolv_TeachTable* t = Table();
  if (!t || Index < 0 || Index >= Rtolv_TeachTable::kEntries) return;
  // The old mark is removed before the new one is set, so picking moves the highlight instead of
  // adding a second one. The range test covers the state before the first pick.
  if (FSelected >= 0 && FSelected < Rtolv_TeachTable::kEntries) t->Entries[static_cast<size_t>(FSelected)].Selected = 0;
  FSelected = Index;
  t->Entries[static_cast<size_t>(Index)].Selected = 1;
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("输入欲传授等级"), 0, [](bool Ok, int32_t Value) {
      // The answer comes later, when the window may already be closed, so the callback goes
      // through the global and captures no pointer to this window.
      if (vr_WuGonTrain) vr_WuGonTrain->LevelEntered(Ok, Value);
    });
}

void Ttolv_WuGonTrain::LevelEntered(bool Ok, int32_t V) {
  Rtolv_TeachTable* t = Table();
  if (!Ok || !t || FSelected < 0 || FSelected >= Rtolv_TeachTable::kEntries) return;
  // No number, or none a 16-bit level holds: nothing to set.
  if (V < 0 || V > 0xFFFF) return;
  Rtolv_TeachEntry& e = t->Entries[static_cast<size_t>(FSelected)];
  const bool sect = HasSect();
  if (IsBasicArt(e.Id)) {
    const int32_t own = OwnBasicLevel(BasicRowOfId(e.Id));
    const int32_t half = own / 2;
    // The fixed caps come first: 120 for ids 8009 and 8010, 140 for every basic art. Then come the
    // limit from the own level and the lower limit of half of it. With a sect and own level 90,
    // levels 45 to 90 are accepted; 44 and 91 are refused with different notices.
    if ((e.Id == 8009 || e.Id == 8010) && V > 120) return Notice(GBK("此基本武功传授不能超过120级"), 1);
    if (V > 140) return Notice(GBK("此基本武功传授不能超过140级"), 1);
    if (sect && V > own) return Notice(GBK("要传授的武功等级大于此武功的等级 请重新输入"), 1);
    if (!sect && V > NearestOf85(own)) return Notice(CapMessage(NearestOf85(own)), 1);
    if (V < half)
      return Notice(GBK("设定此武功等级至少要超过") + std::to_string(half) + GBK("级") +
                        GBK("  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入"),
                    1);
  } else if (vr_Role1) {
    for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
      // The test for id 0 keeps an empty entry from matching the empty skill slots, which also
      // carry id 0.
      if (s.SkillId != e.Id || e.Id == 0) continue;
      if (sect && V > s.Level) return Notice(GBK("要传授的武功等级大于此武功的等级 请重新输入"), 1);
      if (!sect && V > NearestOf85(s.Level)) return Notice(CapMessage(NearestOf85(s.Level)), 1);
    }
  }
  // The level is only noted in the table; nothing is sent until Confirm.
  e.Level = static_cast<uint16_t>(V);
  e.Changed = 1;
}

void Ttolv_WuGonTrain::Confirm() {
  Rtolv_TeachTable* t = Table();
  if (!t) return;
  std::string pairs;
  for (int32_t i = 0; i < Rtolv_TeachTable::kUsedEntries; ++i) {
    Rtolv_TeachEntry& e = t->Entries[static_cast<size_t>(i)];
    if (e.Changed == 0) continue;
    // The saved copy takes over the confirmed values, so a later restore returns to this state and
    // not to an older one.
    e.SavedId = e.Id;
    e.SavedLevel = e.Level;
    e.SavedName = e.Name;
    // All changed entries travel in one request as id and level in turn: two changes give id,
    // level, id, level. When nothing changed, neither the request nor the notice appears.
    pairs += Tvr_MsgSender::PackWord(e.Id) + Tvr_MsgSender::PackWord(e.Level);
    e.Changed = 0;
  }
  if (!pairs.empty()) {
    if (vr_MsgSender) vr_MsgSender->SendCmd153_12(pairs);
    Notice(GBK("你要传授的武功等级已经设定成功"), 1);
  }
  // The server's introduction comes without the memo's last line end.
  const std::string memo = MemoText(*FMemo);
  // Both sides drop one final break, so "ab\r\n" from the memo equals "ab" from the server and is
  // not sent. A memo the master has emptied does differ from a stored introduction and is sent as
  // empty text.
  if (WithoutLastBreak(memo) != WithoutLastBreak(t->Introduction)) {
    if (vr_MsgSender) vr_MsgSender->SendCmd153_13(WithoutLastBreak(memo));
    // Keeping the new text here stops the next Confirm from sending the same introduction again,
    // as long as it fits the byte limit.
    t->Introduction = Cut(memo, Rtolv_TeachTable::kIntroductionBytes);
  }
  FClean = 1;
}

int32_t Ttolv_WuGonTrain::RestoreEntries(Rtolv_TeachTable& T) {
  for (int32_t i = 0; i < Rtolv_TeachTable::kUsedEntries; ++i) {
    Rtolv_TeachEntry& e = T.Entries[static_cast<size_t>(i)];
    if (e.Changed != 0) e.Restore();
  }
  int32_t n = 0;
  while (n < Rtolv_TeachTable::kUsedEntries && T.Entries[static_cast<size_t>(n)].Id != 0) ++n;
  // Counts the entries up to the first one without an id: ids 5, 7, 0, 9 give 2.
  return n;
}

void Ttolv_WuGonTrain::Cancel() {
  // Only the teaching entries are restored; the introduction in the memo stays as typed, and the
  // window stays open.
  if (Rtolv_TeachTable* t = Table()) SetTeachRows(RestoreEntries(*t));
  FRightBar->ScrollToTop();
  FClean = 1;
}

void Ttolv_WuGonTrain::Close() {
  Rtolv_TeachTable* t = Table();
  // This must come before the window is closed: the entries live in the table, which stays behind,
  // so additions never confirmed would otherwise appear at the next opening.
  if (t && FClean == 0) t->Count = static_cast<uint8_t>(RestoreEntries(*t));
  CloseProfessionWindow(vr_WuGonTrain, this);
}

void Ttolv_WuGonTrain::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.PictureId("teach02"), Left + 76, Top + 65, true);
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  // The sect name needs both a sect and the own player object; if either is absent, the text for
  // none is shown.
  const std::string sect = HasSect() && own ? own->GetSchoolName() : GBK("无");
  c.DrawText(0, Left + 140, Top + 75, 0, 21, 0, 90, 16, sect, true);
  if (IsSimplifiedChinese(false)) c.DrawPicture(c.PictureId("teach02s"), Left + 83, Top + 70, true);
  c.DrawPicture(c.PictureId("teach04"), Left + 300, Top + 65, true);
  c.DrawText(0, Left + 300, Top + 50, 0, kPlain, 0, 200, 16, GBK("自我介绍"), true);
  c.DrawPicture(c.PictureId("teach07"), Left + 55, Top + 160, true);
  c.DrawPicture(c.PictureId("teach07"), Left + 383, Top + 160, true);
  c.DrawText(0, Left + 64, Top + 170, 0, kLit, 0, 200, 16, GBK("武功一览"), true);
  c.DrawText(0, Left + 282, Top + 170, 0, kLit, 0, 200, 16, GBK("等级"), true);
  c.DrawText(0, Left + 393, Top + 170, 0, kLit, 0, 200, 16, GBK("徒弟可学武功"), true);
  c.DrawText(0, Left + 578, Top + 170, 0, kLit, 0, 200, 16, GBK("可学级数"), true);
}

void Ttolv_WuGonTrain::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Hovering uses the same row tests as clicking, so the row lit under the mouse is the one a
  // click acts on.
  const int32_t leftHover = LeftRowAt(Manager.FMouseX, Manager.FMouseY);
  const int32_t rightHover = RightRowAt(Manager.FMouseX, Manager.FMouseY);
  DrawRows(
      Left, Top, kLeftX, FLeftBar, FLeftBar->ItemCount,
      [this](int32_t k) {
        if (FTab == 1) return ListRow(BasicArtName(k), OwnBasicLevel(k));
        // The level is read from the skill slot at each paint, so a level gained while the window
        // is open shows at once.
        const int32_t level = vr_Role1 ? vr_Role1->FSkills[static_cast<size_t>(FLearned[static_cast<size_t>(k)])].Level : 0;
        return ListRow(FLearnedNames[static_cast<size_t>(k)], level);
      },
      [leftHover](int32_t k) { return k == leftHover; });
  // On this side the picked entry stays lit as well as the hovered one, so the master sees which
  // art the level prompt is about.
  if (const Rtolv_TeachTable* t = Table())
    DrawRows(
        Left, Top, kRightX, FRightBar, std::min(FRightBar->ItemCount, Rtolv_TeachTable::kEntries),
        [t](int32_t k) { return ListRow(t->Entries[static_cast<size_t>(k)].Name, t->Entries[static_cast<size_t>(k)].Level); },
        [t, rightHover](int32_t k) { return k == rightHover || t->Entries[static_cast<size_t>(k)].Selected != 0; });
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
