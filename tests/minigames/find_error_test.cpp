// Spot the difference through the host on the test clock: five pictures
// played to the win by clicks; five misses lose (a sixth is ignored); the 99
// seconds run out; the hint tokens; the candidate points the game carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/wabe_find_error.h"
#include "platform/random.h"
#include "support/puzzle_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct SpotRng {
  explicit SpotRng(uint32_t Seed) { vd::Rng().Seed(Seed); }
};

struct SpotTable {
  SpotTable() : seed(5), p(32, 26) {
    // The fixture's pictures: candidate n of every picture on a grid over the
    // right copy.
    for (auto& picture : game().FPoints)
      for (int32_t n = 0; n < TWabe_FindError::kPoints; ++n) picture[n] = TPoint{346 + 40 * (n % 5), 60 + 80 * (n / 5)};
  }
  TWabe_FindError& game() { return *vr_FindError; }
  void Click(int32_t X, int32_t Y) { p.MouseDown(X, Y); }
  void ClickDifference(int32_t I) {
    const TRect r = game().PatchRect(I);
    Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A point of the right copy beside every patch.
  void Miss() { Click(690, 430); }
  void Start() {
    p.Frames(1);
    Click(400, 300);
    p.Frames(1);
  }
  SpotRng seed;
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(SpotTheDifference, FivePicturesWin) {
  SpotTable t;
  TWabe_FindError& g = t.game();
  EXPECT_EQ(g.FState, 0);
  t.Start();
  EXPECT_EQ(g.FState, 1);
  std::vector<int32_t> counts;
  for (int32_t picture = 0; picture < 5; ++picture) {
    counts.push_back(g.FLastIndex + 1);
    for (int32_t i = 0; i <= g.FLastIndex; ++i) {
      t.ClickDifference(i);
      // A second click on a found difference neither finds nor misses.
      if (i == 0) t.ClickDifference(0);
    }
    EXPECT_EQ(g.FRemainIndex, -1);
    EXPECT_EQ(g.FFoundOrder.size(), static_cast<size_t>(g.FLastIndex + 1));
    t.p.Frames(1);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 5, 7, 9, 11}));
  int32_t used = 0;
  for (uint8_t u : g.FUsedPictures) used += u;
  EXPECT_EQ(used, 5) << "no picture twice";
  EXPECT_EQ(g.FChances, 4);
  EXPECT_EQ(g.FState, 3);
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(g.FEnded, 1);
  t.p.Frames(150);
  ASSERT_TRUE(t.p.Running());
  t.p.Frames(2);
  EXPECT_FALSE(t.p.Running());
  EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(SpotTheDifference, FiveMissesLoseAndASixthIsIgnored) {
  SpotTable t;
  TWabe_FindError& g = t.game();
  t.Start();
  // The left copy and the space beside both copies are no misses.
  t.Click(200, 200);
  t.Click(740, 300);
  EXPECT_EQ(g.FChances, 4);
  for (int32_t i = 0; i < 4; ++i) t.Miss();
  EXPECT_EQ(g.FChances, 0);
  EXPECT_EQ(g.FState, 1);
  t.Miss();
  EXPECT_EQ(g.FState, 2);
  EXPECT_EQ(g.FChances, -1);
  EXPECT_EQ(g.FWrongIndex, 4);
  t.Miss();
  EXPECT_EQ(g.FWrongIndex, 4);
  EXPECT_EQ(g.FChances, -1);
  t.p.Frames(1);
  EXPECT_EQ(vr_GameResult, 0);
  t.p.Frames(160);
  EXPECT_FALSE(t.p.Running());
  EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(SpotTheDifference, NinetyNineSeconds) {
  SpotTable t;
  TWabe_FindError& g = t.game();
  t.Start();
  t.ClickDifference(0);
  t.p.Frames(980, 100);
  EXPECT_EQ(g.FState, 1);
  EXPECT_EQ(g.FTimeLeft, 1);
  t.p.Frames(11, 100);
  EXPECT_EQ(g.FState, 4);
  EXPECT_EQ(g.FTimeLeft, 0);
  t.p.Frames(1, 100);
  EXPECT_EQ(vr_GameResult, 0);
  t.p.Frames(40, 100);
  EXPECT_FALSE(t.p.Running());
  EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(SpotTheDifference, HintTokens) {
  SpotTable t;
  TWabe_FindError& g = t.game();
  t.Start();
  t.ClickDifference(0);
  t.ClickDifference(1);
  // Three tokens stacked from (88, 319), 38 pixels a token.
  for (int32_t left = 2; left >= 0; --left) {
    t.Click(100, 319 + 38 * left + 5);
    EXPECT_EQ(g.FHints, left - 1);
    // Only difference 2 is left to show: its middle, less half the mark.
    const TRect patch = g.PatchRect(2);
    EXPECT_EQ(g.FHintAt.X, patch.Left - 74 + 8 - 10);
    EXPECT_EQ(g.FHintAt.Y, patch.Top - 4 + 8 - 10);
  }
  // No token left: the area has no height.
  t.Click(100, 325);
  EXPECT_EQ(g.FHints, -1);

  // A hint between the last find of a picture and the next picture is refused.
  SpotTable u;
  u.Start();
  for (int32_t i = 0; i < 3; ++i) u.ClickDifference(i);
  u.Click(100, 325);
  EXPECT_EQ(u.game().FHints, 2);
  u.p.Frames(1);
  EXPECT_EQ(u.game().FLastIndex, 4);
  u.Click(100, 325);
  EXPECT_EQ(u.game().FHints, 1);
}

TEST(SpotTheDifference, CandidatePointsAndPatchNames) {
  // The rows the pictures come with; the rest of the table is empty.
  EXPECT_EQ(kFindErrorPoints[0][4], (TPoint{455, 164}));
  EXPECT_EQ(kFindErrorPoints[1][2], (TPoint{415, 154}));
  EXPECT_EQ(kFindErrorPoints[14][0], (TPoint{463, 103}));
  EXPECT_EQ(kFindErrorPoints[0][5], (TPoint{0, 0}));
  EXPECT_EQ(kFindErrorPoints[7][0], (TPoint{0, 0}));
  SpotTable t;
  t.Start();
  const TWabe_FindError& g = t.game();
  for (size_t i = 0; i < g.FChosen.size(); ++i) {
    ASSERT_NE(g.FPatches[i], nullptr) << "G" << g.FChosenPicture + 1 << int{g.FChosen[i]} + 1;
    EXPECT_EQ(g.IndexOfPoint(g.FChosen[i]), static_cast<int32_t>(i));
    EXPECT_EQ(g.FPatches[i]->Width, vdtest::kSpotPatch);
  }
}
