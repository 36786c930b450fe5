// The operations around a scene switch: the ground after a battle, the
// repeated change request, the headquarters access check, the background
// music kind and the cancelling of the player's pending interaction.
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "net/msg_sender.h"
#include "platform/text_format.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/people/org_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_change_detail.h"

void Tvr_SceneCtrl::RestoreAfterBattle() {
  using namespace scene_change_detail;
  LeaveBattle();
  Tvr_Man* own = OwnMan();
  if (own) own->SetAction(0, 0, 100, 8);
  // A route still pending when the battle began is not walked on after it.
  if (vr_Mans) vr_Mans->FLegIndex = -1;
  const uint16_t map = own ? own->NowMap : FMapId;
  FSceneKind = AfterBattleKindOfMap(map);
  switch (FSceneKind) {
    case 0:
      PlaceOnTileMap(map, *this);
      break;
    case 1:
      PlaceInScene(map, *this);
      break;
    case 6:
      PlaceInHeadquarters(map, *this);
      break;
    case 8:
      if (vr_SivoKDraw) {
        vr_SivoKDraw->EnterHouseMap(map);
        SnapIndoors([](int32_t X, int32_t Y) { return vr_SivoKDraw->IsPixelBlocked(X, Y); });
        if (vr_MapCtrl) vr_MapCtrl->SetMapSize(vr_SivoKDraw->FBlocks.GridWidth(), vr_SivoKDraw->FBlocks.GridHeight());
      }
      break;
    default:
      break;
  }
  CentreOnOwnMan();
  if (own && own->FHorse) own->FHorse->RequestMount();
  // The event the battle interrupted goes on with the living NPC.
  if (FObjectBattle && Keld_Event && vr_NPCManager)
    Keld_Event->SetCurrentObject(vr_NPCManager->FindByNumber(static_cast<int16_t>(Keld_Event->CurrentObjectKey)));
  FWaitWorld = 0;
  if (vr_Cursor && vr_Cursor->Kind == 11) vr_Cursor->SetKind(0);
}

void Tvr_SceneCtrl::RechangeScene() {
  Tvr_Man* own = scene_change_detail::OwnMan();
  const int32_t nowMap = own ? own->NowMap : FMapId;
  const bool sameGroup = IsSameMapGroup(FAskMap, nowMap);
  const std::string account = vr_StageCtrl ? vr_StageCtrl->Account : std::string();
  WriteInfoLog(vd::Format(sameGroup ? "Tvr_SceneCtrl.RechangeScene(ChangeScene)! map=%d, account=%s"
                                    : "Tvr_SceneCtrl.RechangeScene(Sd_ChangeScene)! map=%d, account=%s",
                          int{FAskMap}, account));
  // The request repeats every 20,000 ms while no map arrives.
  if (vr_MsgSender) vr_MsgSender->SendBusyFlag(2);
  FAskTime = vr_NowTime;
  if (own) own->StopMove();
  Tvr_Group* group = own && own->FGroupLeader && own->FGroup ? own->FGroup : nullptr;
  if (sameGroup) {
    if (vr_MsgSender) vr_MsgSender->SendCmd93(FAskMap, FAskX, FAskY, FAskDir);
    if (group) group->ReportMembersSceneChange(FAskMap, FAskX, FAskDir, FAskY);
  } else {
    if (vr_StageCtrl) vr_StageCtrl->RequestChangeScene(FAskMap, FAskX, FAskY, FAskDir);
    if (group) group->ReportMembersMapChange(FAskMap, FAskX, FAskDir, FAskY);
  }
}

namespace scene_rechange_detail {

// The headquarters number of a guarded headquarters map, 0 for any other map.
int32_t GuardedHqNumber(int32_t Map) {
  if (Map >= 9606 && Map <= 9613) return Map % 100 - 5;
  if ((Map >= 9601 && Map <= 9605) || (Map >= 9701 && Map <= 9705) || (Map >= 9711 && Map <= 9713)) return Map % 100;
  return 0;
}

}  // namespace scene_rechange_detail

void Tvr_SceneCtrl::CheckHeadquartersAccess() {
  if (FBattleSent) return;
  const int32_t number = scene_rechange_detail::GuardedHqNumber(FMapId);
  if (number == 0) return;
  // Headquarters 11..13 (maps 9711..9713) lie beyond the owner table that
  // the site list fills: the client cannot know who holds them, so it leaves
  // those maps to the server's own guard instead of ending the game for
  // everyone who enters.
  if (number > Tvr_OrgManager::kSites) return;
  const uint16_t owner = static_cast<uint16_t>(vr_OrgManager ? vr_OrgManager->SiteOwner(number) : 0);
  const uint16_t ownOrg = vr_Role1 ? vr_Role1->MyOrgId() : 0;
  if ((owner == 0 || owner != ownOrg) && vr_StageCtrl) vr_StageCtrl->QuitGame();
}

int32_t Tvr_SceneCtrl::PickMusicKind() const {
  const Tvr_Man* own = scene_change_detail::OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  const int32_t group = map / 100;
  if (group == 13 || group == 28 || group == 33 || group == 81 || (map >= 20 && map <= 24) || (map >= 56 && map <= 60))
    return 2;
  if (map >= 9801 && map <= 9899) return 3;
  return (vr_NowTime & 1u) != 0 ? 1 : 4;
}

void Tvr_SceneCtrl::CancelInteraction() {
  if (vr_Cursor) {
    // The pending cursor action is dropped at (0, 0).
    if (vr_Cursor->Kind == 20 || vr_Cursor->Kind == 23) vr_Cursor->ClickAction(0, 0, 0, 0);
    vr_Cursor->Reset();
  }
  ClearPendingEffects();
  if (MenuHandler) {
    // A question left open would outlive the modality and could answer a
    // window the change of map frees: the dialogs put it away first.
    MenuHandler->DropOpenQuestions();
    MenuHandler->ResetInput();
  }
}
