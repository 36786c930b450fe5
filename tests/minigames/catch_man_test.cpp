// Catch the falling people played through the host on the test clock: a
// player walks the catcher under the lowest falling figure with mouse
// presses, letting the figures of its skip list fall.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/minigames/vq_catch_man_handle.h"
#include "net/protocol_profile.h"
#include "platform/random.h"
#include "support/catch_game_fixtures.h"
#include "support/own_value_messages.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct ManField {
  explicit ManField(int32_t Id, std::set<int32_t> Skip = {}) : skip(std::move(Skip)), p(Id) {
    vd::Rng().Seed(11);
    // A game master: every figure falls in the lane at x 500, so that
    // none arrives while the catcher is busy in another lane.
    vdtest::ReceiveGameMasterFlag(1);
    // A strong character: the carrying limit stays far.
    p.h.w.role.FStrength = 100;
  }
  TVQ_CatchManHandle& game() { return *vr_CatchMan; }
  // One frame of the player: under the falling figure that reaches the
  // catcher first among those it should catch, else at the far right,
  // beyond every lane.
  void Frame() {
    TVQ_CatchManHandle& g = *vr_CatchMan;
    int32_t chase = -1, soonest = 0;
    bool letFall = false;
    for (int32_t i = 0; i < g.FSpawned; ++i) {
      const auto& person = g.FPeople[static_cast<size_t>(i)];
      if (person.State != TVQ_CatchManHandle::kFalling || person.Y >= 330) continue;
      if (skip.contains(i)) {
        letFall = true;
        continue;
      }
      const int32_t frames = (330 - person.Y) / (2 * person.Speed);
      if (chase < 0 || frames < soonest) {
        chase = i;
        soonest = frames;
      }
    }
    if (chase >= 0)
      p.MouseDown(g.FPeople[static_cast<size_t>(chase)].X + 10, 400);
    else if (letFall)
      p.MouseDown(700, 400);
    p.Frames(1);
  }
  // Plays until the game ends (false when it is still running after Max frames).
  bool PlayToEnd(int32_t Max = 6000) {
    for (int32_t i = 0; i < Max && p.Running(); ++i) {
      caught = game().FCaught;
      misses = game().FMisses;
      Frame();
    }
    return !p.Running();
  }
  // The masked report of the caught count.
  std::string Report(int32_t Count) const {
    const uint8_t key = protocol::GameScoreKey(p.h.w.role.FCombatExp, p.h.w.role.FWorldExp);
    const uint16_t masked = protocol::MaskGameScore(static_cast<uint16_t>(Count + key));
    return std::string{static_cast<char>(152), static_cast<char>(163), static_cast<char>(key),
                       static_cast<char>(masked & 0xFF), static_cast<char>(masked >> 8)};
  }
  std::vector<std::string> Reports() {
    std::vector<std::string> sent = p.h.w.Take();
    std::erase_if(sent, [](const std::string& s) { return s.size() < 2 || static_cast<uint8_t>(s[0]) != 152; });
    return sent;
  }
  std::set<int32_t> skip;
  vdtest::StageGamePlay p;
  int32_t caught = 0, misses = 0;
};

}  // namespace

TEST(CatchManGame, PlayedToTheEnd) {
  struct Row {
    const char* name;
    int32_t id;
    std::set<int32_t> skip;
    int32_t caught, misses, result;
    bool report;
  };
  const std::vector<Row> rows = {
      {"all thirty", 14, {}, 30, 0, 1, false},
      {"28 caught, two lying", 14, {28, 29}, 28, 2, 1, false},
      {"27 caught: the third miss ends it", 14, {27, 28, 29}, 27, 3, 0, false},
      {"level 2, three misses at once", 48, {0, 1, 2}, 0, 3, 0, false},
      {"level 1 ends at the first miss", 47, {4}, 4, 1, 0, true},
      {"level 4 reports all thirty", 60, {}, 30, 0, 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ManField f(r.id, r.skip);
    f.p.h.w.Take();
    ASSERT_TRUE(f.PlayToEnd());
    EXPECT_EQ(f.caught, r.caught);
    EXPECT_EQ(f.misses, r.misses);
    EXPECT_EQ(vr_GameResult, r.result);
    EXPECT_EQ(f.Reports(), r.report ? std::vector<std::string>{f.Report(r.caught)} : std::vector<std::string>{});
  }
}

TEST(CatchManGame, ThreeMissesStopTheFiguresAndEndLater) {
  ManField f(52, {0, 1, 2});
  for (int32_t i = 0; i < 2000 && f.game().FMisses < 3; ++i) f.Frame();
  ASSERT_EQ(f.game().FMisses, 3);
  f.p.Frames(1);
  const int32_t spawned = f.game().FSpawned;
  const uint32_t finish = f.game().FFinishTime;
  EXPECT_EQ(f.game().FFinished, 1);
  f.p.Frames(149);  // 3000 ms
  ASSERT_TRUE(f.p.Running());
  EXPECT_EQ(f.game().FSpawned, spawned) << "no figure starts after the third miss";
  EXPECT_EQ(f.game().FFinishTime, finish);
  f.p.Frames(2);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
}

TEST(CatchManGame, CarryingLimitEndsInTheFrameOfTheCatch) {
  ManField f(47);
  f.p.h.w.role.FStrength = 2;  // carries 10
  f.p.h.w.role.FLoad = 8;
  f.p.h.w.Take();
  while (f.p.Running() && f.game().FCaught < 1) f.Frame();
  ASSERT_TRUE(f.p.Running());
  int32_t frames = 0;
  while (f.p.Running() && frames++ < 2000) f.Frame();
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(f.Reports(), std::vector<std::string>{f.Report(2)});
  EXPECT_EQ(vr_GameResult, 0);
}

TEST(CatchManGame, PressesAndKeysSetTheGoal) {
  ManField f(14);
  TVQ_CatchManHandle& g = f.game();
  ASSERT_EQ(g.FCatcherW, vdtest::kCatcherW);
  struct Row {
    const char* name;
    int32_t x, y;
    uint16_t key;  // 0: a press at (x, y)
    int32_t target;
  };
  const std::vector<Row> rows = {
      {"inside the strip", 400, 400, 0, 400},
      {"above the strip", 200, 349, 0, 400},
      {"left of the field", 79, 400, 0, 400},
      {"at the right edge", 720, 400, 0, 400},
      {"below the strip", 200, 480, 0, 400},
      {"at x 80", 80, 400, 0, 80 + vdtest::kCatcherW / 2},
      {"Right", 0, 0, 39, 80 + vdtest::kCatcherW / 2 + 50},
      {"Left twice held at the edge", 0, 0, 37, 80 + vdtest::kCatcherW / 2},
      {"another key", 0, 0, 38, 80 + vdtest::kCatcherW / 2},
      {"at the far right", 719, 479, 0, 720 - vdtest::kCatcherW / 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.key) {
      f.p.KeyDown(r.key);
      if (r.key == 37) f.p.KeyDown(r.key);
    } else {
      f.p.MouseDown(r.x, r.y);
    }
    EXPECT_EQ(g.FTargetX, r.target);
  }
}

TEST(CatchManGame, FiguresStartInTheirLanes) {
  for (uint8_t master : {0, 1}) {
    SCOPED_TRACE(int{master});
    ManField f(14);
    vdtest::ReceiveGameMasterFlag(master);
    int32_t seen = 0;
    for (int32_t i = 0; i < 1000 && seen < 4; ++i) {
      f.Frame();
      if (f.game().FSpawned == seen) continue;
      seen = f.game().FSpawned;
      const auto& person = f.game().FPeople[static_cast<size_t>(seen - 1)];
      EXPECT_EQ(person.X, master ? 500 : 100 * person.Lane) << seen;
      EXPECT_EQ(person.Y, 30 + 2 * person.Speed) << "one frame fallen";
    }
    EXPECT_EQ(seen, 4);
  }
}
