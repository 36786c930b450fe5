/*
 * Lets the player tick life skills, crafts and martial arts to forget, then packs the ticked lines
 * for the confirmation window. FMode is 1 on the life tab and 2 on the martial arts tab; 3 is set
 * while the level picker is open and when the life tab is confirmed. A left click in the list
 * reaches LineTicked, which opens the picker for a life skill. The picker writes the chosen levels
 * into the list's marks and reports back through PickerClosed. The two windows find each other
 * through vr_DelSkillForm and vr_PickSkillPtForm.
 */
#include "features/economy/forgetting/del_skill_form.h"

#include <algorithm>

#include "data/kf_manager.h"
#include "data/life_skill_names.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/control/delete_role_form.h"
#include "world/own/role.h"

namespace del_skill_detail {

constexpr std::array<const char*, 3> kForgetCraftGroups = {"日", "月", "星"};
constexpr uint16_t kForgetListBack = 0x31E0;

// Simplified Chinese uses its own pictures, named with an added s: skl001 becomes skl001s.
std::string ForgetPic(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

}  // namespace del_skill_detail

using namespace del_skill_detail;

// -- The list ------------------------------------------------------------------------------

TVQ_DelSkillListBox::TVQ_DelSkillListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  FTickPicture = WidgetCanvas().PictureId("Skl007");
}

void TVQ_DelSkillListBox::AddLine(const std::string& Text) {
  FLines.push_back(Text);
  ++FCount;
}

// The marks are left alone. The fill methods untick each line they add, while stored levels stay
// until the picker overwrites them.
void TVQ_DelSkillListBox::Clear() {
  FLines.clear();
  FSelected = -1;
  FCount = 0;
}

// A line outside 0 to kMarks - 1 is ignored here and reads as unticked, so callers may pass the -1
// that FSelected holds when nothing is selected.
void TVQ_DelSkillListBox::SetTick(int32_t Line, bool On) {
  if (Line >= 0 && Line < kMarks) FMarks[static_cast<size_t>(Line)].Ticked = On ? 1 : 0;
}

bool TVQ_DelSkillListBox::Ticked(int32_t Line) const {
  return Line >= 0 && Line < kMarks && FMarks[static_cast<size_t>(Line)].Ticked != 0;
}

uint8_t TVQ_DelSkillListBox::Levels(int32_t Line) const {
  return Line >= 0 && Line < kMarks ? FMarks[static_cast<size_t>(Line)].Levels : 0;
}

void TVQ_DelSkillListBox::SetLevels(int32_t Line, uint8_t N) {
  if (Line >= 0 && Line < kMarks) FMarks[static_cast<size_t>(Line)].Levels = N;
}

// Returns a row counted from the top of the visible part, or -1 outside the rows; callers add
// FTopRow to get the line. With a LineHeight of 18, for example, a click 30 pixels below the
// list's top falls in row 1, which covers 28 to 45.
int32_t TVQ_DelSkillListBox::RowAt(int32_t X, int32_t Y) const {
  const TPoint o = ParentOrigin();
  const int32_t left = o.X + Left, top = o.Y + Top;
  if (X < left + 20 || X >= left + 300) return -1;
  for (int32_t r = 0; r < kShownRows; ++r) {
    const int32_t y = top + 10 + r * LineHeight;
    if (Y >= y && Y < y + LineHeight) return r;
  }
  return -1;
}

void TVQ_DelSkillListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ParentOrigin();
  const int32_t left = o.X + Left, top = o.Y + Top;
  c.FillRect(TRect{left, top, left + Width, top + Height}, kForgetListBack);
  for (int32_t i = FTopRow; i < std::min(FCount, FTopRow + kShownRows); ++i) {
    if (i < 0) continue;
    const std::string& line = FLines[static_cast<size_t>(i)];
    const int32_t y = top + 10 + (i - FTopRow) * LineHeight;
    // The width counts bytes, so a two-byte GBK character spans two CharWidths.
    const TRect text{left + 20, y, left + 20 + static_cast<int32_t>(line.size()) * CharWidth, y + LineHeight};
    const bool hover = text.Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(0, left + 30, y, 0, hover ? 0x07E0 : 0xFFFF, hover ? 0xF800 : 0, Width, LineHeight, line, !hover);
    // One picture holds both states of the tick box side by side: x 0 to 11 is unticked, 11 to 23
    // ticked.
    const TRect box = Ticked(i) ? TRect{11, 0, 23, 12} : TRect{0, 0, 11, 12};
    c.DrawPictureRect(FTickPicture, left + 2, top + 12 + (i - FTopRow) * LineHeight, box, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// A left click only sets a tick, and RightButtonDown takes it off. FSelected and the tick are set
// before LineTicked, because the picker it may open unticks FSelected when closed without a
// choice.
void TVQ_DelSkillListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t r = RowAt(X, Y);
  if (r < 0) return;
  const int32_t line = FTopRow + r;
  if (line >= FCount) return;
  FSelected = line;
  SetTick(line, true);
  if (auto* form = dynamic_cast<TVQ_DelSKillForm*>(Parent)) form->LineTicked(line);
}

void TVQ_DelSkillListBox::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t r = RowAt(X, Y);
  if (r < 0) return;
  const int32_t line = FTopRow + r;
  if (line < FCount) SetTick(line, false);
}

// -- The window ----------------------------------------------------------------------------

TVQ_DelSKillForm::TVQ_DelSKillForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(150, 50, 200, 200);
  Picture = c.PictureId(ForgetPic("skl001"));
  FList = MakeChild<TVQ_DelSkillListBox>(this);
  FList->SetBounds(39, 116, 323, 186);
  // The list's edges again, so that the scroll bar lines up with it: right 362, top 116, bottom
  // 302. A change to the list's bounds has to be repeated here.
  const int32_t right = 39 + 323, top = 116, bottom = 116 + 186;
  FScrollBar = MakeChild<TMarn_ScrollBar>(this);
  FScrollBar->SetThumbPicture("scr005");
  FScrollBar->SetThumbBounds(right + 2, top + 8, 10, 10);
  FScrollBar->SetUpPicture("bok003");
  FScrollBar->SetUpButtonBounds(right, top - 3, 12, 12);
  FScrollBar->SetDownPicture("bok004");
  FScrollBar->SetDownButtonBounds(right, bottom - 10, 12, 12);
  FScrollBar->SetBounds(right, top - 3, 12, 193);
  FScrollBar->VisibleRows = TVQ_DelSkillListBox::kShownRows;
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = c.PictureId(ForgetPic("Skl004"));
  FOkButton->SetBounds(180, 315, 48, 20);
  FOkButton->OnClick = [this] { ConfirmClick(); };
  FLifeTab = MakeChild<Tvr_TabButton>(this);
  FLifeTab->Picture = c.PictureId(ForgetPic("skl002"));
  FLifeTab->SetBounds(100, 45, 80, 20);
  FLifeTab->OnClick = [this] { LifeTabClick(); };
  FLifeTab->SetSelected(1);
  FSkillTab = MakeChild<Tvr_TabButton>(this);
  FSkillTab->Picture = c.PictureId(ForgetPic("Skl003"));
  FSkillTab->SetBounds(230, 45, 80, 20);
  FSkillTab->OnClick = [this] { SkillTabClick(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(372, 20, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
  FList->Clear();
  FillLifeSkills();
  FMode = 1;
}

TVQ_DelSKillForm::~TVQ_DelSKillForm() {
  if (vr_DelSkillForm == this) vr_DelSkillForm = nullptr;
}

// Lists the fixed life skills first, then the crafts the character has. Unused craft slots are
// skipped, so FCraftSlots remembers the slot behind each craft line: with only slots 0 and 3 in
// use, the first two craft lines map to 0 and 3.
void TVQ_DelSKillForm::FillLifeSkills() {
  FLifeNames.clear();
  FCraftSlots.clear();
  for (int32_t i = 0; i < kLifeSkillCount; ++i) FLifeNames.push_back(LifeSkillName(i) + GBK("技能"));
  if (vr_Role1)
    for (int32_t k = 0; k < kCraftSkills; ++k) {
      const Tvr_Role::TCraftSkill& e = vr_Role1->FWorkSkillsB[static_cast<size_t>(k)];
      // Code counts from 1, so 0 and anything above kLifeSkillCount must be skipped before Code -
      // 1 serves as an index.
      if (e.Code == 0 || e.Code > kLifeSkillCount) continue;
      std::string name = LifeSkillName(e.Code - 1);
      if (e.Group >= 1 && e.Group <= 3) name = "(" + platform::Utf8ToGbk(kForgetCraftGroups[e.Group - 1]) + ")" + name;
      FLifeNames.push_back(name);
      FCraftSlots.push_back(k);
    }
  // Lines from kLifeSkills on are looked up in FCraftSlots, which fits only while kLifeSkills
  // equals the kLifeSkillCount names added above.
  for (size_t i = 0; i < FLifeNames.size(); ++i) {
    int32_t level = 0;
    if (vr_Role1)
      level = i < kLifeSkills ? vr_Role1->FWorkSkillsA[i].Level
                              : vr_Role1->FWorkSkillsB[static_cast<size_t>(FCraftSlots[i - kLifeSkills])].Level;
    FList->AddLine(FLifeNames[i] + std::string(25, ' ') + std::to_string(level));
    FList->SetTick(static_cast<int32_t>(i), false);
  }
  FScrollBar->SetItemCount(FList->FCount);
}

// Line i stands for learned-skill slot i, and ConfirmClick relies on that. An entry without a
// known name therefore still takes a line.
void TVQ_DelSKillForm::FillMartialArts() {
  FSkillNames.clear();
  if (!vr_Role1) return;
  const int32_t used = std::min<int32_t>(vr_Role1->FSkillCount, Tvr_Role::kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    const LearnedSkillEntry& e = vr_Role1->FSkills[static_cast<size_t>(i)];
    const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(e.SkillId) : std::string();
    FSkillNames.push_back(name);
    // Levels start at byte 31: a name of 10 bytes gets 21 spaces, one of 30 bytes gets one. Longer
    // names get no padding.
    const std::string pad = name.size() <= 30 ? std::string(31 - name.size(), ' ') : std::string();
    FList->AddLine(name + pad + std::to_string(e.Level));
    FList->SetTick(i, false);
  }
}

void TVQ_DelSKillForm::LifeTabClick() {
  FCraftPicks.clear();
  FCraftSlots.clear();
  FMode = 1;
  FLifeTab->SetSelected(1);
  FSkillTab->SetSelected(0);
  FList->Clear();
  FillLifeSkills();
  FScrollBar->SetItemCount(FList->FCount);
  FScrollBar->ScrollToTop();
}

void TVQ_DelSKillForm::SkillTabClick() {
  FMode = 2;
  FSkillTab->SetSelected(1);
  FLifeTab->SetSelected(0);
  // Both tabs share one list, so it is emptied first; otherwise the arts would be added below the
  // life skills.
  FList->Clear();
  FillMartialArts();
  FScrollBar->SetItemCount(FList->FCount);
  FScrollBar->ScrollToTop();
}

void TVQ_DelSKillForm::LineTicked(int32_t Line) {
  // Kept for the picker, which stores the chosen levels under this line.
  FPickLine = Line;
  // Only a life skill has levels to pick; crafts and arts are forgotten whole.
  if (Line >= kLifeSkills || FMode != 1) return;
  // Mode 3 makes further ticks return early above, until PickerClosed sets mode 1 again.
  FMode = 3;
  if (!vr_PickSkillPtForm) {
    vr_PickSkillPtForm = new Ttolv_PickSkillPtForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PickSkillPtForm);
  }
  vr_PickSkillPtForm->ShowModal();
}

// Going back to mode 1 is right because the picker opens only from the life tab. The picker had
// taken the modal state, so this window claims it again.
void TVQ_DelSKillForm::PickerClosed() {
  FMode = 1;
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TVQ_DelSKillForm::ConfirmClick() {
  FRequestText.clear();
  FCraftPicks.clear();
  if (FMode == 1) {
    FMode = 3;
    for (int32_t line = 0; line < kLifeSkills; ++line) {
      if (!FList->Ticked(line)) continue;
      FRequestText.push_back(static_cast<char>(line & 0xFF));
      FRequestText.push_back(static_cast<char>(line >> 8));
      FRequestText.push_back(static_cast<char>(FList->Levels(line)));
    }
    for (size_t k = 0; k < FCraftSlots.size(); ++k) {
      if (!FList->Ticked(kLifeSkills + static_cast<int32_t>(k)) || !vr_Role1) continue;
      const Tvr_Role::TCraftSkill& e = vr_Role1->FWorkSkillsB[static_cast<size_t>(FCraftSlots[k])];
      FCraftPicks.push_back(std::string{static_cast<char>(e.Group), static_cast<char>(e.Code)});
    }
  } else if (FMode == 2 && vr_Role1) {
    for (int32_t i = 0; i < FList->FCount && i < Tvr_Role::kLearnedSkillCount; ++i) {
      if (!FList->Ticked(i)) continue;
      const uint16_t id = vr_Role1->FSkills[static_cast<size_t>(i)].SkillId;
      FRequestText.push_back(static_cast<char>(id & 0xFF));
      FRequestText.push_back(static_cast<char>(id >> 8));
    }
  }
  if (!vr_DeleteRoleForm) {
    vr_DeleteRoleForm = new Tvr_DeleteRoleForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_DeleteRoleForm);
  }
  // The window leaves the manager and is hidden but, unlike in CloseClick, neither freed nor
  // removed from vr_DelSkillForm, so the packed request outlives the hiding.
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
  }
  Visible = 0;
  vr_DeleteRoleForm->OpenForAction(Tvr_DeleteRoleForm::kForgetSkills);
}

void TVQ_DelSKillForm::CloseClick() {
  FSkillNames.clear();
  FLifeNames.clear();
  FCraftSlots.clear();
  FCraftPicks.clear();
  if (vr_DelSkillForm == this) vr_DelSkillForm = nullptr;
  Visible = 0;
  // With no manager to queue the free, the window deletes itself and must return at once, as no
  // member may be touched afterwards.
  if (!MenuHandler) {
    delete this;
    return;
  }
  MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  // Freed after the click that closes it.
  MenuHandler->QueueFree(this);
}

void TVQ_DelSKillForm::RefreshAfterDelete() {
  // Must run before the refill, which reads the character's skills anew.
  if (vr_Role1) vr_Role1->CloseSkillGaps();
  FList->Clear();
  if (FMode == 1)
    FillLifeSkills();
  else
    FillMartialArts();
}

void TVQ_DelSKillForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  // The list does not follow the scroll bar by itself; its first shown line is copied over on each
  // draw.
  FList->FTopRow = FScrollBar->TopRow;
}

void TVQ_DelSKillForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The level picker ----------------------------------------------------------------------

Ttolv_PickSkillPtForm::Ttolv_PickSkillPtForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBorder(8);
  SetBounds(300, 200, 200, 200);
  Picture = c.PictureId("add001");
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = c.PictureId(ForgetPic("flw003"));
  FCloseButton->SetBounds(71, 154, 48, 20);
  FCloseButton->OnClick = [this] { CloseWindow(); };
}

// A closed picker may be freed only after a new one was made, so the global is cleared only if it
// still names this one.
Ttolv_PickSkillPtForm::~Ttolv_PickSkillPtForm() {
  if (vr_PickSkillPtForm == this) vr_PickSkillPtForm = nullptr;
}

void Ttolv_PickSkillPtForm::ShowModal() {
  // Each opening starts without a choice, so closing straight away takes the tick back.
  FChosen = false;
  if (!MenuHandler) {
    Visible = 1;
    return;
  }
  MenuHandler->SetFormVisible(this, true);
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

namespace {

// Choice 0 stands for 10 levels and choice 9 for 100.
std::string ChoiceText(int32_t N) {
  return std::to_string(10 * (N + 1)) + GBK("个等级");
}

}  // namespace

// Choices 0 to 4 form the left column and 5 to 9 the right. Rows are 20 pixels apart but only 16
// high, so the gaps give -1. Choice 7 is in the right column, row 2, starting at Top + 85. The
// clickable width grows with the text's byte length and has to match the places used in Draw.
int32_t Ttolv_PickSkillPtForm::ChoiceAt(int32_t X, int32_t Y) const {
  for (int32_t n = 0; n < 10; ++n) {
    const auto len = static_cast<int32_t>(ChoiceText(n).size());
    const int32_t y = Top + 45 + 20 * (n % 5);
    const int32_t from = n < 5 ? Left + 18 : Left + 98;
    const int32_t to = n < 5 ? Left + 10 * len : Left + 80 + 10 * len;
    if (X >= from && X < to && Y >= y && Y < y + 16) return n;
  }
  return -1;
}

void Ttolv_PickSkillPtForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 21, Top + 20, 0, 31, 0, 192, 12, GBK("请选择想删除级数"), true);
  for (int32_t n = 0; n < 10; ++n) {
    const int32_t x = n < 5 ? Left + 10 : Left + 90;
    c.DrawText(0, x, Top + 45 + 20 * (n % 5), 0, n == FHover ? 0xF800 : 31, 0, 192, 16, ChoiceText(n), true);
  }
}

void Ttolv_PickSkillPtForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Found before the window is painted, since Draw colours the choice that FHover names.
  FHover = ChoiceAt(Manager.FMouseX, Manager.FMouseY);
  PaintWindow(Manager);
}

void Ttolv_PickSkillPtForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t n = ChoiceAt(X, Y);
  if (n < 0) return;
  // Choice 2 stores 30; the largest value, 100, fits the uint8_t.
  if (vr_DelSkillForm) vr_DelSkillForm->FList->SetLevels(vr_DelSkillForm->FPickLine, static_cast<uint8_t>(10 * (n + 1)));
  // Must be set before CloseWindow, which would otherwise remove the tick.
  FChosen = true;
  CloseWindow();
}

void Ttolv_PickSkillPtForm::CloseWindow() {
  if (!FChosen && vr_DelSkillForm) vr_DelSkillForm->FList->SetTick(vr_DelSkillForm->FList->FSelected, false);
  // Cleared before the free, so the next LineTicked makes a new picker instead of showing one that
  // is waiting to be freed.
  if (vr_PickSkillPtForm == this) vr_PickSkillPtForm = nullptr;
  Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
  // Comes last, so that this picker has given up the modal state before the other window takes it.
  // The picker may already be deleted here, so only globals are used.
  if (vr_DelSkillForm) vr_DelSkillForm->PickerClosed();
}
