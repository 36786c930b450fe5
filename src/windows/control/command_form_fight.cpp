// The command panel's actions for duels, teams and sparring (actions 2000..2014 and
// 2016): their checks in order, then a map-click pick, a prompt, the
// sparring menu, the help call or a team request.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/sea/boat_manager.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/items/choice_spar.h"
#include "windows/items/marn_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"

namespace cmd_fight_rows {

using namespace cmd_targets;

// A fight is refused on the arena (sparring only) and in the prison.
constexpr int32_t kArenaMap = 2700;
constexpr int32_t kPrisonMap = 1802;
// The dispatcher drops a repeat call while the elapsed time is at or below this gap. After a call
// at tick 10000, one at 12000 is still dropped and one at 12001 goes out.
constexpr uint32_t kHelpCallGapMs = 2000;
// Items that protect their bearer from being attacked and forbid him to
// attack while his combat experience stays below the limit; tested in order.
struct TProtection {
  // The bearer may attack once his experience equals Limit, because the test compares with at
  // least.
  uint16_t Item;
  uint32_t Limit;
};
// The order decides which item the notice names. With 5000000 experience and both 58528 and 37714
// carried, 58528 is reported, since the search stops at the first hit.
constexpr std::array<TProtection, 3> kProtectionItems = {{{58528, 10000000}, {37714, 300000000}, {37715, 500000000}}};

// Both ends belong to the range, so 1706 and 1721 themselves count in the catch list below.
bool InRange(int32_t Map, int32_t First, int32_t Last) {
  return Map >= First && Map <= Last;
}

// Maps where no public enemy may be caught.
bool NoCatchMap(int32_t Map) {
  return Map == 64 || InRange(Map, 1706, 1721) || Map == 1744 || InRange(Map, 6460, 6462) || Map == 17108;
}

// With no scene controller nothing is barred. The checks that use this return false without adding
// a notice of their own.
bool Barred(uint8_t Kind) {
  return vr_SceneCtrl && vr_SceneCtrl->IsActionBarred(Kind);
}

// In a team: a travelling group of his own. A member keeps the group's id
// after the group is disbanded; only the group itself tells.
bool InTeam() {
  // This looks at the group pointer while TeamLeader looks at the group id and the leader flag, so
  // the two can disagree and neither can stand in for the other.
  const Tvr_Man* own = OwnMan();
  return own && own->FGroup != nullptr;
}

// A missing own character counts as no leader, so the leader commands are refused rather than run
// on null.
bool TeamLeader() {
  const Tvr_Man* own = OwnMan();
  return own && own->FGroupId != 0 && own->FGroupLeader != 0;
}

bool Riding() {
  const Tvr_Man* own = OwnMan();
  return own && own->FHorse != nullptr;
}

// A missing own character is not free to fight, so the attack, challenge and catch checks refuse
// in that case.
bool FreeToFight() {
  const Tvr_Man* own = OwnMan();
  return own && own->IsFreeToFight();
}

// Kind 0 stands in for a missing scene controller, which makes the help call refuse, since it asks
// for kind 2.
uint8_t SceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// A refusal: the notice, and true so that the caller stops.
bool Refuse(const char* Text) {
  // The literals are UTF-8 and the notice takes GBK, so the text is converted here. Callers write
  // return !Refuse(...) to turn the true into a failed check.
  Notice(platform::Utf8ToGbk(Text));
  return true;
}

// The first protection item the own character bears below its limit: the
// notice names it (the name is text of the table, never a format).
bool RefusedByProtection() {
  // Without a role there are no items to test, so this check alone does not hold the attack back.
  if (!vr_Role1) return false;
  for (const TProtection& p : kProtectionItems) {
    // The loop moves on when the item is not carried or the experience has reached its limit. At
    // 300000000 experience item 37714 no longer refuses, but 37715 still does.
    if (!vr_Role1->HasItemCount(p.Item, 0, 1) || vr_Role1->FCombatExp >= p.Limit) continue;
    // The record may be missing from the item table. The attack is refused all the same, and the
    // notice then carries an empty name.
    const Item3Record* record = FindItemRecord(p.Item);
    const std::string name = record ? record->Name.str() : std::string();
    Notice(GBK("你身上有") + name + GBK(" 无法攻击别人"));
    return true;
  }
  return false;
}

// The checks of the PK command (2000), in order; true when it may go on.
bool MayAttack() {
  // Staff roles are stopped before the other checks, so they get no notice. The later checks each
  // show one notice at most, because the first failure returns.
  if (Tvr_CommandForm::IsStaffRole()) return false;
  const int32_t map = CurrentMap();
  if (map == kArenaMap) return !Refuse("比武场内只能切磋");
  if (map == kPrisonMap) return !Refuse("监狱内无法战斗");
  if (Tvr_CommandForm::IsTournamentMap(map)) return !Refuse("武林大会中无法PK");
  if (IsClosedMap(map)) return !Refuse("此场景不能使用此指令");
  // Only the attack check passes true here; the challenge, join, watch and intimidate checks pass
  // false. Keep that difference if these lists are ever merged.
  if (Tvr_CommandForm::IsHeadquartersMap(map, true)) return !Refuse("总坛内无法战斗");
  if (Tvr_CommandForm::IsHomeMap(map)) return !Refuse("玩家的家内无法战斗");
  if (Tvr_CommandForm::IsNoPrivateFightMap(map)) return !Refuse("此处不能私自战斗");
  if (Barred(1)) return false;
  if (!FreeToFight()) return !Refuse("目前无法攻击别人");
  if (vr_BoatManager && vr_BoatManager->OwnHullKind() == 7) return !Refuse("幽灵船不能肉搏");
  // The protection items come last, so their notice appears only when the place and the
  // character's state already allow a fight.
  return !RefusedByProtection();
}

// The list resembles MayAttack but tests closed maps first, then the tournament, then the prison,
// so a map in two of these groups may give another notice. Neither the hull nor the protection
// items are tested, and the bar kind is 7, asked last.
bool MayChallenge() {
  if (Tvr_CommandForm::IsStaffRole()) return false;
  const int32_t map = CurrentMap();
  if (map == kArenaMap) return !Refuse("比武场内只能切磋");
  if (IsClosedMap(map)) return !Refuse("此场景不能使用此指令");
  if (Tvr_CommandForm::IsTournamentMap(map)) return !Refuse("武林大会中无法叫战");
  if (map == kPrisonMap) return !Refuse("监狱内无法战斗");
  if (Tvr_CommandForm::IsHeadquartersMap(map, false)) return !Refuse("总坛内无法战斗");
  if (Tvr_CommandForm::IsHomeMap(map)) return !Refuse("玩家的家内无法战斗");
  if (Tvr_CommandForm::IsNoPrivateFightMap(map)) return !Refuse("此处不能私自战斗");
  if (!FreeToFight()) return !Refuse("目前无法攻击别人");
  return !Barred(7);
}

// Neither the arena nor the free-to-fight state is tested, so sparring stays possible where attack
// is refused. The staff test stands last, so a staff role still sees the map notices.
bool MaySpar() {
  const int32_t map = CurrentMap();
  if (Tvr_CommandForm::IsTournamentMap(map)) return !Refuse("武林大会中无法切磋");
  if (IsClosedMap(map)) return !Refuse("此场景不能使用此指令");
  if (Barred(2)) return false;
  return !Tvr_CommandForm::IsStaffRole();
}

// 2005 and 2006 differ only in the tournament's text.
bool MayJoin(const char* TournamentText) {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  const int32_t map = CurrentMap();
  if (Tvr_CommandForm::IsTournamentMap(map)) return !Refuse(TournamentText);
  if (Tvr_CommandForm::IsHeadquartersMap(map, false)) return !Refuse("总坛内无法战斗");
  if (Tvr_CommandForm::IsHomeMap(map)) return !Refuse("玩家的家内无法战斗");
  return true;
}

// Role ids up to 400 skip the headquarters and home tests: 400 passes them by, 401 is tested. A
// missing role counts as id 0 and skips them too. The closed-map test holds for all ids.
bool MayWatch() {
  const int32_t map = CurrentMap();
  const int32_t roleId = vr_Role1 ? vr_Role1->FMyId : 0;
  if (roleId > 400) {
    if (Tvr_CommandForm::IsHeadquartersMap(map, false)) return !Refuse("总坛内无法战斗");
    if (Tvr_CommandForm::IsHomeMap(map)) return !Refuse("玩家的家内无法战斗");
  }
  if (IsClosedMap(map)) return !Refuse("此场景不能使用此指令");
  return true;
}

bool MayFormTeam() {
  const int32_t map = CurrentMap();
  if (Riding()) return !Refuse("骑马不可组队");
  if (IsClosedMap(map)) return !Refuse("此场景不能使用此指令");
  // A home map refuses only while an own group exists in the group manager; without one the
  // remaining checks decide.
  if (Tvr_CommandForm::IsHomeMap(map) && vr_GroupManager && vr_GroupManager->FOwnGroup)
    return !Refuse("玩家的家无法组队");
  if (Barred(0)) return false;
  if (Tvr_CommandForm::IsStaffRole()) return false;
  if (InTeam()) return !Refuse("无法组队");
  return true;
}

bool MayRecruit() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (Riding()) return !Refuse("骑马不可组队");
  if (IsClosedMap(CurrentMap())) return !Refuse("此场景不能使用此指令");
  if (!TeamLeader()) return !Refuse("你不是队长");
  return !Barred(0);
}

// Unlike recruiting, expelling asks neither for an open map nor about a barred action, so a leader
// can still remove members where he cannot take new ones in.
bool MayExpel() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (Riding()) return !Refuse("骑马不可组队");
  if (!TeamLeader()) return !Refuse("你不是队长");
  return true;
}

bool MayIntimidate() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  const int32_t map = CurrentMap();
  if (Tvr_CommandForm::IsHeadquartersMap(map, false)) return !Refuse("总坛内无法威吓");
  if (Tvr_CommandForm::IsHomeMap(map)) return !Refuse("玩家的家内无法威吓");
  if (OwnSchool() != 32) return !Refuse("你不具备此项技能");
  // One fifth of the maximum is enough: with a maximum of 1000, a value of 199 is refused and 200
  // passes. Without a role both tests are skipped.
  if (vr_Role1 && vr_Role1->FEssence < vr_Role1->FMaxEssence / 5) return !Refuse("精不足");
  if (vr_Role1 && vr_Role1->FSpirit < vr_Role1->FMaxSpirit / 5) return !Refuse("神不足");
  if (InTeam()) return !Refuse("组队不能威吓");
  return true;
}

bool MayCatch() {
  if (Tvr_CommandForm::IsStaffRole()) return false;
  const int32_t map = CurrentMap();
  if (map == kArenaMap) return !Refuse("比武场内只能切磋");
  if (NoCatchMap(map)) return !Refuse("特殊场景不能使用此指令");
  if (map == kPrisonMap) return !Refuse("监狱内无法战斗");
  if (!FreeToFight()) return !Refuse("目前无法攻击别人");
  return !Barred(6);
}

bool MayPlayDice() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  // The group pointer is tested before its count is read. A leader whose group counts nobody gets
  // the same notice as someone who leads no team.
  if (!TeamLeader() || !group || group->FCount < 1) return !Refuse("非队长或无队员");
  const Tvr_Man* own = OwnMan();
  // Only the low six bits of the mode matter: 0x40 passes, 0x41 is refused. An existing fight
  // object refuses as well, whatever the mode.
  if (QMFight || (own && (own->FMode & 0x3F) != 0)) return !Refuse("目前无法进行康乐活动");
  return true;
}

}  // namespace cmd_fight_rows

// Each check shows its own notice, so a case only has to stop when the check fails. Nothing is
// armed or sent before the check has passed.
void Tvr_CommandForm::DoFightTeamAction(int32_t A) {
  using namespace cmd_fight_rows;
  // Binds a member handler to a map click. The closure keeps this panel's pointer, so the panel
  // must outlive the armed pick.
  auto pick = [this](int32_t Kind, void (Tvr_CommandForm::*Handler)(int32_t, uint32_t)) {
    ArmPick(Kind, [this, Handler](int32_t Button, uint32_t Shift) { (this->*Handler)(Button, Shift); });
  };
  switch (A) {
    case 2000:
      if (MayAttack()) pick(10, &Tvr_CommandForm::AttackTarget);
      break;
    case 2001:
      pick(6, &Tvr_CommandForm::EvaluateTarget);
      break;
    case 2002:
      if (Tvr_CommandForm::IsStaffMan()) break;
      if (SceneKind() != 2) {
        Refuse("非战斗中，不得执行本指令");
        break;
      }
      if (InTeam()) {
        Refuse("组队无法求救");
        break;
      }
      // A call made too soon is dropped without a notice, and the tick stays as it was, so
      // repeated clicks do not lengthen the wait.
      if (vr_NowTime - FHelpTick <= kHelpCallGapMs) break;
      CallForHelpInView();
      break;
    case 2003:
      if (MayChallenge()) pick(1, &Tvr_CommandForm::ChallengeTarget);
      break;
    case 2004:
      if (MaySpar()) {
        if (!vr_MarnForm) break;
        TMarn_Form& menu = *vr_MarnForm;
        // The menu form is shared with other commands, so old lines are cleared and the look is
        // set anew before it is shown.
        menu.ClearLines();
        menu.SetBounds(300, 200, 194, 133);
        menu.FPicName = "add009";
        menu.FTitle = GBK("请选择要切磋的方式");
        menu.FTitleColor = 31;
        menu.FLineColor = 2113;
        // The two ways stand 25 pixels in from the window's left edge.
        menu.FIndent = 25;
        menu.AddLine(GBK("1.近距离切磋"));
        menu.AddLine(GBK("2.远距离切磋"));
        menu.OnChoose = [](int32_t Line) { SparWayChoose(Line); };
        menu.ShowChoice(1);
        menu.SetVisibleRows(30);
        menu.SetTextTop(56);
      }
      break;
    case 2005:
      if (MayJoin("武林大会中无法交战")) pick(31, &Tvr_CommandForm::PickByCursorKind);
      break;
    case 2006:
      if (MayJoin("武林大会中无法参战")) pick(6, &Tvr_CommandForm::PickByCursorKind);
      break;
    case 2007:
      if (MayWatch()) pick(12, &Tvr_CommandForm::PickByCursorKind);
      break;
    case 2008:
      if (MayFormTeam() && vr_TextInputForm)
        vr_TextInputForm->AskText(GBK("请输入队伍名称"),
                                  [this](bool OK, const std::string& Name) { TeamNameEntered(OK, Name); });
      break;
    case 2009:
      if (MayRecruit()) pick(6, &Tvr_CommandForm::RecruitTarget);
      break;
    case 2010:
      if (MayExpel()) pick(6, &Tvr_CommandForm::ExpelTarget);
      break;
    case 2011:
      // InTeam must hold before the leader test below: the leader flag and id alone do not prove
      // that the group still exists. An open dice game blocks leaving.
      if (Tvr_CommandForm::IsStaffMan() || vr_MultiDiceHandle || !InTeam() || !vr_MsgSender) break;
      // The leader leaving ends the party.
      if (TeamLeader())
        vr_MsgSender->SendCmd39();
      else
        vr_MsgSender->SendLeaveTeam();
      break;
    case 2012:
      // Sends the same request as a leader's leaving in 2011, but is also refused in scene kind 4
      // and drops anyone who does not lead.
      if (Tvr_CommandForm::IsStaffMan() || vr_MultiDiceHandle || SceneKind() == 4 || !TeamLeader() || !vr_MsgSender)
        break;
      vr_MsgSender->SendCmd39();
      break;
    case 2013:
      if (MayIntimidate()) pick(6, &Tvr_CommandForm::IntimidateTarget);
      break;
    case 2014:
      if (MayCatch()) pick(10, &Tvr_CommandForm::CatchPublicEnemy);
      break;
    case 2016:
      if (MayPlayDice() && vr_MsgSender) vr_MsgSender->SendDiceTable(2);
      break;
    default:
      break;
  }
}

// The tick is stamped even when nobody was near or the stage controller is missing, so an empty
// call also starts the waiting time.
void Tvr_CommandForm::CallForHelpInView() {
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
  // At most 250 ids go out: a count of 255 is cut to 250, a count of 3 stays 3. The span is built
  // from the same number, so count and list agree.
  const uint8_t sent = std::min<uint8_t>(count, 250);
  if (vr_StageCtrl) vr_StageCtrl->CallForHelp(sent, std::span<const int32_t>(ids.data(), sent));
  FHelpTick = vr_NowTime;
}

void Tvr_CommandForm::SparWayChosen(int32_t Line) {
  if (Line == 1) {
    cmd_targets::ArmPick(1, [this](int32_t Button, uint32_t Shift) { SparTarget(Button, Shift); });
    return;
  }
  if (Line == 2) SparWayChoose(2);
}
