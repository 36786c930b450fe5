// The demo world's drinking duel with the real client over TCP: a click on
// the drinker by the pond starts the stage game; the player pours by
// holding the mouse button and drinks by letting go until one drinker's
// gauge is full; the result shows, and the game gives the map back.
#include <gtest/gtest.h>

#include "e2e/demo_session.h"
#include "features/minigames/keld_drink_wine.h"
#include "platform/host.h"
#include "support/reflex_game_fixtures.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

constexpr uint16_t kWineWords = 0xFFE0;

class DemoGames : public DemoSession {};

TEST_F(DemoGames, TheDrinkerDuelsUntilAGaugeIsFull) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;
  ASSERT_NE(vr_NPCManager, nullptr);
  const Tvr_NPC* drinker = vr_NPCManager->FindByNumber(vdtest::kDemoDrinkerSlot);
  ASSERT_NE(drinker, nullptr);
  EXPECT_EQ(drinker->FName, vdtest::DemoDrinkerName());
  ClickAt(drinker->FX - vr_MapCtrl->FViewX, drinker->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] { return vr_DrinkWine != nullptr; })) << "the duel starts";
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 1);
  const uint16_t drinkers = vdtest::ReflexSpriteColour("Drink02");
  const vdtest::ScreenProbe start = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("20-minigame"));
  EXPECT_GT(start.Count(TRect{0, 0, 800, 600}, drinkers), 500) << "the drinkers of the duel's own pictures";

  // The player holds the button until the cup is nearly full, then drinks.
  ASSERT_TRUE(Until(
      [&] {
        TKeld_DrinkWine* g = vr_DrinkWine;
        if (!g || g->FPhase == 2) return true;
        if (g->FPhase == 1 && !g->FSwallowing && !g->FPressed && !g->FReleased)
          Input(platform::InputKind::MouseDown, 500, 300);
        else if (g->FPressed && g->FLevel <= 5)
          Input(platform::InputKind::MouseUp, 500, 300);
        return false;
      },
      5000))
      << "a gauge fills";
  ASSERT_NE(vr_DrinkWine, nullptr) << "the result stays a moment";
  const vdtest::ScreenProbe result = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("21-minigame-result"));
  // The winner's words (yellow, left of where the challenge stood).
  const TRect words = Bounds(104, 44, 96, 26);
  EXPECT_EQ(start.Count(words, kWineWords), 0);
  EXPECT_GT(result.Count(words, kWineWords), 30) << "the result's words";
  EXPECT_TRUE(vr_GameResult == 0 || vr_GameResult == 1);

  // The duel ends by itself and gives the map back.
  ASSERT_TRUE(Until([] { return vr_DrinkWine == nullptr; }, 500)) << "the duel ends";
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace e2e
