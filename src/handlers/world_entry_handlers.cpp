// Entering the world (code 30) and the refresh of the own character's
// caption and status block (code 159).
#include <string>

#include "app/stage_ctrl.h"
#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The own man's record inside the character body of the enter-world message.
constexpr size_t kEnterWorldManRecordSize = 50;

}  // namespace

// -- Code 30: the own character and his first map -----------------------------------

void Tvr_StageCtrl::HandleEnterWorld(const std::string& payload) {
  // All of it is cut apart before the stage changes: a body too short for its
  // bag and equipment entries and the own man's record changes nothing.
  TPayloadReader in(payload);
  const int32_t calendar = in.Count32();
  const size_t body = in.Pos();
  const size_t bagCount = in.UInt16At(body);
  const size_t manAt = body + 5 * bagCount + 47;
  const std::string manRecord = in.TextAt(manAt, kEnterWorldManRecordSize);
  std::string fullState = payload.substr(body, manAt - body);
  fullState += payload.substr(manAt + kEnterWorldManRecordSize);

  // The game stage begins: the scene controller, its managers, the own man
  // and the own character.
  LeaveStage();
  // Only the game stage has a world to fill (the message is the login's
  // and the new character's way into it).
  if (Stage != 3 || !vr_SceneCtrl || !vr_Mans || !vr_Mans->MyRole) return;
  vr_SceneCtrl->SetGameClock(calendar);
  Tvr_Man& own = *vr_Mans->MyRole;
  own.ApplyBasicInfo(manRecord);
  if (vr_Role1) vr_Role1->LoadFullState(reinterpret_cast<const uint8_t*>(fullState.data()), fullState.size());
  vr_SceneCtrl->ChangeScene(own.NowMap);
  if (MenuHandler) MenuHandler->FHoverObject = nullptr;
}

// -- Code 159: the own character's caption and status block ---------------------------

void Tvr_StageCtrl::HandleOwnRoleRefresh(const std::string& payload) {
  // Only the game stage has an own character to refresh.
  if (!vr_Role1) return;
  vr_Role1->LoadNameAndStats(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
}
