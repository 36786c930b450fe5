// The map-change trigger (scene effect kind 3): a door, gate, ferry or
// teleporting NPC moves the own character to the effect's map and cell. On
// the current map he is placed at once; elsewhere the server is asked for the
// change. Every refusal drops the effect without a request.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/home_handle.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_effect.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/weather_manager.h"

namespace map_change_trigger {

using scene_triggers::Notice;
using scene_triggers::OwnMan;

// Maps where a hired porter cannot follow.
bool IsPorterBarredMap(int32_t M) {
  return (M >= 9116 && M <= 9124) || M == 9134 || M == 9141 || (M >= 9801 && M <= 9825) || (M >= 10100 && M <= 10109) ||
         M == 10200 || M == 10201 || (M >= 10300 && M <= 10311) || (M >= 10400 && M <= 10404);
}

// Maps whose targets are given in 48-pixel tiles; all others in 20-pixel cells.
bool IsTileTargetMap(int32_t M) {
  return (M >= 1000 && M <= 8000 && M % 1000 == 0) || (M >= 9000 && M <= 9359) || (M >= 9364 && M <= 9999);
}

// The stairs of a house interior lead one floor down or up from the floor the
// own man stands on.
int32_t HouseFloorTarget(int32_t M, int32_t OwnMap) {
  switch (M) {
    case 23001:
    case 23004:
    case 23006:
    case 23037:
    case 24001:
    case 24003:
    case 24007:
    case 24025:
      return OwnMap - 1;
    case 23002:
    case 23038:
    case 24002:
    case 24026:
      return OwnMap + 1;
    default:
      return M;
  }
}

bool IsHouseMap(int32_t M) {
  return (M >= 21000 && M <= 21009) || (M >= 22000 && M <= 22006) || (M >= 23001 && M <= 24500);
}

bool InGroup() {
  return vr_GroupManager && vr_GroupManager->FOwnGroup;
}

uint16_t OwnOrgId() {
  const Tvr_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FOrgId : 0;
}

// The organisation that owns headquarters N, as the own organisation id reads.
uint16_t HqOwnerOf(int32_t N) {
  return static_cast<uint16_t>(vr_OrgManager ? vr_OrgManager->SiteOwner(N) : 0);
}

// A team leader's report of his followers.
Tvr_Group* LedTeam(const Tvr_Man& Own) {
  return Own.FGroupLeader != 0 ? Own.FGroup : nullptr;
}

// Refuses boarding the ship from map 66 with what the own man brings along.
bool BoardingRefused() {
  const Tvr_Man* own = OwnMan();
  if (vr_Role1 && vr_Role1->FCurQPet != 0) {
    Notice(GBK("宠物不能带上船"));
    return true;
  }
  if (vr_Role1 && vr_Role1->FCurMercenary != 0) {
    Notice(GBK("佣兵不能带上船"));
    return true;
  }
  if (vr_Role1 && vr_Role1->IsEscorting()) {
    Notice(GBK("运镖不能上船"));
    return true;
  }
  if (own && own->FHorse) {
    Notice(GBK("带马不能上船"));
    return true;
  }
  return false;
}

// The map weather for the target map, as a change of scene sets it.
void ApplyTargetWeather(Tvr_SceneCtrl& S, int32_t M) {
  if (!MapWeather) return;
  if (MapWeather->Kind == 1) {
    UpdateMapWeather(M);
    if (MapWeather) MapWeather->MapHasWeather = HasMapWeather(M);
  } else if (MapAllowsWeather(WeatherSetting.Kind)) {
    MapWeather->SetWeather(WeatherSetting.Kind, WeatherSetting.Amount);
    if (S.FThunder) S.FFlashTime = vr_NowTime;
  } else {
    MapWeather->SetWeather(0, 2);
    S.FFlashTime = 0;
  }
}

// What the trigger decided before the move itself.
enum class TGate : uint8_t { Go, Drop, Wait };

// The headquarters rules of maps 96xx and 97xx.
TGate HeadquartersGate(int32_t M) {
  int32_t n = M % 100;
  if (n > 5) n -= 5;
  // A target past the eight headquarters has no owner to ask; it is dropped
  // rather than left at the head until the next scene change.
  if (n < 1 || n > 8) return TGate::Drop;
  if (QM && QM->HqWarRunning(n)) {
    scene_triggers::NoticeUnlessShown(GBK("开战期间,请找总坛看守员"));
    return TGate::Drop;
  }
  if (scene_triggers::InTeam()) {
    Notice(GBK("组队不能进入"));
    return TGate::Drop;
  }
  const uint16_t owner = HqOwnerOf(n);
  if (owner == 0 || owner != OwnOrgId()) return TGate::Drop;
  return TGate::Go;
}

// Steps 1 to 12: the refusals, the porter, the house floors and the weather.
TGate CheckMove(Tvr_SceneCtrl& S, Tvr_Man& Own, int32_t& M) {
  if (scene_triggers::IsTeamMember()) return TGate::Drop;
  if (S.FBattleAsked != 0 || S.FSceneKind == 2) return TGate::Drop;
  if (vr_StageCtrl) vr_StageCtrl->ClearResumeAction();
  // The porter is let go, his carrying job and the goods he was to carry
  // with him, even when a later rule refuses the move.
  if (IsPorterBarredMap(M) && vr_HighLevelSkill && vr_HighLevelSkill->FPorterViaBank != 0) {
    vr_HighLevelSkill->EndPorterJob();
    if (vr_MsgSender) vr_MsgSender->SendCancelPorter();
    Notice(GBK("此地不能雇用脚夫 脚夫功能已被取消"));
  }
  if (S.FInHouse != 0) M = HouseFloorTarget(M, Own.NowMap);
  if (IsHouseMap(M) && InGroup()) {
    Notice(GBK("组队中,无法进入玩家的家"));
    return TGate::Drop;
  }
  if ((M >= 10600 && M <= 10609) || (M >= 16001 && M <= 16100)) return TGate::Drop;
  if (S.FMapId == 66 && M == 2885 && BoardingRefused()) return TGate::Drop;
  if (M / 100 == 96 || M / 100 == 97) {
    if (const TGate hq = HeadquartersGate(M); hq != TGate::Go) return hq;
  }
  ApplyTargetWeather(S, M);
  if (M % 2 == 1 && M > 23000 && M < 25001 && !(vr_HomeHandle && vr_HomeHandle->HouseBuilt(static_cast<uint16_t>(M))))
    return TGate::Drop;
  return TGate::Go;
}

void PlaceOnSameMap(Tvr_Man& Own, int32_t Px, int32_t Py, uint8_t D) {
  if (vr_MsgSender) vr_MsgSender->SendGroupCommand(3);
  if (vr_StageCtrl) vr_StageCtrl->ReportStandAt(Px, Py, D);
  Own.PlaceAt(Px, Py, D);
  if (vr_MapCtrl) vr_MapCtrl->CenterOn(Px, Py);
  // Put elsewhere, he does not walk on along the route he was on.
  if (vr_Mans) vr_Mans->FLegIndex = -1;
  if (Tvr_Group* team = LedTeam(Own)) team->ReportMembersStand(Px, Py, D);
}

void AskChange(Tvr_SceneCtrl& S, Tvr_Man& Own, uint16_t M, uint16_t Px, uint16_t Py, uint8_t D) {
  if (vr_MsgSender) vr_MsgSender->SendBusyFlag(2);
  S.FChangeAsked = 1;
  S.FAskMap = M;
  S.FAskX = Px;
  S.FAskY = Py;
  S.FAskDir = D;
  S.FAskTime = vr_NowTime;
  Own.StopMove();
}

void ChangeInGroup(Tvr_SceneCtrl& S, Tvr_Man& Own, uint16_t M, uint16_t Px, uint16_t Py, uint8_t D) {
  AskChange(S, Own, M, Px, Py, D);
  const std::string account = vr_StageCtrl ? vr_StageCtrl->Account : std::string();
  WriteInfoLog(vd::Format("Tvr_SceneCtrl.RunEffect(ChangeScene)! map=%d, account=%s", int{M}, account));
  if (vr_MsgSender) vr_MsgSender->SendCmd93(M, Px, Py, D);
  if (Tvr_Group* team = LedTeam(Own)) team->ReportMembersSceneChange(M, Px, D, Py);
}

void ChangeToOtherGroup(Tvr_SceneCtrl& S, Tvr_Man& Own, uint16_t M, uint16_t Px, uint16_t Py, uint8_t D) {
  if (vr_Role1 && vr_Role1->MustStableHorse(M)) {
    if (Own.FRiding != 0 && vr_MsgSender) vr_MsgSender->SendCmd159_2(2);
    Notice(GBK("马匹寄放至马厩"));
    if (vr_MsgSender) vr_MsgSender->SendCmd159_4();
  } else if (vr_Mans) {
    vr_Mans->KeepOwnHorse();
  }
  AskChange(S, Own, M, Px, Py, D);
  if (vr_StageCtrl) vr_StageCtrl->RequestChangeScene(M, Px, Py, D);
  if (Tvr_Group* team = LedTeam(Own)) team->ReportMembersMapChange(M, Px, D, Py);
  // Boarding the ship of the organisation that holds the sea headquarters.
  if (S.FMapId == 66 && M == 2885 && HqOwnerOf(9) == OwnOrgId() && vr_MsgSender)
    vr_MsgSender->SendSeaZoneCommand(4, std::string());
}

void Run(Tvr_SceneCtrl& S) {
  Tvr_Man* own = OwnMan();
  if (S.FEffects.empty() || !own) return S.PopPendingEffect();
  const TKeld_Effect& e = *S.FEffects.front();
  int32_t m = static_cast<uint16_t>(e.MapId);
  const int32_t x = e.X;
  const int32_t y = e.Y;
  const uint8_t d = e.Direction;
  const TGate gate = CheckMove(S, *own, m);
  if (gate == TGate::Drop) return S.PopPendingEffect();
  // A house floor below the first or above the last is no map to ask for.
  const uint16_t map = vd::Narrow<uint16_t>(m);
  const int64_t cell = IsTileTargetMap(map) ? 48 : 20;
  // The requests carry the point in 16 bits: a target beyond is refused here
  // (the runner logs and drops it) before anything is asked.
  const uint16_t px = vd::Narrow<uint16_t>(int64_t{x} * cell + cell / 2);
  const uint16_t py = vd::Narrow<uint16_t>(int64_t{y} * cell + cell / 2);
  if (S.FChangeAsked != 0) return S.PopPendingEffect();
  if (own->NowMap == map) {
    PlaceOnSameMap(*own, px, py, d);
  } else if (S.IsSameMapGroup(map, own->NowMap)) {
    ChangeInGroup(S, *own, map, px, py, d);
  } else {
    ChangeToOtherGroup(S, *own, map, px, py, d);
  }
  S.PopPendingEffect();
}

}  // namespace map_change_trigger

void Tvr_SceneCtrl::RunMapChange() {
  map_change_trigger::Run(*this);
}
