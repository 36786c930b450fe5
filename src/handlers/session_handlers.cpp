// A player leaving or the own session ending (5), and the world-ready
// message (49) that finishes every entry into a map.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/minigames/sivo_happy_poke.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "windows/control/save_month_card_form.h"
#include "windows/control/login_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The reason by which the server ends a session whose playing time ran out:
// the connection stays open for the recharge.
constexpr uint8_t kKickExpired = 3;
constexpr uint8_t kKickLocked = 5;
// The cursor kind of the map change's wait.
constexpr int32_t kCursorWaitWorld = 11;
// The walked distance kept across a map entry outside a battle.
constexpr float kWalkedDistanceCap = 750.0f;
constexpr int32_t kGroupFollowerReady = 3;

}  // namespace

// -- Code 5: a player leaves; the own session ends ----------------------------------

void Tvr_StageCtrl::HandleKickNotice(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint8_t reason = in.Byte();
  const uint16_t minutes = reason == kKickLocked ? in.UInt16() : 0;
  if (id == 0) return;
  if (id != OwnManId()) {
    // Each table removes only what it holds.
    if (vr_Mans) vr_Mans->RemoveMan(id);
    if (vr_PlayerManager) vr_PlayerManager->RemovePlayer(id);
    return;
  }
  // Own kick: the disconnect that follows (ours or the server's) knows the
  // reason has been told and, in the game, adds nothing of its own.
  Kicked = true;
  if (reason != kKickExpired) Commute().Disconnect();
  FSessionEnding = true;
  if (vr_HappyPoke) vr_HappyPoke->CloseWindow();
  switch (reason) {
    case 2:
      ShowQuitMessage(GBK("游戏版本不对，请更新最新游戏"));
      break;
    case kKickExpired:
      if (Stage == 1) {
        if (vr_Cursor) vr_Cursor->SetKind(0);
        Connecting = false;
        if (LoginForm) LoginForm->SetVisible(false);
        handler_kit::FormOnFirstUse(vr_SaveMonthCardForm).Open();
      } else {
        ShowQuitMessage(GBK("帐号使用期限已到，请重新储值，游戏即将结束"));
      }
      break;
    case 4:
      ShowQuitMessage(GBK("密码错误，游戏即将结束"));
      break;
    case kKickLocked:
      ShowQuitMessage(GBK("帐号被锁，请等待约") + std::to_string(minutes) + GBK("分钟再执行游戏"));
      break;
    case 10:
      ShowQuitMessage(GBK("帐号已有人使用，游戏即将结束"));
      break;
    case 214:
      ShowQuitMessage(GBK("在安全区停留过久,请重新进入"));
      break;
    case 215:
      ShowQuitMessage(GBK("离开竞技场"));
      break;
    default:
      // With automatic reconnection on and an activity to resume, the
      // session ends silently and the re-login picks the activity up.
      if (vr_GameSet && vr_GameSet->Special(TSpecialOption::AutoReconnect) != 0 && !ResumeQuitStarted &&
          SaveResumeAction()) {
        ResumeQuitStarted = true;
        QuitGame();
      } else {
        ShowQuitMessage("server connected broken. type: " + std::to_string(reason));
      }
      break;
  }
}

// -- Code 49: the world is ready ---------------------------------------------------------

void Tvr_StageCtrl::HandleWorldReady(const std::string&) {
  if (Commute().FSecondServer) {
    Commute().FSwitchDone = true;
    SwitchPending = false;
  }
  // The rest runs once per map entry: the scene's wait marks it.
  if (!vr_SceneCtrl || vr_SceneCtrl->FWaitWorld == 0) return;
  vr_SceneCtrl->FWaitWorld = 0;
  if (vr_Cursor && vr_Cursor->Kind == kCursorWaitWorld) vr_Cursor->SetKind(0);
  if (vr_MsgSender) vr_MsgSender->SendBusyFlag(1);
  if (FRegroup) {
    if (vr_GroupManager) vr_GroupManager->RebuildFromParties();
    FRegroup = false;
  }
  if (vr_Role1) {
    vr_Role1->FAutoWorkNext = 0;
    if (vr_Role1->EncounterState == 0)
      vr_Role1->EncounterDistance = std::min(vr_Role1->EncounterDistance, kWalkedDistanceCap);
    else if (vr_Role1->EncounterState == 1)
      vr_Role1->EncounterDistance = 0;
    vr_Role1->CheckMapEquipment();
  }
  if (vr_MsgSender) {
    vr_MsgSender->ForgetLastPosition();
    vr_MsgSender->SendCmd114();
  }
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  if (own && group && group->FLeader != own && group->FLeaderId != own->FId && vr_MsgSender) {
    vr_MsgSender->SendGroupCommand(kGroupFollowerReady);
    vr_MsgSender->SendStandAt(own->GetX(), own->GetY(), own->FDir);
  }
  ResumeRecordedActivity();
}
