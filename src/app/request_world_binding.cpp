/*
 * Fills a table of callbacks through which the request builder reads and changes the running game
 * without naming its classes. Three binders each set their own group of entries: the own
 * character, the windows, and the stage with its scene and battle; the finished table is then
 * handed over in one move. The lambdas capture nothing and look up the global object on each call,
 * testing it for null first. A query without its object therefore returns a neutral answer, and a
 * command without its object does nothing.
 */
#include "app/request_world_binding.h"

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "features/housing/keld_kdraw.h"
#include "features/transport/cart_manager.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Builds a fresh snapshot on each call. Position and id come from the own man, the rest from the
// role record; the two are tested separately, so a missing one leaves just its own fields at their
// OwnFacts defaults.
vd::OwnFacts ReadOwnFacts() {
  vd::OwnFacts own;
  if (vr_Mans && vr_Mans->MyRole) {
    const Tvr_Man& man = *vr_Mans->MyRole;
    own.Id = man.FId;
    own.X = man.GetX();
    own.Y = man.GetY();
    own.Map = man.NowMap;
  }
  if (vr_Role1) {
    const Tvr_Role& role = *vr_Role1;
    own.CombatExp = role.FCombatExp;
    own.WorldExp = role.FWorldExp;
    own.RemainPoints = role.FRemainPoints;
    own.Money = role.FMoney;
    own.MoneyLock = role.FMoneyLock;
    own.PendingPlace = role.FPendingPlace;
    own.RaceRoute = role.FRaceRoute;
    own.RacePoint = role.FRacePoint;
    own.RaceRunning = role.FRaceRunning;
    // The bound is the size of the snapshot's array, so FEquip must have at least that many
    // entries.
    for (size_t i = 0; i < own.EquippedItems.size(); ++i) own.EquippedItems[i] = role.FEquip[i].ItemId;
  }
  return own;
}

void BindOwn(vd::RequestWorld& w) {
  w.Own = ReadOwnFacts;
  w.ClearPendingPlace = [] {
    if (vr_Role1) vr_Role1->FPendingPlace = 0;
  };
  w.KeepTool = [](uint16_t itemId, uint16_t value, uint8_t byte) {
    if (!vr_Role1) return;
    vr_Role1->FToolId = itemId;
    vr_Role1->FToolValue = value;
    vr_Role1->FToolByte = byte;
  };
  // Only the running flag drops; route and point keep their values and still show in the next
  // snapshot.
  w.EndRace = [] {
    if (vr_Role1) vr_Role1->FRaceRunning = false;
  };
  w.NextRacePoint = [] {
    if (vr_Role1) ++vr_Role1->FRacePoint;
  };
}

// The known friends whose group mark chooses them for talk.
std::vector<int32_t> TalkFriendIds() {
  std::vector<int32_t> ids;
  if (!vr_GameSet || !vr_PlayerManager) return ids;
  const std::string& talkMark = GBK("“");
  const auto& names = vr_GameSet->FriendNames;
  const auto& marks = vr_GameSet->FriendMarks;
  // Names and marks are parallel lists matched by index. The loop stops at the shorter one, so
  // with 5 names and 3 marks only the first 3 friends are considered.
  for (size_t i = 0; i < names.size() && i < marks.size(); ++i) {
    if (marks[i] != talkMark) continue;
    Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(names[i]));
    // A marked friend who has no player record is left out, so the result can be shorter than the
    // number of marks.
    if (player) ids.push_back(player->FId);
  }
  return ids;
}

void BindWindows(vd::RequestWorld& w) {
  // Without the control form the block is one zero byte, not an empty string.
  w.ChatLinkBlock = [] { return vr_ControlForm ? vr_ControlForm->ChatEdit.GetLinkBlock() : std::string(1, '\0'); };
  w.TalkFriendIds = TalkFriendIds;
  // The travel item's byte, kept by the panel when the item was used.
  w.PlaceChoice = [] { return vr_CommandForm ? vr_CommandForm->FItemByte : uint8_t{0}; };
  w.HqWarRefused = [] { return vr_CommandForm && vr_CommandForm->FSeaWarFlag != 0; };
  w.KeepLotteryPeriod = [](uint16_t period) {
    if (vr_ControlForm) vr_ControlForm->FLottoPeriod = period;
  };
  w.StudyWindowOpen = [] { return vr_StudyWugon != nullptr; };
  // The facts are returned by value, so they stay usable after CloseDrillWindow; with no window
  // open they are the DrillFacts defaults.
  w.DrillWindow = [] {
    vd::DrillFacts drill;
    if (vr_DrillWugon) {
      drill.Offline = vr_DrillWugon->FOffline;
      drill.ExerciseItem = vr_DrillWugon->FItemId;
    }
    return drill;
  };
  w.CloseDrillWindow = CloseDrillWugon;
  w.FacilityInUse = [] { return vr_KDraw && vr_KDraw->CabinetFlag != 0; };
  w.SetFacilityInUse = [](bool inUse) {
    if (vr_KDraw) vr_KDraw->CabinetFlag = inUse ? 1 : 0;
  };
  w.RidingPublicCart = [] { return vr_Role1 && vr_Role1->FGetOnCartID != 0; };
  w.GmHqTargetOf = [] {
    vd::GmHqTarget target;
    if (MenuHandler) {
      target.Scene = MenuHandler->FGmSceneNo;
      target.Seconds = MenuHandler->FGmSeconds;
    }
    return target;
  };
  w.RememberGmCommand = [](const vd::GmCommandMemo& memo) {
    if (!MenuHandler) return;
    MenuHandler->FGmLastTarget = memo.TargetId;
    MenuHandler->FGmLastCommand = memo.Command;
    MenuHandler->FGmLastValue = memo.Value;
    MenuHandler->FGmLastByte = memo.Byte;
    MenuHandler->FGmLastText = memo.Text;
  };
}

void BindStage(vd::RequestWorld& w) {
  w.SetQuitRequested = [] {
    if (vr_StageCtrl) vr_StageCtrl->QuitRequested = true;
  };
  w.ForgetPendingWalk = [] {
    if (vr_StageCtrl) vr_StageCtrl->ForgetPendingWalk();
  };
  // Each call replaces the whole list of its kind and leaves the other two alone.
  w.KeepPetPending = [](vd::PetPendingList list, const std::string& items) {
    if (!vr_StageCtrl) return;
    switch (list) {
      case vd::PetPendingList::Load:
        vr_StageCtrl->FPetLoadPending = items;
        break;
      case vd::PetPendingList::Unload:
        vr_StageCtrl->FPetUnloadPending = items;
        break;
      case vd::PetPendingList::Skill:
        vr_StageCtrl->FPetSkillPending = items;
        break;
    }
  };
  w.PopPendingSceneEffect = [] {
    if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  };
  w.WaitForSceneChange = [] {
    if (vr_SceneCtrl) vr_SceneCtrl->FWaitFlag = true;
  };
  // Scene kind 2: a battlefield.
  w.InBattlefieldScene = [] { return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2; };
  w.BattleRunning = [] { return QMFight != nullptr; };
  w.AskedAboutMan = [](int32_t manId) { return QM && manId == QM->FGmLastAskedId; };
  w.NoteGmQuery = [](int32_t kind, int32_t id) {
    if (!QM) return;
    // The range test guards the array index; a kind outside it resets no answer.
    if (kind >= 0 && kind < static_cast<int32_t>(QM->FGmAnswers.size())) QM->FGmAnswers[static_cast<size_t>(kind)] = 0;
    // This id is what AskedAboutMan compares against, so queries of other kinds leave the last
    // asked man in place.
    if (kind == 2) QM->FGmLastAskedId = id;
  };
}

}  // namespace

void BindRequestWorld() {
  vd::RequestWorld w;
  BindOwn(w);
  BindWindows(w);
  BindStage(w);
  vd::InstallRequestWorld(std::move(w));
}
