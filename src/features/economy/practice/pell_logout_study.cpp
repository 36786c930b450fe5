/*
 * Runs the offline-practice window: Open copies the role's learned arts into parallel vectors, a
 * click chooses one, and Confirm sends its id and closes the window. LeftButtonDown finds the art
 * through ArtAt and keeps it in FChosen only if CheckSkill passes, so Confirm tests no requirement
 * again. CheckSkill tries the route of the art's teach class first and otherwise lets
 * CheckBasicArt decide. One index addresses FNames, FIds, FLevels and FProficiencies, so they have
 * to be filled and cleared together. CloseWindow gives up the global pointer and ends the object.
 */
#include "features/economy/practice/pell_logout_study.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "data/basic_art_names.h"
#include "data/kf_learn_rule.h"
#include "data/kf_manager.h"
#include "data/practice_tables.h"
#include "features/economy/items/bag_lookup.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/pell_scroll.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace logout_study_detail {

constexpr uint16_t kSkippedArt = 2501;
constexpr uint16_t kFreeTrainingItem = 40787;
constexpr uint16_t kStudyWhite = 0xFFFF;

// Base-art kinds (1..15) read by the requirements.
constexpr int32_t kInnerKind = 6, kBodyKind = 8, kDodgeKind = 13, kParryKind = 14;

// Returns false in every case, so a requirement can raise its notice and fail in one return
// statement.
bool StudyRefuse(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
  return false;
}

// Kinds count from 1, the array from 0. A kind of 0 would become a huge index through the cast, so
// CheckBasicArt filters its kinds before calling.
const Tvr_Role::TBasicSkill& StudyBaseArt(const Tvr_Role& R, int32_t Kind) {
  return R.FBasicSkills[static_cast<size_t>(Kind - 1)];
}

}  // namespace logout_study_detail

using namespace logout_study_detail;

TPell_LogoutStudy::TPell_LogoutStudy() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBorder(8);
  LoadFrame2();
  SetBounds(230, 85, 290, 300);
  FBackground = c.PictureId("add011");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(294, 3, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseWindow(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = c.PictureId("log011");
  FOkButton->SetBounds(124, 260, 48, 20);
  FOkButton->OnClick = [this] { Confirm(); };
  FScroll = new TPell_Scroll(this, 1);
  FScroll->SetupVertical(296, 41, 12, 203);
  FScroll->UpButton->SetBounds(296, 42, 12, 12);
  FScroll->DownButton->SetBounds(296, 232, 12, 12);
  FScroll->Thumb->SetBounds(297, 33, 10, 10);
  FScroll->Thumb->MinPos = 56;
  FScroll->Thumb->MaxPos = 222;
  FScroll->SetPageSize(1);
}

TPell_LogoutStudy::~TPell_LogoutStudy() {
  if (vr_PellLogoutStudy == this) vr_PellLogoutStudy = nullptr;
  delete FScroll;
}

void TPell_LogoutStudy::Open() {
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiencies.clear();
  FChosen = -1;
  if (vr_Role1)
    for (const LearnedSkillEntry& e : vr_Role1->FSkills) {
      if (e.SkillId == 0 || e.SkillId == kSkippedArt) continue;
      FNames.push_back(vr_KFManager ? vr_KFManager->GetSkillName(e.SkillId) : std::string());
      FIds.push_back(e.SkillId);
      FLevels.push_back(e.Level);
      FProficiencies.push_back(e.Proficiency);
    }
  // The highest position puts the last art on the ninth row: 12 arts give 12 - 9 = 3, which shows
  // entries 3 to 11.
  FScroll->SetMax(std::max(static_cast<int32_t>(FIds.size()) - kRows, 0));
  FScroll->SetPosition(0);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
}

void TPell_LogoutStudy::Confirm() {
  // Also stops a confirm after CloseWindow: FChosen keeps its value there, but the emptied FIds
  // puts it out of range.
  if (FChosen < 0 || static_cast<size_t>(FChosen) >= FIds.size()) return;
  if (vr_Role1) {
    // The token is optional: when none is found, the request below is sent all the same.
    const int32_t token = ThirdBagIndexOf(*vr_Role1, kToken);
    if (token >= 0) vr_Role1->UseBagEntry(3, token, 0);
  }
  // The id goes out low byte first, so 3862 (0x0F16) is sent as 0x16, 0x0F. The brace list keeps a
  // zero byte as part of the string.
  const uint16_t id = FIds[static_cast<size_t>(FChosen)];
  if (vr_Commute)
    vr_Commute->QueueMessage(
        std::string{'\x31', static_cast<char>(0xA8), static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)});
  CloseWindow();
}

void TPell_LogoutStudy::CloseWindow() {
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiencies.clear();
  if (vr_PellLogoutStudy == this) vr_PellLogoutStudy = nullptr;
  Visible = 0;
  // Without a menu handler the object is deleted on the spot, so no member may be touched after
  // this call; Confirm makes it its last step.
  if (!MenuHandler) {
    delete this;
    return;
  }
  MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  // Freed once the click that closed it is over.
  MenuHandler->QueueFree(this);
}

// -- Requirements ----------------------------------------------------------------------------

bool TPell_LogoutStudy::CheckSkill(uint16_t Id, uint16_t Level) {
  // CheckAttributes and CheckBasicArt dereference vr_Role1 without testing it, so this test has to
  // come first.
  if (!vr_Role1) return false;
  if (IsClosedToCastrated(Id) && vr_Role1->FCastrated == 1) return StudyRefuse(GBK("自宫者不能再自修此武功"));
  if (Id == kSkippedArt) return false;
  const uint8_t teach = vr_KFManager ? vr_KFManager->SkillTeachClass(Id) : 0;
  // The chain stops at its first failure. That is not yet the final answer: control goes on to
  // CheckBasicArt, whose result then counts.
  if (teach == 1 && CheckSect(Id) && CheckAttributes(1, Id) && CheckLevelCap(Id, Level)) return true;
  if (teach == 2 && CheckAttributes(2, Id)) return true;
  return CheckBasicArt(Id, Level);
}

// Needs both the art in the sect's row and one of the row's item; lacking either gives the same
// notice.
bool TPell_LogoutStudy::CheckSect(uint16_t Id) {
  const uint16_t sect = vr_Role1 ? vr_Role1->MyFactionId() : 0;
  if (const TSectTranscript* row = SectTranscriptOf(sect)) {
    const bool own = std::find(row->Arts.begin(), row->Arts.end(), Id) != row->Arts.end();
    if (own && vr_Role1->HasItemCount(row->Item, 0, 1)) return true;
  }
  return StudyRefuse(GBK("非自身门派武功"));
}

bool TPell_LogoutStudy::CheckAttributes(int32_t Class, uint16_t Id) {
  const Tvr_Role& r = *vr_Role1;
  const bool inner = StudyBaseArt(r, kInnerKind).Level >= 100;
  const bool experienced = r.FCombatExp >= 10000000u;
  if (Class == 1) {
    if (r.FMaxEssence < 888) return StudyRefuse(GBK("精最大值不够喔"));
    if (r.FMaxQi < 8888) return StudyRefuse(GBK("气最大值不够喔"));
    if (r.FMaxSpirit < 888) return StudyRefuse(GBK("神最大值不够喔"));
    if (!experienced) return StudyRefuse(GBK("实战经验不足"));
    if (r.FSectSkillLevel < 100) return StudyRefuse(GBK("门派技能等级不足"));
    if (!inner) return StudyRefuse(GBK("基本内功等级不足"));
    for (int32_t kind : {kBodyKind, kParryKind, kDodgeKind})
      if (StudyBaseArt(r, kind).Level < 100) return StudyRefuse(BasicArtName(kind - 1) + GBK("等级不足"));
    return true;
  }
  if (Id == 3862 || Id == 3801) return true;
  // Integer division puts the limit at an FPlayTime of 72000: 72000 * 75 / 3600 = 1500 passes,
  // while 71999 gives 1499 and is refused. The 64-bit cast keeps the product from overflowing.
  // Without a stage controller the time counts as 0.
  if (Id == 3972 && static_cast<int64_t>(vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) * 75 / 3600 < 1500)
    return StudyRefuse(GBK("你在线时间还不够喔！"));
  if (r.FComposure < 20) return StudyRefuse(GBK("定力不足"));
  if (r.FAgility < 25) return StudyRefuse(GBK("机敏不足"));
  if (!inner) return StudyRefuse(GBK("基本内功等级不足"));
  if (!experienced) return StudyRefuse(GBK("实战经验不足"));
  if (r.FWorldExp < 27000u) return StudyRefuse(GBK("江湖历练不足"));
  return true;
}

bool TPell_LogoutStudy::CheckLevelCap(uint16_t Id, uint16_t Level) {
  // A cap of 0 means no limit. The cap itself is allowed: with 100, level 100 passes and 101 is
  // refused.
  const int32_t cap = PracticeLevelCap(Id);
  if (cap != 0 && Level > cap) return StudyRefuse(GBK("武功等级过高，无法再练"));
  return true;
}

bool TPell_LogoutStudy::CheckBasicArt(uint16_t Id, uint16_t Level) {
  const int32_t index = vr_KFManager ? vr_KFManager->IndexOfSkill(Id) : -1;
  if (index < 0) return false;
  std::vector<int32_t> kinds;
  // Ids below 10000 can have several kinds from the table; the others have one, taken from the
  // index, so index 0 means kind 1.
  if (Id < 10000) {
    if (static_cast<size_t>(index) < KFAttrTable.size())
      for (uint8_t k : KFAttrTable[static_cast<size_t>(index)].Categories)
        if (k != 0) kinds.push_back(k);
  } else {
    kinds.push_back(index + 1);
  }
  const Tvr_Role& r = *vr_Role1;
  const Tvr_Role::TBasicSkill* base = nullptr;
  // The first kind with any level or proficiency wins, even if a later one is higher.
  for (int32_t kind : kinds) {
    if (kind < 1 || kind > Tvr_Role::kArtSlotCount) continue;
    const Tvr_Role::TBasicSkill& b = StudyBaseArt(r, kind);
    if (b.Level != 0 || b.Proficiency != 0) {
      base = &b;
      break;
    }
  }
  if (!base) return StudyRefuse(GBK("无符合的基本武功"));
  const bool freeItem = r.HasItemCount(kFreeTrainingItem, 0, 1);
  // Allows a level up to 1.5 times the basic art's, and skips the test from 195 on. A base of 100
  // allows 150 (50.0 against 50.0) but not 151; integer division would let 152 through as 50.
  if (!freeItem && Level < 195 && Level / 3.0 > base->Level / 2.0) return StudyRefuse(GBK("基本武功等级不足"));
  // The need grows with the square: level 100 takes 5 * 100 * 100 = 50000. The free item waives
  // this and the level ratio, but not the trained basic art.
  if (freeItem || r.FCombatExp >= 5 * static_cast<int64_t>(Level) * Level) return true;
  return StudyRefuse(GBK("实战经验不足"));
}

// -- Screen ----------------------------------------------------------------------------------

int32_t TPell_LogoutStudy::ArtAt(int32_t X, int32_t Y) const {
  // Y is tested before the division, which rounds toward zero and would count up to 19 pixels
  // above the list as row 0.
  if (X < Left + 10 || X > Left + 300 || Y < Top + 67) return -1;
  // With Top at 85 the list starts at 152, so Y = 195 gives 43 / 20 = row 2; at scroll position 3
  // that is entry 5.
  const int32_t row = (Y - Top - 67) / 20;
  if (row >= kRows) return -1;
  const int32_t i = FScroll->Position + row;
  return i < static_cast<int32_t>(FIds.size()) ? i : -1;
}

void TPell_LogoutStudy::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Drops the old choice first, so a click beside the list or on a refused art leaves Confirm
  // nothing to send.
  FChosen = -1;
  const int32_t i = ArtAt(X, Y);
  if (i < 0) return;
  FChosen = i;
  if (!CheckSkill(FIds[static_cast<size_t>(i)], FLevels[static_cast<size_t>(i)])) FChosen = -1;
}

void TPell_LogoutStudy::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(FBackground, Left, Top, TRect{0, 0, Width - 10, Height}, true);
  // The picture's own last 100 columns close the window at the right.
  const int32_t pictureWidth = c.PictureWidth(FBackground);
  if (pictureWidth > 0)
    c.DrawPictureRect(FBackground, Left + Width - 60, Top,
                      TRect{std::max(0, pictureWidth - 100), 0, pictureWidth, Height}, true);
  FScroll->DrawTrack();
  c.DrawText(2, Left + 125, Top + 15, 0, 0x07FF, 0, 200, 24, GBK("离线练功"), true);
  c.DrawText(0, Left + 10, Top + 48, 0, 0xFFE0, 0, 96, 16, GBK("武功名称"), true);
  c.DrawText(0, Left + 170, Top + 48, 0, 0xFFE0, 0, 96, 16, GBK("等级/熟练度"), true);
  c.DrawText(0, Left + 10, Top + 250, 0, kStudyWhite, 0x0540, 300, 16, GBK("※请选择一套武功"), false);
}

void TPell_LogoutStudy::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = ArtAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t row = 0; row < kRows; ++row) {
    const int32_t i = FScroll->Position + row;
    if (i >= static_cast<int32_t>(FIds.size())) break;
    const auto si = static_cast<size_t>(i);
    const bool under = i == hover;
    // Hover is tested first, so a chosen row under the mouse shows the hover colour.
    const uint16_t fore = under ? 0xFE04 : i == FChosen ? 0xF800 : kStudyWhite;
    // ArtAt uses the same offset of 67 and row height of 20; changed in one place only, clicks
    // would pick the wrong art.
    const int32_t y = Top + 67 + 20 * row;
    const std::string level = std::to_string(FLevels[si]) + "/" + std::to_string(FProficiencies[si]);
    c.DrawText(0, Left + 10, y, 0, fore, under ? 0xF800 : 0, 96, 16, FNames[si], !under);
    c.DrawText(0, Left + 170, y, 0, fore, under ? 0xF800 : 0, 96, 16, level, !under);
  }
}
