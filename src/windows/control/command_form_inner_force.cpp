// The command panel's actions for practice, talismans and skill pairs (actions
// 3000..3011, and the chat tab's 1324 run as 3003): inner-force practice and
// use, martial-art practice, the internal-power setting, rapport, the binding
// talismans and castration. Checks run in order after the dispatcher's; the
// first that fails ends the command with its notice or in silence.
#include <cstdint>
#include <string>

#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "features/growth/growth_checks.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/minigames/b_jpg_anim.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/control/inpower_form.h"
#include "windows/social/tolv_castrate_info.h"

namespace cmd_inner_force_rows {

using namespace cmd_targets;

// Practice is allowed again at exactly this gap: after a start at tick 10000, 14999 is refused and
// 15000 passes.
constexpr uint32_t kPracticeGapMs = 5000;
constexpr int32_t kPracticeQi = 12;
constexpr int32_t kUseForceNeed = 20;
constexpr int32_t kMakeTalismanNeed = 30;
constexpr int32_t kRemoveTalismanNeed = 40;
constexpr int32_t kPairLevel = 60;
// The inner-force category of the basic skills.
constexpr size_t kInnerForceCategory = 5;
constexpr int32_t kPrisonMap = 1802;

// Always returns false, so a check can show its notice and fail in one return statement.
bool Say(const char* Text) {
  Notice(platform::Utf8ToGbk(Text));
  return false;
}

bool CursorBusy() {
  return vr_Cursor && vr_Cursor->Kind != 0;
}

bool TriggerRunning() {
  return vr_SceneCtrl && vr_SceneCtrl->FEffectRunning != 0;
}

uint8_t SceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// At least half of the maximum; a maximum of 0 never is.
bool HalfOrMore(double Value, double Maximum) {
  // The maximum is tested first, which keeps the division away from zero. 50 of 100 gives 0.5 and
  // passes; 49 of 100 fails.
  return Maximum > 0 && Value / Maximum >= 0.5;
}

// Reads the role without a null test and so relies on DoInnerForceAction having returned early
// when there is none. Staff, a busy cursor, a running effect and the time gap fail silently; the
// later checks give notices.
bool MayPractise() {
  if (Tvr_CommandForm::IsStaffMan() || CursorBusy() || TriggerRunning()) return false;
  // A missing cursor must fail here, because the caller writes the new tick through vr_Cursor as
  // soon as this check passes.
  if (!vr_Cursor || vr_NowTime - vr_Cursor->CommandWaitTick < kPracticeGapMs) return false;
  const Tvr_Role& r = *vr_Role1;
  if (r.InnerForceArt() == 0) return Say("请在武功灯笼先指定使用内功");
  if (SceneKind() == 2 || SceneKind() == 3) return Say("战斗中不得执行本指令");
  if (r.FQi < kPracticeQi) return Say("气不足");
  if (!HalfOrMore(r.FEssence, r.FMaxEssence) || !HalfOrMore(r.FSpirit, r.FMaxSpirit)) return Say("精或神比例不足");
  const Tvr_Role::TBasicSkill& basic = r.FBasicSkills[kInnerForceCategory];
  // Either value is enough: level 0 with some proficiency already passes, and only a skill with
  // neither is refused.
  if (basic.Level == 0 && basic.Proficiency == 0) return Say("基本内功不足");
  return true;
}

// The practice-hall test runs before the staff test, so staff see that notice too. A busy cursor
// or a running effect ends the command silently.
bool MayDrill() {
  const Tvr_Man* own = OwnMan();
  if (own && IsPracticeHallMap(own->NowMap)) return Say("此场景不得执行本指令！");
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (CurrentMap() == kPrisonMap) return Say("此处无法修练武功");
  return !CursorBusy() && !TriggerRunning();
}

bool MayUseForce() {
  if (Tvr_CommandForm::IsStaffMan() || CursorBusy() || TriggerRunning()) return false;
  if (vr_Role1->FInnerForce < kUseForceNeed) return Say("内力需20点以上");
  if (vr_Role1->InnerForceArt() == 0) return Say("请在武功灯笼先指定使用内功");
  // An open window refuses a second one. The caller creates a new form on success, so without this
  // test the pointer to the first would be overwritten.
  return !vr_UseForce;
}

// The first skill, or else the second, learned at level 60 or above.
bool PairAtLevel(uint16_t First, uint16_t Second) {
  return vr_Role1->HasSkillLevel(First, kPairLevel, 2) || vr_Role1->HasSkillLevel(Second, kPairLevel, 2);
}

// The talisman commands: 3007/3008 need the palm pair 3607/3616, 3009/3010
// the pair 1331/1337; making needs 30 内力, removing 40.
bool MayTalisman(bool Deep, bool Make) {
  // Only making is closed to staff; removing goes on to the skill and force checks for them as
  // well.
  if (Make && Tvr_CommandForm::IsStaffMan()) return false;
  const bool pair = Deep ? PairAtLevel(1331, 1337) : PairAtLevel(3607, 3616);
  if (!pair) return Say(Deep ? "所需另一种掌法等级不足" : "所需掌法等级不足");
  // The need itself is enough: 30 passes for making but is refused for removing, which wants 40.
  if (vr_Role1->FInnerForce < (Make ? kMakeTalismanNeed : kRemoveTalismanNeed)) return Say("内力不足");
  return true;
}

// Both making commands share this start and differ only in the cursor slot, 40 for 3007 and 41 for
// 3009. The cursor and the action mode are set before the scene starts the action.
void StartTalisman(int32_t Slot) {
  Tvr_CommandForm::CursorFromFile("cursor\\cur31_02.ani", Slot);
  Tvr_CommandForm::ArmActionMode();
  if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
}

}  // namespace cmd_inner_force_rows

void Tvr_CommandForm::DoInnerForceAction(int32_t A) {
  using namespace cmd_inner_force_rows;
  // The checks below dereference the role freely, so this test must stay ahead of the switch.
  if (!vr_Role1) return;
  switch (A) {
    case 3000:
      if (!MayPractise()) break;
      // The tick is stamped before the request, and even when there is no sender, so the next
      // attempt waits the full gap either way.
      vr_Cursor->CommandWaitTick = vr_NowTime;
      if (vr_MsgSender) vr_MsgSender->SendUseForce(1);
      break;
    case 3001:
      if (!MayDrill()) break;
      // The rebirth flag chooses between two windows. Each is created on first use and kept, so
      // later calls only show or refill it.
      if (vr_Role1->FThirdRebirth != 0) {
        if (!vr_ThreeTurnRoleWugon) {
          vr_ThreeTurnRoleWugon = new TSivo_ThreeTurnRoleWugon();
          RegisterWindow(vr_ThreeTurnRoleWugon);
        }
        vr_ThreeTurnRoleWugon->ShowWindow();
      } else {
        if (!vr_DrillWugon) vr_DrillWugon = new TMarn_DrillWugon();
        vr_DrillWugon->FillSkillList(0);
      }
      break;
    case 3002:
      if (IsStaffMan()) break;
      Tvr_InpowerForm::OpenDialog();
      break;
    case 3003:
      if (!MayUseForce()) break;
      // A new form is made each time, which MayUseForce permits only while the pointer is null.
      // The pointer has to be cleared when the window goes, or the command stays refused.
      vr_UseForce = new TMarn_UseForce();
      if (MenuHandler) MenuHandler->RegisterForm(vr_UseForce);
      vr_UseForce->CountUses();
      break;
    case 3004:
      if (IsStaffMan()) break;
      TargetPick(7, [this](int32_t Button, uint32_t Shift) { FuseTarget(Button, Shift); });
      break;
    case 3005:
      // Nothing is cancelled here; CancelFusionAnswer receives the answer. Without the
      // confirmation window the command does nothing.
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("您确定要取消合体对象"),
                                [this](bool OK, int32_t Tag) { CancelFusionAnswer(OK, Tag); });
      break;
    case 3006:
      if (!IsStaffMan() && vr_MsgSender) vr_MsgSender->SendCmd144_v3(3);
      break;
    case 3007:
      if (MayTalisman(false, true)) StartTalisman(40);
      break;
    case 3008:
      if (MayTalisman(false, false))
        TargetPick(6, [this](int32_t Button, uint32_t Shift) { RemoveTalismanTarget(Button, Shift); });
      break;
    case 3009:
      if (MayTalisman(true, true)) StartTalisman(41);
      break;
    case 3010:
      if (MayTalisman(true, false))
        TargetPick(6, [this](int32_t Button, uint32_t Shift) { RemoveDeepTalismanTarget(Button, Shift); });
      break;
    case 3011:
      if (!IsStaffMan()) StartCastration();
      break;
    default:
      break;
  }
}

// Both ways end in OpenCastration, either directly or through the animation's finish handler.
void Tvr_CommandForm::StartCastration() {
  if (IsSimplifiedChinese(false)) {
    OpenCastration();
    return;
  }
  // The traditional display first plays the frame animation; the window
  // opens when it ends.
  TB_JPGAnim::Open(0);
  // The handler is attached after Open and relies on Open having set vr_JPGAnim. It captures
  // nothing, so it does not depend on the panel still existing.
  vr_JPGAnim->OnFinished = [] { OpenCastration(); };
}
