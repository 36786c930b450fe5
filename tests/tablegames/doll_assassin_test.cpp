// The clay-doll game and the assassin runner through the host on the test
// clock: the six levels with their announcements, hit boxes, countdowns,
// the time running out with the missed dolls lit, and the won wait that a
// click restarts; the runner's waves with one press each, the kinds that
// can be cut down, the jump over the dart, ten kills, the minute, and how
// the event game reports its outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/tablegames/tolv_find_dirt_doll_game.h"
#include "features/tablegames/tolv_kill_assassin.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/payload_builder.h"
#include "support/runner_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"

namespace {

using vdtest::Bytes;

const std::vector<std::string> kLeave = {Bytes({152, 190, 0, 3}), Bytes({152, 22, 5, 0})};

// The leave and event requests sent since the last call.
std::vector<std::string> GameRequests(vdtest::StageHostWorld& H) {
  // Take empties the whole queue, so requests that the filter drops are gone as well. The cast is
  // needed because 152 does not fit a signed char, while 0x31 does.
  std::vector<std::string> out;
  for (const std::string& r : H.w.Take())
    if (!r.empty() && (static_cast<uint8_t>(r[0]) == 152 || r[0] == 0x31)) out.push_back(r);
  return out;
}

// Plays game 23 on the test clock. The game is looked up through its global pointer at each call,
// and vr_GameResult is cleared because it is a global that an earlier test may have left set.
struct Dolls {
  Dolls() : p(23) { vr_GameResult = 0; }
  Ttolv_FindDirtDollGame& game() { return *vr_FindDirtDoll; }
  ClayDoll& doll(size_t I) { return game().FDolls[I]; }
  // Frames of 100 ms until the level's search is open.
  bool ToSearch() {
    // 120 frames of 100 ms make 12 s, enough to outlast the announcement of a little over 10 s.
    return p.FramesUntil([this] { return game().FClicksOn == 1; }, 120, 100);
  }
  void Click(int32_t X, int32_t Y) { p.MouseDown(X, Y); }
  // The dolls of the level at fixed places, 100 pixels apart.
  void Spread() {
    // Doll i gets a box 6 wide and 10 high at (100 + 30 * i, 100 + 20 * i), so doll 0 is at (100,
    // 100) and doll 1 at (130, 120). No two boxes overlap, and a click on a corner hits one known
    // doll.
    for (int32_t i = 0; i < Ttolv_FindDirtDollGame::DollCount(game().CurrentLevel()); ++i)
      doll(static_cast<size_t>(i)).Rect = TRect{100 + 30 * i, 100 + 20 * i, 106 + 30 * i, 110 + 20 * i};
  }
  vdtest::StageGamePlay p;
};

// Plays the runner on frames of 20 ms unless a test says otherwise. Tests steer it by writing
// FKind, FKills or FStartTime directly, then let frames run so that the game reacts.
struct Runner {
  explicit Runner(int32_t Id = 30, uint8_t Kind = 26) : p(Id, Kind) { vr_GameResult = 0; }
  Ttolv_KillAssassin& game() { return *vr_KillAssassin; }
  // The first press, away from the hero and every assassin.
  void Start() {
    p.MouseDown(700, 60);
    p.Frames(1);
  }
  // Frames until the wave's assassin has stood After ms.
  bool ToArrival(uint32_t After = 0) {
    // FFrame 5 is the standing assassin. The time since FArriveTime picks the moment in the wave:
    // 100 or 300 ms is still the ready time, 600 ms is after the attack began.
    return p.FramesUntil([this, After] { return game().FFrame == 5 && vr_NowTime - game().FArriveTime >= After; }, 200);
  }
  void PressAssassin() {
    // The point is the centre of the current kind's hit box, so a test that sets FKind must do so
    // before pressing.
    const TRect& r = game().FKinds[game().FKind].HitRect;
    p.MouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void PressHero() { p.MouseDown(200, 300); }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(ClayDollGame, SixLevelsAndTheWonWait) {
  Dolls d;
  for (int32_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    Ttolv_FindDirtDollGame& g = d.game();
    ASSERT_EQ(g.CurrentLevel(), level);
    const int32_t count = Ttolv_FindDirtDollGame::DollCount(level);
    for (int32_t i = 0; i < count; ++i) {
      const ClayDoll& doll = d.doll(static_cast<size_t>(i));
      EXPECT_TRUE(doll.Rect.Left >= 92 && doll.Rect.Left < 672 && doll.Rect.Top >= 25 && doll.Rect.Top < 455);
      // Checks both sides in one number: 6 * 100 + 10 = 610.
      EXPECT_EQ(doll.Rect.Width() * 100 + doll.Rect.Height(), 610);
      EXPECT_LT(doll.Kind, 3);
    }
    ASSERT_NE(g.FBackground, nullptr);
    // The fixture gives each background its own colour, so the first pixel tells which picture the
    // level loaded.
    EXPECT_EQ(g.FBackground->Row(0)[0], vdtest::DollBackColour(g.FBackgrounds[static_cast<size_t>(level - 1)] + 1));
    // The announcement: no doll can be found.
    d.p.Frames(1);
    EXPECT_EQ(g.FIntro, 1);
    // The click is on the doll's own corner, which counts once the search is open; here the
    // announcement alone keeps it from being found.
    d.Click(d.doll(0).Rect.Left, d.doll(0).Rect.Top);
    EXPECT_EQ(g.FFoundCount, 0);
    const uint32_t start = g.FLevelStart;
    ASSERT_TRUE(d.ToSearch());
    EXPECT_GT(vr_NowTime - start, 10000u);
    EXPECT_EQ(g.FIntro, 0);
    // The places are copied before the first click, because finding a doll empties its rectangle
    // and finding them all leads to the next level with new dolls.
    std::vector<TRect> places;
    for (int32_t i = 0; i < count; ++i) places.push_back(d.doll(static_cast<size_t>(i)).Rect);
    // 3 and 5 are half of the 6 by 10 box, so each click lands in the middle of its doll.
    for (const TRect& r : places) d.Click(r.Left + 3, r.Top + 5);
    d.p.Frames(1);
  }
  Ttolv_FindDirtDollGame& g = d.game();
  ASSERT_EQ(g.FWon, 1);
  EXPECT_EQ(vr_GameResult, 1);
  d.p.h.w.Take();
  // 4 s, a click, then 4 s more: 8 s after the win the game still runs because the click began the
  // 5 s again. The next 1.5 s bring it to 5.5 s after the click and end it.
  d.p.Frames(40, 100);
  d.Click(400, 300);  // restarts the wait
  d.p.Frames(40, 100);
  EXPECT_TRUE(d.p.Running()) << "5 s from the last click";
  d.p.Frames(15, 100);
  EXPECT_FALSE(d.p.Running());
  EXPECT_EQ(GameRequests(d.p.h), kLeave);
  EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(ClayDollGame, HitBoxEdgesAndOverlap) {
  Dolls d;
  ASSERT_TRUE(d.ToSearch());
  d.Spread();
  struct Row {
    int32_t dx, dy;
    bool found;
  };
  // The box includes its left and top edges and excludes the right and bottom ones: x from 300 to
  // 305 and y from 300 to 309 hit, while 306 and 310 miss.
  for (const Row& r :
       std::vector<Row>{{0, 0, true}, {5, 9, true}, {6, 0, false}, {0, 10, false}, {-1, 4, false}, {3, -1, false}}) {
    SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
    // The doll is put back for each row because a find empties its rectangle, and the count is
    // reset so that the finds do not add up to a finished level.
    d.doll(0) = ClayDoll{TRect{300, 300, 306, 310}, 0, 0};
    d.game().FFoundCount = 0;
    d.Click(300 + r.dx, 300 + r.dy);
    EXPECT_EQ(d.doll(0).Found, r.found ? 1 : 0);
    EXPECT_EQ(d.game().FFoundCount, r.found ? 1 : 0);
  }
  // Overlapping dolls: one click finds the lower index only.
  d.doll(0) = ClayDoll{TRect{300, 300, 306, 310}, 0, 0};
  d.doll(1) = ClayDoll{TRect{303, 305, 309, 315}, 0, 1};
  d.game().FFoundCount = 0;
  // The point (304, 306) lies in both boxes, 300 to 305 by 300 to 309 and 303 to 308 by 305 to
  // 314.
  d.Click(304, 306);
  EXPECT_EQ(d.doll(0).Found, 1);
  // The emptied rectangle is what lets the second click on the same point reach doll 1. The third
  // click then hits nothing and the count stays at 2.
  EXPECT_EQ(d.doll(0).Rect, TRect{});
  EXPECT_EQ(d.doll(1).Found, 0);
  d.Click(304, 306);
  EXPECT_EQ(d.doll(1).Found, 1);
  d.Click(304, 306);
  EXPECT_EQ(d.game().FFoundCount, 2);
  EXPECT_EQ(d.game().CurrentLevel(), 1);
}

TEST(ClayDollGame, CountdownOfEveryLevel) {
  struct Row {
    int32_t level;
    uint32_t limit, first;
  };
  // The limit includes the announcement of 10 s, and seconds are rounded down. At 10001 ms level 1
  // has 29999 ms left and shows 29; with 1 ms left it shows 0.
  for (const Row& r : std::vector<Row>{
           {1, 40000, 29}, {2, 40000, 29}, {3, 40000, 29}, {4, 50000, 39}, {5, 60000, 49}, {6, 70000, 59}}) {
    EXPECT_EQ(Ttolv_FindDirtDollGame::TimeLimit(r.level), r.limit) << r.level;
    EXPECT_EQ(Ttolv_FindDirtDollGame::SecondsLeft(r.level, 10001), r.first) << r.level;
    EXPECT_EQ(Ttolv_FindDirtDollGame::SecondsLeft(r.level, r.limit - 1), 0u) << r.level;
  }
}

TEST(ClayDollGame, TimeRunsOutAndTheMissedDollsLight) {
  Tvr_PlainPic& spot = LightMasks[1][0];
  spot.SetSize(4, 4);
  // Each mask pixel gets its own value, so a reading from the light map tells which mask pixel
  // landed there. The centre (2, 2) holds 0x20 + 2 + 8 = 0x2A.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) spot.Row(y)[x] = static_cast<uint16_t>(0x20 + x + 4 * y);
  // The light map is a global that other tests may already have sized, so it is set up just when
  // it has no pixels.
  if (!LightMap.Pixels) LightMap.SetSize(kBackBufferWidth, kBackBufferHeight);
  const auto light = [](int32_t X, int32_t Y) { return LightMap.Row(Y)[X]; };
  const auto dark = [] {
    for (int32_t y = 0; y < kBackBufferHeight; ++y) std::fill_n(LightMap.Row(y), kBackBufferWidth, uint16_t{64});
  };

  Dolls d;
  // The scene and the own man must be on the same map, or no spot is drawn; the third row of the
  // table below covers the mismatch.
  d.p.h.w.scene.FMapId = 1000;
  d.p.h.w.ownMan.NowMap = 1000;
  ASSERT_TRUE(d.ToSearch());
  d.Spread();
  d.Click(100, 100);
  ASSERT_EQ(d.doll(0).Found, 1);
  // Up to 400 frames of 100 ms, 40 s, cover what is left of level 1's limit after the
  // announcement.
  ASSERT_TRUE(d.p.FramesUntil([&d] { return d.game().FClicksOn == 0; }, 400, 100));
  EXPECT_EQ(vr_GameResult, 0);
  d.Click(130, 120);
  EXPECT_EQ(d.doll(1).Found, 0) << "no doll is found after the limit";
  // Resetting the layer to 64 first means that any other value read below was drawn by this one
  // frame.
  dark();
  d.p.Frames(1);
  // The spot's centre sits on the doll's left top corner, and the layer gets twice the mask value:
  // 2 * 0x2A = 84.
  EXPECT_EQ(light(130, 120), 2 * (0x20 + 2 + 8)) << "the spot centred on the missed doll";
  EXPECT_EQ(light(100, 100), 64) << "nothing on the found doll";
  d.p.h.w.Take();
  // With the frame above this makes 4.9 s since the time ran out; three more frames pass 5 s.
  d.p.Frames(48, 100);
  EXPECT_TRUE(d.p.Running()) << "the failure shows 5 s";
  d.p.Frames(3, 100);
  EXPECT_FALSE(d.p.Running());
  EXPECT_EQ(GameRequests(d.p.h), kLeave);
  EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{4});

  // The spot alone: kinds, the map of the own man, the layer's edge.
  Ttolv_FindDirtDollGame game;
  struct Row {
    int32_t kind;
    uint16_t ownMap;
    int32_t x, y;
    uint16_t atXY, next;  // at (x, y) and at (x + 1, y + 1)
  };
  // Twice the mask value gives 0x54 at the centre and 2 * 0x2F = 0x5E one pixel further down and
  // right. Kinds 0 and 5 and a foreign map leave 64. The last two rows put the spot over opposite
  // corners of the layer, where the part outside must be clipped.
  for (const Row& r : std::vector<Row>{{1, 1000, 400, 300, 0x54, 0x5E},
                                       {0, 1000, 400, 300, 64, 64},
                                       {1, 1001, 400, 300, 64, 64},
                                       {5, 1000, 400, 300, 64, 64},
                                       {1, 1000, 0, 0, 0x54, 0x5E},
                                       {1, 1000, 799, 599, 0x54, 0}}) {
    SCOPED_TRACE(std::to_string(r.kind) + " map " + std::to_string(r.ownMap) + " at " + std::to_string(r.x));
    dark();
    d.p.h.w.ownMan.NowMap = r.ownMap;
    game.AddLightSpot(r.kind, r.x, r.y);
    EXPECT_EQ(light(r.x, r.y), r.atXY);
    // At x 799 the next pixel lies outside the layer, so that row's last value is not read.
    if (r.x < 799) {
      EXPECT_EQ(light(r.x + 1, r.y + 1), r.next);
    }
  }
  // The masks are global; freeing them keeps the 4 by 4 test spot out of later tests.
  FreeLightMasks();
}

TEST(AssassinRunner, OnePressCountsInEachWave) {
  enum When { Ready, Approach, Attack };
  struct Row {
    const char* name;
    uint8_t kind;
    std::vector<When> presses;
    bool cut;
  };
  std::vector<Row> rows = {
      {"kind 0 in its ready time", 0, {Ready}, true},
      {"kind 1 in its ready time", 1, {Ready}, true},
      {"kind 2 cannot be cut down", 2, {Ready}, false},
      {"an early press uses up the wave", 0, {Approach, Ready}, false},
      {"after the attack began", 1, {Attack}, false},
      {"no press", 0, {}, false},
  };
  // The wave's count does not wrap after 255 presses.
  Row many{"256 early presses", 1, std::vector<When>(256, Approach), false};
  // A count kept in one byte would be back at 0 after 256 presses, and this press in the ready
  // time would then cut the assassin down.
  many.presses.push_back(Ready);
  rows.push_back(many);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Runner g;
    g.p.Frames(5);
    EXPECT_EQ(g.game().FFrame, 0) << "nothing comes before the first press";
    g.Start();
    // Replaces whatever kind the game has set, so the row decides whether the assassin can be cut
    // down and where the press goes.
    g.game().FKind = r.kind;
    for (When w : r.presses) {
      const bool reached = w == Approach ? g.p.FramesUntil([&g] { return g.game().FFrame == 3; }, 100)
                                         : g.ToArrival(w == Ready ? 100 : 600);
      ASSERT_TRUE(reached);
      g.PressAssassin();
    }
    if (r.cut) {
      EXPECT_EQ(g.game().FKills, 1);
      EXPECT_EQ(g.game().FDone, 1);
      EXPECT_EQ(g.game().FBlood, 1);
      const uint32_t cut = vr_NowTime;
      // 11 frames of 20 ms are 220 ms, just past the time the blood shows.
      g.p.Frames(11);
      EXPECT_EQ(g.game().FBlood, 0) << "blood shows 200 ms";
      ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FDone == 0; }, 100));
      EXPECT_GT(vr_NowTime - cut, 1000u);
      // The pause lasts over 1000 ms, and the upper bound allows two frames of 20 ms for noticing
      // it.
      EXPECT_LE(vr_NowTime - cut, 1040u);
      // The next wave brings its own press.
      g.game().FKind = r.kind;
      ASSERT_TRUE(g.ToArrival(100));
      g.PressAssassin();
      EXPECT_EQ(g.game().FKills, 2);
    } else {
      EXPECT_EQ(g.game().FKills, 0);
      // A wave that is not cut down runs on into its attack, and the hero, who never jumped, loses
      // the game.
      ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FOver == 1; }, 200));
      EXPECT_EQ(g.game().FFailed, 1);
      EXPECT_EQ(vr_GameResult, 0);
    }
  }
}

TEST(AssassinRunner, OnlyAJumpOverTheAttackSavesTheHero) {
  struct Row {
    const char* name;
    bool early;  // the jump starts during the approach
    bool survives;
  };
  for (const Row& r : {Row{"jump in the ready time", false, true}, Row{"jump lands in the attack", true, false}}) {
    SCOPED_TRACE(r.name);
    Runner g;
    g.Start();
    // Kind 2 cannot be cut down, so the jump is the one way to survive this wave.
    g.game().FKind = 2;
    const bool reached = r.early ? g.p.FramesUntil([&g] { return g.game().FFrame == 4; }, 100) : g.ToArrival(300);
    ASSERT_TRUE(reached);
    g.PressHero();
    ASSERT_EQ(g.game().FJumping, 1);
    std::vector<int32_t> heights{g.game().FPlayerY};
    ASSERT_TRUE(g.p.FramesUntil(
        [&g, &heights] {
          // Heights are recorded when they change, so the list compares the path of the jump and
          // not how many frames each step lasts.
          if (g.game().FPlayerY != heights.back()) heights.push_back(g.game().FPlayerY);
          return g.game().FJumping == 0;
        },
        200));
    std::vector<int32_t> expected;
    // The hero rises from 217 in fifteen steps of 200 to -2783, then falls in three steps of 1000
    // back to 217. The fall is much quicker than the rise, which is why a jump begun too early is
    // over when the attack comes.
    for (int32_t y = 217; y >= -2783; y -= 200) expected.push_back(y);
    for (int32_t y : {-1783, -783, 217}) expected.push_back(y);
    EXPECT_EQ(heights, expected);
    // The wave ends either with the game over or with FArrived back at 0 once the assassin has
    // gone, so waiting for both avoids a timeout in either row.
    ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FOver == 1 || g.game().FArrived == 0; }, 200));
    EXPECT_EQ(g.game().FOver, r.survives ? 0 : 1);
    EXPECT_EQ(g.game().FKills, 0);
  }
}

TEST(AssassinRunner, TenKillsWinTheMinuteLoses) {
  for (bool tenth : {true, false}) {
    SCOPED_TRACE(tenth ? "tenth kill" : "nine kills at the end of the minute");
    Runner g;
    g.Start();
    g.game().FKills = 9;
    if (tenth) {
      g.game().FKind = 1;
      ASSERT_TRUE(g.ToArrival(100));
      g.PressAssassin();
    } else {
      // Moving the start back by 60000 ms ends the minute at the next frame, without playing 3000
      // frames of waves that could end the game first.
      g.game().FStartTime = vr_NowTime - 60000;
    }
    g.p.Frames(1);
    EXPECT_EQ(g.game().FOver, 1);
    EXPECT_EQ(g.game().FFailed, tenth ? 0 : 1);
    EXPECT_EQ(vr_GameResult, tenth ? 1 : 0);
    g.p.h.w.Take();
    // 150 frames of 20 ms are exactly 3000 ms, at which the outcome must still show; two more
    // frames take it past the limit.
    g.p.Frames(150);
    EXPECT_TRUE(g.p.Running()) << "the outcome shows 3 s";
    g.p.Frames(2);
    EXPECT_FALSE(g.p.Running());
    EXPECT_EQ(GameRequests(g.p.h), kLeave);
    EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{tenth ? 3 : 4});
  }
}

TEST(AssassinRunner, TheEventGameSendsItsOutcome) {
  // The three values set on the control bar below as two-byte numbers, low byte first: 0x1234
  // becomes 34 12, 7 becomes 07 00 and 0xFFFF becomes FF FF.
  const std::string values = Bytes({0x34, 0x12, 0x07, 0x00, 0xFF, 0xFF});
  struct Row {
    int32_t id;
    uint8_t eventKind;
    bool won;
    std::vector<std::string> sent;
  };
  // The last byte of the event request is 0 for a win and 1 for a loss. It replaces the leave
  // requests when game 61 runs in event kind 3; the same game in kind 2, or game 30 in kind 3,
  // leaves as usual.
  const std::vector<Row> rows = {
      {61, 3, true, {Bytes({0x31, 0x7C}) + values + Bytes({0})}},
      {61, 3, false, {Bytes({0x31, 0x7C}) + values + Bytes({1})}},
      {61, 2, true, kLeave},
      {30, 3, true, kLeave},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.id) + " in event kind " + std::to_string(r.eventKind));
    Runner g(r.id, r.id == 61 ? 0 : 26);
    g.p.h.w.controlBar.FEventKind = r.eventKind;
    // Set after the game was created, so the request must take the values from the control bar
    // when the game ends.
    g.p.h.w.controlBar.FMiniGameValues = {0x1234, 7, 0xFFFF};
    g.Start();
    if (r.won)
      g.game().FKills = 10;
    else
      g.game().FStartTime = vr_NowTime - 60000;
    g.p.h.w.Take();
    // 200 frames are 4 s, enough to settle the outcome and pass the 3 s it shows.
    g.p.Frames(200);
    ASSERT_FALSE(g.p.Running());
    EXPECT_EQ(GameRequests(g.p.h), r.sent);
  }
}
