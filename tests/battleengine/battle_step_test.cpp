// The battle turn loop: the frame entry, the battle step and its effect
// counters, moves, the own fighter's step, the readiness gauge, the action
// frames, the talk script, the re-snap and the end of the own turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/move_timing.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/arena_payloads.h"
#include "support/battle_state_builder.h"
#include "support/game_master_keys.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/request_world.h"
#include "ui/now_time.h"

namespace {

using vdtest::BattleStateBuilder;
using vdtest::PayloadBuilder;

// A connected client with a battle manager; the test owns the battle state.
struct StepWorld {
  // The order of the members matters. They are destroyed from the last to the first, so the battle
  // state goes while the manager, the request world and the host still exist.
  platform::ScopedHeadlessHost host;
  vdtest::RequestWorld w;
  TQM qm;
  std::unique_ptr<TQM_Fight> f;
  // The default world is a grid of nine by nine plain cells with the own fighter of camp 1 in the
  // middle, at (4, 4). Tests that need other fighters, kinds or maps pass their own builder.
  explicit StepWorld(
      BattleStateBuilder B = BattleStateBuilder().Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1)) {
    QM = &qm;
    // The readiness gauge does not fill while the client is unconnected, so the link must be up
    // before any step.
    w.stage.Commute().FGameConnected = true;
    f = B.Build();
    // A borrowed pointer for code that reaches the battle through the global; the unique_ptr stays
    // the owner.
    QMFight = f.get();
    Human& own = f->PlayerTable[0];
    // Standing is the precondition for starting a move: StartOwnMove does nothing while AtRest is
    // 0.
    own.AtRest = 1;
    own.MoveRange = 3;
  }
  ~StepWorld() {
    // The globals are cleared in the body, before the members they point to are destroyed.
    QMFight = nullptr;
    QM = nullptr;
  }
  // A copy would leave the globals pointing at the members of the first object, and either
  // destructor would clear them for both.
  StepWorld(const StepWorld&) = delete;
  StepWorld& operator=(const StepWorld&) = delete;
  void Wait(uint64_t Ms) { host->Advance(Ms); }
  Human& Own() { return f->PlayerTable[0]; }
};

// -- The frame entry -------------------------------------------------------------

TEST(BattleStepDriver, FrameStepRunsItsPhasesOnEveryFrameUnlessTheOwnFighterLeft) {
  // FrameStep returns OwnLeft. When that is not 0 nothing else runs: the trail, the gauge, the
  // view and the merged table keep their values. Otherwise each call makes one step whatever time
  // has passed, so the trail counter rises from 1 by the number of frames.
  struct Row {
    const char* name;
    uint8_t ownLeft;
    uint8_t markerDone;
    std::vector<uint64_t> frames;  // ms before each frame
    uint8_t trailTicks;            // after the frames
    uint8_t readiness;
  };
  const Row rows[] = {
      {"own fighter left", 3, 0, {25, 25}, 1, 0},
      {"two frames 25 ms apart", 0, 0, {25, 25}, 3, 2},
      {"20 ms frames step too", 0, 0, {20, 20, 20}, 4, 2},
      {"marker done", 0, 1, {25}, 2, 1},
  };
  for (const Row& r : rows) {
    StepWorld s;
    s.qm.MarkerDone = r.markerDone;
    s.f->OwnLeft = r.ownLeft;
    s.Own().TrailTicks = 1;
    // A point needs more than 20 ms. With frames of 20 ms the first adds nothing, the second sees
    // 40 ms and adds two points, and the third again sees only 20. That is why three frames end at
    // 2 and not at 3.
    s.Own().SpeedDivisor = 10;  // with the delay of 10: a point per 20 ms
    s.Own().ActionTimer->Restart();
    // An offset the view cannot keep in this small world, so a value of 0 afterwards shows that
    // scrolling ran.
    s.f->ViewX = 5;
    for (uint64_t ms : r.frames) {
      s.Wait(ms);
      EXPECT_EQ(s.f->FrameStep(), r.ownLeft) << r.name;
    }
    EXPECT_EQ(s.Own().TrailTicks, r.trailTicks) << r.name;
    EXPECT_EQ(s.Own().Readiness, r.readiness) << r.name;
    EXPECT_EQ(s.f->ViewX, r.ownLeft ? 5 : 0) << r.name << ": the view is scrolled (and clamped) on every frame";
    // The merged table begins with table number 0; a 1 means that the step has rebuilt it from the
    // player table.
    EXPECT_EQ(s.f->MergedTable[0].TableNo, r.ownLeft ? 0 : 1) << r.name;
  }
}

TEST(BattleStepDriver, ResetViewLaysTheGridOutFromTheAreaExtents) {
  StepWorld s;
  s.f->AreaExtentX = 1000;
  s.f->AreaExtentY = 800;
  // The view, the stamp and the talk flag get values that differ from their reset state, so that
  // each check below proves a write.
  s.f->ViewX = s.f->ViewY = 77;
  s.f->TurnStamp = 5;
  s.qm.TalkShowing = 1;
  s.f->ResetView();
  EXPECT_EQ(s.f->GridOriginX, 404);
  EXPECT_EQ(s.f->GridOriginY, -400);
  EXPECT_EQ(s.f->GridMax, 50);
  EXPECT_EQ(s.f->ViewX + s.f->ViewY, 0);
  EXPECT_EQ(s.f->TurnStamp, -1000);
  EXPECT_EQ(s.qm.TalkShowing, 0);
  // An area past the grid is cut to its last row.
  s.f->AreaExtentY = 4100;
  s.f->ResetView();
  EXPECT_EQ(s.f->GridMax, 250);
}

// The interval is the move time plus a pause. It applies only once the stamped action equals the
// current one; before that there is nothing to wait for.
TEST(BattleStepDriver, OwnActionIntervalHoldsBackTheNextArtByItsMoveTime) {
  StepWorld s;
  Human& own = s.Own();
  own.ActionId = 300103;
  own.ActionLevel = 50;
  s.f->StampedActionId = 300102;
  EXPECT_EQ(s.f->OwnActionInterval(), 0) << "the previous action was not shown yet";
  s.f->StampedActionId = own.ActionId;
  EXPECT_EQ(s.f->OwnActionInterval(), MoveTime(own.ActionId, 10) + 500);
  // Skill 3004 at level 50 shortens both parts: MoveTime is asked with 8 instead of 10, and the
  // pause drops from 500 to 166 ms. OwnMoveTime keeps the move part alone.
  s.w.role.FSkills[0].SkillId = 3004;
  s.w.role.FSkills[0].Level = 50;
  EXPECT_EQ(s.f->OwnActionInterval(), MoveTime(own.ActionId, 8) + 166);
  EXPECT_EQ(s.f->OwnMoveTime, MoveTime(own.ActionId, 8));
}

// -- The battle step ------------------------------------------------------------------

TEST(BattleStepCounters, EffectCountersRunTheirCourseAndStop) {
  StepWorld s(BattleStateBuilder().Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1).Npc(0, 1, 1, 2));
  Human& own = s.Own();
  Human& npc = s.f->NpcTable[0];
  own.BounceTicks = 1;
  own.BounceOffset = 100;
  own.BounceLinked = 1;
  npc.BounceTicks = 1;
  npc.FloatTicksA = 1;  // players only
  own.FloatTicksA = 1;
  own.FloatFlagA = 1;
  own.TrailTicks = 1;
  own.TrailFlag = 1;
  own.TrailInput = 9;
  // 28 and 29 lie on either side of a step: the first needs two steps to reach its end at 30, the
  // second only one, and that one also clears the caption.
  own.EffectTicksC = 28;
  own.EffectTicksB = 29;
  own.ActionCaption = "x";
  own.ShieldNpc = 1;
  own.ShieldLife = 1;
  own.EffectResetG = 4;
  // A held picture (the contest message's state mark 6) does not rise.
  s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(118).Int(own.ManId).Byte(1));
  s.f->RunStep();
  // The input moves into the first trail entry and is emptied; the next step shifts it on to entry
  // 1.
  EXPECT_EQ(own.Trail[0], 9);
  EXPECT_EQ(own.TrailInput, 0);
  EXPECT_EQ(own.EffectTicksC, 29);
  EXPECT_EQ(own.EffectTicksB, 0) << "the caption timer ends at 30";
  EXPECT_EQ(own.ActionCaption, "");
  EXPECT_EQ(own.EffectTicksG, 1) << "G counts from 0";
  EXPECT_EQ(own.StreakTicks, 1) << "held";
  s.f->RunStep();
  EXPECT_EQ(own.EffectTicksC, 0);
  EXPECT_EQ(own.Trail[1], 9);
  // Together with the two steps above this makes 35. The floating text goes from 1 to 36, and G,
  // which began at 0 and wraps at 30, stands at 5.
  for (int k = 0; k < 33; ++k) s.f->RunStep();
  EXPECT_EQ(own.BounceTicks, 0);
  EXPECT_EQ(own.BounceLinked, 0);
  EXPECT_EQ(own.BounceOffset, 95) << "a full bounce ends 5 below its start";
  EXPECT_EQ(npc.BounceTicks, 0);
  EXPECT_EQ(npc.FloatTicksA, 1) << "NPCs run no floating texts";
  EXPECT_EQ(own.FloatTicksA, 36);
  EXPECT_EQ(own.TrailTicks, 0) << "a trail runs 29 steps";
  EXPECT_EQ(own.TrailFlag, 0);
  EXPECT_EQ(own.EffectTicksG, 5) << "G cycles 0..29 while the carried shape stays";
  EXPECT_EQ(own.EffectResetG, 0);
  // After 54 steps the floating text, which would have reached 55, has ended and taken its flag
  // with it.
  for (int k = 0; k < 19; ++k) s.f->RunStep();
  EXPECT_EQ(own.FloatTicksA, 0);
  EXPECT_EQ(own.FloatFlagA, 0);
}

TEST(BattleStepCounters, TheStateMarksOfTheContestMessageRiseOrHoldTheirPicture) {
  StepWorld s(
      BattleStateBuilder().Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1).Player(1, 2, 2, 1));
  Human& own = s.Own();
  Human& other = s.f->PlayerTable[1];
  // 119: kind 3 marks fighter A, kind 5 fighter B; both pictures rise.
  s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(119).Int(own.ManId).Int(other.ManId).Byte(3));
  s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(119).Int(own.ManId).Int(other.ManId).Byte(5));
  EXPECT_EQ(own.PicKind, 3);
  EXPECT_EQ(other.PicKind, 5);
  // The message starts the picture at 1, so 28 steps bring it to 29 and one more ends it at 30,
  // where it falls back to 0.
  for (int k = 0; k < 28; ++k) s.f->RunStep();
  EXPECT_EQ(own.StreakTicks, 29);
  EXPECT_EQ(s.f->MergedTable[1].StreakTicks, 29) << "the drawing's copy rises with it";
  s.f->RunStep();
  EXPECT_EQ(own.StreakTicks, 0) << "the rise ends at 30";
  EXPECT_EQ(other.StreakTicks, 0);
  // 118: kind 1 shows picture 6 where it stands until kind 2 takes it away.
  s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(118).Int(other.ManId).Byte(1));
  // 40 steps are longer than a whole rise, so a count still at 1 proves that this picture is held.
  for (int k = 0; k < 40; ++k) s.f->RunStep();
  EXPECT_EQ(other.PicKind, 6);
  EXPECT_EQ(other.StreakTicks, 1);
  // Kind 2 works at once, without a step in between.
  s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(118).Int(other.ManId).Byte(2));
  EXPECT_EQ(other.PicKind, 0);
  EXPECT_EQ(other.StreakTicks, 0);
}

TEST(BattleStepCounters, RebuildCopiesPlayersThenNpcsWithTheirTableAndClearsTheStepFlags) {
  // The merged table is packed by the fighter counts: two players fill entries 0 and 1, and two
  // NPCs follow in 2 and 3. TableNo tells which table an entry came from, 1 for players and 2 for
  // NPCs.
  StepWorld s(BattleStateBuilder()
                  .Grid(std::vector<std::string>(9, "........."))
                  .Player(0, 4, 4, 1)
                  .Player(1, 2, 2, 1)
                  .Npc(0, 1, 1, 2)
                  .Npc(1, 7, 7, 2));
  s.f->NpcTable[1].Present = 0;  // copied all the same
  // A value the rebuild could not produce, placed in the first entry after the fighters. Since
  // such entries keep old data, readers have to stop at the counts.
  s.f->MergedTable[4].ManId = 77;
  // The flags are requests for one step only and must all be down when it ends.
  s.f->FightersMoved = s.f->NpcsMoved = s.f->OwnActed = s.f->FightersChanged = s.f->RebuildWanted = 1;
  s.f->RunStep();
  const std::vector<Human>& m = s.f->MergedTable;
  EXPECT_EQ(m[0].ManId, s.Own().ManId);
  EXPECT_EQ(m[1].TableNo, 1);
  EXPECT_EQ(m[2].ManId, s.f->NpcTable[0].ManId);
  EXPECT_EQ(m[2].TableNo, 2);
  EXPECT_EQ(m[3].Present, 0);
  EXPECT_EQ(m[3].TableNo, 2);
  EXPECT_EQ(m[4].ManId, 77) << "entries past the fighters are left alone";
  EXPECT_EQ(s.f->FightersMoved + s.f->NpcsMoved + s.f->OwnActed + s.f->FightersChanged + s.f->RebuildWanted, 0);
}

// -- Moves -------------------------------------------------------------------------------

TEST(BattleMoves, TheOwnMoveJumpsTheCellAndTheSpriteWalksThere) {
  // The cell changes at once and only the drawing walks. Everything that asks for the fighter's
  // position or the presence counters therefore sees him on the new cell from the first moment,
  // while AtRest stays 0 until the sprite arrives.
  StepWorld s;
  Human& own = s.Own();
  const BattleCellRecord& from = s.f->CellRecord(4, 4);
  const BattleCellRecord& to = s.f->CellRecord(4, 6);
  s.f->StartOwnMove(4, 6);
  EXPECT_EQ(own.Row, 4);
  EXPECT_EQ(own.Col, 6);
  EXPECT_EQ(own.PrevCol, 4);
  EXPECT_EQ(own.AtRest, 0);
  // The arguments run from the destination back to the start; swapping the pairs would turn the
  // fighter round.
  EXPECT_EQ(own.Facing, FacingBetween(to.ScreenX, to.ScreenY, from.ScreenX, from.ScreenY, 0));
  // The sprite is drawn from its corner, 81 left of and 91 above the cell's screen point.
  EXPECT_EQ(own.DestDrawX, to.ScreenX - 81);
  EXPECT_EQ(s.f->CellRecord(4, 6).CampPresence[1], 99);
  EXPECT_EQ(s.f->CellRecord(4, 4).CampPresence[1], 0) << "the old cell is free";
  // (4, 5) is a neighbour of both the old and the new cell. The 1 shows that the old mark was
  // taken off before the new one was added; otherwise it would read 2.
  EXPECT_EQ(s.f->CellRecord(4, 5).CampPresence[1], 1);
  s.f->StartOwnMove(5, 5);
  EXPECT_EQ(own.Col, 6) << "no second move while walking";
  // The walk: the step snaps it onto the cell and asks for the end check.
  for (int k = 0; k < 200 && own.AtRest == 0; ++k) s.f->RunStep();
  EXPECT_EQ(own.AtRest, 1);
  EXPECT_EQ(own.DrawX, to.ScreenX - 81);
  EXPECT_EQ(own.StandDrawY, to.ScreenY - 91);
  EXPECT_TRUE(s.w.Take().empty()) << "the move command sends 211 itself";
}

// A sprite moves up to 9 per step in these rows. Toward (40, 0) it goes to 9. Toward (5, 2) the
// step would pass the waypoint, so it is undone and the sprite stays at 0; the step that drives
// the walk then has to snap it onto the cell.
TEST(BattleMoves, SpriteStepsAreTakenBackWhenTheyOvershoot) {
  StepWorld s;
  Human& own = s.Own();
  struct Row {
    int32_t x, y, wx, wy, ex, ey;
  };
  for (const Row& r :
       {Row{0, 0, 5, 2, 0, 0}, Row{0, 0, 40, 0, 9, 0}, Row{0, 0, 30, 30, 9, 9}, Row{0, 0, 3, 40, 1, 9}}) {
    own.DrawX = r.x;
    own.DrawY = r.y;
    own.WaypointDrawX = r.wx;
    own.WaypointDrawY = r.wy;
    // The arguments are the table and the index in it: 1 means players, 0 the own fighter.
    s.f->StepSprite(1, 0);
    EXPECT_EQ(own.DrawX, r.ex) << r.wx << "," << r.wy;
    EXPECT_EQ(own.DrawY, r.ey) << r.wx << "," << r.wy;
  }
}

// In mode 1 both ends of the span give 130 and its middle 228, so the arc rises 98 above its ends.
// Mode 2 ends at 150 instead. Mode 0 does not touch the height.
TEST(BattleMoves, FlightHeightFollowsItsCurve) {
  StepWorld s;
  Human& own = s.Own();
  own.FlightSpan = 200;
  own.DestDrawX = 200;
  struct Row {
    uint8_t mode;
    int32_t x;
    int32_t height;
  };
  for (const Row& r : {Row{1, 0, 130}, Row{1, 200, 130}, Row{1, 100, 228}, Row{2, 200, 150}, Row{0, 100, -1}}) {
    own.FlightMode = r.mode;
    // -1 is a value the curve does not give in these rows, so it shows whether the height was
    // written.
    own.FlightHeight = -1;
    own.DrawX = r.x;
    s.f->StepFlight(1, 0);
    EXPECT_EQ(own.FlightHeight, r.height) << int(r.mode) << " at " << r.x;
  }
}

TEST(BattleMoves, NpcMovesDrawTheirSpreadFromTheSeededSource) {
  // The same seed gives the same cells: the NPC's walk is reproducible.
  const auto run = [](uint32_t Seed) {
    StepWorld s(BattleStateBuilder()
                    .Grid(std::vector<std::string>(20, "...................."))
                    .Player(0, 19, 19, 1)
                    .Npc(0, 2, 2, 2));
    // Seeding comes after the world is built, so that draws made during the set-up cannot shift
    // the sequence.
    vd::Rng().Seed(Seed);
    Human& npc = s.f->NpcTable[0];
    npc.MoveRange = 9;
    npc.AtRest = 1;
    npc.TargetIndex = -1;
    s.f->MoveNpcToward(0, 7, 2);
    return std::vector<int32_t>{npc.Row,
                                npc.Col,
                                npc.MoveDestRow,
                                npc.MoveDestCol,
                                npc.Readiness,
                                npc.PendingAction,
                                static_cast<int32_t>(s.w.Take().size())};
  };
  const std::vector<int32_t> a = run(11);
  // The second run builds a whole new world, so equal results depend on the seed alone and not on
  // state left behind by the first.
  EXPECT_EQ(a, run(11));
  // Target 5 rows down with MoveRange 9: the spread is 4, so 0..3 rows on.
  EXPECT_GE(a[0], 2);
  EXPECT_LE(a[0], 5);
  EXPECT_EQ(a[1], 2) << "the column is the target's";
  // A draw of 0 leaves the NPC where it is, and then the gauge and the pending action follow the
  // rules for staying. They are checked only for a real move.
  if (a[0] != 2) {
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(a[5], 1);
  }
  bool moved = false;
  // A single seed may draw 0, so up to 19 seeds are tried until one moves the NPC.
  for (uint32_t seed = 1; seed < 20 && !moved; ++seed) moved = run(seed)[0] != 2;
  EXPECT_TRUE(moved);
}

TEST(BattleMoves, NpcStaysOrCarriesTheOwnFighter) {
  const auto world = [] {
    return BattleStateBuilder().Grid(std::vector<std::string>(9, ".........")).Player(0, 8, 8, 1).Npc(0, 2, 2, 2);
  };
  // A target on its own cell: it stays ready, turned as it was, and sends
  // nothing.
  {
    StepWorld s(world());
    Human& npc = s.f->NpcTable[0];
    npc.MoveRange = 4;
    npc.AtRest = 1;
    npc.Facing = 3;
    s.f->MoveNpcToward(0, 2, 2);
    // 43 is the lowest value that counts as ready, so an NPC that stays can act at once.
    EXPECT_EQ(npc.Readiness, 43);
    EXPECT_EQ(npc.Facing, 3);
    EXPECT_EQ(npc.AtRest, 0) << "a walk of length 0";
    EXPECT_EQ(s.f->NpcsMoved, 1);
    // Exactly 99 and not 198: staying must leave one footprint on the cell.
    EXPECT_EQ(s.f->CellRecord(2, 2).CampPresence[2], 99);
    EXPECT_TRUE(s.w.Take().empty());
  }
  // The own companion's move carries the own fighter: 211, not 212.
  bool moved = false;
  for (uint32_t seed = 1; seed < 40 && !moved; ++seed) {
    StepWorld s(world());
    vd::Rng().Seed(seed);
    Human& npc = s.f->NpcTable[0];
    // The type and the owner's id together make this NPC the own fighter's companion.
    npc.TypeId = 38179;
    npc.OwnerId = s.Own().ManId;
    npc.MoveRange = 4;
    npc.AtRest = 1;
    s.f->MoveNpcToward(0, 2, 6);
    // This seed drew no movement; the next one gets a new world.
    if (npc.Col == 2) continue;
    moved = true;
    EXPECT_EQ(npc.Readiness, 0);
    EXPECT_EQ(npc.PendingAction, 1);
    EXPECT_EQ(npc.MoveDestCol, npc.Col);
    // The old cell need not be 0: when the NPC moves by one column, its old cell is a direct
    // neighbour of the new one and holds a 1.
    EXPECT_LT(s.f->CellRecord(2, 2).CampPresence[2], 99) << "the footprint moved along";
    EXPECT_EQ(s.f->CellRecord(npc.Row, npc.Col).CampPresence[2], 99);
  }
  EXPECT_TRUE(moved);
}

// -- The own fighter's step ----------------------------------------------------------

class BattleOwnStep : public ::testing::Test {
 protected:
  static constexpr uint16_t kItem = 12001;
  static constexpr uint16_t kSlot = 9;
  void SetUp() override {
    // The item table is global and shared with other tests, so its contents are copied here and
    // put back in TearDown.
    savedItems_ = ItemTable;
    // The table is replaced only when it has no entry at the slot; a larger one keeps its other
    // items.
    if (ItemTable.size() <= kSlot) ItemTable.Reset(kSlot + 1);
    ItemIdMap[kItem] = kSlot;
    ItemTable[kSlot] = Item3Record{};
  }
  void TearDown() override {
    ItemIdMap[kItem] = 0;
    ItemTable = savedItems_;
  }
  TZeroedTable<Item3Record> savedItems_;
  // The own fighter walks one cell on and arrives on the item.
  static void ArriveOn(StepWorld& S, uint16_t Item) {
    // The item has to lie on the cell before the move starts. Only StepOwnFighter is called, so
    // walking, arriving and picking up are seen without the rest of the battle step; the step that
    // sets AtRest is the last one.
    S.f->CellRecord(4, 5).CellItem = Item;
    S.f->StartOwnMove(4, 5);
    for (int k = 0; k < 200 && S.Own().AtRest == 0; ++k) S.f->StepOwnFighter();
  }
};

// The notices tell which rule stopped the pick-up. An item that just fills the room gives no
// notice, and one unit more gives the weight notice. Kind 23 does not weigh at all. Item 58027 on
// an ordinary map is passed over without a word, while 58028 on map 9601 gets as far as the weight
// check.
TEST_F(BattleOwnStep, ArrivalPicksUpByTheKindsRules) {
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t map;
    uint16_t item;
    int32_t weightOverLimit;  // item weight minus the room left
    uint8_t siegeOver;
    std::vector<std::string> notices;
  };
  const Row rows[] = {
      {"exactly the limit", 1, 100, kItem, 0, 0, {}},
      {"over the limit", 1, 100, kItem, 1, 0, {GBK("负重不足,无法捡拾")}},
      {"special item never", 1, 100, 58027, 0, 0, {}},
      {"special item on the headquarters map", 12, 9601, 58028, 0, 0, {GBK("负重不足,无法捡拾")}},
      {"tally after the siege", 5, 100, 40421, 0, 1, {GBK("胜败已定,无法捡拾虎符")}},
      {"tally in kind 5", 5, 100, 40423, 0, 0, {}},
      {"tally in kind 13", 13, 100, 33732, 0, 0, {}},
      {"other item in kind 13", 13, 100, kItem, 0, 0, {}},
      {"kind 23 takes anything", 23, 100, kItem, 5, 0, {}},
  };
  for (const Row& r : rows) {
    StepWorld s(
        BattleStateBuilder().Kind(r.kind).Map(r.map).Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1));
    s.f->SiegeOver = r.siegeOver;
    // A fixed strength gives a known load limit. The item's weight is a single byte, so the room
    // left plus the excess must stay within 255 for the cast below to keep its value.
    s.w.role.FStrength = 10;
    const int32_t room = s.w.role.MaxLoad() - s.w.role.CarriedWeight();
    ItemTable[kSlot].Weight = static_cast<uint8_t>(room + r.weightOverLimit);
    ArriveOn(s, r.item);
    EXPECT_EQ(s.Own().AtRest, 1) << r.name;
    EXPECT_EQ(vdtest::NoticeTexts(s.w), r.notices) << r.name;
    // In kinds 5 and 13 an arrival does not ask for the end check; in the other kinds of this
    // table it does.
    EXPECT_EQ(s.f->EndCheckOnArrival, r.kind == 5 || r.kind == 13 ? 0 : 1) << r.name;
  }
}

TEST_F(BattleOwnStep, ArenaArrivalAndPickUpGoRawToTheTransport) {
  StepWorld s(BattleStateBuilder().Kind(19).Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1));
  // The id must match the one in the roster message, or the own man would have no arena slot.
  s.w.ownMan.FId = 31;
  // The server's arena roster lists the own man; one of his item slots holds
  // an item, the others are free.
  struct ClearPlayers {
    ~ClearPlayers() { ClearArenaPlayers(); }
  } clear;
  s.w.stage.DispatchMessage(252, vdtest::ArenaRoster(1, {{31, 3}}));
  s.w.stage.DispatchMessage(252, vdtest::ArenaOwnItem(31, 1, 5, 1));
  ASSERT_EQ(ArenaPlayerAt(arena_msg::SlotOfPlayer(31)).Item(1).FItemId, 5);
  s.f->CellRecord(4, 5).GroundItemByte = 7;
  ArriveOn(s, 0x1234);
  // The arrival goes first, the pick-up second. Numbers are sent low byte first: 04 00 and 05 00
  // are row 4 and column 5, and 34 12 is item 0x1234; the last byte is the cell's GroundItemByte.
  // The explicit lengths 6 and 9 are needed because the text contains zero bytes.
  EXPECT_EQ(s.w.Take(), (std::vector<std::string>{std::string("\xD1\x0C\x04\x00\x05\x00", 6),
                                                  std::string("\xD1\x04\x34\x12\x04\x00\x05\x00\x07", 9)}));
}

// Standing steps work through phases. The first centres the view and the mouse, the second builds
// the move field, and only later ones offer the automatic action, once the gauge has reached 43.
TEST_F(BattleOwnStep, StandingStepsCentreOnceBuildTheFieldAndOfferTheAutomaticAction) {
  StepWorld s;
  s.f->MouseX = 3;
  s.Own().SpeedDivisor = 10;
  s.f->StepOwnFighter();
  EXPECT_EQ(s.f->ViewPhase, 1);
  EXPECT_EQ(s.f->MouseX, 400);
  EXPECT_EQ(s.f->MouseY, 300);
  s.f->StepOwnFighter();
  EXPECT_EQ(s.f->ViewPhase, 2);
  EXPECT_EQ(s.f->MoveCost(4, 5), 1) << "the own move field";
  EXPECT_EQ(s.f->AutoActWanted, 0) << "not ready";
  s.Own().Readiness = 43;
  {
    // A game master's Pause holds the automatic action; a second Pause lets it go.
    vdtest::GameMasterKeys gm(s.Own().ManId);
    // The key is a toggle, so it has to be pressed a second time before the step that expects the
    // action.
    gm.PressBattleKey(s.qm, 19);
    s.f->StepOwnFighter();
    EXPECT_EQ(s.f->AutoActWanted, 0) << "paused";
    gm.PressBattleKey(s.qm, 19);
  }
  s.f->StepOwnFighter();
  EXPECT_EQ(s.f->AutoActWanted, 1);
  // With the own companion the automatic action is its business: 226 asks it.
  s.f->NpcTable[0].TypeId = 38179;
  // The companion index now points at NPC 0, so each of the two steps sends one single-byte
  // request, 226 or hex E2, and lowers the flag that was set before.
  s.Own().CompanionIndex = 0;
  s.f->StepOwnFighter();
  s.f->StepOwnFighter();
  EXPECT_EQ(s.f->AutoActWanted, 0);
  EXPECT_EQ(s.w.Take(), (std::vector<std::string>{std::string(1, '\xE2'), std::string(1, '\xE2')}));
}

// Vitals are compared with the role's values on each call. A rise starts a reaction, and while
// that runs a further rise is left for later; a fall is copied at once, so the fighter does not
// show more than he has.
TEST_F(BattleOwnStep, VitalsAndStatusFollowTheOwnCharacter) {
  StepWorld s;
  Human& own = s.Own();
  own.Life = 50;
  own.InnerForce = 100;
  s.w.role.FQi = 40;
  s.w.role.FInnerForce = 120;
  s.f->SyncOwnVitals();
  EXPECT_EQ(own.Life, 40);
  EXPECT_EQ(own.InnerForce, 120);
  EXPECT_EQ(own.ReactionCounter2, 1);
  s.w.role.FInnerForce = 150;
  s.f->SyncOwnVitals();
  EXPECT_EQ(own.InnerForce, 120) << "a rise waits for the reaction to end";
  s.w.role.FInnerForce = 90;
  s.f->SyncOwnVitals();
  EXPECT_EQ(own.InnerForce, 90) << "a fall is taken at once";

  // Confusion: not ready yet, so the switch waits for the next standing step.
  own.Camp = 1;
  // The counter is copied straight away, but the change of camp would end the turn, so it is only
  // noted in StatusSyncWanted until the fighter is ready.
  s.w.role.FStatusCounters[10] = 4;
  s.w.role.FStatusCounters[27] = 2;
  s.f->SyncOwnStatus();
  EXPECT_EQ(own.StatusCounters[27], 2);
  EXPECT_EQ(s.f->StatusSyncWanted, 1);
  EXPECT_EQ(own.Camp, 1);
  own.Readiness = 50;
  s.f->Command.CommandMode = 2;
  // Phase 2 means that the view is centred and the field built, so the next step goes directly to
  // the waiting status.
  s.f->ViewPhase = 2;
  s.f->StepOwnFighter();
  EXPECT_EQ(s.f->StatusSyncWanted, 0);
  // The fighter changes to camp 3 and the old camp is saved for the way back. Command mode and
  // gauge are cleared with it, which ends the turn he was in.
  EXPECT_EQ(own.Camp, 3);
  EXPECT_EQ(own.SavedCamp, 1);
  EXPECT_EQ(s.f->State10CampSwitch, 1) << "state 10's end gives the camp back";
  EXPECT_EQ(own.CommandCode, 11);
  EXPECT_EQ(s.f->CompanionAuto, 1);
  EXPECT_EQ(own.Readiness, 0);
  EXPECT_EQ(s.f->Command.CommandMode, 0);
}

// The time limit depends on the kind, the map and the pill, and it is inclusive: 30000 ms end a
// pill in kind 11, 29999 do not. In kind 13 the third pill lasts 120000 ms, but 30000 on map 9602.
// In kind 4 the timer still runs after 90000 ms.
TEST_F(BattleOwnStep, PillTimersEndByKindAndMap) {
  struct Row {
    uint8_t kind;
    int32_t map;
    size_t timer;
    uint64_t waitMs;
    bool ends;
  };
  const Row rows[] = {{11, 100, 0, 30000, true},  {11, 100, 2, 29999, false}, {13, 100, 1, 59999, false},
                      {13, 100, 2, 120000, true}, {13, 9602, 2, 30000, true}, {4, 100, 0, 90000, false}};
  for (const Row& r : rows) {
    StepWorld s(
        BattleStateBuilder().Kind(r.kind).Map(r.map).Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1));
    // The id must be the one in the message below, or the role kind would go to nobody.
    s.Own().ManId = 66;
    // The own man's role kind 20, as message 169/37 assigns it.
    s.w.stage.DispatchMessage(169, PayloadBuilder().Byte(37).Int(66).Byte(20).Byte(0).Byte(0));
    // The timer counts from its creation, so it is made after the set-up and directly before the
    // wait.
    s.f->PillTimers[r.timer] = std::make_unique<TGTime>();
    s.f->PillTimers[r.timer]->Text = "A";
    s.Wait(r.waitMs);
    s.f->StepOwnFighter();
    EXPECT_EQ(s.f->PillTimers[r.timer] == nullptr, r.ends) << int(r.kind) << " timer " << r.timer;
    const std::string names[3] = {GBK("狂暴丹"), GBK("铁甲丸"), GBK("不平衡慢跑鞋")};
    EXPECT_EQ(vdtest::NoticeTexts(s.w), r.ends
                                            ? std::vector<std::string>{"A" + GBK("使用") + names[r.timer] + GBK("结束")}
                                            : std::vector<std::string>{});
    // Role kind 20 moves 6 cells.
    EXPECT_EQ(s.Own().MoveRange, r.ends && r.kind == 13 && r.timer == 2 ? 6 : 3);
  }
}

// -- Readiness and the turn ------------------------------------------------------------

TEST(BattleReadiness, TheGaugeFillsByDivisorAndStatusDelay) {
  struct Row {
    const char* name;
    int32_t divisor;
    uint64_t elapsed;
    uint8_t start;
    uint8_t pending;
    uint8_t dead;
    int16_t status;  // index 6 when not 0
    uint8_t expect;
    int32_t remainder;
    bool timerRestarted;
  };
  // The remainder is the elapsed time modulo the divisor alone: 95 mod 20 = 15. A pending action
  // holds the gauge at 42, one below ready, both from 41 + 3 and from a start of 50. 9000 ms make
  // 300 points, stored as 255.
  const Row rows[] = {
      {"divisor 20 (+10)", 20, 95, 0, 0, 0, 0, 3, 15, true},
      {"not a whole point", 20, 30, 5, 0, 0, 0, 5, 0, false},
      {"pending action waits at 42", 20, 95, 41, 1, 0, 0, 42, 15, true},
      {"drops to 42 when above", 20, 35, 50, 1, 0, 0, 42, 15, true},
      {"255 caps", 20, 9000, 0, 1, 0, 0, 255, 0, true},
      {"dead: time dropped", 20, 95, 0, 0, 1, 0, 0, 0, true},
      {"divisor 0: time dropped", 0, 95, 0, 0, 0, 0, 0, 0, true},
      {"sealed acupoints: 1400", 100, 1500, 0, 0, 0, 1, 0, 0, false},
      {"sealed acupoints: a point after 1500", 100, 1501, 0, 0, 0, 1, 1, 1, true},
      {"divisor and delay below 1", -10, 95, 0, 0, 0, 0, 0, 0, true},
  };
  for (const Row& r : rows) {
    StepWorld s;
    Human& own = s.Own();
    own.SpeedDivisor = r.divisor;
    own.Readiness = r.start;
    own.PendingAction = r.pending;
    own.Dead = r.dead;
    own.StatusCounters[6] = r.status;
    own.ActionTimer->Restart();
    s.Wait(r.elapsed);
    s.f->AccumulateReadiness();
    EXPECT_EQ(own.Readiness, r.expect) << r.name;
    EXPECT_EQ(own.ReadinessRemainder, r.remainder) << r.name;
    // An elapsed time of 0 means the timer was restarted. Where the time did not suffice it keeps
    // running, so that short frames add up to a point.
    EXPECT_EQ(own.ActionTimer->ElapsedMs() == 0, r.timerRestarted) << r.name;
  }
}

TEST(BattleReadiness, NoFillWhileUnlinkedOrTalkingAndNpcsUseTheirOwnDelays) {
  StepWorld s(BattleStateBuilder()
                  .Grid(std::vector<std::string>(9, "........."))
                  .Player(0, 4, 4, 1)
                  .Npc(0, 1, 1, 2)
                  .Npc(1, 2, 2, 2));
  Human& own = s.Own();
  own.SpeedDivisor = 10;
  for (Human* n : {&s.f->NpcTable[0], &s.f->NpcTable[1]}) {
    n->SpeedDivisor = 10;
    n->ActionTimer->Restart();
  }
  s.f->NpcTable[1].StatusCounters[3] = 1;  // paralysed NPC: 600 ms more per point
  own.ActionTimer->Restart();
  // All three fills below look at these same 100 ms; no more time passes between them.
  s.Wait(100);
  s.w.stage.Commute().FGameConnected = false;
  s.f->AccumulateReadiness();
  s.w.stage.Commute().FGameConnected = true;
  s.qm.TalkShowing = 1;
  s.f->AccumulateReadiness();
  EXPECT_EQ(own.Readiness, 0);
  s.qm.TalkShowing = 0;
  s.f->AccumulateReadiness();
  // The two refused calls left the timers running, so the time is not lost: 100 / (10 + 10) gives
  // 5 points. An NPC pays no extra delay and gets 100 / 10 = 10; the paralysed one would need more
  // than 600 ms.
  EXPECT_EQ(own.Readiness, 5);
  EXPECT_EQ(s.f->NpcTable[0].Readiness, 10);
  EXPECT_EQ(s.f->NpcTable[1].Readiness, 0);
}

// The blinking colours follow the battle's action frames (one once more than
// 75 ms have passed), not the 20 ms frames of the step.
TEST(BattleReadiness, TheBlinkColourFollowsTheActionFrames) {
  StepWorld s;
  // Starts the action frames at 0, so that the first falls on the fourth step, at 80 ms.
  s.f->FrameTimer.Restart();
  std::vector<uint16_t> seen;
  for (int k = 0; k < 16; ++k) {
    s.Wait(20);
    s.f->FrameStep();
    seen.push_back(s.qm.BlinkColour());
  }
  const uint16_t red = 0xF800, white = 0xFFFF, yellow = 0xFFE0;
  // Sixteen steps of 20 ms make 320 ms with action frames at 80, 160, 240 and 320. Each moves the
  // colour on by one place, through white, yellow and white back to red.
  EXPECT_EQ(seen, (std::vector<uint16_t>{red, red, red, white, white, white, white, yellow, yellow, yellow, yellow,
                                         white, white, white, white, red}));
  EXPECT_EQ(s.f->FrameTotal, 4);
}

// A status counter the server changes during the battle (message 114) reaches
// the own fighter at its next standing step, not before.
TEST(BattleReadiness, AStatusTheServerChangesReachesTheOwnFighterAtItsNextStep) {
  StepWorld s;
  vdtest::ReceiveStatusCounter(3, 40);
  EXPECT_EQ(s.Own().StatusCounters[3], 0) << "not before the step";
  s.f->RunStep();
  EXPECT_EQ(s.Own().StatusCounters[3], 40);
}

TEST(BattleReadiness, ActionFramesAdvancePhasesCaptionsAndReports) {
  StepWorld s;
  Human& own = s.Own();
  own.ActionArmed = 1;
  own.PendingAction = 3;
  own.ActionId = 15;
  own.ActionLevel = 9;
  own.RangeSize = 2;
  own.DrawX = 100;
  s.f->BattleKind = 15;
  // The frame timer must start here, or time from the set-up would count as frames.
  s.f->FrameTimer.Restart();
  s.Wait(74);
  s.f->AdvanceActionFrames(true);
  EXPECT_EQ(own.FrameCounter, 0) << "forced under 75 ms: no frame";
  // With the 74 ms above this makes 674 ms: eight whole frames of 75 ms and a rest too short for a
  // ninth. Eight frames complete one phase, which takes ActionArmed from 1 to 2 and sets the
  // caption.
  s.Wait(75 * 8);
  s.f->AdvanceActionFrames(false);
  EXPECT_EQ(own.ActionArmed, 2);
  EXPECT_EQ(own.ActionCaption, GBK("丢置炸弹"));
  // The caption is centred by its length in bytes: four characters are 8 bytes in GBK, at 7 each
  // to the left, so 100 - 56 + 152 = 196.
  EXPECT_EQ(own.CaptionX, 100 - 7 * 8 + 152);
  EXPECT_EQ(own.EffectTicksB, 1);
  EXPECT_EQ(s.f->FrameTotal, 8);
  s.f->OwnReportHeld = 1;
  // Phase 4 is the last one. When its frames have run, the whole action is cleared, so that no old
  // id, level or range reaches the next one.
  own.ActionArmed = 4;
  s.Wait(75 * 9);
  s.f->AdvanceActionFrames(false);
  EXPECT_EQ(own.ActionArmed, 0);
  EXPECT_EQ(own.PendingAction, 0);
  EXPECT_EQ(own.ActionLevel + own.RangeSize + own.ActionId, 0);
}

// The caption over another player's action that the server reports (215):
// in battle kind 15 always "丢置炸弹", the last rule of the caption, also over
// the kind-4 technique of arts 3607 and 3616.
TEST(BattleReadiness, TheActionCaptionOfAServerReportedActionFollowsItsLastRule) {
  struct Row {
    const char* what;
    uint8_t kind;
    uint8_t pending;
    int32_t actionId;
    std::string caption;
  };
  const Row rows[] = {
      {"the technique of art 3616 in kind 15", 15, 4, 361601, GBK("丢置炸弹")},
      {"a special plain attack in kind 15", 15, 4, 801401, GBK("丢置炸弹")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StepWorld s(BattleStateBuilder()
                    .Kind(r.kind)
                    .Grid(std::vector<std::string>(9, "........."))
                    .Player(0, 4, 4, 1)
                    .Player(1, 2, 2, 2));
    constexpr int32_t kOtherId = 6001;
    Human& other = s.f->PlayerTable[1];
    // The message finds the fighter by his id, so it has to be set before the dispatch.
    other.ManId = other.TypeId = kOtherId;
    other.AtRest = 1;  // standing on its cell, as the own fighter of the world
    // The player table was edited by hand, so the counts have to be brought up to date before the
    // steps walk it.
    s.f->RecountFighters();
    s.f->FrameTimer.Restart();
    // Fighter 6001 prepares (phase 1) action r.actionId at (2, 2) toward (4, 4).
    s.w.stage.DispatchMessage(215, PayloadBuilder()
                                       .Int(kOtherId)
                                       .Byte(r.pending)
                                       .Byte(1)
                                       .Int(r.actionId)
                                       .Byte(0)
                                       .Byte(2)
                                       .Byte(2)
                                       .Byte(4)
                                       .Byte(4)
                                       .Byte(6));
    ASSERT_EQ(other.ActionArmed, 1);
    // Frames of 20 ms: an action frame every fourth, the rollover at the 8th.
    for (int k = 0; k < 36; ++k) {
      s.Wait(20);
      s.f->FrameStep();
    }
    EXPECT_EQ(other.ActionArmed, 2) << "the first rollover";
    EXPECT_EQ(other.ActionCaption, r.caption);
  }
}

// The lag is counted in whole action frames of 75 ms and the largest value is kept: 75 * 9 + 74 ms
// count as 9, and the shorter gap after it does not lower that. Steady steps of 20 ms reach 1,
// since every fourth finds 80 ms. 300 frames are sent as 255, the most a byte can hold.
TEST(BattleReadiness, RequestTwoThirtySevenReportsTheLongestLagBetweenSteps) {
  struct Row {
    const char* name;
    std::vector<uint64_t> gaps;  // ms before each battle step
    uint8_t lag;
  };
  const Row rows[] = {
      {"no step yet", {}, 0},
      {"steady frames", {20, 20, 20, 20, 20, 20}, 1},
      {"the longest of several stalls", {75 * 3, 75 * 9 + 74, 75 * 2}, 9},
      {"a stall past a byte's range", {20, 75 * 300}, 255},
  };
  for (const Row& r : rows) {
    StepWorld s;
    for (uint64_t ms : r.gaps) {
      s.Wait(ms);
      s.f->FrameStep();
    }
    // Empties the queue, so that only the answer to message 237 is compared.
    s.w.Take();
    HandleBattleMessage(237, "");
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{vdtest::P().Byte(237).Byte(r.lag).Build()}) << r.name;
  }
}

TEST(BattleReadiness, TurnEndRemembersTheCommandAndMaskAllowsRows) {
  StepWorld s;
  Tvr_GameSet options;
  vr_GameSet = &options;
  // The special option "战斗快捷" (as the settings window stores it) makes
  // the turn's end remember the command for repetition.
  struct Row {
    uint8_t repeat, mode, level, sub, bag;
    uint8_t lastCommand, lastSub, pending;
  };
  // At bar level 2 the chosen sub-entry 5 is remembered; at level 1 the command itself stands in
  // for it. Mode 16 is not remembered. Mode 27, opened from the bar, is remembered but not set to
  // repeat. With the option off nothing is kept.
  const Row rows[] = {
      {1, 3, 2, 5, 0, 3, 5, 1},    {1, 3, 1, 5, 0, 3, 3, 1}, {1, 16, 1, 0, 0, 0, 0, 0},
      {1, 27, 1, 0, 1, 27, 27, 0}, {0, 3, 1, 0, 0, 0, 0, 0}, {0, 3, 2, 5, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // A fresh command state for each row, or the command remembered by the row before would hide
    // one that was not stored.
    s.f->Command = CommandState{};
    options.SetSpecial(TSpecialOption::BattleShortcuts, r.repeat);
    s.f->Command.CommandMode = r.mode;
    s.f->Command.CommandBarLevel = r.level;
    s.f->Command.SelectedSubEntry = r.sub;
    s.f->Command.BagOpenedFromBar = r.bag;
    s.Own().Readiness = 60;
    s.f->EndOwnTurn(true);
    EXPECT_EQ(s.f->Command.LastCommand, r.lastCommand) << int(r.mode);
    EXPECT_EQ(s.f->Command.LastSubEntry, r.lastSub) << int(r.mode);
    EXPECT_EQ(s.f->Command.RepeatPending, r.pending) << int(r.mode);
    EXPECT_EQ(s.f->Command.CommandMode, 0);
    EXPECT_EQ(s.Own().Readiness, 0);
  }
  s.Own().Readiness = 60;
  s.f->Command.CommandMode = 2;
  // False closes the command but keeps the gauge, so the fighter can still act in this turn.
  s.f->EndOwnTurn(false);
  EXPECT_EQ(s.Own().Readiness, 60);
  EXPECT_EQ(s.f->Command.CommandMode, 0);
  // A firearm being readied keeps the shot and the gauge.
  s.w.ownMan.FId = s.Own().ManId;
  s.Own().WeaponId = 14905;
  s.Own().FirearmState = new KTime();
  // A running firearm timer blocks the end of the turn even when true is passed: neither the
  // command mode nor the gauge changes.
  s.Own().FirearmState->FRunning = 1;
  s.f->Command.CommandMode = 3;
  s.f->EndOwnTurn(true);
  EXPECT_EQ(s.f->Command.CommandMode, 3);
  EXPECT_EQ(s.Own().Readiness, 60);
  vr_GameSet = nullptr;

  // 42 and 43 are the two sides of the limit. A pending action holds the gauge at 42 for this
  // reason.
  s.Own().Readiness = 42;
  EXPECT_FALSE(s.f->OwnFighterReady());
  s.Own().Readiness = 43;
  EXPECT_TRUE(s.f->OwnFighterReady());
  // Action n is allowed by bit n - 1: action 8 needs 128, action 2 needs 2. Numbers outside 1 to 8
  // have no bit and are refused even by a full mask.
  EXPECT_TRUE(ActionAllowedByMask(8, 128));
  EXPECT_TRUE(ActionAllowedByMask(1, 1));
  EXPECT_FALSE(ActionAllowedByMask(2, 1));
  EXPECT_FALSE(ActionAllowedByMask(9, 255));
  EXPECT_FALSE(ActionAllowedByMask(0, 255));

  // With both flags down the call does nothing and gives no notice, so it may be made at any time.
  s.f->CancelContinuousAction();
  EXPECT_TRUE(vdtest::NoticeTexts(s.w).empty());
  s.f->ContinuousOn = s.f->ContinuousArmed = 1;
  s.f->CancelContinuousAction();
  EXPECT_EQ(s.f->ContinuousOn + s.f->ContinuousArmed, 0);
  EXPECT_EQ(vdtest::NoticeTexts(s.w), std::vector<std::string>{GBK("取消连续动作")});
}

TEST(BattleReadiness, TalkScriptShowsEachLineForItsLength) {
  StepWorld s(BattleStateBuilder().Kind(3).Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1));
  // Five lines get a speaker and the sixth stays empty; that empty line is what ends the talk.
  for (size_t i = 0; i < 5; ++i) {
    s.f->TalkScript[i].Bytes[0] = 0xFF;  // any fighter speaks
    s.f->TalkScript[i].Bytes[1] = 0xFF;
  }
  s.f->ScriptTimer.Restart();
  // Without texts every line lasts 800 ms.
  std::vector<int> shown;
  // 250 frames of 20 ms are 5000 ms, longer than the 4000 ms that five lines of 800 ms need, so
  // the end of the talk falls inside the loop.
  for (int frame = 0; frame < 250; ++frame) {
    s.f->RunBattleScript();
    // Records a line only when it changes, which reduces the 250 frames to the order of the lines
    // shown.
    if (shown.empty() || shown.back() != s.f->ScriptLine) shown.push_back(s.f->ScriptLine);
    s.Wait(20);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.qm.TalkShowing, 0) << "the first empty line ends the talk";
  EXPECT_EQ(s.f->ScriptTimer.Counter, 5);
  // In view mode 6 the talk is not run; a talk that is still showing is taken down by the next
  // call.
  s.f->ViewMode = 6;
  s.qm.TalkShowing = 1;
  s.f->RunBattleScript();
  EXPECT_EQ(s.qm.TalkShowing, 0);
}

// A start value of 1 only moves the countdown to 2 and leaves the fighters alone. The next four
// calls put them back on their cells, through 4, 5 and 6 to 0, and at 0 further calls do nothing.
TEST(BattleReadiness, SnapCountdownReSnapsFourFrames) {
  StepWorld s;
  s.f->SnapCountdown = 1;
  std::vector<int> countdown, snapped;
  for (int frame = 0; frame < 7; ++frame) {
    // Moves the sprite off its cell before every call, so that a changed value shows that this
    // very frame snapped it.
    s.Own().DrawX = -1;
    s.f->SnapFightersToCells();
    countdown.push_back(s.f->SnapCountdown);
    snapped.push_back(s.Own().DrawX != -1 ? 1 : 0);
  }
  EXPECT_EQ(countdown, (std::vector<int>{2, 4, 5, 6, 0, 0, 0}));
  EXPECT_EQ(snapped, (std::vector<int>{0, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(s.Own().DestDrawX, s.f->CellRecord(4, 4).ScreenX - 81);
}

}  // namespace
