// The demo world's drinking duel with the real client over TCP: a click on
// the drinker by the pond starts the stage game; the player pours by
// holding the mouse button and drinks by letting go until one drinker's
// gauge is full; the result shows, and the game gives the map back.
#include <gtest/gtest.h>

#include <vector>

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
  const vdtest::ScreenProbe start = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("20-minigame"));
  const TRect all{0, 0, 800, 600};
  // Where the duel draws the player's cup and the two gauges' fillings.
  const TRect cup{421, 289, 482, 342}, ownGauge{650, 124, 677, 352}, oppGauge{110, 124, 137, 352};
  EXPECT_GT(start.Count(all, vdtest::kDrinkPlayerColour), 500) << "the player drinking";
  EXPECT_GT(start.Count(all, vdtest::kDrinkOpponentColour), 500) << "the opponent";
  EXPECT_GT(start.Count(cup, vdtest::kDrinkCupColour), 200) << "the player's cup";
  EXPECT_EQ(start.Count(cup, vdtest::kDrinkWineColour), 0) << "empty";
  EXPECT_GT(start.Count(Bounds(104, 124, 40, 236), vdtest::kGaugeFrameColour), 400) << "the opponent's gauge";
  EXPECT_GT(start.Count(Bounds(644, 124, 40, 236), vdtest::kGaugeFrameColour), 400) << "the player's gauge";
  EXPECT_EQ(start.Count(ownGauge, vdtest::kGaugeFillColour) + start.Count(oppGauge, vdtest::kGaugeFillColour), 0)
      << "both gauges empty";

  // The player holds the button until the cup is nearly full, then drinks.
  // What the screen shows is read in the frame after each change of the
  // cup's level and of the gauges: the wine in the cup while the button is
  // held the first time, and each gauge's filling.
  std::vector<int32_t> wine, ownFill, oppFill;
  bool firstPour = true, look = false, lookHeld = false;
  int32_t level = -1, ownTop = -1, oppTop = -1;
  ASSERT_TRUE(Until(
      [&] {
        TKeld_DrinkWine* g = vr_DrinkWine;
        if (!g || g->FPhase == 2) return true;
        if (look) {
          const vdtest::ScreenProbe now = vdtest::ScreenProbe::OfLastFrame();
          if (lookHeld) wine.push_back(now.Count(cup, vdtest::kDrinkWineColour));
          ownFill.push_back(now.Count(ownGauge, vdtest::kGaugeFillColour));
          oppFill.push_back(now.Count(oppGauge, vdtest::kGaugeFillColour));
          look = false;
        }
        if (g->FReleased) firstPour = false;
        const bool release = g->FPressed && g->FLevel <= 5;
        lookHeld = firstPour && g->FPressed && !release && !g->FSwallowing && g->FLevel != level;
        look = lookHeld || g->FPlayerGauge != ownTop || g->FOppGauge != oppTop;
        level = g->FLevel, ownTop = g->FPlayerGauge, oppTop = g->FOppGauge;
        if (g->FPhase == 1 && !g->FSwallowing && !g->FPressed && !g->FReleased)
          Input(platform::InputKind::MouseDown, 500, 300);
        else if (release)
          Input(platform::InputKind::MouseUp, 500, 300);
        return false;
      },
      5000))
      << "a gauge fills";
  ASSERT_GE(wine.size(), 3u) << "the first pour";
  for (size_t i = 1; i < wine.size(); ++i) EXPECT_GT(wine[i], wine[i - 1]) << "the wine rises in the cup while held";
  EXPECT_GT(wine.back(), 25 * 55) << "the cup more than half full";
  ASSERT_FALSE(ownFill.empty());
  for (size_t i = 1; i < ownFill.size(); ++i) {
    EXPECT_GE(ownFill[i], ownFill[i - 1]) << "a gauge never drops";
    EXPECT_GE(oppFill[i], oppFill[i - 1]) << "a gauge never drops";
  }
  EXPECT_GT(ownFill.back(), 0) << "the player's gauge rose with each cup drunk";
  EXPECT_GT(oppFill.back(), 0) << "the opponent's gauge moved by itself";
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
