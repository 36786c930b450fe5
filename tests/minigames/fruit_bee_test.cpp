// The fruit and bee games played through the host on the test clock: the
// carrier's walk, catches and the score floor, the end at the 60th fruit;
// the bee grab and drop reaches, the cursor kinds and the 60 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/c_bee.h"
#include "features/minigames/c_fruit.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct FruitField {
  explicit FruitField(int32_t Id = 12, uint8_t Kind = 18) : p(Id, Kind) { vd::Rng().Seed(6); }
  CFruit& game() { return *vr_Fruit; }
  vdtest::StageGamePlay p;
};

struct BeeField {
  BeeField() : p(13, 18) { vd::Rng().Seed(9); }
  CBee& game() { return *vr_Bee; }
  // A bee flying at (X, Y) in slot 0 that stays there until the next move.
  void PutBee(int32_t X, int32_t Y) { game().FBees[0] = CBee::TBeeSlot{1, X, Y, 1, X, Y + 100}; }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(FruitGame, CarrierWalksToTheClick) {
  struct Row {
    int32_t click, target;
    std::vector<int32_t> xs;  // the carrier after each carrier step
  };
  const std::vector<Row> rows = {
      {100, 140, {385, 370, 355, 340}},
      {700, 660, {415, 430, 445, 460}},
      {425, 425, {415, 430, 430}},
      {408, 408, {400, 400}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.click);
    FruitField f;
    CFruit& g = f.game();
    f.p.MouseDown(r.click, 300);
    EXPECT_EQ(g.FRole.TargetX, r.target);
    for (int32_t x : r.xs) {
      g.FRoleTime = vr_NowTime;
      f.p.Frames(7);  // 140 ms: one carrier step
      EXPECT_EQ(g.FRole.X, x);
    }
  }
  FruitField f;
  f.p.MouseDown(100, 300);
  f.p.Frames(150);
  EXPECT_EQ(f.game().FRole.X, 145) << "within 10 pixels of 140";
  EXPECT_EQ(f.game().FRole.Mode, 1);
  EXPECT_EQ(f.game().FRole.WalkFrame, 0);
}

TEST(FruitGame, CatchesDropsAndFullSlots) {
  FruitField f;
  CFruit& g = f.game();
  for (auto& s : g.FSlots) s = CFruit::TSlot{};
  struct Row {
    const char* name;
    int32_t kind, dx, dy, score, after;
    int32_t mood;
  };
  const std::vector<Row> rows = {
      {"harmful item with 3", 5, 0, 0, 3, 0, 1},
      {"harmful item with 9", 5, 19, -19, 9, 4, 1},
      {"fruit", 2, -19, 19, 4, 5, 2},
      {"fruit 20 pixels beside", 0, 20, 0, 4, 4, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g.FScore = r.score;
    g.FRole.Mood = -1;
    g.FSlots[0] = CFruit::TSlot{1, r.kind, g.FRole.X + r.dx, g.FRole.Y + r.dy};
    g.CheckCatch();
    EXPECT_EQ(g.FScore, r.after);
    EXPECT_EQ(g.FRole.Mood, r.mood);
  }
  // The drop mark: a fruit leaves it, the harmful item does not.
  g.FSlots[0] = CFruit::TSlot{1, 3, 200, 455};
  g.FSlots[1] = CFruit::TSlot{1, 5, 300, 455};
  g.FallStep();
  EXPECT_EQ(g.FSlots[0].State, -1);
  EXPECT_EQ(g.FSlots[1].State, -1);
  EXPECT_EQ(g.FDropX, 200);
  EXPECT_EQ(g.FDropY, 460);
  // All twenty slots in use: a release adds nothing.
  for (auto& s : g.FSlots) s = CFruit::TSlot{1, 0, 200, 10};
  const int32_t released = g.FReleased;
  g.SpawnFruit();
  EXPECT_EQ(g.FReleased, released);
}

TEST(FruitGame, EndsAtTheSixtiethFruit) {
  for (const auto& [id, kind] : {std::pair{12, uint8_t{18}}, std::pair{54, uint8_t{26}}}) {
    SCOPED_TRACE(id);
    FruitField f(id, kind);
    // The player sends the carrier under the lowest fruit.
    int32_t score = 0, released = 0;
    for (int32_t i = 0; i < 20000 && f.p.Running(); ++i) {
      const CFruit& g = f.game();
      score = g.FScore;
      released = g.FReleased;
      const CFruit::TSlot* low = nullptr;
      for (const auto& s : g.FSlots)
        if (s.State == 1 && s.Kind != CFruit::kHarmful && (!low || s.Y > low->Y)) low = &s;
      if (low) f.p.MouseDown(low->X, 300);
      f.p.Frames(1);
    }
    ASSERT_FALSE(f.p.Running());
    EXPECT_EQ(released, 59);
    EXPECT_EQ(vr_GameResult, score);
    EXPECT_GE(score, 20);
    EXPECT_EQ(f.p.h.Ran(), id == 54 ? std::vector<int32_t>{3} : std::vector<int32_t>{});
  }
}

TEST(BeeGame, GrabAndDrop) {
  BeeField f;
  ASSERT_NE(vr_Cursor->SlotCursor(19), nullptr);
  EXPECT_EQ(vr_Cursor->Shown(), 19);
  struct Row {
    const char* name;
    int32_t pressDx, pressDy;
    int32_t marked;  // the marked flower at the drop
    int32_t dropX, dropY;
    int32_t held;  // cursor after the press
    int32_t delivered;
  };
  // Flowers at (210, 86), (400, 86), (600, 86).
  const std::vector<Row> rows = {
      {"12 pixels beside grabs, 29 from the flower counts", 12, -12, 1, 429, 57, 21, 1},
      {"13 pixels beside misses", 13, 0, 1, 400, 86, 20, 0},
      {"30 from the flower is lost", 0, 12, 0, 240, 86, 21, 0},
      {"an unmarked flower loses it", -12, 0, 2, 210, 86, 21, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    f.PutBee(300, 300);
    f.game().FDelivered = 0;
    f.p.MouseDown(300 + r.pressDx, 300 + r.pressDy);
    EXPECT_EQ(vr_Cursor->Shown(), r.held);
    EXPECT_EQ(f.game().FBees[0].State, r.held == 21 ? -1 : 1);
    // A second press before the release grabs nothing.
    f.PutBee(300, 300);
    f.p.MouseDown(300, 300);
    EXPECT_EQ(f.game().FBees[0].State, 1);
    EXPECT_EQ(vr_Cursor->Shown(), r.held);
    f.game().FMarked = r.marked;
    f.p.MouseUp(r.dropX, r.dropY);
    EXPECT_EQ(vr_Cursor->Shown(), 19);
    EXPECT_EQ(f.game().FDelivered, r.delivered);
  }
}

TEST(BeeGame, FlightAndTheEnd) {
  BeeField f;
  CBee& g = f.game();
  // Five bees flying: no new one starts.
  for (auto& b : g.FBees) b = CBee::TBeeSlot{1, 300, 300, 1, 300, 300};
  g.SpawnBee();
  for (const auto& b : g.FBees) EXPECT_EQ(b.X, 300);
  // A bee below y 440 leaves the field.
  g.FBees[1].Y = 441;
  g.CheckTarget(g.FBees[1]);
  EXPECT_EQ(g.FBees[1].State, -1);
  g.FDelivered = 7;
  f.p.Frames(55 * 20, 51);
  ASSERT_TRUE(f.p.Running());
  EXPECT_LE(g.FCountdown, 6);
  f.p.Frames(200, 51);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 7);
  f.p.h.w.scene.UpdateStageGame();  // the ended game is freed
  EXPECT_EQ(vr_Cursor->Shown(), 0);
}
