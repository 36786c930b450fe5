// The world's set-up and tear-down and the scene's per-frame steps.
#include <memory>

#include "features/professions/high_level_skill.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/own/role.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {
enum : uint32_t { kMen = 1, kOwnMan = 2, kRole = 4, kPlayers = 8, kCamera = 16, kHighLevel = 32 };
}  // namespace

void Tvr_SceneCtrl::BuildWorld(int32_t OwnId) {
  // The known players first: the own man links his player record.
  if (!vr_PlayerManager) {
    vr_PlayerManager = new Tvr_PlayerManager();
    FBuilt |= kPlayers;
  }
  if (!vr_Mans) {
    vr_Mans = new Tvr_ManManager();
    FBuilt |= kMen;
  }
  if (!vr_Mans->MyRole) {
    vr_Mans->MyRole = vr_Mans->ManAt(vr_Mans->AddMan(OwnId));
    FBuilt |= kOwnMan;
  }
  if (!vr_Role1) {
    vr_Role1 = new Tvr_Role();
    FBuilt |= kRole;
  }
  if (vr_Role1->FMyId == 0) vr_Role1->FMyId = OwnId;
  if (!vr_MapCtrl) {
    vr_MapCtrl = new Tvr_MapCtrl();
    FBuilt |= kCamera;
  }
  // The advanced professions read the own character: made last.
  if (!vr_HighLevelSkill) {
    vr_HighLevelSkill = new Ttolv_HighLevelSkill();
    FBuilt |= kHighLevel;
  }
}

namespace {
template <class T>
void FreeIfBuilt(uint32_t Built, uint32_t Bit, T*& Object) {
  if (!(Built & Bit)) return;
  delete Object;
  Object = nullptr;
}
}  // namespace

void Tvr_SceneCtrl::TearDown() {
  FreeChangeSceneObjects();
  FreeIfBuilt(FBuilt, kHighLevel, vr_HighLevelSkill);
  FreeIfBuilt(FBuilt, kCamera, vr_MapCtrl);
  FreeIfBuilt(FBuilt, kRole, vr_Role1);
  // The own man sits in a slot of the table and goes with it; in a table made
  // elsewhere he stays, only no longer as the own man.
  if ((FBuilt & kOwnMan) && vr_Mans) vr_Mans->MyRole = nullptr;
  FreeIfBuilt(FBuilt, kMen, vr_Mans);
  FreeIfBuilt(FBuilt, kPlayers, vr_PlayerManager);
  FBuilt = 0;
}

void Tvr_SceneCtrl::Update() {
  ++FUpdates;
  UpdateGameClock();
  UpdateDaylight();
}

void Tvr_SceneCtrl::DrawScene(Tvr_PlainPic&) {
  ++FSceneDraws;
}

void Tvr_SceneCtrl::AfterDraw() {
  ++FAfterDraws;
}
