/*
 * Lists the practice tiers a character has learnt in one craft profession and turns a click on a
 * tier into a synthesis on its category. OpenForCommand maps a panel command to a profession,
 * checks the skill and opens the window; the constructor fills up to three rows from
 * kPracticeRows. A click is matched back to that table by its row text, then opens the product
 * window and closes this one. The row rectangles are screen coordinates, used by both the hit test
 * and the drawing.
 */
#include "features/professions/practice_skill_form.h"

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/professions/profession_window.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace practice_skill_form_detail {

// The professions with practice rows, their row texts by tier, whether a
// row's width counts 16 pixels a byte (else 8), and the practice categories.
struct TPracticeRow {
  uint8_t Profession;
  std::array<const char*, 3> Texts;
  bool Wide;
  std::array<int32_t, 3> Categories;
};
// Texts and Categories are both indexed by tier minus 1 and must stay in step. Each text must be
// unique in the whole table, since LeftButtonDown finds profession and tier from the text alone.
constexpr TPracticeRow kPracticeRows[] = {
    {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, true, {61442, 61472, 61502}},
    {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, true, {61634, 61664, 61694}},
    {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, false, {61352, 61382, 61412}},
    {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, false, {61544, 61574, 61604}},
    {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, true, {61262, 61292, 61322}},
};

// Commands 2028..2032 name these professions.
constexpr std::array<uint8_t, 5> kPracticeCommandProfessions = {8, 4, 2, 3, 7};

const TPracticeRow* PracticeRowOf(int32_t Profession) {
  for (const TPracticeRow& r : kPracticeRows)
    if (r.Profession == Profession) return &r;
  return nullptr;
}

void PracticeFormNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool MouseIn(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace practice_skill_form_detail

using namespace practice_skill_form_detail;

void TB_PracticeSKillForm::OpenForCommand(int32_t Command) {
  if (Command < 2028 || Command > 2032) return;
  // The range check above keeps the index in 0..4; command 2030, for example, gives index 2 and
  // profession 2.
  const uint8_t profession = kPracticeCommandProfessions[static_cast<size_t>(Command - 2028)];
  if (!vr_Role1 || vr_Role1->CraftSkillLevel(0, profession) == 0) {
    PracticeFormNotice(GBK("职业不符"));
    return;
  }
  Open(profession).ShowModal();
}

TB_PracticeSKillForm::TB_PracticeSKillForm(int32_t Profession) {
  SetBounds(250, 100, 238, 150);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add006");
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(217, 5, 16, 16);
  close->CursorKind = 9;
  close->OnClick = [this] { Close(); };
  const TPracticeRow* row = PracticeRowOf(Profession);
  if (!row || !vr_Role1) return;
  for (int32_t t = 1; t <= 3; ++t) {
    // An unlearnt tier leaves its slot empty and its place blank: tier 3 alone still stands at Top
    // + 110.
    if (vr_Role1->CraftSkillLevel(static_cast<uint8_t>(t), static_cast<uint8_t>(Profession)) == 0) continue;
    TRow& r = FRows[static_cast<size_t>(t - 1)];
    r.Text = platform::Utf8ToGbk(row->Texts[static_cast<size_t>(t - 1)]);
    const int32_t left = Left + 55, top = Top + 50 + 30 * (t - 1);
    // GBK takes two bytes for a Chinese character, so a narrow row of 8 characters has 16 bytes
    // and is 8 * 16 + 8 = 136 pixels wide.
    const int32_t width = (row->Wide ? 16 : 8) * static_cast<int32_t>(r.Text.size()) + 8;
    r.Rect = TRect{left, top, left + width, top + 20};
  }
}

TB_PracticeSKillForm::~TB_PracticeSKillForm() {
  if (vr_PracticeSKillForm == this) vr_PracticeSKillForm = nullptr;
}

// An existing window comes back with the rows it was created with; Profession counts only on
// creation.
TB_PracticeSKillForm& TB_PracticeSKillForm::Open(int32_t Profession) {
  if (!vr_PracticeSKillForm) {
    vr_PracticeSKillForm = new TB_PracticeSKillForm(Profession);
    if (MenuHandler) MenuHandler->RegisterForm(vr_PracticeSKillForm);
  }
  return *vr_PracticeSKillForm;
}

void TB_PracticeSKillForm::ShowModal() {
  ShowProfessionModal(this);
}

void TB_PracticeSKillForm::Close() {
  CloseProfessionWindow(vr_PracticeSKillForm, this);
}

void TB_PracticeSKillForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (const TRow& row : FRows) {
    if (row.Text.empty() || !MouseIn(row.Rect, X, Y)) continue;
    for (const TPracticeRow& p : kPracticeRows)
      for (int32_t t = 1; t <= 3; ++t) {
        if (row.Text != platform::Utf8ToGbk(p.Texts[static_cast<size_t>(t - 1)])) continue;
        if (vr_Role1 && vr_Role1->CraftSkillLevel(static_cast<uint8_t>(t), p.Profession) > 99) {
          PracticeFormNotice(GBK("技能等级已是最高级，无需再练习"));
          return;
        }
        // The category is read before Close, which deletes the form at once when there is no menu
        // handler; nothing of the form may be used after that.
        OpenComChooseForm2(p.Categories[static_cast<size_t>(t - 1)]);
        Close();
        return;
      }
    return;
  }
}

void TB_PracticeSKillForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 47, Top + 20, 0, 0x0015, 0, 160, 20, GBK("请选择欲练习之技能"), true);
  // Without a menu handler the mouse counts as (-1, -1), which lies in no row.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (const TRow& row : FRows) {
    if (row.Text.empty()) continue;
    const bool hot = MouseIn(row.Rect, mx, my);
    c.DrawText(0, row.Rect.Left, row.Rect.Top, 0, 0x001F, hot ? 0xFFFF : 0, row.Rect.Width(), 20, row.Text, !hot);
  }
}

void TB_PracticeSKillForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
