/*
 * Checks the lookup that turns a map id into the id of the scene drawn for it, since several maps
 * can share one scene. The first test pins single pairs, many of them on both sides of a range
 * border; the second sweeps the ids from -10 to 25000 and asks that a resolved id resolves to
 * itself.
 */
#include <gtest/gtest.h>

#include <climits>

#include "world/scene/scene_handle.h"

namespace {

struct AliasCase {
  int32_t map;
  int32_t scene;
};

TEST(SceneAliases, OnlyTheListedMapIdsReadAnotherScene) {
  const AliasCase cases[] = {
      {67, 15},
      {69, 15},
      {66, 66},
      {70, 70},
      {103, 103},
      {10803, 10803},
      {10804, 10802},
      {10811, 10802},
      {10812, 10812},
      {10823, 10800},
      {10822, 10822},
      {13000, 1802},
      {13020, 2607},
      {13040, 3602},
      {13001, 13001},
      {15319, 15028},
      {15320, 15028},
      {15321, 15321},
      {15433, 15028},
      {15451, 15028},
      {15434, 15434},
      {17175, 17175},
      {17176, 17152},
      {17195, 17152},
      {17196, 17153},
      {17215, 17153},
      {17216, 17154},
      {17236, 17155},
      {17256, 17156},
      {17276, 17157},
      {17296, 17158},
      {17315, 17158},
      {17316, 17316},
      {17370, 2410},
      {17379, 2410},
      {17380, 15045},
      {17389, 15045},
      {17390, 17390},
      {21000, 21000},
      {21001, 21000},
      {21005, 21000},
      {21009, 21000},
      {21010, 21010},
      {22000, 22000},
      {22006, 22000},
      {22007, 22007},
      {-67, -67},
      {0, 0},
      {30000, 30000},
      {INT32_MIN, INT32_MIN},
      {INT32_MAX, INT32_MAX},
  };
  for (const AliasCase& c : cases) {
    // The lookup rewrites its argument in place, so it gets a copy and the table's own id stays
    // for the message. An id without an alias must come back unchanged, as 21010 does right after
    // 21009, which reads scene 21000.
    int32_t id = c.map;
    TVQ_SceneHandle::ResolveSceneId(id);
    EXPECT_EQ(id, c.scene) << "map " << c.map;
  }
}

TEST(SceneAliases, NoSceneOfTheTableIsItselfAliased) {
  // One lookup is final: resolving a resolved id changes nothing.
  for (int32_t map = -10; map <= 25000; ++map) {
    int32_t once = map;
    TVQ_SceneHandle::ResolveSceneId(once);
    int32_t twice = once;
    TVQ_SceneHandle::ResolveSceneId(twice);
    ASSERT_EQ(once, twice) << "map " << map;
  }
}

}  // namespace
