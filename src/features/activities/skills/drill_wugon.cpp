// The practice window's form: the list, scrolling, the refill switch, the
// click chain, drawing and closing. The class rules are in
// drill_wugon_checks.cpp.
#include "features/activities/skills/drill_wugon.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "data/effect_manager.h"
#include "data/kf_learn_rule.h"
#include "data/kf_manager.h"
#include "features/growth/growth_checks.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"

TMarn_DrillWugon* vr_DrillWugon = nullptr;

void CloseDrillWugon() {
  if (vr_DrillWugon) vr_DrillWugon->Close();
}

namespace drill_wugon_detail {

using cmd_targets::Notice;

// After a start, PracticeClick ignores every press for this many milliseconds, presses on the
// refill switch included.
constexpr uint32_t kStartGuardMs = 5000;
constexpr uint8_t kBattleScene = 2;
constexpr int32_t kRowHeight = 21;
constexpr int32_t kFirstRowY = 80;
constexpr int32_t kPairArt = 2501;
// Items that give learning points, tried in this order (bag 3).
constexpr std::array<uint16_t, 4> kPointsItems = {58265, 63524, 58182, 48027};

std::string SkillName(int32_t Id) {
  return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
}

// The first points item in bag 3, -1 when none.
int32_t PointsItemEntry(const Tvr_Role& Role) {
  // FBags counts from 0, so index 2 is the bag that UseBagEntry calls 3.
  const Tvr_Role::TBag& bag = Role.FBags[2];
  // The items form the outer loop, so the order of kPointsItems decides and not the place in the
  // bag: a 58265 in a late entry is taken before a 63524 in the first one.
  for (const uint16_t item : kPointsItems)
    for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i)
      if (bag.Entries[static_cast<size_t>(i)].ItemId == item) return i;
  return -1;
}

}  // namespace drill_wugon_detail

using namespace drill_wugon_detail;

TMarn_DrillWugon::TMarn_DrillWugon() {
  Visible = 0;
  // The size must be set before the children are made, as the down button and the thumb's lower
  // limit are worked out from Height: 300 - 50 puts the limit at 250.
  Tvr_GrBasic::SetBounds(290, 85, 290, 300);
  SetBorder(8);
  LoadFrame2();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add011");
  FTrackPicture = c.PictureId("scr004");
  FAutoText = GBK("自动补精");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(277, 5, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = c.PictureId("scr007");
  FUpButton->SetBounds(284, 60, 12, 12);
  FUpButton->OnClick = [this] { ScrollBy(-1); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = c.PictureId("scr008");
  FDownButton->SetBounds(284, Height - 32, 12, 12);
  FDownButton->OnClick = [this] { ScrollBy(1); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Axis = 1;
  FThumb->Picture = c.PictureId("scr005");
  FThumb->SetBounds(285, kThumbTop, 10, 10);
  FThumb->SetMinPos(kThumbTop);
  FThumb->SetMaxPos(Height - 50);
  // While the thumb is dragged only the list follows it; on release UpdateThumb puts the thumb on
  // the exact place of the first row reached.
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

TMarn_DrillWugon::~TMarn_DrillWugon() {
  if (vr_DrillWugon == this) vr_DrillWugon = nullptr;
}

// Rebuilds four parallel lists in which one index means the same art everywhere, so an entry must
// be added to all of them or to none. The argument is not used. Callers must not touch the window
// afterwards without checking, since an empty list in the practice hall closes it.
void TMarn_DrillWugon::FillSkillList(int32_t) {
  FSkillNames.clear();
  FSkillIds.clear();
  FSkillLevelList.clear();
  FSkillExp.clear();
  const Tvr_Man* own = cmd_targets::OwnMan();
  const bool hall = own && IsPracticeHallMap(own->NowMap);
  if (const Tvr_Role* role = vr_Role1) {
    for (const LearnedSkillEntry& e : role->FSkills) {
      if (e.SkillId == 0) continue;
      if (hall && (e.Level < 200 || !IsPracticeHallArt(e.SkillId))) continue;
      FSkillNames.push_back(SkillName(e.SkillId));
      FSkillIds.push_back(e.SkillId);
      FSkillLevelList.push_back(e.Level);
      FSkillExp.push_back(e.Proficiency);
    }
  }
  if (hall && FSkillIds.empty()) {
    Notice(GBK("『修练等级不符』！"));
    Close();
    // Close may already have deleted the window when it has no MenuHandler, so nothing of it may
    // be used from here on.
    return;
  }
  FTop = 0;
  FShown = std::min(Count(), kRows);
  UpdateThumb();
  SetVisible(true);
  if (MenuHandler) {
    if (!MenuHandler->IsRegistered(this)) MenuHandler->RegisterForm(this);
    MenuHandler->SetFocus(this);
  }
}

// Run this after FillSkillList, which resets FTop to 0 and supplies the count that limits the
// scrolling. The rows must be scrolled before the click is repeated, because the kept point only
// says which visible row was pressed. A coordinate of 0 means that no click was kept.
void TMarn_DrillWugon::StartAutoJing(uint8_t Flag) {
  if (!Flag) return;
  FAutoJing = 1;
  FAutoText = GBK("取消补精");
  const int32_t top = vr_StageCtrl ? vr_StageCtrl->FResumeTop : 0;
  for (int32_t i = 0; i < top; ++i) ScrollBy(1);
  if (vr_StageCtrl && vr_StageCtrl->FResumeX != 0 && vr_StageCtrl->FResumeY != 0)
    PracticeClick(vr_StageCtrl->FResumeX, vr_StageCtrl->FResumeY);
}

void TMarn_DrillWugon::ScrollBy(int32_t Delta) {
  // The last allowed first row keeps the page full: with 12 arts and 9 rows FTop stays within 0 to
  // 3. With 9 arts or fewer it stays at 0.
  FTop = std::clamp(FTop + Delta, 0, std::max(0, Count() - kRows));
  FShown = std::clamp(Count() - FTop, 0, kRows);
  UpdateThumb();
}

void TMarn_DrillWugon::ThumbMoved() {
  const int32_t range = FThumb->MaxPos - FThumb->MinPos;
  if (Count() <= kRows || range <= 0) return;
  // With 12 arts and the thumb at 136, 3 * (136 - 78) / 172 gives first row 1. FShown needs no
  // update, since a list long enough to get here fills all rows. The product is taken in 64 bits
  // before dividing.
  FTop = static_cast<int32_t>(int64_t{Count() - kRows} * (FThumb->Top - FThumb->MinPos) / range);
}

void TMarn_DrillWugon::UpdateThumb() {
  if (!FThumb) return;
  // A list that fits on one page has nothing to scroll; leaving here also keeps the division below
  // from dividing by zero.
  if (Count() <= kRows) {
    FThumb->Top = FThumb->MinPos;
    return;
  }
  FThumb->Top =
      FThumb->MinPos + static_cast<int32_t>(int64_t{FThumb->MaxPos - FThumb->MinPos} * FTop / (Count() - kRows));
}

void TMarn_DrillWugon::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  PracticeClick(X, Y);
}

void TMarn_DrillWugon::RepeatClick() {
  // The stage controller keeps where the practice was started (it also takes
  // the practice up after a reconnection): a repeated step clicks there again.
  const int32_t x = vr_StageCtrl ? vr_StageCtrl->FResumeX : 0;
  const int32_t y = vr_StageCtrl ? vr_StageCtrl->FResumeY : 0;
  LeftButtonDown(0, x, y);
}

// Runs the whole chain for one press, real or repeated: the start guard, the states that forbid
// practice, the refill switch, then the row and the rules for its art. X and Y are screen
// coordinates, because the kept point is passed in again in the same form.
void TMarn_DrillWugon::PracticeClick(int32_t X, int32_t Y) {
  if (vr_NowTime - FLastStart < kStartGuardMs) return;
  FSelected = -1;
  Tvr_Role* role = vr_Role1;
  if (!role) return;
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == kBattleScene) {
    Notice(GBK("战斗中不得执行本指令"));
    return;
  }
  if (role->StatusCounter(9) > 30) {
    Notice(GBK("昏迷中......"));
    FIdle = 1;
    return;
  }
  if (TEffectManager::TestRoleEffectBit(1, 7)) {
    Notice(GBK("[自修效果]使用期间内，无法自修"));
    FIdle = 1;
    return;
  }
  const int32_t x = X - Left, y = Y - Top;
  // Paint uses the same rectangle to highlight the switch, so both must change together.
  if (x >= 15 && x < 79 && y >= 25 && y < 45) {
    // This is tested before the flag is turned over, so the explanation appears only when the
    // refill is being switched on.
    if (!FAutoJing && vr_MessageForm)
      vr_MessageForm->ShowMessageCb(GBK("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精"),
                                    [] { Notice(GBK("自动补精启动，若要停止请按「取消补精」")); });
    FAutoJing = FAutoJing ? 0 : 1;
    if (vr_StageCtrl) vr_StageCtrl->FResumeAutoJing = FAutoJing;
    FAutoText = FAutoJing ? GBK("取消补精") : GBK("自动补精");
    if (FAutoJing) {
      role->FEssenceRefillMode = 1;
      // The first refill is asked for at once when 精 is already low.
      if (EssenceLow(role->FMaxEssence, role->FEssence)) role->AutoRefillEssence();
    } else {
      StopRefill();
    }
    return;
  }
  // A row answers over 16 of its 21 pixels: y = 105 lies in row 1 (101 to 116), while y = 98 falls
  // between two rows and selects nothing.
  int32_t row = -1;
  for (int32_t i = 0; i < FShown; ++i)
    if (x >= 10 && x < 282 && y >= kFirstRowY + kRowHeight * i && y < 96 + kRowHeight * i) row = i;
  if (row < 0 || FTop + row >= Count()) return;
  FSelected = FTop + row;
  // The place is kept only for a press on an art, so using the switch does not change what
  // RepeatClick presses.
  if (vr_StageCtrl) {
    vr_StageCtrl->FResumeTop = FTop;
    vr_StageCtrl->FResumeX = X;
    vr_StageCtrl->FResumeY = Y;
  }
  // Idle is set before the checks, so a refusal such as too little 精 also ends the repeating. It
  // goes back to 0 in the repeat branch below, in CheckNeeds and in WeaponPractice; the pair
  // practice leaves it at 1.
  FIdle = 1;
  const int32_t art = FSkillIds[static_cast<size_t>(FSelected)];
  const int32_t level = FSkillLevelList[static_cast<size_t>(FSelected)];
  if (role->FCastrated && IsClosedToCastrated(art)) {
    Notice(GBK("自宫者不能再自修此武功"));
    return;
  }
  if (role->FEssence <= 9) {
    Notice(GBK("精不足"));
    return;
  }
  // Without learning points one points item is used up and the same click goes on; only when bag 3
  // holds none of them is the practice refused.
  if (role->FStudyPoints == 0) {
    const int32_t entry = PointsItemEntry(*role);
    if (entry < 0) {
      Notice(GBK("学习点数不足"));
      return;
    }
    role->UseBagEntry(3, entry);
  }
  if (art == kPairArt) {
    PairPractice(art, level);
    // The guard starts here even when PairPractice refused, so the next press has to wait as well.
    FLastStart = vr_NowTime;
    return;
  }
  const uint8_t teachClass = vr_KFManager ? vr_KFManager->SkillTeachClass(art) : 0;
  if (teachClass == 1 || teachClass == 2) {
    // FLastSkill is set below only after the art has passed its checks, so repeating that art
    // skips the transcript, the needs and the level cap. The tests above, such as those for 精 and
    // learning points, still run each time.
    if (art == FLastSkill) {
      FLastStart = vr_NowTime;
      FIdle = 0;
      SendPractice(art, 5);
      return;
    }
    if (teachClass == 1 && !(HasTranscript(art) && CheckNeeds(1, art) && CheckLevelCap(art, level))) return;
    if (teachClass == 2 && !CheckNeeds(2, art)) return;
    FLastSkill = art;
    SendPractice(art, 5);
    return;
  }
  WeaponPractice(art, level);
}

// Callers set FLastStart, FIdle and FLastSkill before this call: the request may close the window,
// and a FIdle written afterwards would undo the idle state that Close leaves.
void TMarn_DrillWugon::SendPractice(int32_t Art, int32_t Index) {
  // An exercise item's window is closed by the request itself (after the
  // click handler, through the free queue).
  if (vr_MsgSender) vr_MsgSender->SendDrill(Art, Index);
}

// The switch's own refill (mode 1) ends with it; the refill of automatic
// work (mode 2) belongs to the work and goes on.
void TMarn_DrillWugon::StopRefill() {
  if (vr_Role1 && vr_Role1->FEssenceRefillMode == 1) vr_Role1->FEssenceRefillMode = 0;
}

// Ends the practice and gives the window up. The lists and FShown are emptied so that a paint
// before the queued free finds no rows, and the global is cleared so that nobody reaches the
// window through it. Callers must return at once, as without a MenuHandler the object is deleted
// here.
void TMarn_DrillWugon::Close() {
  StopRefill();
  FAutoJing = 0;
  FIdle = 1;
  cmd_targets::ResetCursor();
  if (vr_StageCtrl) {
    vr_StageCtrl->FPracticeKind = 0;
    // Only a resume record of kind 1 is withdrawn; records of other kinds are left alone.
    if (vr_StageCtrl->ResumeRecord.FResumeKind == 1) vr_StageCtrl->ResumeRecord.FResumeKind = 0;
  }
  FSkillNames.clear();
  FSkillIds.clear();
  FSkillLevelList.clear();
  FSkillExp.clear();
  FShown = 0;
  if (vr_DrillWugon == this) vr_DrillWugon = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

void TMarn_DrillWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 10, Height), true);
  // The picture's columns 256 to 290 are drawn again from column 280, which makes the window look
  // 314 wide. The scroll buttons at 284 and the track at 293 stand on this added strip.
  c.DrawPictureRect(Picture, Left + Width - 10, Top, Rect(Width - 34, 0, Width, Height), true);
  c.DrawPictureRect(FTrackPicture, Left + 293, Top + 85, Rect(0, 0, 10, 40), true);
  // The track joins two pieces of its picture: rows 0 to 40 end at 125, where rows 150 to 296 go
  // on.
  c.DrawPictureRect(FTrackPicture, Left + 293, Top + 125, Rect(0, 150, 10, 296), true);
  c.DrawText(2, Left + 95, Top + 15, 0, 0x07FF, 0, 300, 24, GBK("练习武功"), true);
  c.DrawText(0, Left + 170, Top + 50, 0, 0xFFE0, 0, 300, 20, GBK("等级/熟练度"), true);
  c.DrawText(0, Left + 10, Top + 50, 0, 0xFFFF, 0, 300, 20, GBK("(可自动修练且边聊天)"), true);
}

void TMarn_DrillWugon::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  const bool switchHot = mx >= 15 && mx < 79 && my >= 25 && my < 45;
  c.DrawText(0, Left + 15, Top + 25, 0, switchHot ? 0x0540 : 0xFFFF, switchHot ? 0xFFE0 : 0x0540, 300, 20, FAutoText,
             false);
  // The second test matters because a thumb drag changes FTop without FShown; it keeps the index
  // inside the lists.
  for (int32_t i = 0; i < FShown && FTop + i < Count(); ++i) {
    const size_t r = static_cast<size_t>(FTop + i);
    const int32_t y = kFirstRowY + kRowHeight * i;
    const bool hot = mx >= 10 && mx < 282 && my >= y && my < y + 16;
    const uint16_t fore = hot ? 0xFFE0 : static_cast<int32_t>(r) == FSelected ? 0xFFE0 : 0xFFFF;
    const uint16_t back = hot ? 0xF800 : 0;
    // Aligns digits to end at X, counting 8 pixels for each: a level of "200" ending at 194 starts
    // at 170, under its heading.
    auto right = [&](int32_t X, const std::string& T) {
      c.DrawText(0, Left + X - 8 * static_cast<int32_t>(T.size()), Top + y, 0, fore, back, 300, 20, T, back == 0);
    };
    c.DrawText(0, Left + 10, Top + y, 0, fore, back, 192, 20, FSkillNames[r], back == 0);
    right(194, std::to_string(FSkillLevelList[r]));
    right(282, std::to_string(FSkillExp[r]));
    // The three arts the panel practises automatically (message 169/116)
    // stand out in red.
    if (vr_CommandForm && FSkillIds[r] != 0) {
      const auto& autoArts = vr_CommandForm->FAutoPracticeArts;
      if (std::find(autoArts.begin(), autoArts.end(), FSkillIds[r]) != autoArts.end())
        c.DrawText(0, Left + 10, Top + y, 0, 0, 0xF800, 192, 20, FSkillNames[r], false);
    }
  }
}
