// The scene's frame drawing: the light map of each case, drawing by scene
// kind, the overlay call and the wish firework.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/battle_state_builder.h"
#include "support/people_world.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace {

// Fixture for one world and one fight object. A test sets FLight, FSceneKind and the global
// pointers, calls DrawScene, then reads LightMap or the state the drawing leaves behind.
class SceneFrameTest : public ::testing::Test {
 protected:
  SceneFrameTest() { world_.Camera(); }
  // Resets the globals a test may have set. The body runs before the members go, so QMFight stops
  // pointing at fight_ while that still exists, and no firework slot stays busy for the next test.
  ~SceneFrameTest() override {
    QMFight = nullptr;
    MapWeather = nullptr;
    PieceWeather = nullptr;
    TextFireworks.Clear();
  }
  static uint16_t Light(int32_t x, int32_t y) { return LightMap.Pixels[y * kBackBufferWidth + x]; }
  // True when every value of the light map is V.
  static bool LightAll(uint16_t v) {
    for (int32_t i = 0; i < kBackBufferWidth * kBackBufferHeight; ++i)
      if (LightMap.Pixels[i] != v) return false;
    return true;
  }

  vdtest::PeopleWorld world_;
  // Bound to a part of world_, so world_ has to be declared first: members are initialised in
  // declaration order.
  Tvr_SceneCtrl& scene_ = world_.scene;
  TQM_Fight fight_;
};

TEST_F(SceneFrameTest, NightLightPlainAndDithered) {
  scene_.FLight = 22;
  scene_.DrawScene();
  EXPECT_TRUE(LightAll(22));

  // Unconscious: the dithered groups, shifted one value right per row.
  world_.role.FStatusCounters[9] = 31;
  scene_.DrawScene();
  // Rows and columns repeat every four values: pixel (5, 2) takes rows[2][1], which is 0. In each
  // group one value keeps the light 22, two have half of it and one is dark.
  const std::vector<std::vector<uint16_t>> rows = {{22, 11, 11, 0}, {0, 22, 11, 11}, {11, 0, 22, 11}, {11, 11, 0, 22}};
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t x = 0; x < 8; ++x)
      EXPECT_EQ(Light(x, r), rows[static_cast<size_t>(r % 4)][static_cast<size_t>(x % 4)]) << r << "," << x;
  // The pattern runs on to the last pixel: 599 % 4 and 799 % 4 are both 3, and rows[3][3] is 22.
  EXPECT_EQ(Light(799, 599), 22);
  EXPECT_EQ(Light(796, 0), 22);
}

TEST_F(SceneFrameTest, LitBattlesAndKinds) {
  struct Row {
    const char* name;
    uint8_t sceneKind;
    bool battle;
    uint8_t startKind;
    int32_t number;
    bool unconscious;
    uint16_t expected;
  };
  // FLight is 22 in each row, so 22 means the scene's light passed through and 64 that something
  // overrides it. The two unconscious rows expect an even 64: there the dithering does not apply.
  const std::vector<Row> rows = {
      {"headquarters battle 9602", 2, true, 12, 9602, false, 64},
      {"headquarters battle 9601", 2, true, 12, 9601, false, 64},
      {"headquarters battle 9605 follows the daylight", 2, true, 12, 9605, false, 22},
      {"battle kind 13", 2, true, 13, 0, false, 64},
      {"battle kind 19", 2, true, 19, 0, false, 64},
      {"battle kind 14", 2, true, 14, 0, false, 22},
      {"battlefield without a battle", 2, false, 11, 0, false, 22},
      {"stage game at night", 3, false, 0, 0, false, 64},
      {"stage game while unconscious", 3, false, 0, 0, true, 64},
      {"light-effect preview", 10, false, 0, 0, false, 64},
      {"light-effect workshop", 11, false, 0, 0, true, 64},
      {"house at night", 8, false, 0, 0, false, 22},
  };
  for (const Row& r : rows) {
    scene_.FLight = 22;
    scene_.FSceneKind = r.sceneKind;
    if (r.battle) vdtest::SetUpBattleFromEntry(fight_, r.startKind, r.number);
    QMFight = r.battle ? &fight_ : nullptr;
    world_.role.FStatusCounters[9] = r.unconscious ? 40 : 0;
    scene_.DrawScene();
    EXPECT_TRUE(LightAll(r.expected)) << r.name << ": " << Light(0, 0);
  }
}

TEST_F(SceneFrameTest, WeatherByKind) {
  // A weather of kind 1 that is not snowing ends itself when it is drawn.
  TB_WeatherManager map, pieces;
  MapWeather = &map;
  PieceWeather = &pieces;
  auto arm = [&] {
    // Kind 1 is the mark: it falls to 0 when the manager is drawn and stays 1 when it is skipped.
    map.Kind = 1;
    pieces.Kind = 1;
  };
  arm();
  scene_.FSceneKind = 0;
  scene_.DrawScene();
  EXPECT_EQ(map.Kind, 0);
  EXPECT_EQ(pieces.Kind, 0);

  arm();
  scene_.FSceneKind = 2;
  scene_.FWeatherOn = 0;
  scene_.DrawScene();
  EXPECT_EQ(map.Kind, 1) << "the map's weather only while the weather is on";
  EXPECT_EQ(pieces.Kind, 1) << "no confetti in battle";
  scene_.FWeatherOn = 1;
  scene_.DrawScene();
  EXPECT_EQ(map.Kind, 0);
  EXPECT_EQ(pieces.Kind, 1);
}

TEST_F(SceneFrameTest, OverlayOnlyInMapKinds) {
  Tvr_MapCtrl& camera = world_.Camera();
  for (uint8_t kind : {0, 1, 6, 8, 12, 2, 3}) {
    scene_.FSceneKind = kind;
    // The wedding's start values come back whenever the overlays run.
    camera.FWeddingCoords.fill(-7);
    camera.AddToDrawList(nullptr, 5, 0, 0);
    scene_.DrawScene();
    // Kind 12 parts the two lists: its map is drawn, which empties the draw list, but
    // DrawSceneOverlay leaves the wedding coordinates at -7.
    const bool mapKind = kind == 0 || kind == 1 || kind == 6 || kind == 8 || kind == 12;
    EXPECT_EQ(camera.FDrawCount == 0, mapKind) << int{kind} << ": the map drew its list anew";
    scene_.DrawSceneOverlay();
    const bool overlays = kind == 0 || kind == 1 || kind == 6 || kind == 8;
    EXPECT_EQ(camera.FWeddingCoords[0] != -7, overlays) << int{kind};
  }
}

TEST_F(SceneFrameTest, TextFireworkTakesTheFirstFreeSlot) {
  ASSERT_NE(ParticleSystem, nullptr);
  // s counts from 1 as FSlot does, so 1, 2 and 4 fill indices 0, 1 and 3, and the launch has to
  // take index 2 with FSlot 3.
  for (int32_t s : {1, 2, 4})
    TextFireworks.Slots[static_cast<size_t>(s - 1)].Fire = std::make_unique<TMarn_LetCharFire>();
  const std::string wish = GBK("平安喜乐");
  EXPECT_NE(Tvr_SceneCtrl::LaunchTextFirework(500, 420, wish), 0);
  const auto& slot = TextFireworks.Slots[2];
  ASSERT_NE(slot.Fire, nullptr);
  EXPECT_EQ(slot.Fire->FSlot, 3);
  // The length is in bytes: four characters of two GBK bytes each make 8.
  EXPECT_EQ(slot.TextLength, 8);
  // The origin lies 185 left of and 260 above the given point, here (315, 160).
  EXPECT_EQ(slot.Fire->FOriginX, 500 - 185);
  EXPECT_EQ(slot.Fire->FOriginY, 420 - 260);
  EXPECT_EQ(slot.Fire->FSize, 1);
  EXPECT_GE(slot.Fire->FColour, 1);
  EXPECT_LE(slot.Fire->FColour, 6);
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
  EXPECT_EQ(ParticleSystem->Count, 8) << "eight rockets";

  // All ten busy: no firework and no rockets.
  for (auto& s : TextFireworks.Slots)
    if (!s.Fire) s.Fire = std::make_unique<TMarn_LetCharFire>();
  // The first launch left rockets and the active flag behind; both are cleared so that the zeros
  // below belong to the refused launch.
  ParticleSystem->Clear();
  TextFireworks.TextFireworksActive = 0;
  EXPECT_EQ(Tvr_SceneCtrl::LaunchTextFirework(500, 420, wish), 0);
  EXPECT_EQ(ParticleSystem->Count, 0);
  EXPECT_EQ(TextFireworks.TextFireworksActive, 0);
}

}  // namespace
