/*
 * Draws the button column at the right edge of the screen and carries out its presses. Paint does
 * the work of a frame in a fixed order: slide step, drawing, then the hit test against what was
 * just drawn. A press shows its frame first, then has to pass PressRefused before RunAction opens
 * one window and hides its rivals. Every button keeps its own slide state, and the toggle flips
 * them all through vr_SysButtons with the same tick, so the column moves as one.
 */
#include "windows/control/sys_button.h"

#include <cmath>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/important_mes.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/character_windows.h"
#include "windows/control/command_form.h"
#include "windows/control/info_form.h"
#include "windows/control/info_form2.h"
#include "windows/control/sys_form.h"
#include "windows/control/wugon_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/scene/scene_ctrl.h"

std::array<Tvr_SysButton*, 6> vr_SysButtons{};

namespace {

using namespace character_windows;

struct TSysButtonLook {
  int32_t Left, Top, Width, Height;
  const char* Traditional;
  const char* Simplified;
};

// Indexed by button id. The fifth button ends at 244 + 65 = 309, so a slide of -309 takes the
// first five just off the top, while the toggle stops at 315 - 309 = 6 and can still be clicked.
constexpr TSysButtonLook kSysButtonLooks[6] = {
    {756, 0, 44, 61, "yu031", "yu036"},   {756, 61, 44, 61, "yu032", "yu037"},  {756, 122, 44, 61, "yu033", "yu038"},
    {756, 183, 44, 61, "yu034", "yu039"}, {756, 244, 44, 65, "yu035", "yu040"}, {767, 315, 24, 24, "yu013", "yu013"},
};

constexpr int32_t kSysPressedFrame = 2;
constexpr int32_t kSysFirstHoverFrame = 3;
constexpr int32_t kSysLastHoverFrame = 8;
// Pixels per millisecond since the toggle: the step grows with the time.
constexpr double kSlideSpeed = 0.08;

bool QuizTownMap(int32_t Map) {
  return Map == 1300 || Map == 2800 || Map == 3300 || Map == 8100;
}

bool ArenaMap(int32_t Map) {
  return Map >= 17011 && Map <= 17090;
}

bool QuizStateSet() {
  return vr_Role1 && vr_Role1->FQuizEvent == 1;
}

const std::string& QuizText() {
  return GBK("「智力大挑战活动尚未结束」");
}

}  // namespace

Tvr_SysButton::Tvr_SysButton(int32_t AId) {
  Id = AId;
  Frame = 0;
  if (AId < 0 || AId > 5) return;
  const TSysButtonLook& look = kSysButtonLooks[AId];
  SetBounds(look.Left, look.Top, look.Width, look.Height);
  const bool simplified = IsSimplifiedChinese(false);
  Picture = WidgetCanvas().PictureId(simplified ? look.Simplified : look.Traditional);
  if (AId == kToggleId) FExtraPicture = WidgetCanvas().PictureId("yu012");
}

// The time counts from the toggle, not from the last step, and is applied to the offset already
// reached, so the slide speeds up. With a step every 16 ms the offset goes 0, -1, -4, -8. Both
// ends are clamped, and a toggle in mid-slide turns back from the current offset.
void Tvr_SysButton::SlideStep(uint32_t Tick) {
  const double elapsed = static_cast<double>(Tick - FSlideTick);
  if (FSlide == 1 && FOffset >= kSlideEnd + 1) {
    const double next = std::nearbyint(static_cast<double>(FOffset) - kSlideSpeed * elapsed);
    FOffset = next < kSlideEnd ? kSlideEnd : static_cast<int32_t>(next);
  } else if (FSlide == 0 && FOffset < 0) {
    const double next = std::nearbyint(static_cast<double>(FOffset) + kSlideSpeed * elapsed);
    FOffset = next > 0 ? 0 : static_cast<int32_t>(next);
  }
}

void Tvr_SysButton::Draw() {
  // LeftButtonDown resets the count, so the pressed frame survives two draws and the third
  // replaces it.
  if (Frame == kSysPressedFrame) {
    if (FPressedDraws >= 2)
      Frame = 1;
    else
      ++FPressedDraws;
  }
  if (FHovered) {
    // Frames 0 and 1 jump to the start of the hover loop. The pressed frame is left alone here,
    // but the timer below can move it on from 2 to 3 before its two draws are over.
    if (Frame < kSysPressedFrame) {
      Frame = kSysFirstHoverFrame;
      FFrameTick = vr_NowTime;
    }
    if (vr_NowTime - FFrameTick > kHoverStepMs) {
      ++Frame;
      FFrameTick = vr_NowTime;
    }
    if (Frame > kSysLastHoverFrame) Frame = kSysFirstHoverFrame;
  }
  if (Id == kToggleId) WidgetCanvas().DrawPicture(FExtraPicture, Left - 9, Top + FOffset - 10, true);
  // The frames lie side by side in the strip: frame 3 of a 44 pixel wide button covers x 132 to
  // 176.
  WidgetCanvas().DrawPictureRect(Picture, Left, Top + FOffset, TRect{Frame * Width, 0, Frame * Width + Width, Height},
                                 true);
}

bool Tvr_SysButton::PaintSuppressed() {
  if (BattleRuns()) return true;
  const int32_t map = CurrentMap();
  if (map >= 9606 && map <= 9613 && vr_ZoneWorkForm) return true;
  return ArenaMap(map);
}

void Tvr_SysButton::Paint(Tvr_MenuHandler& Manager) {
  if (PaintSuppressed()) return;
  // Runs before the test of Visible, so a hidden button keeps sliding with the others. While
  // painting is suppressed the offset stands still; the next step then uses the whole time since
  // the toggle, and after 5 seconds (400 pixels) it goes straight to the end.
  SlideStep(vr_NowTime);
  if (!Visible) return;
  Draw();
  const int32_t lx = Manager.FMouseX - Left, ly = Manager.FMouseY - (Top + FOffset);
  if (!TRect{0, 0, Width, Height}.Contains(lx, ly)) return;
  // The test needs the frame that Draw has just settled, since the opaque pixels are looked up in
  // that part of the strip.
  if (WidgetCanvas().IsOpaqueAt(Picture, lx + Frame * Width, ly)) ClaimHover(Manager);
}

void Tvr_SysButton::MouseEnter() {
  Tvr_Button::MouseEnter();
  // The toggle has no hover animation, so FHovered stays 0 to keep Draw from moving it into frames
  // 3 to 8.
  if (Id == kToggleId) {
    FHovered = 0;
    Frame = 1;
  } else {
    FHovered = 1;
  }
}

void Tvr_SysButton::MouseLeave() {
  Tvr_Button::MouseLeave();
  FHovered = 0;
  Frame = 0;
}

bool Tvr_SysButton::PressRefused() const {
  const bool windowButton = Id >= 0 && Id <= 3;
  if (windowButton && (vr_SivoStitchQA || QuizStateSet())) {
    Notice(QuizText());
    return true;
  }
  if (windowButton && vr_SharkRaceMenu && vr_SharkRaceMenu->Blocks()) return true;
  const int32_t map = CurrentMap();
  // Buttons 0 to 3 have already been refused during the quiz, so this test matters for the system
  // menu and the toggle, which are blocked only in the quiz towns.
  if (QuizTownMap(map) && QuizStateSet()) {
    Notice(QuizText());
    return true;
  }
  if (windowButton && ((map >= 1741 && map <= 1743) || map == 6457)) {
    Notice(GBK("特殊场景不能使用此指令"));
    return true;
  }
  // Refuses every button, the toggle included, without a notice.
  return map == 17004 || ArenaMap(map);
}

void Tvr_SysButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // Set before the refusals, so a refused press still shows as pressed.
  Frame = kSysPressedFrame;
  FPressedDraws = 0;
  if (PressRefused()) return;
  RunAction();
}

void Tvr_SysButton::RunAction() {
  switch (Id) {
    case 0:
      // Returns before any window is hidden, so a refused merchant keeps the windows already open.
      if (IsMerchantCode(OwnFaceCode())) {
        Notice(GBK("商人,不能使用此指令"));
        return;
      }
      if (vr_WugonForm) {
        FocusWindow(vr_WugonForm);
        vr_WugonForm->RefreshSkills();
      }
      HideWindow(vr_InfoForm);
      HideWindow(vr_InfoForm2);
      HideWindow(vr_CommandForm);
      HideWindow(vr_SysForm);
      HideWindow(vr_ItemForm);
      return;
    case 1:
      // Merchants get their sheet in vr_InfoForm2, others in vr_InfoForm, which goes back to page
      // 0 before Refresh.
      if (IsMerchantCode(OwnFaceCode())) {
        if (vr_InfoForm2) {
          FocusWindow(vr_InfoForm2);
          vr_InfoForm2->Refresh();
        }
      } else if (vr_InfoForm) {
        vr_InfoForm->FPage = 0;
        FocusWindow(vr_InfoForm);
        vr_InfoForm->Refresh();
      }
      HideWindow(vr_CommandForm);
      HideWindow(vr_SysForm);
      HideWindow(vr_WugonForm);
      HideWindow(vr_ItemForm);
      return;
    case 2: {
      const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
      // This and the next three tests leave before anything is opened or hidden.
      if (own && own->FArtKind != 0) return;
      if (vr_CommandForm && vr_CommandForm->FItemWindowFlag == 0) return;
      if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 9) return;
      if (vr_HighLevelSkill && vr_HighLevelSkill->FPracticeItem != 0) return;
      if (vr_ItemForm) vr_ItemForm->Open();
      HideWindow(vr_CommandForm);
      HideWindow(vr_InfoForm);
      HideWindow(vr_InfoForm2);
      HideWindow(vr_SysForm);
      HideWindow(vr_WugonForm);
      if (vr_HighLevelSkill) {
        vr_HighLevelSkill->SumElementBonuses(0);
        vr_HighLevelSkill->SumIceBonuses();
      }
      return;
    }
    case 3:
      FocusWindow(vr_CommandForm);
      HideWindow(vr_InfoForm);
      HideWindow(vr_InfoForm2);
      HideWindow(vr_SysForm);
      HideWindow(vr_WugonForm);
      HideWindow(vr_ItemForm);
      return;
    case 4:
      FocusWindow(vr_SysForm);
      HideWindow(vr_CommandForm);
      HideWindow(vr_InfoForm);
      HideWindow(vr_InfoForm2);
      HideWindow(vr_WugonForm);
      HideWindow(vr_ItemForm);
      return;
    case kToggleId:
      // Includes the toggle itself. One shared tick keeps the offsets equal; separate ticks would
      // pull the column apart.
      for (Tvr_SysButton* b : vr_SysButtons)
        if (b) b->Toggle(vr_NowTime);
      // Drops the pressed frame at once, so the toggle looks normal until the mouse enters it
      // again.
      Frame = 0;
      return;
    default:
      return;
  }
}

void QueueHudShown(bool Show) {
  if (!MenuHandler) return;
  // Entries may be null outside the game stage, so each is tested.
  for (Tvr_SysButton* b : vr_SysButtons)
    if (b) Show ? MenuHandler->QueueShow(b) : MenuHandler->QueueHide(b);
  if (vr_ImportantMes) Show ? MenuHandler->QueueShow(vr_ImportantMes) : MenuHandler->QueueHide(vr_ImportantMes);
}
