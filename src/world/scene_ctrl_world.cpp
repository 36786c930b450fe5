// The world's set-up and tear-down and the scene's per-frame steps.
#include <memory>

#include "features/professions/high_level_skill.h"
#include "world/man_manager.h"
#include "world/map_ctrl.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/scene_ctrl.h"

namespace {
// One bit per object, so that FBuilt can record any mix of them.
enum : uint32_t { kMen = 1, kOwnMan = 2, kRole = 4, kPlayers = 8, kCamera = 16, kHighLevel = 32 };
}  // namespace

void Tvr_SceneCtrl::BuildWorld(int32_t OwnId) {
  if (!vr_ManManager) {
    vr_ManManager = new Tvr_ManManager();
    FBuilt |= kMen;
  }
  // Tested apart from the manager, which may have existed before without an own man. The manager
  // has to be there by now, as the man hangs on it.
  if (!vr_ManManager->MyRole) {
    vr_ManManager->MyRole = new Tvr_Man();
    vr_ManManager->MyRole->FId = OwnId;
    FBuilt |= kOwnMan;
  }
  if (!vr_Role1) {
    vr_Role1 = new Tvr_Role();
    FBuilt |= kRole;
  }
  if (!vr_PlayerManager) {
    vr_PlayerManager = new Tvr_PlayerManager();
    FBuilt |= kPlayers;
  }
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
  // An object that was there before BuildWorld has no bit and is left alone. Clearing the pointer
  // lets a later BuildWorld make the object again.
  if (!(Built & Bit)) return;
  delete Object;
  Object = nullptr;
}
}  // namespace

void Tvr_SceneCtrl::TearDown() {
  FreeIfBuilt(FBuilt, kHighLevel, vr_HighLevelSkill);
  FreeIfBuilt(FBuilt, kCamera, vr_MapCtrl);
  FreeIfBuilt(FBuilt, kPlayers, vr_PlayerManager);
  FreeIfBuilt(FBuilt, kRole, vr_Role1);
  // The own man is reached through the manager, so he goes first; the manager's own bit decides
  // separately whether it follows.
  if ((FBuilt & kOwnMan) && vr_ManManager) {
    delete vr_ManManager->MyRole;
    vr_ManManager->MyRole = nullptr;
  }
  FreeIfBuilt(FBuilt, kMen, vr_ManManager);
  // Forgets the bits, so a second TearDown frees nothing.
  FBuilt = 0;
}

void Tvr_SceneCtrl::Update() {
  ++FUpdates;
}

void Tvr_SceneCtrl::DrawScene(Tvr_PlainPic&) {
  ++FSceneDraws;
}

void Tvr_SceneCtrl::AfterDraw() {
  ++FAfterDraws;
}
