// The shark race through the stage host on the test clock, fed with the
// server's 172 payloads: the set-up, the countdown and start, positions
// with the remaining distance, ranks, legs and backgrounds, the result list
// and prize line, the end 7 seconds later, and the payloads refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_shark_race.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/shark_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"

namespace {

using vdtest::RacePlaceFields;
using vdtest::RacePositionFields;
using vdtest::RaceRunnerFields;

// The host gives this id to the own role, and SetUpThree uses it for the second runner. That is
// why the tests expect the own shark at index 1, between ids 7 and 9.
constexpr int32_t kOwn = 5000;

// A race started by the host, the own character being kOwn. With a stake
// kind, the arena's table record (172/29, through the dispatcher) first
// names the room's stake, as the server sends it before the race.
struct RacePlay {
  // The set-up work is handed to p as a lambda, which works on the world it receives as H because
  // p itself is still being constructed. Both stake values are captured by copy.
  explicit RacePlay(uint8_t StakeKind = 0, int32_t Stake = 0)
      : p(59, 26, [StakeKind, Stake](vdtest::StageHostWorld& H) {
          vdtest::WriteSharkGameArchive(H.w.data);
          H.w.role.SetMyId(kOwn);
          // A fixed seed makes the random draws of a race repeat from run to run.
          vd::Rng().Seed(59);
          // With kind 0 no table record is dispatched, so the race knows neither names nor a
          // stake. The table seats ids 7 and kOwn only, although SetUpThree later brings three
          // runners.
          if (StakeKind != 0)
            H.w.stage.DispatchMessage(
                172,
                std::string(1, 29) + vdtest::RaceTable(1, {{7, "", 0, 0, 1}, {kOwn, "", 0, 0, 1}}, StakeKind, Stake));
        }) {}
  // The arena menu exists only if a table record created it. It is unregistered before it is
  // deleted, so the menus keep no pointer to freed memory. This body runs before p is destroyed,
  // so the world reached through p.h.w still exists.
  ~RacePlay() {
    if (!vr_SharkRaceMenu) return;
    p.h.w.ui.menus().UnregisterForm(vr_SharkRaceMenu);
    delete vr_SharkRaceMenu;
  }
  // Reads the global on each call, so it may be used only while the race runs. A reference kept
  // from it must not be used once the race has ended.
  TPell_SharkRace& race() { return *vr_SharkRace; }
  // A 172 payload of the pell builders (sub-code first).
  void Send(const std::string& Payload) { race().HandleRace(static_cast<uint8_t>(Payload[0]), Payload.substr(1)); }
  // Three runners in lanes 1..3 (the own one second), set up and racing.
  void SetUpThree(const std::vector<uint8_t>& Backs = {1, 2, 3}) {
    // The ids are deliberately unlike the lanes and indexes, so a mix-up of the three shows. The
    // speeds 40, 35 and 30 differ so that values derived from them can be told apart.
    Send(vdtest::RaceSetUpPayload(
        Backs, {{.Lane = 1, .Id = 7, .Colour = 1, .Speed = 40}, {.Lane = 2, .Id = kOwn, .Colour = 2, .Speed = 35},
                {.Lane = 3, .Id = 9, .Colour = 3, .Speed = 30}}));
  }
  vdtest::StageGamePlay p;
};

}  // namespace

// Follows a race that gets no position message: set-up places the runners, the countdown starts
// them, and they swim until they are halted. A second, empty set-up then replaces the race.
TEST(SharkRace, SetUpCountdownAndStart) {
  RacePlay g;
  g.SetUpThree();
  TPell_SharkRace& race = g.race();
  ASSERT_EQ(race.RunnerCount(), 3);
  EXPECT_EQ(race.FOwnIndex, 1);
  EXPECT_EQ(race.FState, TPell_SharkRace::kWaiting);
  // The three background bytes go to slots 1 to 3, so a leg number is the index; slot 0 stays 0.
  EXPECT_EQ(race.FLegBack, (std::array<int32_t, 4>{0, 1, 2, 3}));
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TPell_GameUnit& unit = race.RunnerUnit(i);
    EXPECT_EQ(unit.FX, 580);
    // The lane height is an integer division, 270 / 4 = 67, so the runners stand at y 145, 212 and
    // 279.
    EXPECT_EQ(unit.FY, 90 + (i + 1) * (270 / 4) - 12);
    EXPECT_EQ(unit.FRaceSpeed, 100);
    // Speeds 40, 35 and 30 give the factors 80, 70 and 60.
    EXPECT_EQ(unit.FSpeedFactor, 2 * race.Runner(i).FSpeed);
    EXPECT_EQ(race.Runner(i).FLeg, 1) << "the first leg's background byte";
    ASSERT_NE(unit.FPicture, nullptr);
  }
  ASSERT_TRUE(g.p.FramesUntil([&] { return race.FState == TPell_SharkRace::kStarted; }, 400));
  EXPECT_EQ(race.RunnerUnit(0).FFrameInterval, 650u);
  // The start doubles the race speed from the 100 checked after the set-up.
  EXPECT_EQ(race.RunnerUnit(0).FRaceSpeed, 200);
  // Without positions the runners swim left until one leaves the area; the
  // gate opens once.
  ASSERT_TRUE(g.p.FramesUntil([&] { return race.RunnerUnit(0).FHalted == 1; }, 3000));
  // The wait looked at runner 0 only, so this shows that one runner leaving halts the others with
  // it.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(race.RunnerUnit(i).FHalted, 1);
  EXPECT_EQ(race.FGate->FFrame, 7);
  // A race without runners stays waiting.
  g.Send(vdtest::RaceSetUpPayload({0, 0, 0}, {}));
  // The new set-up replaces the three runners of the race that was already swimming, and takes the
  // state back to waiting.
  EXPECT_EQ(race.RunnerCount(), 0);
  EXPECT_EQ(race.FState, TPell_SharkRace::kWaiting);
  g.Send(vdtest::RacePositionsPayload({{.Id = kOwn, .Leg = 1, .Distance = 10}}));
  // Position messages normally move the race on to racing, but not when it has no runners.
  EXPECT_EQ(race.FState, TPell_SharkRace::kWaiting);
}

// Each row is one position message on a freshly set-up race. Ranks are listed in set-up order: id
// 7, the own shark, id 9.
TEST(SharkRace, RemainingDistanceAndRanks) {
  // The distance left, (4 - leg) * 1000 - distance * 5 / 3, goes up to the
  // next multiple of 500; ranks count the runners ahead that race on.
  struct Row {
    const char* what;
    std::vector<RacePositionFields> positions;
    std::vector<int32_t> gaveUp;
    int32_t remaining;
    std::vector<int32_t> ranks;
  };
  // Leg 2 at 300 leaves 2000 - 500 = 1500, which is already a multiple and still goes up to 2000.
  // At 301 the division gives 501, so 1499 is left and 1500 shows. A runner missing from the
  // message keeps its set-up place, leg 1 at distance 0, which is why the first two rows rank both
  // others 2. Equal runners share a rank and the next one skips it: 1, 1, 3.
  const std::vector<Row> rows = {
      {"1500 shows 2000", {{.Id = kOwn, .Leg = 2, .Distance = 300}}, {}, 2000, {2, 1, 2}},
      {"1499 shows 1500", {{.Id = kOwn, .Leg = 2, .Distance = 301}}, {}, 1500, {2, 1, 2}},
      {"first leg", {{.Id = kOwn, .Leg = 1, .Distance = 0}}, {}, 3500, {1, 1, 1}},
      {"equal places share a rank",
       {{.Id = 7, .Leg = 2, .Distance = 50}, {.Id = kOwn, .Leg = 2, .Distance = 50}, {.Id = 9, .Leg = 1, .Distance = 900}},
       {},
       2000,
       {1, 1, 3}},
      {"a later leg is ahead",
       {{.Id = 7, .Leg = 3, .Distance = 1}, {.Id = kOwn, .Leg = 2, .Distance = 600}, {.Id = 9, .Leg = 2, .Distance = 601}},
       {},
       1500,
       {1, 3, 2}},
      {"who gave up is not counted",
       {{.Id = 7, .Leg = 3, .Distance = 1}, {.Id = kOwn, .Leg = 2, .Distance = 600}, {.Id = 9, .Leg = 2, .Distance = 601}},
       {7},
       1500,
       {1, 2, 1}},
      {"ids that are no runners are skipped", {{.Id = 4, .Leg = 3, .Distance = 9}, {.Id = kOwn, .Leg = 1}}, {}, 3500,
       {1, 1, 1}},
  };
  RacePlay g;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new set-up clears the places and the given-up marks of the row before, so one race serves
    // all rows.
    g.SetUpThree();
    // Giving up must come before the positions, because the ranks are read right after that
    // message.
    for (int32_t id : r.gaveUp) g.Send(vdtest::PayloadBuilder().Byte(31).Int(id));
    g.Send(vdtest::RacePositionsPayload(r.positions));
    TPell_SharkRace& race = g.race();
    EXPECT_EQ(race.FRemaining, r.remaining);
    std::vector<int32_t> ranks;
    for (int32_t i = 0; i < 3; ++i) ranks.push_back(race.Runner(i).FRank);
    EXPECT_EQ(ranks, r.ranks);
    EXPECT_EQ(race.FOwnRank, r.ranks[1]);
    EXPECT_EQ(race.FState, TPell_SharkRace::kRacing);
  }
}

// Checks where each shark is steered and how fast, first while the own shark is still on its way
// to the middle, then with it held there, then with the others in different legs.
TEST(SharkRace, TargetsFollowTheOwnShark) {
  RacePlay g;
  g.SetUpThree();
  TPell_SharkRace& race = g.race();
  g.Send(vdtest::PayloadBuilder().Byte(31).Int(9));
  EXPECT_EQ(g.p.h.w.Notices().back(), GBK("放弃比赛！")) << "no arena table: no name";
  g.Send(vdtest::RacePositionsPayload({{.Id = 7, .Speed = 50, .Leg = 1, .Distance = 100},
                                       {.Id = kOwn, .Speed = 45, .Leg = 1, .Distance = 80},
                                       {.Id = 9, .Speed = 20, .Leg = 1, .Distance = 10}}));
  // The own shark not yet in the middle: targets from the right edge, who
  // gave up off the right edge.
  EXPECT_EQ(race.RunnerUnit(0).FTrailX, 715 - 100);
  EXPECT_EQ(race.RunnerUnit(1).FTrailX, 715 - 80);
  // Runner 9 gave up, so its distance of 10 does not count and its target is the fixed place past
  // the right edge.
  EXPECT_EQ(race.RunnerUnit(2).FTrailX, 838);
  EXPECT_EQ(race.RunnerUnit(0).FRaceSpeed, 90);
  EXPECT_LE(race.RunnerUnit(0).FFrameInterval, 125u) << "speed 50";
  EXPECT_GT(race.RunnerUnit(0).FFrameInterval, 100u);
  // Held in the middle: the others relative to it, faster the closer their speeds.
  race.RunnerUnit(1).FHalted = 1;
  // Left is ahead. Runner 7 leads by 300 - 280 = 20 and is aimed 20 left of the own shark; runner
  // 9 trails by 280 - 30 = 250 and is aimed 250 right of it.
  g.Send(vdtest::RacePositionsPayload({{.Id = 7, .Speed = 50, .Leg = 1, .Distance = 300},
                                       {.Id = kOwn, .Speed = 45, .Leg = 1, .Distance = 280},
                                       {.Id = 9, .Speed = 20, .Leg = 1, .Distance = 30}}));
  // Read after the message, so the expected targets use the own shark's present place.
  const int32_t centre = race.RunnerUnit(1).CentreX();
  EXPECT_EQ(race.RunnerUnit(0).FTrailX, centre - 20);
  // The quotient checked for runner 9 does not hold here: 10000 / |50 - 45| would be 2000, yet
  // 10000 is expected.
  EXPECT_EQ(race.RunnerUnit(0).FRaceSpeed, 10000);
  EXPECT_EQ(race.RunnerUnit(2).FTrailX, centre + 250);
  EXPECT_EQ(race.RunnerUnit(2).FRaceSpeed, 400) << "10000 / |20 - 45|";
  // A runner in another leg heads off the screen.
  g.Send(vdtest::RacePositionsPayload({{.Id = 7, .Speed = 50, .Leg = 2, .Distance = 3},
                                       {.Id = kOwn, .Speed = 45, .Leg = 1, .Distance = 400},
                                       {.Id = 9, .Speed = 20, .Leg = 0, .Distance = 30}}));
  // The leg decides before the distance does: runner 7 is one leg on and heads past the left edge,
  // while runner 9 in leg 0 heads past the right edge.
  EXPECT_EQ(race.RunnerUnit(0).FTrailX, -38);
  EXPECT_EQ(race.RunnerUnit(2).FTrailX, 838);
}

// The own shark's leg selects the background through the set-up bytes, here 1, 2 and 4. When that
// leg changes, the other runners are placed anew around the own shark.
TEST(SharkRace, LegsChangeTheBackgroundAndTheBranches) {
  RacePlay g;
  g.SetUpThree({1, 2, 4});
  TPell_SharkRace& race = g.race();
  g.Send(vdtest::RacePositionsPayload({{.Id = 7, .Speed = 40, .Leg = 1, .Distance = 100},
                                       {.Id = kOwn, .Speed = 40, .Leg = 1, .Distance = 80},
                                       {.Id = 9, .Speed = 40, .Leg = 2, .Distance = 10}}));
  EXPECT_EQ(race.FBackIndex, 1);
  // The first positions place the runners at once: 20 ahead of the own shark means x 695.
  EXPECT_EQ(race.RunnerUnit(0).FX, 715 + (80 - 100));
  EXPECT_EQ(race.RunnerUnit(1).FX, 715);
  EXPECT_EQ(race.RunnerUnit(2).FX, -38) << "a later leg starts off the left edge";
  // Branches drift by only on background 1.
  ASSERT_TRUE(g.p.FramesUntil(
      [&] {
        // A branch counts only if its kind is set and it is visible, since a slot may be empty.
        for (int32_t b = 0; b < TPell_SharkRace::kBranches; ++b)
          if (race.FBranchKinds[static_cast<size_t>(b)] != 0 && race.FBranches[static_cast<size_t>(b)]->FVisible)
            return true;
        return false;
      },
      600));
  g.Send(vdtest::RacePositionsPayload({{.Id = kOwn, .Speed = 40, .Leg = 2, .Distance = 5},
                                       {.Id = 9, .Speed = 40, .Leg = 1, .Distance = 10}}));
  // No frame runs between the message and these checks, so the new background, the new places and
  // the hidden branches all come from handling the message itself.
  EXPECT_EQ(race.FBackIndex, 2);
  EXPECT_EQ(race.RunnerUnit(2).FX, 838) << "an earlier leg waits off the right edge";
  for (const auto& branch : race.FBranches) EXPECT_EQ(branch->FVisible, 0);
}

// The prize is the stake times the runners of the race: 3 * 500 = 1500 and 3 * 70 = 210. The two
// seats of the arena table and the four entries of the result do not set the factor.
TEST(SharkRace, ResultListPrizeAndEnd) {
  struct Row {
    uint8_t stakeKind;
    uint32_t stake;
    std::string prize;
  };
  for (const Row& r : std::vector<Row>{{0, 500, ""}, {1, 500, GBK("恭喜第一名获得苍岚币  1500两")},
                                       {2, 70, GBK("恭喜第一名获得娱乐币  210两")}}) {
    SCOPED_TRACE(static_cast<int>(r.stakeKind));
    // Each row needs its own play, because the race ends itself at the end of the row.
    RacePlay g(r.stakeKind, r.stake);
    g.SetUpThree();
    TPell_SharkRace& race = g.race();
    // Id 4 is no runner and takes no place in the list, so id 7, sent fourth, is shown third.
    g.Send(vdtest::RaceResultPayload({{.Id = 9, .Wins = 3, .Losses = 1},
                                      {.Id = 4, .Wins = 1},
                                      {.Id = kOwn, .Wins = 0, .Losses = 2},
                                      {.Id = 7, .Wins = 12, .Losses = 10}}));
    EXPECT_EQ(race.FState, TPell_SharkRace::kFinished);
    // The finish has its own background, which is not one of the set-up bytes 1, 2 and 3.
    EXPECT_EQ(race.FBackIndex, 4);
    ASSERT_EQ(race.FResultLines.size(), 6u);
    const std::string blanks(17, ' ');
    EXPECT_EQ(race.FResultLines[0], GBK("第一名") + "  " + blanks + "  3" + GBK("胜") + "1" + GBK("负"));
    EXPECT_EQ(race.FResultLines[2], GBK("第三名") + "  " + blanks + "  12" + GBK("胜") + "10" + GBK("负"));
    EXPECT_EQ(race.FResultLines[3], "");
    // The prize line is present in each case; without a known stake it is empty, so the list keeps
    // its 6 lines.
    EXPECT_EQ(race.FResultLines[5], r.prize);
    // The winner gets 20 on top of five times its speed, 170 here; runner 7 gets the plain 5 * 40
    // = 200.
    EXPECT_EQ(race.RunnerUnit(2).FSpeedFactor, 5 * 30.0 + 20) << "the winner leaves first";
    EXPECT_EQ(race.RunnerUnit(0).FSpeedFactor, 5 * 40.0);
    EXPECT_EQ(race.RunnerUnit(0).FX, 715);
    // Drops the requests sent so far, so the last check sees only what the end of the race sends.
    g.p.h.w.Take();
    // 350 frames of 20 ms make exactly 7000 ms, at which the race still runs; it ends within the
    // next two.
    g.p.Frames(350);
    EXPECT_TRUE(g.p.Running()) << "the list stays 7000 ms";
    EXPECT_EQ(race.FBallsMove, 1);
    g.p.Frames(2);
    // The race may be gone from here on, so only the play is asked and the reference race is left
    // alone.
    EXPECT_FALSE(g.p.Running());
    EXPECT_EQ(g.p.h.w.Take(), std::vector<std::string>{vdtest::Bytes({138, 19})});
  }
}

// Two kinds of bad input are kept apart: an id that is no runner is passed over silently, while a
// malformed payload throws.
TEST(SharkRace, UnknownIdsAreIgnoredAndBrokenPayloadsRefused) {
  RacePlay g;
  g.SetUpThree();
  TPell_SharkRace& race = g.race();
  g.p.h.w.noteForm.FNotices.clear();
  // The last payload names runner 7 as well as the unknown id 4, which shows that a bite needs
  // both ids to be runners.
  for (const std::string& payload : {std::string(vdtest::PayloadBuilder().Byte(31).Int(4)),
                                     std::string(vdtest::PayloadBuilder().Byte(36).Int(4)),
                                     std::string(vdtest::PayloadBuilder().Byte(37).Int(7).Int(4))})
    g.Send(payload);
  EXPECT_TRUE(g.p.h.w.Notices().empty());
  EXPECT_EQ(race.FSnapIndex, -1);
  EXPECT_FALSE(race.FAtkAni->Playing);
  g.Send(vdtest::PayloadBuilder().Byte(36).Int(9));
  // The field holds the runner's index, not its id: id 9 was set up third.
  EXPECT_EQ(race.FSnapIndex, 2);
  g.Send(vdtest::PayloadBuilder().Byte(37).Int(7).Int(9));
  EXPECT_TRUE(race.FAtkAni->Playing);
  EXPECT_EQ(g.p.h.w.Notices().back(), GBK(" 遭 ") + GBK("咬伤速度减慢"));

  // A leg or background outside its table, or a cut payload, changes nothing.
  const struct {
    const char* what;
    std::string payload;
  } refused[] = {
      {"background 5", vdtest::RaceSetUpPayload({1, 5, 2}, {{.Id = 3}})},
      {"leg 4", vdtest::RacePositionsPayload({{.Id = kOwn, .Leg = 1, .Distance = 5}, {.Id = 7, .Leg = 4}})},
      {"cut set-up", vdtest::PayloadBuilder().Byte(28).Byte(1)},
      {"cut bite", vdtest::PayloadBuilder().Byte(37).Int(7)},
  };
  // The payloads go to the same race one after another, so a change left by any of them fails the
  // checks. In the leg 4 case the valid own entry with distance 5 comes first; the distance
  // staying 0 shows that the whole payload is checked before any of it is applied.
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_THROW(g.Send(r.payload), vd::RangeError);
    EXPECT_EQ(race.RunnerCount(), 3);
    EXPECT_EQ(race.FState, TPell_SharkRace::kWaiting);
    EXPECT_EQ(race.Runner(1).FDistance, 0);
  }
}
