// The flatbread game played through the host on the test clock: found, five
// misses and time out, each ended by the game itself from inside its drawing
// 3 seconds after the outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/sivo_want_cake.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace {

const std::string kCakeEnd{static_cast<char>(138), 19};
const std::string kCakeFree{36, 5, 1};

// A flatbread game started by a scene effect of kind 26 over the fixture
// pictures; frames of Ms milliseconds run the host's tick and drawing.
struct CakeTable {
  CakeTable() {
    vdtest::WriteStageGameArchives(h.w.data);
    h.w.scene.StartStageGame(22);
    h.w.Take();
  }
  void Frames(int32_t Count, uint32_t Ms = 20) {
    for (int32_t i = 0; i < Count && vr_WantCake; ++i) {
      h.w.ui.Advance(Ms);
      h.w.scene.UpdateStageGame();
      h.w.scene.DrawStageGame();
    }
  }
  // Past the introduction: presses count from here.
  void PastIntro() { Frames(252); }
  void Press(int32_t X, int32_t Y, int32_t Button = 0) { h.w.scene.StageGameMouseDown(Button, 0, X, Y); }
  vdtest::StageHostWorld h{26};
};

// Seeds the game's random source so that its next draw of random(5) is 0.
void NextDrawIsZero() {
  for (uint32_t seed = 1;; ++seed) {
    vd::Random probe(seed);
    if (probe.Next(5) == 0) {
      vd::Rng().Seed(seed);
      return;
    }
  }
}

}  // namespace

TEST(FlatbreadGame, CellsThatCanHide) {
  const std::vector<int32_t> never = {7, 11, 13, 14, 17, 18, 19, 21, 22, 23, 24};
  int32_t hits = 0;
  for (int32_t cell : never)
    for (int i = 0; i < 200; ++i) hits += TSIVO_WantCake::HitTest(cell) ? 1 : 0;
  EXPECT_EQ(hits, 0);
  for (int32_t cell : {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 16, 20}) {
    bool hit = false;
    for (int i = 0; i < 400 && !hit; ++i) hit = TSIVO_WantCake::HitTest(cell);
    EXPECT_TRUE(hit) << cell;
  }
}

TEST(FlatbreadGame, FoundEndsWithResultOne) {
  CakeTable t;
  TSIVO_WantCake* game = vr_WantCake;
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->CellAt(140, 90), 1);
  EXPECT_EQ(game->CellAt(205, 90), 0) << "between the cells";
  EXPECT_EQ(game->CellAt(640, 390), 24);

  // Presses during the introduction do nothing.
  t.Frames(100);
  t.Press(140, 90);
  EXPECT_EQ(game->FTries, 5);
  EXPECT_TRUE(game->FInIntro);
  t.Frames(152);
  EXPECT_FALSE(game->FInIntro);
  EXPECT_FALSE(game->FShowToken);
  t.Press(140, 90, 1);
  EXPECT_EQ(game->FTries, 5) << "the right button does nothing";

  NextDrawIsZero();
  t.Press(140, 90);
  EXPECT_TRUE(game->FFound);
  EXPECT_EQ(game->FGameState, 2);
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(game->FTries, 4);
  t.Press(640, 390);
  EXPECT_EQ(game->FTries, 4) << "the game is over";

  // 3 seconds of ending, then the game ends itself from its drawing.
  t.Frames(148);
  ASSERT_EQ(vr_WantCake, game);
  EXPECT_TRUE(game->FEnding);
  t.Frames(5);
  EXPECT_EQ(vr_WantCake, nullptr);
  EXPECT_EQ(t.h.w.scene.FSceneKind, 1);
  EXPECT_EQ(t.h.Ran(), std::vector<int32_t>{3});
  EXPECT_EQ(t.h.w.Take(), (std::vector<std::string>{kCakeEnd, kCakeFree}));
}

TEST(FlatbreadGame, FiveMissesEndWithResultZero) {
  CakeTable t;
  t.PastIntro();
  TSIVO_WantCake* game = vr_WantCake;
  vr_GameResult = 7;
  for (int i = 0; i < 4; ++i) {
    t.Press(640, 390);   // cell 24
    t.Press(10, 10);     // no cell: nothing
    t.Frames(1);
  }
  EXPECT_EQ(game->FTries, 1);
  EXPECT_TRUE(game->FMissShown);
  EXPECT_EQ(game->FGameState, 0);
  t.Press(260, 300);  // cell 7
  EXPECT_EQ(game->FGameState, 2);
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_FALSE(game->FFound);
  t.Frames(200);
  EXPECT_EQ(vr_WantCake, nullptr);
  EXPECT_EQ(t.h.Ran(), std::vector<int32_t>{4});
}

TEST(FlatbreadGame, TimeRunsOutAfterAHundredAndFiveSeconds) {
  CakeTable t;
  TSIVO_WantCake* game = vr_WantCake;
  t.Frames(1040, 100);  // 104 s
  EXPECT_EQ(game->FGameState, 0);
  t.Frames(60, 20);  // 105.2 s
  EXPECT_EQ(game->FGameState, 2);
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(game->FTries, 5);
  t.Frames(139, 20);
  ASSERT_EQ(vr_WantCake, game) << "the ending shows for 3 seconds";
  t.Frames(20, 20);
  EXPECT_EQ(vr_WantCake, nullptr);
  EXPECT_EQ(t.h.Ran(), std::vector<int32_t>{4});
}
