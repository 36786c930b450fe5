// The world built around the scene controller and torn down again: the two
// orders, the own man in slot 0 and the objects' sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "platform/headless_host.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Each test gets its own headless host, data directory and step list. The probe is a global that
// holds a pointer to the fixture, so it is set and cleared together with it.
class WorldBuildTest : public ::testing::Test {
 protected:
  WorldBuildTest() {
    // The tile-map drawer reads the installation's picture tables when made.
    vdtest::OutdoorFiles().WriteTo(data_);
    WorldBuildProbe = [this](const char* step) { steps_.emplace_back(step); };
  }
  // Cleared here because the lambda captures this: a world built after the test would otherwise
  // append to a vector that is gone.
  ~WorldBuildTest() override { WorldBuildProbe = nullptr; }

  // Members are made in this order and destroyed in reverse, so the host exists before the files
  // are written and outlasts them.
  platform::ScopedHeadlessHost host_;
  vdtest::TempDir data_;
  std::vector<std::string> steps_;
};

TEST_F(WorldBuildTest, BothOrdersExactly) {
  Tvr_SceneCtrl scene;
  scene.BuildWorld(4242);
  const std::vector<std::string> built = {
      "vr_PathTile",       "vr_KidPathTile",     "vr_PathScene",        "vr_KidPathScene",  "vr_PathDiamond",
      "vr_KidPathDiamond", "vr_HunterPathTile",  "vr_HunterPathScene",  "vr_PetPathTile",   "vr_PetPathScene",
      "TKeld_Draw",        "TFlashPicManager",   "TVQ_SceneHandle",     "TSIVO_KDraw",      "TKeld_KDraw",
      "Tvr_PlayerManager", "TMarn_KidManager",   "Tvr_FactionManager",  "Tvr_OrgManager",   "Tvr_PartyManager",
      "Tvr_ManManager",    "TMarn_ChildManager", "TChild_Route",        "Tvr_Role",         "Tvr_NPCManager",
      "Tvr_HunterManager", "Tvr_GroupManager",   "TMarn_CartManager",   "Tvr_MapCtrl",      "TKeld_objArray",
      "Tvr_GdItemManager", "Tvr_BodyManager",    "Tqe_AirLightManager", "Ttolv_homeHandle", "Ttolv_HighLevelSkill"};
  EXPECT_EQ(steps_, built);

  // Without this, the second comparison would see the 35 build steps in front of the teardown
  // steps.
  steps_.clear();
  scene.TearDownWorld();
  // The same 35 names as in the build list, but not in reverse: TVQ_SceneHandle is made thirteenth
  // and freed first, and Tvr_Role goes before Tvr_ManManager.
  const std::vector<std::string> freed = {
      "TVQ_SceneHandle",    "vr_PathTile",       "vr_PathScene",      "vr_PathDiamond",       "vr_KidPathTile",
      "vr_KidPathScene",    "vr_KidPathDiamond", "vr_HunterPathTile", "vr_HunterPathScene",   "vr_PetPathTile",
      "vr_PetPathScene",    "TKeld_Draw",        "TKeld_KDraw",       "Tvr_BodyManager",      "Tvr_GdItemManager",
      "Tvr_Role",           "Tvr_GroupManager",  "Tvr_PartyManager",  "Tvr_ManManager",       "Tvr_OrgManager",
      "Tvr_FactionManager", "Tvr_PlayerManager", "Tvr_NPCManager",    "Tvr_HunterManager",    "TMarn_CartManager",
      "Tvr_MapCtrl",        "TKeld_objArray",    "Ttolv_homeHandle",  "Ttolv_HighLevelSkill", "TMarn_ChildManager",
      "TMarn_KidManager",   "TChild_Route",      "TFlashPicManager",  "TSIVO_KDraw",          "Tqe_AirLightManager"};
  EXPECT_EQ(steps_, freed);
  EXPECT_EQ(vr_Mans, nullptr);
  EXPECT_EQ(vr_Role1, nullptr);
  EXPECT_EQ(vr_MapCtrl, nullptr);
  EXPECT_EQ(vr_PathTile, nullptr);
  EXPECT_EQ(vr_HighLevelSkill, nullptr);
}

TEST_F(WorldBuildTest, TheOwnIdInSlotZeroAndTheOwnCharacter) {
  Tvr_SceneCtrl scene;
  scene.BuildWorld(4242);
  ASSERT_NE(vr_Mans, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  // Compares addresses: MyRole has to be the very object in slot 0, not a second one with the same
  // id.
  EXPECT_EQ(vr_Mans->MyRole, vr_Mans->ManAt(0));
  EXPECT_EQ(vr_Mans->MyRole->FId, 4242);
  ASSERT_NE(vr_Role1, nullptr);
  EXPECT_EQ(vr_Role1->FMyId, 4242);
  // The finders' grids cover the 800 x 600 view.
  struct Finder {
    const Tvr_FindPath* finder;
    int32_t w, h, capacity;
  };
  // In both sizes the capacity equals four times the sum of the sides: 4 * (51 + 39) = 360 and 4 *
  // (41 + 31) = 288.
  for (const Finder& f :
       {Finder{vr_PathTile, 51, 39, 360}, Finder{vr_KidPathTile, 51, 39, 360}, Finder{vr_HunterPathTile, 51, 39, 360},
        Finder{vr_PetPathTile, 51, 39, 360}, Finder{vr_PathScene, 41, 31, 288}, Finder{vr_KidPathScene, 41, 31, 288},
        Finder{vr_HunterPathScene, 41, 31, 288}, Finder{vr_PetPathScene, 41, 31, 288}}) {
    ASSERT_NE(f.finder, nullptr);
    EXPECT_EQ(f.finder->Width(), f.w);
    EXPECT_EQ(f.finder->Height(), f.h);
    EXPECT_EQ(f.finder->FLimit, f.capacity);
  }
  ASSERT_NE(vr_PathDiamond, nullptr);
  EXPECT_EQ(vr_PathDiamond->FWidth, 28);
  EXPECT_EQ(vr_PathDiamond->FHeight, 28);
  ASSERT_NE(vr_KeldDraw, nullptr);
  EXPECT_EQ(vr_KeldDraw->PictureBudget, 3145728);
  scene.TearDownWorld();
}

TEST_F(WorldBuildTest, ObjectsMadeElsewhereStayWithTheirMaker) {
  Tvr_PlayerManager players;
  Tvr_MapCtrl camera;
  // The globals are filled before the build, which has to leave a pointer that is already set as
  // it is.
  vr_PlayerManager = &players;
  vr_MapCtrl = &camera;
  {
    // The inner scope destroys the scene before the checks, so they cover its destructor as well
    // as TearDownWorld.
    Tvr_SceneCtrl scene;
    scene.BuildWorld(7);
    EXPECT_EQ(vr_MapCtrl, &camera);
    scene.TearDownWorld();
  }
  // Both objects live on this test's stack, so the scene may neither free them nor clear their
  // globals, while vr_Mans, which it made itself, goes back to null.
  EXPECT_EQ(vr_PlayerManager, &players);
  EXPECT_EQ(vr_MapCtrl, &camera);
  EXPECT_EQ(vr_Mans, nullptr);
  // The globals would otherwise point at dead locals, and the next BuildWorld would take them for
  // existing objects.
  vr_PlayerManager = nullptr;
  vr_MapCtrl = nullptr;
}

}  // namespace
