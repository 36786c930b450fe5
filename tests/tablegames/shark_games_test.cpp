// The shark games' moving sprite on its own, and the training and the catch
// game through the stage host on the test clock: the movement modes, the
// bomb and item rules, the reports to the server and the end 3 seconds
// after the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "features/tablegames/pell_game_unit.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_shark_game.h"
#include "features/tablegames/pell_train_shark.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "support/payload_builder.h"
#include "support/shark_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"

namespace {

using vdtest::Bytes;

// Moves a lone unit with small clock steps and Update, then runs whole rounds through the stage
// host frame by frame, reading positions, pixels and the requests sent. A fixed random seed makes
// the rounds repeatable. The running game is reached through vr_TrainShark or vr_SharkGame, and
// tests write straight into its fields to pin the countdown, park a sprite or plant an item.
// Reading the requests empties their queue, so the order of the reads matters.
const std::string kEndRequest = Bytes({138, 19});

// The shark requests (159) sent since the last call, code byte included.
std::vector<std::string> SharkRequests(vdtest::StageHostWorld& H) {
  std::vector<std::string> out;
  // Take empties the whole queue, so requests with another code are dropped here; a test that
  // wants the end request has to call Take itself.
  for (const std::string& r : H.w.Take())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == 159) out.push_back(r);
  return out;
}

// A shark game (57 or 58) started by the host over the fixture pictures,
// with the own shark of the given colour.
struct SharkPlay {
  explicit SharkPlay(int32_t Id, uint8_t Colour = 2)
      : p(Id, 26, [Colour](vdtest::StageHostWorld& H) {
          // The colour is stored under 26, the same number that is handed to StageGamePlay, and
          // the seed is fixed so that random draws come out the same in each run.
          vdtest::WriteSharkGameArchive(H.w.data);
          H.w.stage.PetSharkRecord[26] = Colour;
          vd::Rng().Seed(1970);
        }) {}
  // The pointer to (X, Y), as the window manager and the host see it.
  void MouseMove(int32_t X, int32_t Y) {
    p.h.w.ui.menus().FMouseX = X;
    p.h.w.ui.menus().FMouseY = Y;
    p.h.w.scene.StageGameMouseMove(0, X, Y);
  }
  vdtest::StageGamePlay p;
};

// A unit of its own, with an owner of Kind over the training's area.
struct LoneUnit {
  explicit LoneUnit(uint8_t Kind, uint8_t Frames = 1, TRect Area = TRect{85, 0, 715, 470})
      : owner(Kind, Area), unit(std::string(), &owner, Frames) {}
  void Step(uint32_t Ms = 20) {
    ui.Advance(Ms);
    unit.Update();
  }
  vdtest::UiDriver ui;
  // Declared ahead of unit, which is given its address: members are built in this order and
  // destroyed in reverse, so the owner outlives the unit.
  TPell_UnitOwner owner;
  TPell_GameUnit unit;
};

}  // namespace

// --- The moving sprite ------------------------------------------------------

TEST(SharkGameUnit, SlidesInAtTheLeftAcrossAndOutAtTheRight) {
  LoneUnit u(TPell_UnitOwner::kTraining);
  u.unit.Place(0, 0, 28, 25, 1, 2);
  u.unit.Launch(85, 100, 2);
  // The phases in order: rightmost columns at the left edge, whole, cut at
  // the right edge, gone.
  std::vector<int32_t> phases;
  for (int i = 0; i < 400 && u.unit.FVisible; ++i) {
    u.Step();
    const TRect& s = u.unit.FSource;
    // Phase 0 fits none of the expected cuts and would show up in the list. Equal neighbours are
    // merged below, so a unit that fell back into an earlier phase would add an entry.
    int32_t phase = 0;
    if (u.unit.FX == 85 && s.Left > 0)
      phase = 1;
    else if (s == TRect{0, 0, 28, 25})
      phase = 2;
    else if (s.Left == 0 && s.Right == 715 - u.unit.FX)
      phase = 3;
    if (!u.unit.FVisible) phase = 4;
    if (phases.empty() || phases.back() != phase) phases.push_back(phase);
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_GT(u.unit.FLeadX, 715 + 28);
}

TEST(SharkGameUnit, SteeringStepsAndStops) {
  // Mode 3 at speed 600 steps 15 * 600 / 2000 = 4.5 pixels toward the
  // target: 4 with halves to even; mode 5 stops within 5 pixels of the x.
  struct Row {
    const char* what;
    uint8_t kind, mode;
    TPoint target, mouse;
    TPoint centre;  // after one step
  };
  // The centre starts at 268 + 61 = 329 and 243 + 25 = 268. The diagonal splits 4.5 into about
  // 3.18 each way, so 3 and 3. The pointer at (333, 250) lies in the sprite's box, the one at y
  // 300 below its end at 293. In the catch rows a pointer 4 away from the centre stops the unit
  // and one 5 away does not.
  const std::vector<Row> rows = {
      {"right", TPell_UnitOwner::kTraining, 3, {429, 268}, {0, 0}, {333, 268}},
      {"diagonal", TPell_UnitOwner::kTraining, 3, {429, 368}, {0, 0}, {332, 271}},
      {"under the mouse", TPell_UnitOwner::kTraining, 3, {429, 268}, {333, 250}, {329, 268}},
      {"mouse below the sprite", TPell_UnitOwner::kTraining, 3, {429, 268}, {329, 300}, {333, 268}},
      {"up", TPell_UnitOwner::kTraining, 3, {329, 0}, {0, 0}, {329, 264}},
      {"catch: pointer x close", TPell_UnitOwner::kCatch, 5, {429, 268}, {333, 0}, {329, 268}},
      {"catch: pointer x away", TPell_UnitOwner::kCatch, 5, {429, 268}, {334, 0}, {333, 268}},
      {"wrong owner", TPell_UnitOwner::kRace, 3, {429, 268}, {0, 0}, {329, 268}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LoneUnit u(r.kind);
    u.unit.Place(268, 243, 123, 50, 600, r.mode);
    u.unit.SetTarget(r.target.X, r.target.Y);
    u.ui.menus().FMouseX = r.mouse.X;
    u.ui.menus().FMouseY = r.mouse.Y;
    u.Step();
    EXPECT_EQ(u.unit.CentreX(), r.centre.X);
    EXPECT_EQ(u.unit.CentreY(), r.centre.Y);
    EXPECT_EQ(u.unit.FX, r.centre.X - 61);
  }
  // The clamp: the centre never comes closer than 45 + H/2 to the top.
  LoneUnit top(TPell_UnitOwner::kTraining);
  // The centre starts at 47 + 25 = 72; a full step of 4 would reach 68, so the limit 45 + 25 = 70
  // cuts it short.
  top.unit.Place(268, 47, 123, 50, 600, 3);
  top.unit.SetTarget(329, 0);
  top.Step();
  EXPECT_EQ(top.unit.CentreY(), 70);
}

TEST(SharkGameUnit, RunnersStepEveryThirtyMilliseconds) {
  struct Row {
    const char* what;
    int32_t raceSpeed;
    double factor;
    int32_t dx;
    int32_t moved;
  };
  // The factor is too small to move a pixel in the first three rows, yet a race speed of 10000
  // still forces one toward the target. A factor of 1000 would overshoot by far and is held to the
  // 7 pixels left.
  const std::vector<Row> rows = {
      {"slow: no pixel", 100, 0.001, -50, 0},
      {"10000: at least one pixel", 10000, 0.0001, -50, -1},
      {"10000: one pixel right", 10000, 0.0001, 50, 1},
      {"never past the target", 10000, 1000, -7, -7},
      {"no number: lands on the target", 100, std::numeric_limits<double>::quiet_NaN(), 9, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LoneUnit u(TPell_UnitOwner::kRace, 8, TRect{97, 12, 703, 458});
    u.unit.Place(400, 200, 123, 50, 0, 6);
    u.unit.FRaceSpeed = r.raceSpeed;
    u.unit.FSpeedFactor = r.factor;
    u.unit.SetTarget(u.unit.CentreX() + r.dx, u.unit.CentreY());
    // Setting the last step to now puts the first Step at 20 ms, too early, and the second at 40
    // ms, past the 30.
    u.unit.FStepTick = vr_NowTime;
    u.Step(20);
    EXPECT_EQ(u.unit.CentreX(), 461) << "within 30 ms of the last step";
    u.Step(20);
    EXPECT_EQ(u.unit.CentreX(), 461 + r.moved);
  }
  // Past the left edge the runner is drawn at the edge with its first
  // columns cut; right of the area it is hidden.
  LoneUnit u(TPell_UnitOwner::kRace, 8, TRect{97, 12, 703, 458});
  u.unit.Place(400, 200, 123, 50, 0, 8);
  // Mode 8 puts the centre on the target in one step: 100 - 61 = 39, which is 58 columns left of
  // the area's edge at 97. The later target 764 gives a left edge of 703, exactly the area's right
  // side, and that already hides the runner.
  u.unit.SetTarget(100, 0);
  u.Step(40);
  EXPECT_EQ(u.unit.FX, 39);
  EXPECT_EQ(u.unit.FSource, (TRect{58, 0, 123, 50}));
  EXPECT_EQ(u.unit.FVisible, 1);
  u.unit.SetTarget(703 + 61, 0);
  u.Step(40);
  EXPECT_EQ(u.unit.FVisible, 0);
}

TEST(SharkGameUnit, FramesOnceInModeSevenAndWhileHalted) {
  LoneUnit once(TPell_UnitOwner::kRace, 5);
  once.unit.Place(0, 0, 10, 10, 0, 7);
  LoneUnit halted(TPell_UnitOwner::kTraining, 3);
  halted.unit.Place(100, 100, 10, 10, 5, 2);
  halted.unit.FHalted = 1;
  std::vector<int32_t> seen;
  std::set<int32_t> haltedFrames;
  for (int i = 0; i < 150; ++i) {
    once.Step();
    halted.Step();
    // Only changes are recorded, so a strip that wrapped round would add another 0 after the 4.
    if (seen.empty() || seen.back() != once.unit.FFrame) seen.push_back(once.unit.FFrame);
    haltedFrames.insert(halted.unit.FFrame);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(halted.unit.FX, 100);
  EXPECT_EQ(haltedFrames.size(), 3u) << "a halted unit keeps cycling its frames";
}

TEST(SharkGameUnit, DrawsItsFrameCutToItsSource) {
  vdtest::TempDir dir;
  vdtest::WriteSharkGameArchive(dir);
  LoneUnit u(TPell_UnitOwner::kTraining);
  BackBuffer.SetSize(800, 600);
  const auto clear = [] { std::fill(BackBuffer.Pixels, BackBuffer.Pixels + 800 * 600, uint16_t{0}); };
  using C = vdtest::SharkColours;
  // Frame 3 of the catcher's strip, whole.
  TPell_GameUnit catcher("A_S_Get", &u.owner, 8);
  catcher.Place(100, 100, 116, 136, 0, 0);
  catcher.FFrame = 3;
  clear();
  catcher.Paint(nullptr);
  EXPECT_EQ(BackBuffer.PixelAt(100, 100), C::kCatcher + 3);
  EXPECT_EQ(BackBuffer.PixelAt(215, 235), C::kCatcher + 3);
  EXPECT_EQ(BackBuffer.PixelAt(216, 100), 0);
  // A bomb sliding in: its two rightmost columns at the left edge.
  TPell_GameUnit bomb("f_S_Bomb", &u.owner, 1);
  bomb.Place(0, 0, 28, 25, 1, 2);
  bomb.Launch(85, 200, 2);
  // The first 20 ms bring in two columns, 85 and 86, so 87 must stay empty; 224 is the last of the
  // 25 rows from 200.
  u.ui.Advance(20);
  bomb.Update();
  clear();
  bomb.Paint(nullptr);
  EXPECT_EQ(BackBuffer.PixelAt(85, 200), C::kBomb);
  EXPECT_EQ(BackBuffer.PixelAt(86, 224), C::kBomb);
  EXPECT_EQ(BackBuffer.PixelAt(87, 200), 0);
  bomb.FVisible = 0;
  clear();
  bomb.Paint(nullptr);
  EXPECT_EQ(BackBuffer.PixelAt(85, 200), 0);
}

TEST(SharkGameUnit, ScoreBytesAndCornerTouches) {
  // Scores above 255 are held there: cutting 256 to its low byte would report 0.
  for (auto [value, byte] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {7, 7}, {255, 255}, {256, 255}, {300, 255}})
    EXPECT_EQ(SharkScoreByte(value), byte) << value;
  const TRect box{100, 110, 223, 140};
  struct Row {
    TPoint at;
    bool touches;
  };
  // The box holds its left and top edges but not its right and bottom ones. The item at (72, 85)
  // has its far corner at 72 + 28 = 100 and 85 + 25 = 110, just inside; one pixel further left it
  // is at 99 and misses.
  for (const Row& r : std::vector<Row>{{{72, 85}, true},     // its bottom-right corner on the box's top-left
                                       {{223, 110}, false},  // on the right edge
                                       {{150, 140}, false},  // on the bottom edge
                                       {{150, 116}, true},
                                       {{71, 85}, false}})
    EXPECT_EQ(AnyCornerIn(Bounds(r.at.X, r.at.Y, 28, 25), box), r.touches) << r.at.X << "," << r.at.Y;
  EXPECT_EQ(SharkPictureEntry(3), "A_S_Green");
  EXPECT_EQ(SharkPictureEntry(5), "");
}

// --- The training -----------------------------------------------------------

TEST(SharkTraining, BombsGrowWithTheClockInTheirSlots) {
  // wanted = (40 - r) div 2 + 1 slots, speed (40 - r) div 15 + 2.
  struct Row {
    int32_t seconds, wanted, speed;
  };
  SharkPlay g(57);
  TPell_TrainShark& game = *vr_TrainShark;
  // Integer division makes the steps: 26 gives 14 div 15 = 0 and speed 2, 25 gives 15 div 15 = 1
  // and speed 3, both with 7 + 1 = 8 slots.
  for (const Row& r : std::vector<Row>{{30, 6, 2}, {26, 8, 2}, {25, 8, 3}, {11, 15, 3}, {10, 16, 4}, {0, 21, 4}}) {
    SCOPED_TRACE(r.seconds);
    // Bombs of the row before carry its speed, so the slots are emptied before the next one is
    // checked.
    for (int32_t b = 1; b <= TPell_TrainShark::kBombs; ++b) game.Bomb(b).FVisible = 0;
    game.FActiveBombs = 0;
    int32_t highest = 0;
    for (int i = 0; i < 120; ++i) {
      game.FCountdown->FValue = r.seconds;
      game.SpawnBombs();
      for (int32_t b = 1; b <= TPell_TrainShark::kBombs; ++b)
        if (game.Bomb(b).FVisible) {
          highest = std::max(highest, b);
          if (game.Bomb(b).FSpeed != r.speed) ADD_FAILURE() << "bomb " << b << " speed " << game.Bomb(b).FSpeed;
        }
      g.p.h.w.ui.Advance(20);
    }
    // This is the rule itself; the lower bound after it keeps the test from passing when nothing
    // spawns at all.
    EXPECT_LE(highest, r.wanted);
    EXPECT_GE(highest, 1);
  }
}

TEST(SharkTraining, TouchedBombsAreReportedAndCountedAtTheEnd) {
  // Played out: every touch sent at once, the count last, the end 3 seconds on.
  SharkPlay g(57);
  TPell_TrainShark& game = *vr_TrainShark;
  ASSERT_NE(game.FShark->FPicture, nullptr) << "the blue shark";
  std::vector<std::string> sent;
  ASSERT_TRUE(g.p.FramesUntil(
      [&] {
        for (std::string& r : SharkRequests(g.p.h)) sent.push_back(r);
        return game.FOver == 1;
      },
      1600));
  for (std::string& r : SharkRequests(g.p.h)) sent.push_back(r);
  // Calling back or pop_back on an empty vector is undefined, so the test stops here if nothing
  // was sent.
  ASSERT_FALSE(sent.empty());
  const std::string last = sent.back();
  sent.pop_back();
  EXPECT_EQ(sent, std::vector<std::string>(static_cast<size_t>(game.FHits), Bytes({159, 0x0A})));
  EXPECT_EQ(last, Bytes({159, 0x0B, static_cast<uint8_t>(game.FHits)}));
  EXPECT_GT(game.FHits, 0);
  for (int32_t b = 1; b <= TPell_TrainShark::kBombs; ++b) EXPECT_EQ(game.Bomb(b).FHalted, 1);
  // 150 frames still fall within the 3000 ms and two more end the game, which puts a frame at
  // about 20 ms.
  g.p.Frames(150);
  EXPECT_TRUE(g.p.Running()) << "the result stays 3000 ms";
  g.p.Frames(2);
  EXPECT_FALSE(g.p.Running());
  // The shark requests were drained above, so the end request must be alone in the queue.
  EXPECT_EQ(g.p.h.w.Take(), std::vector<std::string>{kEndRequest});
  EXPECT_EQ(vr_TrainShark, nullptr);
}

TEST(SharkTraining, NoTouchReportsZeroAndASnapHoldsTheTouch) {
  {
    // The inner block ends this round before the next begins, since both are reached through
    // vr_TrainShark.
    SharkPlay g(57);
    vr_TrainShark->FShark->FY = 440;  // below every bomb lane
    ASSERT_TRUE(g.p.FramesUntil([] { return vr_TrainShark->FOver == 1; }, 1600));
    EXPECT_EQ(SharkRequests(g.p.h), std::vector<std::string>{Bytes({159, 0x0B, 0x00})});
  }
  // A bomb inside the shark box while the shark snaps counts the frame after.
  SharkPlay g(57);
  TPell_TrainShark& game = *vr_TrainShark;
  g.p.MouseDown(0, 0, 1);
  ASSERT_EQ(game.FEating, 1);
  // Slot 40 is out of the spawner's reach, as the slots in use rise to 21 at most, so the planted
  // bomb is not overwritten; halting it keeps it in place.
  TPell_GameUnit& bomb = game.Bomb(40);
  bomb.FVisible = 1;
  bomb.FHalted = 1;
  bomb.FX = game.FShark->FX + 10;
  bomb.FY = game.FShark->FY + 5;
  ASSERT_TRUE(game.TouchesShark(bomb));
  for (int i = 0; i < 200 && game.FEating; ++i) {
    EXPECT_EQ(game.FHits, 0) << "no touch while snapping";
    g.p.Frames(1);
  }
  EXPECT_EQ(game.FEating, 0);
  // At least one, because a bomb spawned in the meantime may touch as well.
  EXPECT_GE(game.FHits, 1);
  EXPECT_EQ(bomb.FVisible, 0);
}

TEST(SharkTraining, TheSharkFollowsTheMouseInsideTheArea) {
  SharkPlay g(57);
  TPell_TrainShark& game = *vr_TrainShark;
  game.FShark->FY = 440;
  g.MouseMove(600, 300);
  EXPECT_EQ(game.FShark->FTrailX, 600);
  g.MouseMove(750, 100);  // outside: the last point inside stays
  EXPECT_EQ(game.FShark->FTrailX, 600);
  EXPECT_EQ(game.FShark->FTrailY, 300);
}

// --- The catch game ---------------------------------------------------------

TEST(SharkCatch, KindsAndScores) {
  std::vector<int32_t> count(5, 0);
  // Kind 0 is not drawn; kinds 1 to 4 take three, two, one and three of the nine draws.
  for (uint32_t draw = 1; draw <= 9; ++draw) ++count[TPell_SharkGame::KindOfDraw(draw)];
  EXPECT_EQ(count, (std::vector<int32_t>{0, 3, 2, 1, 3}));
  struct Row {
    int32_t score;
    uint8_t kind;
    int32_t after;
  };
  // skBomb takes 10 but stops at 0, so 7 becomes 0 and not -3; skLeg adds 1, skFish 3 and skMeat
  // 5.
  for (const Row& r : std::vector<Row>{{7, skBomb, 0}, {25, skBomb, 15}, {10, skBomb, 0}, {0, skLeg, 1},
                                       {5, skFish, 8}, {5, skMeat, 10}})
    EXPECT_EQ(TPell_SharkGame::ScoreAfter(r.score, r.kind), r.after) << r.score << "/" << int(r.kind);
}

TEST(SharkCatch, AtMostFiveItemsFallFromTheTop) {
  SharkPlay g(58);
  TPell_SharkGame& game = *vr_SharkGame;
  game.FCatcher->FHalted = 1;
  game.FCatcher->FY = 2000;  // catches nothing
  int32_t most = 0;
  for (int i = 0; i < 400; ++i) {
    // Rewritten before each frame, the countdown cannot run out and end the round within the 400
    // frames.
    game.FCountdown->FValue = 15;
    g.p.Frames(1);
    int32_t falling = 0;
    for (int32_t k = 1; k <= TPell_SharkGame::kItems; ++k) {
      const TPell_GameUnit& item = game.Item(k);
      if (!item.FVisible) continue;
      ++falling;
      EXPECT_LE(k, 5);
      EXPECT_GE(item.FX, 97);
      EXPECT_LE(item.FX + item.FW, 97 + 599);
    }
    most = std::max(most, falling);
  }
  EXPECT_EQ(most, 5);
}

TEST(SharkCatch, CatchesInTheDrawingAndTheResult) {
  struct Row {
    int32_t score;
    uint8_t won;
    uint8_t sent;
  };
  for (const Row& r : std::vector<Row>{{29, 0, 29}, {30, 1, 30}, {300, 1, 255}}) {
    SCOPED_TRACE(r.score);
    SharkPlay g(58);
    TPell_SharkGame& game = *vr_SharkGame;
    // A fish in the catch box.
    TPell_GameUnit& item = game.Item(7);
    // Slot 7 lies beyond the five that the spawner fills. Item counts from 1 and FItemKinds from
    // 0, so its kind goes into entry 6; once halted, the item stays in the catch box.
    item.Spawn(game.FCatcher->FX + 30, game.FCatcher->FY + 25, 26, 73, 0, "F_S_Fish");
    item.FHalted = 1;
    game.FItemKinds[6] = skFish;
    // The fish adds 3, so the score lands exactly on the row's value: 29 loses, 30 wins, and 300
    // is sent as 255.
    game.FScore = r.score - 3;
    g.p.Frames(1);
    EXPECT_EQ(item.FVisible, 0);
    EXPECT_EQ(game.FScore, r.score);
    EXPECT_EQ(game.FCatcher->FFrame, 2);
    EXPECT_EQ(SharkRequests(g.p.h), std::vector<std::string>{Bytes({159, 0x0E, skFish})});
    game.FCountdown->FValue = 0;
    g.p.Frames(1);
    EXPECT_EQ(game.FWon, r.won);
    EXPECT_EQ(SharkRequests(g.p.h), std::vector<std::string>{Bytes({159, 0x0F, r.sent})});
    ASSERT_NE(game.FResultAni, nullptr);
    EXPECT_TRUE(game.FResultAni->Playing);
    g.p.Frames(150);
    EXPECT_TRUE(g.p.Running());
    g.p.Frames(2);
    EXPECT_FALSE(g.p.Running());
  }
}

TEST(SharkCatch, TheCatcherFollowsThePointerInsideTheArea) {
  SharkPlay g(58);
  TPell_SharkGame& game = *vr_SharkGame;
  g.MouseMove(600, 300);
  EXPECT_EQ(game.FCatcher->FTrailX, 600);
  g.MouseMove(90, 300);
  EXPECT_EQ(game.FCatcher->FTrailX, 600) << "left of the area";
  // The pointer now rests at 90, but the catcher still heads for 600, the last point taken.
  g.p.Frames(200);
  EXPECT_NEAR(game.FCatcher->CentreX(), 600, 3) << "it reaches the point";
}
