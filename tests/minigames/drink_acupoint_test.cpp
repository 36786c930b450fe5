// The drinking duel and the acupoint memory game played through the host with
// the mouse on the test clock, to each of their ends, with their results by
// game id and the drinking duel's report to the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "features/minigames/hit_light.h"
#include "features/minigames/keld_drink_wine.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The drinking duel; the player drinks whole cups: it holds the button until
// the next step would spill, then lets go.
struct DrinkDuel {
  explicit DrinkDuel(int32_t Id, uint32_t Seed = 2) : p(Id) { vd::Rng().Seed(Seed); }
  TKeld_DrinkWine& game() { return *vr_DrinkWine; }
  void PlayerFrame() {
    TKeld_DrinkWine& g = game();
    if (g.FPhase == 1 && !g.FSwallowing && !g.FPressed && !g.FReleased) p.MouseDown(500, 300);
    if (g.FPressed && g.FLevel <= 5) p.MouseUp(500, 300);
    p.Frames(1);
  }
  // Frames until the duel is decided (phase 2), the player playing or not.
  bool UntilDecided(bool Play) {
    for (int32_t i = 0; i < 5000 && p.Running(); ++i) {
      if (game().FPhase == 2) return true;
      if (Play)
        PlayerFrame();
      else
        p.Frames(1);
    }
    return false;
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(DrinkingDuel, PlayerDrinksFasterAndWins) {
  DrinkDuel d(1, 4);
  TKeld_DrinkWine& game = d.game();
  // The challenge: 2 seconds without pouring.
  d.p.MouseDown(500, 300);
  d.p.Frames(99);
  EXPECT_EQ(game.FPhase, 0);
  EXPECT_EQ(game.FLevel, 53);
  d.p.MouseUp(500, 300);
  d.p.Frames(2);
  EXPECT_EQ(game.FPhase, 1);
  EXPECT_EQ(game.FReleased, 0) << "a release during the challenge is forgotten";
  ASSERT_TRUE(d.UntilDecided(true));
  EXPECT_EQ(game.FPlayerGauge, 7);
  EXPECT_GT(game.FOppGauge, 7);
  d.p.Frames(1);
  EXPECT_EQ(vr_GameResult, 1);
  d.p.Frames(200);
  EXPECT_FALSE(d.p.Running());
  EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(DrinkingDuel, PouringSpillingAndAnEmptyCup) {
  DrinkDuel d(1);
  TKeld_DrinkWine& game = d.game();
  d.p.Frames(101);
  ASSERT_EQ(game.FPhase, 1);
  // Releasing an empty cup: a 500 ms swallow that raises nothing.
  d.p.MouseDown(500, 300);
  d.p.MouseUp(500, 300);
  d.p.Frames(1);
  EXPECT_EQ(game.FSwallowing, 1);
  d.p.Frames(24);
  EXPECT_EQ(game.FSwallowing, 1);
  d.p.Frames(2);
  EXPECT_EQ(game.FSwallowing, 0);
  EXPECT_EQ(game.FPlayerGauge, 228);
  // Held: the level falls by 0, 0, 4, 4, 4, 8, 8, 8, 12, 12 per step.
  d.p.MouseDown(500, 300);
  std::vector<int32_t> levels;
  int32_t last = game.FLevel, lastCount = 0;
  for (int32_t i = 0; i < 100 && levels.size() < 10; ++i) {
    d.p.Frames(1);
    if (game.FPourCount == lastCount) continue;
    levels.push_back(last - game.FLevel);
    last = game.FLevel;
    lastCount = game.FPourCount;
  }
  EXPECT_EQ(levels, (std::vector<int32_t>{0, 0, 4, 4, 4, 8, 8, 8, 12, 12}));
  EXPECT_LT(game.FLevel, 0);
  // Overflowing: two spill frames, then the cup holds 29 and pours slowly.
  ASSERT_TRUE(d.p.FramesUntil([&] { return game.FLevel == 29; }, 30));
  EXPECT_EQ(game.FPourStep, 0);
  EXPECT_EQ(game.FPourCount, 0);
}

TEST(DrinkingDuel, OpponentWinsAndTies) {
  // Nobody pours for the player: the opponent fills its gauge.
  {
    DrinkDuel d(1);
    ASSERT_TRUE(d.UntilDecided(false));
    EXPECT_EQ(d.game().FOppGauge, 7);
    d.p.Frames(1);
    EXPECT_EQ(vr_GameResult, 0);
    d.p.Frames(200);
    EXPECT_FALSE(d.p.Running());
    EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{4});
  }
  // Both gauges full in one tick: the opponent wins.
  {
    DrinkDuel d(1);
    d.p.Frames(101);
    d.game().FOppGauge = d.game().FPlayerGauge = 6;
    d.p.Frames(2);
    EXPECT_EQ(d.game().FPhase, 2);
    EXPECT_EQ(vr_GameResult, 0);
  }
}

TEST(DrinkingDuel, ReportOfGame62) {
  struct Row {
    uint8_t eventKind;
    bool play;
  };
  const std::string values{0x34, 0x12, 0x00, 0x00, static_cast<char>(0xFF), static_cast<char>(0xFF)};
  for (const Row& r : {Row{3, false}, Row{3, true}, Row{2, false}}) {
    SCOPED_TRACE(testing::Message() << int{r.eventKind} << " " << r.play);
    DrinkDuel d(62, 4);
    d.p.h.w.controlBar.FEventKind = r.eventKind;
    d.p.h.w.controlBar.FMiniGameValues = {0x1234, 0, 0xFFFF};
    ASSERT_TRUE(d.UntilDecided(r.play));
    d.p.Frames(200);
    EXPECT_FALSE(d.p.Running());
    if (!r.play) {
      EXPECT_EQ(vr_GameResult, 0);
    }
    std::vector<std::string> sent = d.p.h.w.Take();
    std::erase_if(sent, [](const std::string& s) { return s.empty() || s[0] != 0x31; });
    const char lost = vr_GameResult == 1 ? 0 : 1;
    const std::vector<std::string> report{std::string{0x31, 0x7C} + values + std::string(1, lost)};
    if (r.eventKind == 3) {
      EXPECT_EQ(sent, report);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_TRUE(d.p.h.Ran().empty()) << "game 62 leaves the result to the server";
  }
}

namespace {

// The acupoint game of Id; the player clicks lit points in order.
struct AcupointBoard {
  explicit AcupointBoard(int32_t Id) : p(Id) { vd::Rng().Seed(8); }
  THitLight& game() { return *vr_HitLight; }
  void Click(int32_t Index) {
    const auto& place = THitLight::kPointPlaces[static_cast<size_t>(Index)];
    p.MouseDown(place[0] + 74 + 5, place[1] + 4 + 5);
    p.Frames(1);
  }
  bool UntilInput() {
    return p.FramesUntil([] { return vr_HitLight && vr_HitLight->FInputOpen && !vr_HitLight->FInputClosed && vr_HitLight->FHits.empty(); }, 1000);
  }
  // Plays gates right until the gate of size FailAt (0: never), where the
  // second point is clicked wrong.
  void Play(int32_t FailAt) {
    while (p.Running() && !game().FSucceeded && !game().FFailed) {
      ASSERT_TRUE(UntilInput());
      THitLight& g = game();
      std::vector<int32_t> seq = g.FSequence;
      EXPECT_EQ(std::set<int32_t>(seq.begin(), seq.end()).size(), seq.size()) << "distinct points";
      EXPECT_EQ(static_cast<int32_t>(seq.size()), g.FGateSize);
      for (size_t i = 0; i < seq.size(); ++i) {
        if (g.FGateSize == FailAt && i == 1) {
          int32_t wrong = 0;
          while (std::find(seq.begin(), seq.begin() + 2, wrong) != seq.begin() + 2) ++wrong;
          Click(wrong);
          break;
        }
        Click(seq[i]);
        if (i == 0) {
          // The hit point again and empty space: ignored.
          Click(seq[0]);
          p.MouseDown(80, 10);
          p.Frames(1);
          EXPECT_EQ(g.FNext, 1);
          EXPECT_FALSE(g.FFailed);
        }
      }
      p.Frames(1);
    }
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(AcupointGame, ResultsByGameAndGate) {
  struct Row {
    int32_t id;
    int32_t failAt;
    int32_t gateAtEnd;
    int32_t result;
  };
  // Game 18 plays the single gate of its lantern level (3 without lanterns).
  const std::vector<Row> rows = {
      {2, 0, 11, 11}, {2, 3, 3, 1}, {2, 5, 5, 3}, {46, 0, 7, 7}, {46, 7, 7, 5}, {18, 0, 3, 1}, {18, 3, 3, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.id << " fail at " << r.failAt);
    AcupointBoard b(r.id);
    b.Play(r.failAt);
    ASSERT_TRUE(b.p.Running());
    THitLight& game = b.game();
    EXPECT_EQ(game.FGateSize, r.gateAtEnd);
    EXPECT_EQ(game.FFailed, r.failAt != 0 ? 1 : 0);
    EXPECT_EQ(vr_GameResult, r.result);
    // 4 seconds after the outcome the game ends itself.
    b.p.Frames(198);
    EXPECT_TRUE(b.p.Running());
    b.p.Frames(4);
    EXPECT_FALSE(b.p.Running());
    EXPECT_EQ(vr_HitLight, nullptr);
  }
}
