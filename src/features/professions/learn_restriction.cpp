// The learning-condition window of a taught art: 26 condition editors in
// four columns, the strength rules of the art, and the request that sends
// the conditions.
#include "features/professions/learn_restriction.h"

#include <charconv>

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "features/professions/profession_window.h"
#include "features/professions/teach_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

using namespace teach_rules;

namespace learn_restriction_detail {

// The 26 conditions fill the columns with 7, 7, 7 and 5. A condition's row is its index minus its
// column's first, so this table and ColumnOf must agree.
constexpr int32_t kFirstOfColumn[4] = {0, 7, 14, 21};
constexpr int32_t kEditorX[4] = {140, 290, 438, 585};
constexpr int32_t kLabelX[4] = {63, 215, 363, 510};
// Serves both as the ladder step that brings in the basic-art rule and as the minimum for special
// arts.
constexpr int32_t kStrongArtExperience = 8000000;
// A condition of exactly 80 meets the rule.
constexpr int32_t kRelatedBasicLevel = 80;

// The labels of the conditions after the basic arts (which the basic-art
// table names).
constexpr const char* kLaterLabels[Ttolv_LearnRestriction::kConditions - kBasicArts] = {
    "读书识字", "臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨", "名声", "江湖历练", "实战经验"};

std::string ConditionLabel(int32_t C) {
  // The later labels are UTF-8 literals and are converted on each call, while the basic-art name
  // is passed on as it comes.
  return C < kBasicArts ? BasicArtName(C) : platform::Utf8ToGbk(kLaterLabels[C - kBasicArts]);
}

constexpr const char* kRefusals[Ttolv_LearnRestriction::kConditions] = {
    "你设定基本刀法的级数不能大于自己的级数", "你设定基本枪法的级数不能大于自己的级数",
    "你设定基本剑法的级数不能大于自己的级数", "你设定基本鞭法的级数不能大于自己的级数",
    "你设定基本棍法的级数不能大于自己的级数", "你设定基本内功的级数不能大于自己的级数",
    "你设定基本刺术的级数不能大于自己的级数", "你设定基本身法的级数不能大于自己的级数",
    "你设定基本毒术的级数不能大于自己的级数", "你设定基本医术的级数不能大于自己的级数",
    "你设定基本阵法的级数不能大于自己的级数", "你设定搏击格斗的级数不能大于自己的级数",
    "你设定闪躲跳跃的级数不能大于自己的级数", "你设定拆招卸力的级数不能大于自己的级数",
    "你设定基本暗器的级数不能大于自己的级数", "你设定读书识字的级数不能大于自己的级数",
    "你设定臂力的级数不能大于自己的级数",     "你设定胆识的级数不能大于自己的级数",
    "你设定悟性的级数不能大于自己的级数",     "你设定福缘的级数不能大于自己的级数",
    "你设定定力的级数不能大于自己的级数",     "你设定机敏的级数不能大于自己的级数",
    "你设定根骨的级数不能大于自己的级数",     "你设定名声的级数不能大于自己的级数",
    "你设定江湖历练的级数不能大于自己的级数", "你设定实战经验不能大于自己的实战经验"};

int32_t ColumnOf(int32_t C) { return C < 7 ? 0 : C < 14 ? 1 : C < 21 ? 2 : 3; }

// The own value a condition is compared with.
int64_t OwnValue(int32_t C) {
  // Without a role each own value is 0, so CheckCondition refuses any positive condition.
  if (!vr_Role1) return 0;
  const Tvr_Role& r = *vr_Role1;
  if (C < kBasicArts) return OwnBasicLevel(C);
  switch (C) {
    case 15: return r.FLiteracyLevel;
    case 16: return r.FStrength;
    case 17: return r.FCourage;
    case 18: return r.FWit;
    case 19: return r.FFortune;
    case 20: return r.FComposure;
    case 21: return r.FAgility;
    case 22: return r.FConstitution;
    case 23: return r.FFame;
    case 24: return r.FWorldExp;
    // Condition 25, the combat experience. CheckCondition tests the range beforehand, so no other
    // index arrives here from it.
    default: return r.FCombatExp;
  }
}

// An editor that tells its window when it is pressed.
class TConditionEditor : public Tvr_Editor {
 public:
  using Tvr_Editor::Tvr_Editor;
  // The base class handles the press first; then the window brings FFocus into line, so that Tab
  // goes on from the field just pressed.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    Tvr_Editor::LeftButtonDown(Shift, X, Y);
    if (vr_LearnRestriction) vr_LearnRestriction->FieldPressed();
  }
};

}  // namespace learn_restriction_detail

using namespace learn_restriction_detail;

Ttolv_LearnRestriction::Ttolv_LearnRestriction() {
  SetBounds(25, 52, 750, 408);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("teach01");
  for (int32_t i = 0; i < kConditions; ++i) {
    const int32_t col = ColumnOf(i);
    Tvr_Editor* e = MakeChild<TConditionEditor>(this);
    // Condition 16 is row 2 of the third column, so its editor sits at (438, 152) within the
    // window.
    e->SetBounds(kEditorX[col], 86 + 33 * (i - kFirstOfColumn[col]), 130, 26);
    // Eight digits are enough for 8000000 and keep typed numbers well inside 32 bits.
    e->SetMaxLength(8);
    e->Picture = c.PictureId(i < 23 ? "seaf19" : "seaf18");
    e->SetFontColor(0xFFE0);
    e->SetText("0");
    e->OnEnter = [this](uint16_t&, TShiftState) { Confirm(); };
    e->OnTab = [this](uint16_t&, TShiftState) { NextField(); };
    FEditors[static_cast<size_t>(i)] = e;
  }
  auto button = [this, &c](const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Name);
    b->SetBounds(X, Y, W, H);
    return b;
  };
  button("pad020", 195, 330, 74, 30)->OnClick = [this] { Confirm(); };
  button("pad021", 495, 330, 74, 30)->OnClick = [this] { Reset(); };
  button("cls002", 685, 43, 16, 16)->OnClick = [this] { Close(); };
}

Ttolv_LearnRestriction::~Ttolv_LearnRestriction() {
  if (vr_LearnRestriction == this) vr_LearnRestriction = nullptr;
}

void Ttolv_LearnRestriction::ShowValues(int32_t Record) {
  const Rtolv_TeachTable* t = Table();
  // Without a table or a valid record the editors keep their text.
  if (!t || Record < 0 || Record >= Rtolv_TeachTable::kConditions) return;
  const Rtolv_LearnCondition& r = t->Conditions[static_cast<size_t>(Record)];
  for (int32_t c = 0; c < kConditions; ++c) FEditors[static_cast<size_t>(c)]->SetText(std::to_string(r.Values[static_cast<size_t>(c)]));
}

// The presets from the art's strength go into the editors first. If the art already has a record,
// its stored values then overwrite them; a record newly taken keeps the presets. Reversing that
// order would hide the stored conditions.
void Ttolv_LearnRestriction::ShowForSkill(uint16_t SkillId, const std::string& Name) {
  FSkillId = SkillId;
  FSkillName = Name;
  Rtolv_TeachTable* t = Table();
  FPower = t ? ArtPower(*t, SkillId) : 0;
  FStrengthRow = FSpecialRow = RelatedBasicRow(SkillId);
  const int32_t need = LadderExperience(FPower);
  // 0 means the ladder sets no minimum, so the combat experience editor is left alone.
  if (need != 0) FEditors[kCombatExperience]->SetText(std::to_string(need));
  if (need == kStrongArtExperience && FStrengthRow >= 0)
    FEditors[static_cast<size_t>(FStrengthRow)]->SetText(std::to_string(kRelatedBasicLevel));
  FRecord = -1;
  if (t) {
    for (int32_t i = 0; i < Rtolv_TeachTable::kConditions && FRecord < 0; ++i) {
      Rtolv_LearnCondition& r = t->Conditions[static_cast<size_t>(i)];
      // SkillId 0 marks a free record. It is claimed at once by writing the art's id into it, and
      // the loop ends because FRecord is no longer negative.
      if (r.SkillId == 0) {
        FRecord = i;
        r.SkillId = static_cast<int16_t>(SkillId);
        // A special art gets the top experience preset even where its ladder step is lower,
        // matching the extra test in Confirm.
        if (IsSpecialArt(SkillId)) {
          FEditors[kCombatExperience]->SetText(std::to_string(kStrongArtExperience));
          if (FSpecialRow >= 0) FEditors[static_cast<size_t>(FSpecialRow)]->SetText(std::to_string(kRelatedBasicLevel));
        }
      } else if (r.SkillId == static_cast<int16_t>(SkillId)) {
        FRecord = i;
        ShowValues(i);
      }
    }
    // The window still opens with FRecord at -1; Confirm then checks and sends the conditions but
    // has no record to store them in.
    if (FRecord < 0) WriteErrorLog("learning conditions: all 16 records hold other arts");
  }
  ShowProfessionModal(this);
  if (MenuHandler) MenuHandler->SetFocus(FEditors[static_cast<size_t>(FFocus)]);
}

// The whole text has to be a number that fits 32 bits: "12a" fails because parsing stops before
// the end, and an empty text fails without touching Value.
bool Ttolv_LearnRestriction::EditorValue(int32_t C, int32_t& Value) const {
  const std::string& text = FEditors[static_cast<size_t>(C)]->Text;
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, Value);
  return ec == std::errc() && p == end;
}

// Equal is allowed: with an own level of 50, a condition of 50 passes and 51 is refused. An empty
// result means no objection.
std::string Ttolv_LearnRestriction::CheckCondition(int32_t C, int32_t Value) {
  if (C < 0 || C >= kConditions) return {};
  return OwnValue(C) < Value ? platform::Utf8ToGbk(kRefusals[C]) : std::string();
}

// Checks the art's strength rules first, then each filled editor against the player's own values.
// Any failure returns before the send at the end, so the server never receives part of a set.
void Ttolv_LearnRestriction::Confirm() {
  // Stays 0 when the combat experience is empty, which then fails any minimum above 0.
  int32_t x = 0;
  if (!FEditors[kCombatExperience]->Text.empty() && !EditorValue(kCombatExperience, x)) {
    WriteErrorLog("learning conditions: the combat experience is no number");
    return;
  }
  // R: the related basic row's condition; an art without one has no such rule.
  auto related = [this](int32_t Row, bool& Met) {
    int32_t r = 0;
    // The row test has to come first, because EditorValue would index the editors with -1. An
    // empty or unreadable editor counts as not met.
    Met = Row < 0 || (EditorValue(Row, r) && r >= kRelatedBasicLevel);
  };
  bool met = true;
  const int32_t need = LadderExperience(FPower);
  if (need == kStrongArtExperience) {
    related(FStrengthRow, met);
    if (x < need || !met)
      return Notice(GBK("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级"), 1);
  } else if (need != 0 && x < need) {
    return Notice(GBK("依据此武功的强度系数 实战经验条件设定需大于") + std::to_string(need), 1);
  }
  // Applies on top of the ladder rule, so a special art with a low ladder step still needs level
  // 80 in the related basic art and the full experience.
  if (IsSpecialArt(FSkillId)) {
    related(FSpecialRow, met);
    if (!met) return Notice(GBK("必杀技 相对应基本武功条件设定需大于80级"), 1);
    if (x < kStrongArtExperience) return Notice(GBK("必杀技 实战经验条件设定需大于8000000"), 1);
  }
  Rtolv_TeachTable* t = Table();
  Rtolv_LearnCondition* record =
      t && FRecord >= 0 && FRecord < Rtolv_TeachTable::kConditions ? &t->Conditions[static_cast<size_t>(FRecord)] : nullptr;
  std::string pairs;
  for (int32_t c = 0; c < kConditions; ++c) {
    Tvr_Editor& e = *FEditors[static_cast<size_t>(c)];
    // An empty editor is left out of the request, and the record keeps its earlier value for that
    // condition.
    if (e.Text.empty()) continue;
    int32_t v = 0;
    if (!EditorValue(c, v)) {
      WriteErrorLog("learning conditions: condition " + std::to_string(c) + " is no number");
      return;
    }
    const std::string refusal = CheckCondition(c, v);
    if (!refusal.empty()) return Notice(refusal, 1);
    if (record) record->Values[static_cast<size_t>(c)] = v;
    // Writes the parsed number back, so "007" becomes "7" on screen.
    e.SetText(std::to_string(v));
    // Each pair is one index byte and a four-byte value. With all 26 filled, the request is 4 + 26
    // * 5 = 134 bytes, the art's id in front.
    pairs.push_back(static_cast<char>(c));
    pairs += Tvr_MsgSender::PackDWord(v);
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd153_14(Tvr_MsgSender::PackDWord(FSkillId) + pairs);
  Notice(GBK("你要传授的武功学习条件已经设定成功"), 1);
}

void Ttolv_LearnRestriction::Reset() {
  Rtolv_TeachTable* t = Table();
  if (!t || FRecord < 0 || FRecord >= Rtolv_TeachTable::kConditions) return;
  // Makes the record free again for the search in ShowForSkill. Its values are not cleared, so the
  // editors return to what was last stored in it.
  t->Conditions[static_cast<size_t>(FRecord)].SkillId = 0;
  ShowValues(FRecord);
}

void Ttolv_LearnRestriction::NextField() {
  // Wraps from condition 25 to 0.
  FFocus = FFocus >= kConditions - 1 ? 0 : FFocus + 1;
  if (MenuHandler) MenuHandler->SetFocus(FEditors[static_cast<size_t>(FFocus)]);
}

void Ttolv_LearnRestriction::FieldPressed() {
  if (!MenuHandler) return;
  // Goes by the mouse position on screen, not by which editor called; if no editor lies under it,
  // FFocus stays as it was.
  for (int32_t c = 0; c < kConditions; ++c)
    if (FEditors[static_cast<size_t>(c)]->ScreenRect().Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) FFocus = c;
}

void Ttolv_LearnRestriction::Close() { CloseProfessionWindow(vr_LearnRestriction, this); }

void Ttolv_LearnRestriction::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 68, Top + 50, 0, 2016, 0, 140, 16, FSkillName, true);
  c.DrawText(2, Left + 208, Top + 50, 0, 2016, 0, 400, 24, GBK("传 授 武 功 学 习 条 件 设 定"), true);
  for (int32_t i = 0; i < kConditions; ++i) {
    const int32_t col = ColumnOf(i);
    // Labels use the editors' 33-pixel row step and sit 4 pixels lower, so both must be moved
    // together.
    c.DrawText(0, Left + kLabelX[col], Top + 90 + 33 * (i - kFirstOfColumn[col]), 0, 0xFFFF, 0, 80, 16,
               ConditionLabel(i), true);
  }
}
