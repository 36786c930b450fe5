/*
 * Shows a small window where the player picks a kind of product for a tool or work place, then
 * opens the second window for that kind. OpenComChooseForm1 makes or reuses the form, and
 * FillCategories turns the item id into a mode with its own names and codes. A line picked in the
 * drop-down list comes back through TakeLine, which sets Category; ConfirmClick hands that on,
 * CancelClick frees the recipe book. The painting and release steps of the base
 * TKeld_SynthesisForm are here too.
 */
#include "features/economy/synthesis/keld_com_choose_form1.h"

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/economy/synthesis/tool_failed.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/list_rows.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace keld_com_form1_detail {

// The simplified Chinese pictures have an s at the end: ivt003 becomes ivt003s.
std::string ToolWindowPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// The kinds of the six modes: weapons, garments, jewellery, then the same
// names for the advanced tools.
const char* const kWeaponKinds[] = {"刀", "剑", "杖", "枪", "鞭", "搏击武器"};
const char* const kGarmentKinds[] = {"帽", "衣", "披风", "护腕", "鞋"};
const char* const kJewelleryKinds[] = {"戒子", "项炼"};

struct TToolMode {
  const char* const* Names;
  size_t Count;
  uint8_t Codes[6];
};

// Names and codes are paired by position: the third weapon of mode 0, 杖, has code 13. The row
// order must match the numbers ToolMode returns; note that garments come before weapons in modes 3
// and 4, the other way round than in 0 and 1. Count keeps loops off the zeros that fill up shorter
// rows.
const TToolMode kToolModes[TKeld_ComChooseForm1::kModes] = {
    {kWeaponKinds, 6, {11, 12, 13, 14, 15, 18}},
    {kGarmentKinds, 5, {25, 27, 20, 22, 26}},
    {kJewelleryKinds, 2, {23, 24}},
    {kGarmentKinds, 5, {107, 108, 109, 110, 111}},
    {kWeaponKinds, 6, {101, 102, 103, 104, 105, 106}},
    {kJewelleryKinds, 2, {112, 113}},
};

// The mode of a tool or work place, -1 for none.
int32_t ToolMode(int32_t Id) {
  // Both ends belong to the range: 45238 gives mode 0, while 45239 matches nothing and ends at -1.
  auto in = [Id](int32_t First, int32_t Last) { return Id >= First && Id <= Last; };
  if (Id == 41002 || in(45236, 45238) || in(45291, 45293) || in(45343, 45345)) return 0;
  if (Id == 45006 || in(45230, 45232) || in(45285, 45287) || in(45337, 45339)) return 1;
  if (in(45245, 45247) || in(45299, 45301) || in(45351, 45353)) return 2;
  if (Id == 45415 || Id == 45435) return 3;
  if (Id == 45417 || Id == 45437) return 4;
  if (Id == 45420 || Id == 45440) return 5;
  return -1;
}

constexpr uint8_t kSwordForgingSkill = 8;

}  // namespace keld_com_form1_detail

using namespace keld_com_form1_detail;

// ---------------------------------------------------------------------------
// TKeld_ListBox2

void TKeld_ListBox2::Draw() {
  const TPoint o = ListOrigin(*this);
  WidgetCanvas().DrawPicture(Picture, o.X, o.Y, true);
}

void TKeld_ListBox2::Paint(Tvr_MenuHandler& Manager) {
  const TKeld_ComChooseForm1* form = vr_ComChooseForm1;
  if (!form || !form->DropDownOpen) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ListOrigin(*this);
  for (size_t i = 0; i < Items.size(); ++i) {
    // The selected line is left out here and drawn after the loop in its own colours, so it does
    // not change under the mouse.
    if (static_cast<int32_t>(i) == Selected) continue;
    const int32_t y = o.Y + 15 + static_cast<int32_t>(i) * CharHeight;
    const int32_t x = o.X + 20;
    // A row is only as wide as its text. The lines are GBK with 2 bytes for a Chinese character,
    // so 搏击武器 is 8 bytes and 8 * CharWidth wide.
    const TRect row{x, y, x + static_cast<int32_t>(Items[i].size()) * CharWidth, y + CharHeight};
    const bool under = row.Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(FontSize, x, y, 0, under ? kRowGreen : kRowRed, under ? kRowRed : 0, Width, CharHeight, Items[i],
               !under);
  }
  if (Selected >= 0 && static_cast<size_t>(Selected) < Items.size())
    c.DrawText(FontSize, o.X + 20, o.Y + 15 + Selected * CharHeight, 0, 0xFFE0, 31, Width, CharHeight,
               Items[static_cast<size_t>(Selected)], false);
  if (TRect{o.X, o.Y, o.X + Width, o.Y + Height}.Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TKeld_ListBox2::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  TKeld_ComChooseForm1* form = vr_ComChooseForm1;
  if (!form || !form->DropDownOpen) return;
  const TPoint o = ListOrigin(*this);
  for (size_t i = 0; i < Items.size(); ++i) {
    const int32_t y = o.Y + 15 + static_cast<int32_t>(i) * CharHeight;
    const int32_t x = o.X + 20;
    // The same rectangle as in Paint. The two must change together, or the row that lights up is
    // not the row that gets picked.
    if (TRect{x, y, x + static_cast<int32_t>(Items[i].size()) * CharWidth, y + CharHeight}.Contains(X, Y)) {
      Selected = static_cast<int32_t>(i);
      break;
    }
  }
  FireSelect();
  // A click beside the lines keeps the earlier selection, so that line is taken again and the list
  // closes. With nothing selected yet the list stays open.
  if (Selected >= 0) form->TakeLine(Selected);
}

// ---------------------------------------------------------------------------
// TKeld_ComChooseForm1

TKeld_ComChooseForm1::TKeld_ComChooseForm1() {
  // CancelClick frees the book again; ConfirmClick leaves it loaded when it goes on to the second
  // window.
  GetRecipeBook();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("ivt002");
  SetBounds(350, 150, 200, 130);
  Visible = 0;
  KindLabel = MakeChild<Tvr_Label>(this);
  KindLabel->SetBounds(44, 51, 98, 18);
  // Only Count codes are copied for a mode, so no Count may exceed kCodesPerMode.
  for (size_t m = 0; m < kModes; ++m)
    for (size_t k = 0; k < kToolModes[m].Count; ++k) CategoryCodes[m][k] = kToolModes[m].Codes[k];
  KindList = MakeChild<TKeld_ListBox2>(this);
  KindList->SetBounds(41, 72, 98, 100);
  KindList->AutoSize = 0;
  KindList->CharHeight = 18;
  KindList->Picture = c.PictureId("ivt006");
  ConfirmButton = MakeChild<Tvr_Button>(this);
  ConfirmButton->SetBounds(46, 93, 48, 20);
  ConfirmButton->Picture = c.PictureId(ToolWindowPicture("ivt003"));
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = MakeChild<Tvr_Button>(this);
  CancelButton->SetBounds(115, 93, 48, 20);
  CancelButton->Picture = c.PictureId(ToolWindowPicture("ivt004"));
  CancelButton->OnClick = [this] { CancelClick(); };
  ArrowButton = MakeChild<Tvr_Button>(this);
  ArrowButton->SetBounds(148, 50, 17, 20);
  ArrowButton->Picture = c.PictureId("ivt005");
  ArrowButton->OnClick = [this] { ArrowClick(); };
}

TKeld_ComChooseForm1::~TKeld_ComChooseForm1() {
  if (vr_ComChooseForm1 == this) vr_ComChooseForm1 = nullptr;
}

void TKeld_ComChooseForm1::FillCategories(int32_t ItemId) {
  KindList->Clear();
  KindList->Selected = -1;
  const int32_t mode = ToolMode(ItemId);
  // An unknown id leaves the list empty, with Mode, Category and the caption as they were.
  if (mode < 0) return;
  const TToolMode& m = kToolModes[mode];
  // The tables hold UTF-8 and the list holds GBK, on which the row widths in Paint rely.
  for (size_t k = 0; k < m.Count; ++k) KindList->AddItem(platform::Utf8ToGbk(m.Names[k]));
  Mode = static_cast<uint8_t>(mode);
  // The first kind is preset, so confirming without opening the list works: mode 1 starts with
  // code 25.
  Category = CategoryCodes[static_cast<size_t>(mode)][0];
  KindLabel->SetCaption(KindList->Items[0]);
  // Both weapon modes select this skill at once; CancelClick sets the selector back to 0.
  if ((mode == 0 || mode == 4) && vr_Role1) vr_Role1->FWorkSkillSelector = kSwordForgingSkill;
}

void TKeld_ComChooseForm1::TakeLine(int32_t Index) {
  // Checked against both the codes and the lines, because Category and the caption come from
  // separate arrays.
  if (Index < 0 || static_cast<size_t>(Index) >= kCodesPerMode || static_cast<size_t>(Index) >= KindList->Items.size())
    return;
  Category = CategoryCodes[Mode][static_cast<size_t>(Index)];
  KindLabel->SetCaption(KindList->Items[static_cast<size_t>(Index)]);
  DropDownOpen = 0;
}

void TKeld_ComChooseForm1::ArrowClick() {
  DropDownOpen = DropDownOpen ? 0 : 1;
}

void TKeld_ComChooseForm1::ConfirmClick() {
  // Copied before Release, which deletes this form on the spot when there is no window manager;
  // members must not be read after it.
  const uint8_t category = Category;
  Release();
  OpenComChooseForm2(category);
}

void TKeld_ComChooseForm1::CancelClick() {
  FreeRecipeBook();
  DropDownOpen = 0;
  Release();
  // The form may already be deleted here, so only globals are used from this point on.
  RefreshRememberedBeltSlot();
  if (vr_Role1) vr_Role1->FWorkSkillSelector = 0;
}

void TKeld_ComChooseForm1::Release() {
  // The global is emptied first, so OpenComChooseForm1 makes a new form instead of reusing one
  // that is waiting to be freed.
  if (vr_ComChooseForm1 == this) vr_ComChooseForm1 = nullptr;
  ReleaseWindow();
}

void TKeld_ComChooseForm1::Paint(Tvr_MenuHandler& Manager) {
  PaintSynthesis(Manager);
}

// ---------------------------------------------------------------------------
// TKeld_SynthesisForm

void TKeld_SynthesisForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TKeld_SynthesisForm::PaintSynthesis(Tvr_MenuHandler& Manager) {
  if (ToolFailed || !Visible) return;
  Draw();
  // The point is taken relative to the window: the mouse at (360, 170) over a window at (350, 150)
  // tests (10, 20). Transparent parts of the picture do not claim the hover.
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  // Comes after the background, so that what the base class paints lies on top of it.
  Tvr_Form::Paint(Manager);
}

// Must be the last use of the object, which has to come from new. With a window manager the
// freeing is queued, so a click handler of one of its own buttons can still finish.
void TKeld_SynthesisForm::ReleaseWindow() {
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

void RefreshRememberedBeltSlot() {
  if (vr_Role1) vr_Role1->RefreshBeltSlot(vr_Cursor ? vr_Cursor->BeltSlot : 255);
}

TKeld_ComChooseForm1& OpenComChooseForm1(int32_t ItemId) {
  // A form that is still open is refilled for the new id rather than joined by a second one.
  if (!vr_ComChooseForm1) {
    vr_ComChooseForm1 = new TKeld_ComChooseForm1();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ComChooseForm1);
  }
  vr_ComChooseForm1->FillCategories(ItemId);
  if (MenuHandler)
    MenuHandler->QueueShow(vr_ComChooseForm1);
  else
    vr_ComChooseForm1->Visible = 1;
  return *vr_ComChooseForm1;
}
