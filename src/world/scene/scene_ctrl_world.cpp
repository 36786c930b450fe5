// The world around the scene controller: the path finders, map drawers, scene
// data, managers of people, the own character, the camera and the map's other
// objects, each made into its own global when the game stage begins and freed
// when it ends.
//
// A global that already holds an object when the world is built (a tool or a
// test harness made it) is left to its maker: the build skips it and the
// tear-down leaves it alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "ui/menu_handler.h"
#include "world/own/air_light_manager.h"
#include "world/own/child_manager.h"
#include "world/own/child_route.h"
#include "world/own/kid_manager.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/faction_manager.h"
#include "world/people/gd_item_manager.h"
#include "world/people/group_manager.h"
#include "world/people/hunter_manager.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/people/org_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

// Builds the objects around the scene and frees them again, keeping in FWorldOwned the address of
// each global it filled. BuildWorld passes the globals through MakeFinder or MakeWorldObject,
// which add to that list, and TearDownWorld passes them through FreeWorldObject, which deletes
// only what the list names. The boat manager and the ship panel stay outside the list and are
// deleted directly. This probe, when set, hears the name of a step after each make and each free,
// so the order can be followed from outside.
std::function<void(const char* Step)> WorldBuildProbe;

namespace world_build_detail {

// The test is needed because calling an empty std::function throws; with no probe set a step
// passes silently.
void ReportWorldStep(const char* Step) {
  if (WorldBuildProbe) WorldBuildProbe(Step);
}

// Makes T into Global unless it holds one; the world then owns it.
template <class T>
bool MakeWorldObject(T*& Global, std::vector<void**>& Owned, const char* Step) {
  // False tells the caller that nothing was made here, so follow-up work such as loading can be
  // limited to new objects.
  if (Global) return false;
  Global = new T();
  // The address of the global is recorded, not that of the object. The list uses it only as an
  // identity to compare, so the cast to void** is never read through.
  Owned.push_back(reinterpret_cast<void**>(&Global));
  ReportWorldStep(Step);
  return true;
}

// Looks for the global's address in the list and does nothing when it is missing. That spares an
// object made elsewhere and also makes a second call for the same global harmless.
template <class T>
void FreeWorldObject(T*& Global, std::vector<void**>& Owned, const char* Step) {
  for (auto it = Owned.begin(); it != Owned.end(); ++it) {
    if (*it != reinterpret_cast<void**>(&Global)) continue;
    // The erase invalidates the iterator, so the loop must be left by the return below and not go
    // on to another step.
    Owned.erase(it);
    // The global still points at the object while its destructor runs and becomes null only
    // afterwards; the probe is called after that and sees null.
    delete Global;
    Global = nullptr;
    ReportWorldStep(Step);
    return;
  }
}

// The finder gets its grid and capacity before the global points at it, so nobody can reach a
// half-prepared one, and the unique_ptr frees it if a setter throws. A finder that was already
// there keeps its own sizes.
void MakeFinder(Tvr_FindPath*& Global, std::vector<void**>& Owned, const char* Step, int32_t W, int32_t H,
                int32_t Capacity) {
  if (Global) return;
  auto finder = std::make_unique<Tvr_FindPath>();
  finder->SetGridSize(W, H);
  finder->SetPathCapacity(Capacity);
  Global = finder.release();
  Owned.push_back(reinterpret_cast<void**>(&Global));
  ReportWorldStep(Step);
}

// The same steps for the diamond grid; the type of the global picks the overload.
void MakeFinder(Tvr_FindDiamondPath*& Global, std::vector<void**>& Owned, const char* Step, int32_t W, int32_t H,
                int32_t Capacity) {
  if (Global) return;
  auto finder = std::make_unique<Tvr_FindDiamondPath>();
  finder->SetGridSize(W, H);
  finder->SetPathCapacity(Capacity);
  Global = finder.release();
  Owned.push_back(reinterpret_cast<void**>(&Global));
  ReportWorldStep(Step);
}

}  // namespace world_build_detail

// Each step tests its global, so a second call without a tear-down makes no second set of objects.
// An object added here needs a matching FreeWorldObject call in TearDownWorld, or it stays in the
// list and lives on into the next stage.
void Tvr_SceneCtrl::BuildWorld(int32_t OwnId) {
  using namespace world_build_detail;
  std::vector<void**>& owned = FWorldOwned;
  // The capacities used here equal four times width plus height: 4 * (51 + 39) = 360, 4 * (41 +
  // 31) = 288 and 4 * (28 + 28) = 224. Keep that in mind when changing a grid size.
  MakeFinder(vr_PathTile, owned, "vr_PathTile", 51, 39, 360);
  MakeFinder(vr_KidPathTile, owned, "vr_KidPathTile", 51, 39, 360);
  MakeFinder(vr_PathScene, owned, "vr_PathScene", 41, 31, 288);
  MakeFinder(vr_KidPathScene, owned, "vr_KidPathScene", 41, 31, 288);
  MakeFinder(vr_PathDiamond, owned, "vr_PathDiamond", 28, 28, 224);
  MakeFinder(vr_KidPathDiamond, owned, "vr_KidPathDiamond", 28, 28, 224);
  MakeFinder(vr_HunterPathTile, owned, "vr_HunterPathTile", 51, 39, 360);
  MakeFinder(vr_HunterPathScene, owned, "vr_HunterPathScene", 41, 31, 288);
  MakeFinder(vr_PetPathTile, owned, "vr_PetPathTile", 51, 39, 360);
  MakeFinder(vr_PetPathScene, owned, "vr_PetPathScene", 41, 31, 288);
  MakeWorldObject(vr_KeldDraw, owned, "TKeld_Draw");
  // Load runs only for a manager made by this call; one that was already there is not loaded
  // again.
  if (MakeWorldObject(vr_FlashPicManager, owned, "TFlashPicManager")) vr_FlashPicManager->Load();
  // Unlike the load above, the budget of 3 * 1048576 = 3145728 is also set on a drawer made
  // elsewhere.
  if (vr_KeldDraw) vr_KeldDraw->SetPictureBudget(3 * 1048576);
  MakeWorldObject(vr_SceneHandle, owned, "TVQ_SceneHandle");
  MakeWorldObject(vr_SivoKDraw, owned, "TSIVO_KDraw");
  MakeWorldObject(vr_KDraw, owned, "TKeld_KDraw");
  MakeWorldObject(vr_PlayerManager, owned, "Tvr_PlayerManager");
  MakeWorldObject(vr_KidManager, owned, "TMarn_KidManager");
  MakeWorldObject(vr_FactionManager, owned, "Tvr_FactionManager");
  MakeWorldObject(vr_OrgManager, owned, "Tvr_OrgManager");
  MakeWorldObject(vr_PartyManager, owned, "Tvr_PartyManager");
  MakeWorldObject(vr_Mans, owned, "Tvr_ManManager");
  // A table that already names its own man keeps him, and FOwnManMade is not set, so the tear-down
  // will not clear a MyRole that was set elsewhere.
  if (vr_Mans && !vr_Mans->MyRole) {
    vr_Mans->AddMan(OwnId);
    vr_Mans->MyRole = vr_Mans->ManAt(0);
    FOwnManMade = true;
  }
  MakeWorldObject(vr_ChildManager, owned, "TMarn_ChildManager");
  MakeWorldObject(vr_ChildRoute, owned, "TChild_Route");
  MakeWorldObject(vr_Role1, owned, "Tvr_Role");
  // An id of 0 counts as not set yet, so a role prepared beforehand with its own id keeps it.
  if (vr_Role1 && vr_Role1->FMyId == 0) vr_Role1->SetMyId(OwnId);
  MakeWorldObject(vr_NPCManager, owned, "Tvr_NPCManager");
  MakeWorldObject(vr_HunterManager, owned, "Tvr_HunterManager");
  MakeWorldObject(vr_GroupManager, owned, "Tvr_GroupManager");
  MakeWorldObject(vr_CartManager, owned, "TMarn_CartManager");
  MakeWorldObject(vr_MapCtrl, owned, "Tvr_MapCtrl");
  MakeWorldObject(Keld_ObjArray, owned, "TKeld_objArray");
  MakeWorldObject(vr_GdItemManager, owned, "Tvr_GdItemManager");
  MakeWorldObject(vr_BodyManager, owned, "Tvr_BodyManager");
  MakeWorldObject(vr_AirLightManager, owned, "Tqe_AirLightManager");
  MakeWorldObject(vr_HomeHandle, owned, "Ttolv_homeHandle");
  MakeWorldObject(vr_HighLevelSkill, owned, "Ttolv_HighLevelSkill");
}

// Stage games and scene-change objects go first, while the world's globals are still in place.
// After that the order is not simply the reverse of the build, so do not sort it to match.
void Tvr_SceneCtrl::TearDownWorld() {
  using namespace world_build_detail;
  // A stage mini-game still running goes with the world it was hosted in.
  if (FStageGame != 0) {
    FreeStageGameObjects(FStageGame);
    FStageGame = 0;
  }
  ReleaseEndedStageGames();
  FreeChangeSceneObjects();
  std::vector<void**>& owned = FWorldOwned;
  FreeWorldObject(vr_SceneHandle, owned, "TVQ_SceneHandle");
  FreeWorldObject(vr_PathTile, owned, "vr_PathTile");
  FreeWorldObject(vr_PathScene, owned, "vr_PathScene");
  FreeWorldObject(vr_PathDiamond, owned, "vr_PathDiamond");
  FreeWorldObject(vr_KidPathTile, owned, "vr_KidPathTile");
  FreeWorldObject(vr_KidPathScene, owned, "vr_KidPathScene");
  FreeWorldObject(vr_KidPathDiamond, owned, "vr_KidPathDiamond");
  FreeWorldObject(vr_HunterPathTile, owned, "vr_HunterPathTile");
  FreeWorldObject(vr_HunterPathScene, owned, "vr_HunterPathScene");
  FreeWorldObject(vr_PetPathTile, owned, "vr_PetPathTile");
  FreeWorldObject(vr_PetPathScene, owned, "vr_PetPathScene");
  FreeWorldObject(vr_KeldDraw, owned, "TKeld_Draw");
  FreeWorldObject(vr_KDraw, owned, "TKeld_KDraw");
  FreeWorldObject(vr_BodyManager, owned, "Tvr_BodyManager");
  FreeWorldObject(vr_GdItemManager, owned, "Tvr_GdItemManager");
  FreeWorldObject(vr_Role1, owned, "Tvr_Role");
  FreeWorldObject(vr_GroupManager, owned, "Tvr_GroupManager");
  FreeWorldObject(vr_PartyManager, owned, "Tvr_PartyManager");
  // The own man sits in a slot of the table and goes with it; in a table made
  // elsewhere he stays, only no longer as the own man.
  if (FOwnManMade && vr_Mans) vr_Mans->MyRole = nullptr;
  // Cleared even when there is no table, so the next build decides afresh whether the own man is
  // its own.
  FOwnManMade = false;
  FreeWorldObject(vr_Mans, owned, "Tvr_ManManager");
  FreeWorldObject(vr_OrgManager, owned, "Tvr_OrgManager");
  FreeWorldObject(vr_FactionManager, owned, "Tvr_FactionManager");
  FreeWorldObject(vr_PlayerManager, owned, "Tvr_PlayerManager");
  FreeWorldObject(vr_NPCManager, owned, "Tvr_NPCManager");
  FreeWorldObject(vr_HunterManager, owned, "Tvr_HunterManager");
  FreeWorldObject(vr_CartManager, owned, "TMarn_CartManager");
  FreeWorldObject(vr_MapCtrl, owned, "Tvr_MapCtrl");
  FreeWorldObject(Keld_ObjArray, owned, "TKeld_objArray");
  // The ship world is made by the ship messages, not by the world, and goes with it.
  if (vr_BoatManager) {
    delete vr_BoatManager;
    vr_BoatManager = nullptr;
    ReportWorldStep("TMarn_BoatManager");
  }
  // The ship control panel goes with the ship world.
  if (TMarn_CtrlBoat* panel = vr_CtrlBoat) {
    // The global is cleared before the panel goes, and the menu handler must drop its registration
    // before the delete, or it would be left with a pointer to a freed form.
    vr_CtrlBoat = nullptr;
    if (MenuHandler) MenuHandler->UnregisterForm(panel);
    delete panel;
    ReportWorldStep("TMarn_CtrlBoat");
  }
  FreeWorldObject(vr_HomeHandle, owned, "Ttolv_homeHandle");
  FreeWorldObject(vr_HighLevelSkill, owned, "Ttolv_HighLevelSkill");
  FreeWorldObject(vr_ChildManager, owned, "TMarn_ChildManager");
  FreeWorldObject(vr_KidManager, owned, "TMarn_KidManager");
  FreeWorldObject(vr_ChildRoute, owned, "TChild_Route");
  FreeWorldObject(vr_FlashPicManager, owned, "TFlashPicManager");
  FreeWorldObject(vr_SivoKDraw, owned, "TSIVO_KDraw");
  FreeWorldObject(vr_AirLightManager, owned, "Tqe_AirLightManager");
}
