// The event runner: the refusals of Happen in their order with their log
// lines, the encounter roll under a seeded random source, the three ways an
// event's effects go (verification, result wait, queued), the follow-up and
// result events and the game master's test command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/battle_start_writers.h"
#include "support/log_capture.h"
#include "support/map_event_request.h"
#include "support/own_value_messages.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/ship_writers.h"
#include "support/trigger_world.h"
#include "ui/now_time.h"
#include "world/people/group_manager.h"
#include "world/people/horse.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_obj_array.h"

using vdtest::TriggerWorld;

namespace {

// The two forms of the busy state as they reach the server: last byte 2 when the runner becomes
// busy, 1 when it is free again. A verification that is given up must send the second after the
// first.
const std::string kBusy = vdtest::Bytes({36, 5, 2});
const std::string kFree = vdtest::Bytes({36, 5, 1});

// A trigger world with the main log, the account "acc", a battlefield
// manager and object slot 5 holding an object of the kind given, running the
// test event 3.
class Runner : public ::testing::Test {
 public:
  // The account appears at the end of the log lines, so it is fixed here. The log is emptied last,
  // which lets each test compare the complete list of lines without those of the setup.
  Runner() {
    w.stage.Account = "acc";
    w.SetOwn(5000);
    QM = &qm;
    log.TakeMainLines();
  }
  // QM points at a member of this fixture and would dangle once the test is over.
  ~Runner() override { QM = nullptr; }

  // Works on the one object in slot 5 and overwrites it in place. Fields that are not set here
  // keep their values between calls, Chance among them, so a test that depends on the chance sets
  // it after Put.
  TKeld_Object& Put(uint8_t kind, std::vector<int32_t> events = {3}) {
    TKeld_Object& o = w.objects->Objects[5];
    o.RecordId = 1;
    o.Slot = 5;
    o.objType = kind;
    o.Events = std::move(events);
    return o;
  }
  // Event E of the pack with conditions and effects (numbers into the tables).
  TKeld_Event& Event(int32_t e, std::vector<int32_t> conditions, std::vector<int32_t> effects) {
    TKeld_EventPack& p = *w.pack;
    // The runner refuses numbers outside the loaded count, so the count is raised to cover the
    // event: event 8 needs at least 9. The status is left as it was.
    if (p.EventTable.Count <= e) p.EventTable.Count = e + 1;
    TKeld_Event& ev = p.EventTable.Items[static_cast<size_t>(e)];
    ev.Conditions = std::move(conditions);
    ev.Effects = std::move(effects);
    return ev;
  }
  TKeld_Effect& Effect(int32_t f, uint8_t kind) {
    TKeld_EventPack& p = *w.pack;
    if (p.EffectTable.Count <= f) p.EffectTable.Count = f + 1;
    TKeld_Effect& e = p.EffectTable.Items[static_cast<size_t>(f)];
    e.Kind = kind;
    // The loader gives each effect its own number, and the queued copies are recognised by it, so
    // a hand-made effect needs it as well.
    e.Index = f;
    return e;
  }
  // Gives one entry for each queued effect, not for each event: an event that queued two effects
  // appears twice.
  std::vector<int32_t> QueuedEvents() const {
    std::vector<int32_t> out;
    for (const auto& e : w.scene.FEffects) out.push_back(e->EventIndex);
    return out;
  }

  TriggerWorld w;
  vdtest::LogCapture log;
  TQM qm;
};

}  // namespace

TEST_F(Runner, HappenRefusesInOrderWithItsLogLines) {
  struct Case {
    std::string name;
    std::function<void(Runner&)> set;
    std::vector<std::string> lines;
  };
  // The order is tested by setting two reasons at once and expecting the lines of the earlier one.
  // Busy together with a result wait logs nothing, for example, because busy is looked at first
  // and refuses silently.
  const std::vector<Case> cases = {
      {"busy, nothing logged", [](Runner& r) { r.w.pack->Busy = true; }, {}},
      {"busy before a result wait",
       [](Runner& r) {
         r.w.pack->Busy = true;
         r.w.pack->FWaitResult = true;
       },
       {}},
      {"result wait before an open talk",
       [](Runner& r) {
         r.w.pack->FWaitResult = true;
         r.w.pack->CloseFight = true;
       },
       {"TKeld_EventPack.Happen(FWaitResult, ObjID=5)! account=acc"}},
      {"an open talk before a scene change",
       [](Runner& r) {
         r.w.pack->CloseFight = true;
         r.w.scene.FWaitWorld = 1;
       },
       {"TKeld_EventPack.Happen(CloseFight, ObjID=5)! account=acc"}},
      {"a scene change awaited",
       [](Runner& r) { r.w.scene.FChangeAsked = 1; },
       {"TKeld_EventPack.Happen(ObjID=5, SceChanging=0, SendChangeScene=1)! account=acc"}},
      {"effects queued, a trigger area",
       [](Runner& r) { r.w.scene.AddPendingEffect({}); },
       {"TKeld_EventPack.Happen(ObjID=5, EffCount=1, objtype=0)! account=acc"}},
      {"effects queued, a creature",
       [](Runner& r) {
         r.Put(3);
         r.w.scene.AddPendingEffect({});
         r.w.scene.AddPendingEffect({});
       },
       {"TKeld_EventPack.Happen(ObjID=5, EffCount=2, objtype=3)! account=acc"}},
      {"a creature refused to a merchant",
       [](Runner& r) {
         // A creature refused to a merchant's figure leaves two lines, an encounter one. The
         // figure must be set after the loop's own SetOwn call, which would otherwise put the
         // ordinary one back.
         r.Put(3);
         r.w.SetOwn(5000, 12);
       },
       {"TKeld_EventPack.Happen(objType = 3, ObjID=5)! account=acc",
        "TKeld_EventPack.Happen(items[5].objType=3, FBody=12)! account=acc"}},
      {"an encounter refused to a merchant",
       [](Runner& r) {
         r.Put(1);
         r.w.SetOwn(5000, 138);
       },
       {"TKeld_EventPack.Happen(items[5].objType=1, FBody=138)! account=acc"}},
      {"an encounter refused to ids 90..400",
       [](Runner& r) {
         r.Put(1);
         r.w.SetOwn(90);
       },
       {"TKeld_EventPack.Happen(ID=90)! account=acc"}},
      {"an unknown object kind", [](Runner& r) { r.Put(4); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runner& r = *this;
    w.scene.ClearPendingEffects();
    w.scene.FWaitWorld = w.scene.FChangeAsked = 0;
    w.pack->Busy = w.pack->FWaitResult = w.pack->CloseFight = false;
    w.SetOwn(5000);
    Put(0);
    c.set(r);
    // Taken after the case was set up, because some cases queue effects themselves. A refusal must
    // neither add to the queue nor empty it.
    const int32_t queued = w.scene.FEffectCount;
    // Set to true so that the check below can see the clearing, even for refusals that return
    // without a log line.
    w.pack->Happened = true;
    EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
    EXPECT_FALSE(w.pack->Happened) << "cleared at every call";
    EXPECT_EQ(log.TakeMainLines(), c.lines);
    EXPECT_EQ(w.scene.FEffectCount, queued);
    EXPECT_TRUE(w.Take().empty());
  }
  EXPECT_FALSE(w.pack->Happen(3200, {})) << "a slot outside the array";
}

// No message sets the wait flag, so the test sets it; while it stands no map
// event runs, and only the server's release with byte 1 (184/176) ends it.
TEST_F(Runner, AMapEventWaitsForTheServersRelease) {
  w.AddNpc(39010, 5, "npc");
  Put(0, {3});
  // The wait refuses like busy does, without a log line, but Happened is still cleared.
  w.pack->FWaitRandom = 1;
  w.pack->Happened = true;
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_FALSE(w.pack->Happened);
  w.stage.DispatchMessage(184, vdtest::Bytes({176, 2}));
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5))) << "byte 2 releases nothing";
  EXPECT_TRUE(QueuedEvents().empty());
  EXPECT_TRUE(log.TakeMainLines().empty());
  w.stage.DispatchMessage(184, vdtest::Bytes({176, 1}));
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{3});
  w.scene.ClearPendingEffects();
}

TEST_F(Runner, EachObjectKindRunsItsEvents) {
  Tvr_NPC& npc = w.AddNpc(39010, 5, "npc");
  // The three events show the walk: -1 is refused with a line, 3 runs and ends the walk at
  // position 1, and 4 is never tried. Had the walk gone on, the queue would hold 4 as well.
  Put(0, {-1, 3, 4});
  w.pack->FromHunter = true;
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{3}) << "the first event that runs ends the walk";
  EXPECT_FALSE(w.pack->FromHunter);
  EXPECT_EQ(w.pack->ObjectEventPos, 1);
  EXPECT_EQ(w.pack->ObjectEvents, (std::vector<int32_t>{-1, 3, 4}));
  EXPECT_EQ(w.pack->CurrentObject.Object(), w.objects->At(5));
  EXPECT_EQ(log.TakeMainLines(), (std::vector<std::string>{"TKeld_EventPack.Happen(objType = 0, ObjID=5)! account=acc",
                                                           "TKeld_EventPack.Happen1(EventID=-1)! account=acc"}));
  w.scene.ClearPendingEffects();

  Put(3);
  // The NPC is passed in, but for kind 3 the effects are tied to the object in the slot. Kind 2
  // below ties them to the NPC instead, with the same arguments.
  EXPECT_TRUE(w.pack->Happen(5, &npc));
  EXPECT_TRUE(w.pack->FromHunter);
  EXPECT_EQ(w.scene.FEffectSources[0].Object(), w.objects->At(5)) << "a creature is its own source";
  w.scene.ClearPendingEffects();

  Put(2);
  EXPECT_TRUE(w.pack->Happen(5, &npc));
  EXPECT_FALSE(w.pack->FromHunter);
  EXPECT_EQ(w.scene.FEffectSources[0].Npc(), &npc) << "a selected NPC's effects go with the NPC";
  EXPECT_EQ(w.pack->CurrentObjectKey, 5);
  log.TakeMainLines();
  w.scene.ClearPendingEffects();

  // Full bags: 386 items in all and 286 outside bag 5.
  w.role.FBags[0].FilledCount = 286;
  w.role.FBags[4].FilledCount = 100;
  const std::string full = GBK("身上物品已满");
  // Both refused calls write a log line, while the notice is not repeated as long as the first one
  // is still waiting.
  EXPECT_FALSE(w.pack->Happen(5, &npc));
  EXPECT_FALSE(w.pack->Happen(5, &npc));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{full}) << "shown once while it waits in the queue";
  EXPECT_EQ(log.TakeMainLines(),
            (std::vector<std::string>{"TKeld_EventPack.Happen(objType = 2, ObjID=5)! account=acc",
                                      "TKeld_EventPack.Happen(objType = 2, ObjID=5)! account=acc"}));
  // The 286 items outside bag 5 stay as they are, so this run depends on the total alone: 286 and
  // 99 make 385, one below the refused 386.
  w.role.FBags[4].FilledCount = 99;
  EXPECT_TRUE(w.pack->Happen(5, &npc)) << "385 items in all";
  log.TakeMainLines();
  w.role.FBags[4].FilledCount = 100;
  w.PlaceOwnMan(0, 0, 17050);
  EXPECT_TRUE(w.pack->Happen(5, &npc)) << "map 17050 runs even with full bags";
  EXPECT_EQ(log.TakeMainLines(),
            (std::vector<std::string>{
                "TKeld_EventPack.Happen(objType = 2, ObjID=5)! account=acc",
                "TKeld_EventPack.Happen(objType(1) = 2, ObjID=5, vr_Mans.MyRole.NowMap=17050)! account=acc"}));
  // Still the notice from before: neither of the two runs that went through added another.
  EXPECT_EQ(w.Notices().size(), 1u);
}

// The distance needed depends on the state: 800 units in state 0, 50 in state 1, none in state 2.
// Passing the gate uses up the distance whether or not the rolls succeed, so a distance of 0
// afterwards is the sign that it was open.
TEST_F(Runner, TheEncounterDistanceGates) {
  TKeld_Object& area = Put(1);
  area.Chance = 100;
  struct Case {
    std::string name;
    uint8_t state;
    float walked;
    bool passesGate;
  };
  for (const Case& c : std::vector<Case>{{"state 0 at 799", 0, 799, false},
                                         {"state 0 at 800", 0, 800, true},
                                         {"state 1 at 49", 1, 49, false},
                                         {"state 1 at 50 units", 1, 50, true},
                                         {"state 2 without a gate", 2, 0, true}}) {
    SCOPED_TRACE(c.name);
    w.role.EncounterState = c.state;
    w.role.EncounterDistance = c.walked;
    // A threshold roll under 50 refuses after the gate: a refusal there shows
    // that the gate passed without running anything.
    bool refusedLater = false;
    // Looks for a seed whose second roll is below 50. The runner's source is then given that seed
    // and draws the same numbers: the chance of 100 passes any first roll, the second one refuses.
    // Happen thus returns false in every case, and the distance and the state are what tell the
    // cases apart.
    for (uint32_t seed = 1; !refusedLater; ++seed) {
      vd::Random probe(seed);
      probe.Next(100);  // the chance roll
      if (probe.Next(100) < 50) {
        vd::Rng().Seed(seed);
        refusedLater = true;
      }
    }
    EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
    EXPECT_EQ(w.role.EncounterDistance, c.passesGate && c.state < 2 ? 0.0f : c.walked) << "reset when passed";
    EXPECT_EQ(w.role.EncounterState, c.passesGate && c.state == 0 ? 1 : c.state)
        << "a refused roll moves a fresh state to 1; a closed gate keeps it";
  }

  // Aboard the own ship the ship's distance counts, and its state 7 blocks.
  TMarn_BoatManager boats;
  vr_BoatManager = &boats;
  TMarn_Boat& ship = vdtest::GiveOwnShip(boats, 5000, 1);
  boats.FAtSea = 1;
  // Enough for the gate, so the refusal that follows comes from state 7 of the ship, and it leaves
  // both distances as they were.
  boats.FTravelled = 900;
  ship.FState = 7;
  w.role.EncounterState = 1;
  w.role.EncounterDistance = 1000;
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(boats.FTravelled, 900);
  EXPECT_EQ(w.role.EncounterDistance, 1000) << "the walked distance is not the ship's";
  ship.FState = 0;
  vd::Rng().Seed(1);
  // The result is ignored: the travelled distance is used up when the gate opens, whatever the
  // rolls say after it.
  w.pack->Happen(5, w.objects->At(5));
  EXPECT_EQ(boats.FTravelled, 0);
  // The manager is local to this test, so the global pointer must not outlive it.
  vr_BoatManager = nullptr;
}

TEST_F(Runner, SeededEncounterRolls) {
  // Without a special item in use the threshold roll needs at least 50.
  struct Case {
    uint8_t chance;
    int32_t threshold;
  };
  // The two comparisons differ in direction. The chance refuses when it is below its roll, so 60
  // lets the rolls 0 to 60 through. The threshold refuses when it is above its roll, so 50 lets 50
  // to 99 through. A chance of 0 therefore still runs when the roll is 0.
  const std::vector<Case> cases = {{100, 50}, {0, 50}, {60, 50}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE("chance " + std::to_string(c.chance) + " seed " + std::to_string(seed));
      // The event of an earlier seed may still be queued, and the count below must show what this
      // seed did.
      w.scene.ClearPendingEffects();
      TKeld_Object& area = Put(1);
      area.Chance = c.chance;
      // State 2 has no distance gate, so the two rolls alone decide.
      w.role.EncounterState = 2;
      // A second generator with the same seed foretells the numbers the runner will draw. The
      // order must match the runner's: first the chance, then the threshold.
      vd::Random probe(seed);
      const int32_t chanceRoll = static_cast<int32_t>(probe.Next(100));
      const int32_t thresholdRoll = static_cast<int32_t>(probe.Next(100));
      const bool runs = !(c.chance < chanceRoll) && !(c.threshold > thresholdRoll);
      vd::Rng().Seed(seed);
      EXPECT_EQ(w.pack->Happen(5, w.objects->At(5)), runs);
      EXPECT_EQ(w.scene.FEffectCount, runs ? 1 : 0);
      if (c.chance == 0 && runs) {
        EXPECT_EQ(chanceRoll, 0) << "chance 0 runs only on a roll of 0";
      }
    }
  }
  // A roll of 0 does run a chance of 0.
  uint32_t zero = 1;
  // Both rolls must be right: 0 for the chance and at least 50 for the threshold, which would
  // refuse otherwise.
  for (;; ++zero) {
    vd::Random probe(zero);
    if (probe.Next(100) == 0 && probe.Next(100) >= 50) break;
  }
  w.scene.ClearPendingEffects();
  Put(1).Chance = 0;
  vd::Rng().Seed(zero);
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5)));

  // A refused roll moves a fresh state to 1; the state stays 1 after that.
  Put(1).Chance = 0;
  uint32_t seed = 1;
  while (vd::Random(seed).Next(100) == 0) ++seed;
  w.role.EncounterState = 0;
  w.role.EncounterDistance = 800;
  vd::Rng().Seed(seed);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(w.role.EncounterState, 1);
  // The state is 1 now, so 50 units open the gate. The same seed brings the same refusal, which
  // shows that a second failure does not move the state any further.
  w.role.EncounterDistance = 50;
  vd::Rng().Seed(seed);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(w.role.EncounterState, 1);
  EXPECT_EQ(w.role.EncounterDistance, 0) << "state 1 needs only 50 units";
}

TEST_F(Runner, ABattleEndsTheShortWaitOfARefusedEncounter) {
  // The own man walks as his step moves him: a walk too long for one step
  // lands at once and counts 1000 units.
  w.PlaceOwnMan(0, 0);
  // Walks by real steps, so that the distance is counted by the walking code and not set by the
  // test. The limit of 500 frames ends the loop if the man never arrives.
  const auto walk = [this](int32_t X) {
    w.ownMan.WalkTo(X, 0);
    for (int i = 0; i < 500 && w.ownMan.FAction != 0; ++i) {
      w.ui.Frame();
      w.ownMan.Update();
    }
  };
  // A refused roll lowers the next roll's walk to 50 units.
  Put(1).Chance = 0;
  uint32_t seed = 1;
  while (vd::Random(seed).Next(100) == 0) ++seed;
  // The 1000 units counted for this long walk are more than the 800 of state 0, so the gate opens
  // and the chance of 0 can refuse the roll.
  walk(4000);
  vd::Rng().Seed(seed);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  ASSERT_EQ(w.role.EncounterState, 1);

  // A battle entered through message 209 and left through the scene.
  w.stage.DispatchMessage(209, vdtest::BattleStartPayload(4, 0));
  ASSERT_NE(QMFight, nullptr);
  w.scene.LeaveBattle();
  ASSERT_EQ(QMFight, nullptr);

  // The next roll needs 800 units again: 50 don't open the gate.
  Put(1).Chance = 100;
  walk(4050);
  // The refused roll had used up the distance, so only the 50 units from 4000 to 4050 count. In
  // state 1 they would be enough; that they are not shows that the battle brought the longer wait
  // back.
  ASSERT_EQ(w.role.EncounterDistance, 50.0f);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(w.role.EncounterDistance, 50.0f) << "the gate stayed shut";
  EXPECT_EQ(w.scene.FEffectCount, 0);
  // Another walk too long for one step, which adds enough for the 800 units. The seed is then
  // picked so that the rolls can't refuse.
  walk(9000);
  uint32_t runs = 1;
  for (;; ++runs) {
    vd::Random probe(runs);
    probe.Next(100);  // the chance roll: 100 passes any
    if (probe.Next(100) >= 50) break;
  }
  vd::Rng().Seed(runs);
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5)));
  EXPECT_EQ(w.role.EncounterDistance, 0.0f);
}

TEST_F(Runner, EncounterRefusalsBeforeTheRoll) {
  TKeld_Object& area = Put(1);
  area.Chance = 100;
  // State 27068 by day on open country, alone.
  w.role.EncounterState = 0;
  w.role.EncounterDistance = 800;
  w.role.FEquip[2].ItemId = 27068;
  w.scene.FHour = 2;
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  // This refusal counts like a failed roll: the fresh state moves to 1.
  EXPECT_EQ(w.role.EncounterState, 1);
  EXPECT_TRUE(w.pack->IsOpenCountryMap());
  // Taken off again, since it must not have a part in the cases below.
  w.role.FEquip[2].ItemId = 0;
  // The guardian smoke: a permille roll of at most 5 runs.
  w.role.FGuardianSmoke = 1;
  w.role.EncounterState = 2;
  // One seed for each side of the limit: a first roll of 0 to 5 runs, 6 and above refuses. That is
  // 6 rolls in 1000. Only the first roll is picked, so the outcome must not hang on any later one.
  uint32_t low = 1, high = 1;
  while (vd::Random(low).Next(1000) > 5) ++low;
  while (vd::Random(high).Next(1000) <= 5) ++high;
  vd::Rng().Seed(high);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5)));
  vd::Rng().Seed(low);
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5)));
  w.scene.ClearPendingEffects();
  w.role.FGuardianSmoke = 0;
  // An item in continuous use (announced by the server): one roll in a
  // hundred (99) skips the rest.
  Ttolv_HighLevelSkill skill;
  vr_HighLevelSkill = &skill;
  vr_NowTime = 5000;
  {
    vdtest::ScopedMessageStage stage;
    vdtest::ReceiveItemInUse(58372);
  }
  uint32_t ninetyNine = 1;
  while (vd::Random(ninetyNine).Next(100) != 99) ++ninetyNine;
  // State 0 with no distance walked would shut the gate on an ordinary encounter. A run can only
  // come from the roll of 99.
  w.role.EncounterState = 0;
  w.role.EncounterDistance = 0;
  vd::Rng().Seed(ninetyNine);
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5))) << "no distance, no chance needed";
  vr_HighLevelSkill = nullptr;
  vr_NowTime = 0;
  // The map right after 1868, which is the last open one of its range.
  w.PlaceOwnMan(0, 0, 1869);
  EXPECT_FALSE(w.pack->IsOpenCountryMap());
}

// The guardian smoke acts for a man in no team: while his team lives the
// ordinary rolls decide; once the team is disbanded (he keeps its id) the
// smoke's roll decides again.
TEST_F(Runner, TheGuardianSmokeWaitsOnlyWhileTheTeamLives) {
  TKeld_Object& area = Put(1);
  area.Chance = 0;
  w.role.FGuardianSmoke = 1;
  // A first roll that runs the smoke (at most 5 of 1000); without the smoke
  // the same rolls pass the area's chance of 0 and then fail the threshold
  // (a second percent below 50).
  auto smokeOnly = [](uint32_t Seed) {
    // Two generators start from the same seed because the runner makes either the permille roll or
    // the percent roll first, from the same point of the sequence. The seed wanted lets the smoke
    // run and the ordinary rolls fail, so the result of Happen tells which of the two was used.
    vd::Random r(Seed);
    const bool smoke = r.Next(1000) <= 5;
    vd::Random p(Seed);
    const bool chance = p.Next(100) == 0;
    return smoke && chance && p.Next(100) < 50;
  };
  uint32_t seed = 1;
  while (!smokeOnly(seed)) ++seed;
  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
  Tvr_PlayerManager players;
  vr_PartyManager = &parties;
  vr_GroupManager = &groups;
  vr_PlayerManager = &players;
  constexpr int32_t kLeader = 6001;
  players.AddPlayer(5000);
  players.AddPlayer(kLeader);
  w.SeatOwnMan(5000).NowMap = 1000;
  w.men.AddMan(kLeader);
  vdtest::LeadParty(w.stage, kLeader);
  vdtest::JoinParty(w.stage, 5000, kLeader);
  ASSERT_NE(w.men.MyRole->FGroup, nullptr);
  ASSERT_TRUE(w.pack->IsOpenCountryMap());

  w.role.EncounterState = 2;
  vd::Rng().Seed(seed);
  EXPECT_FALSE(w.pack->Happen(5, w.objects->At(5))) << "in a team the ordinary rolls decide";

  vdtest::DisbandParty(w.stage, kLeader);
  ASSERT_EQ(w.men.MyRole->FGroup, nullptr);
  // Makes sure that the id is really left over. A runner that went by the id instead of the group
  // would still take him for a team member and refuse.
  ASSERT_NE(w.men.MyRole->FGroupId, 0) << "the id stays with the former member";
  w.role.EncounterState = 2;
  vd::Rng().Seed(seed);
  EXPECT_TRUE(w.pack->Happen(5, w.objects->At(5))) << "the team is gone: the smoke runs";
  w.scene.ClearPendingEffects();
  groups.Clear();
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
  vr_PlayerManager = nullptr;
}

TEST_F(Runner, Happen1VerifiesAnEventWithConditionsAtTheServer) {
  Event(8, {1, 0}, {2, 3});
  // Both condition numbers must lie within the loaded count. The two records are of kind 0, which
  // holds without any data.
  w.pack->ConditionTable.Count = 2;
  vr_NowTime = 123456;
  w.sender.SetSerial(100);
  Tvr_NPC& npc = w.AddNpc(39010, 9, "npc");
  EXPECT_TRUE(w.pack->Happen1(8, &npc));
  EXPECT_TRUE(w.pack->Happened);
  EXPECT_TRUE(w.pack->Busy);
  EXPECT_TRUE(w.pack->WaitingServer);
  EXPECT_EQ(w.pack->WaitStart, 123456u);
  EXPECT_EQ(w.pack->EffectIds, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(w.pack->CurrentObject.Npc(), &npc);
  EXPECT_EQ(w.scene.FEffectCount, 0) << "the effects come with the answer";
  // The busy state goes out before the request. The request carries the numbers of the conditions
  // and effects in the event's own order.
  EXPECT_EQ(w.Take(),
            (std::vector<std::string>{kBusy, vdtest::Request107(1000, w.sender.GetSerial(), 8, {1, 0}, {2, 3})}));

  // A battle while memory is short gives the verification up.
  w.pack->Busy = w.pack->WaitingServer = false;
  // Turns the event's second effect into a battle, the kind that the memory check applies to. The
  // limit is 4,000,000: one byte less refuses.
  Effect(3, 2);
  w.ui.host().SetAvailableMemory(3'999'999);
  EXPECT_FALSE(w.pack->Happen1(8, &npc));
  EXPECT_FALSE(w.pack->Busy);
  EXPECT_FALSE(w.pack->WaitingServer);
  // The busy state had already been sent when the memory check failed, so the free state follows
  // it and no request 107 goes out.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{kBusy, kFree}));
  w.ui.host().SetAvailableMemory(4'000'000);

  // A failing condition sends nothing.
  w.pack->ConditionTable.Items[1].Kind = 12;
  // Conditions are judged before anything is sent, so here not even the busy state leaves, and no
  // line is logged.
  EXPECT_FALSE(w.pack->Happen1(8, &npc));
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(log.TakeMainLines().empty());
}

TEST_F(Runner, Happen1WhileAResultIsAwaitedAndLocally) {
  Effect(2, 14);
  Effect(3, 2);
  Effect(4, 14);
  // The battle stands between two plain effects. When memory is short the walk stops at it, which
  // leaves the first effect done and the last one untouched.
  Event(8, {}, {2, 3, 4});
  w.pack->FWaitResult = true;
  w.sender.SetSerial(200);
  EXPECT_TRUE(w.pack->Happen1(8, {}));
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 3u);
  for (const std::string& r : sent) EXPECT_EQ(static_cast<uint8_t>(r[0]), 111);
  EXPECT_EQ(sent[2], vdtest::Request111(1000, w.sender.GetSerial(), 8, 4)) << "one request per effect, in order";
  w.ui.host().SetAvailableMemory(3'999'999);
  EXPECT_FALSE(w.pack->Happen1(8, {}));
  // Effect 2 was sent before the walk reached the battle, and nothing takes it back although
  // Happen1 returns false.
  EXPECT_EQ(w.Take().size(), 1u) << "the effect before the battle stays sent";
  EXPECT_EQ(log.TakeMainLines(),
            std::vector<std::string>{GBK("TKeld_EventPack.Happen1(FWaitResult: QM.MemoryNotEnough())!　account=acc")});
  // Without the wait the same event is handled locally: its effects go into the queue instead of
  // out as requests. The memory refusal acts at the same place.
  w.pack->FWaitResult = false;
  w.pack->Happened = false;
  EXPECT_FALSE(w.pack->Happen1(8, {}));
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{8}) << "the effect before the battle stays queued";
  EXPECT_EQ(w.scene.FEffects[0]->Index, 2);
  EXPECT_EQ(w.scene.FEffects[0]->Kind, 14);
  EXPECT_FALSE(w.pack->Happened);
  EXPECT_EQ(log.TakeMainLines(),
            std::vector<std::string>{GBK("TKeld_EventPack.Happen1(QM.MemoryNotEnough())!　account=acc")});
  w.ui.host().SetAvailableMemory(4'000'000);

  // Disabled events and numbers outside the tables are refused.
  w.pack->EventTable.Items[8].Status = 0;
  EXPECT_FALSE(w.pack->Happen1(8, {}));
  EXPECT_EQ(
      log.TakeMainLines(),
      std::vector<std::string>{GBK("TKeld_EventPack.Happen1(Keld_Event.EventTable.Items[8].Status=关)! account=acc")});
  // The count itself is the first number outside the loaded events; 2048 on the next line is
  // outside the table altogether.
  EXPECT_FALSE(w.pack->Happen1(w.pack->EventTable.Count, {}));
  EXPECT_FALSE(w.pack->Happen1(2048, {}));
  // The loader accepts any number that fits the table, so whether an effect was really loaded has
  // to be checked when the event runs.
  Event(9, {}, {40});
  EXPECT_FALSE(w.pack->Happen1(9, {})) << "an effect outside the loaded table";
  Event(10, {5000}, {});
  EXPECT_FALSE(w.pack->Happen1(10, {})) << "a condition outside the loaded table";
}

TEST_F(Runner, RunEventDiffersFromHappen1) {
  Tvr_NPC& npc = w.AddNpc(39010, 9, "npc");
  EXPECT_FALSE(w.pack->RunEvent(-1, &npc));
  EXPECT_TRUE(log.TakeMainLines().empty()) << "-1 is refused quietly";
  w.pack->EventTable.Items[3].Status = 0;
  EXPECT_TRUE(w.pack->RunEvent(3, &npc)) << "the status is not looked at";
  // Happen1 raises this flag when an event runs, RunEvent leaves it down.
  EXPECT_FALSE(w.pack->Happened);
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{3});

  // An event without conditions follows the way of the event tested before.
  w.pack->HasConditions = true;
  // Event 4 has no conditions of its own, yet it is sent for verification with an empty condition
  // list, because HasConditions still stands from before.
  EXPECT_TRUE(w.pack->RunEvent(4, &npc));
  EXPECT_EQ(w.Take(), (std::vector<std::string>{kBusy, vdtest::Request107(1000, w.sender.GetSerial(), 4, {}, {4})}));
  // Both are taken down so that the events below go into the queue and not to the server.
  w.pack->HasConditions = false;
  w.pack->Busy = false;

  // A merchant's window needs a merchant figure.
  Effect(20, 14);
  // Kind 27 with number 35 is the effect that asks for a merchant's figure. It comes second, so
  // the effect before it is already queued when the refusal happens.
  Effect(21, 27).Number = 35;
  Event(12, {}, {20, 21});
  w.scene.ClearPendingEffects();
  EXPECT_FALSE(w.pack->RunEvent(12, &npc));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你不是商人")});
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{12}) << "the effect before it stays queued";
  w.SetOwn(5000, 11);
  EXPECT_TRUE(w.pack->RunEvent(12, &npc));
  // One effect was left by the refused run and this run adds both, which makes three. Nothing is
  // removed or merged when an event is run again.
  EXPECT_EQ(w.scene.FEffectCount, 3);
}

TEST_F(Runner, ResultEventsAndTheServerAnswerHelpers) {
  Tvr_NPC& npc = w.AddNpc(39010, 9, "npc");
  TKeld_Effect& game = Effect(20, 26);
  game.War.Result1Event = 6;
  game.War.Result0Event = 7;
  w.pack->SetCurrentObject(&npc);
  w.pack->RunResultEvent(2, 20);
  EXPECT_TRUE(QueuedEvents().empty()) << "result 2 does nothing";
  w.pack->RunResultEvent(1, 20);
  w.pack->RunResultEvent(0, 20);
  // Effect 21 has no result events set up, so the call adds nothing to the queue.
  w.pack->RunResultEvent(1, 21);
  EXPECT_EQ(QueuedEvents(), (std::vector<int32_t>{6, 7}));
  EXPECT_EQ(w.scene.FEffectSources[0].Npc(), &npc);
  // A result event of -1 stands for none: the count stays at the two queued before.
  game.War.Result1Event = -1;
  w.pack->RunResultEvent(1, 20);
  EXPECT_EQ(w.scene.FEffectCount, 2);

  // Two bytes with the low one first: 0x34 plus 0x12 times 256 is 0x1234. A missing high byte
  // counts as 0, and an empty text gives 0.
  EXPECT_EQ(TKeld_EventPack::DecodeId(vdtest::Bytes({0x34, 0x12})), 0x1234);
  EXPECT_EQ(TKeld_EventPack::DecodeId(vdtest::Bytes({0xFF})), 255);
  EXPECT_EQ(TKeld_EventPack::DecodeId(""), 0);
  TKeld_EventPack& p = *w.pack;
  // The text is taken in pairs: 1, 0 is 1 and 2, 1 is 2 plus 256, so 258. The third entry has no
  // bytes left and keeps the 0 of a new entry.
  p.SetEffectList(3, vdtest::Bytes({1, 0, 2, 1}));
  EXPECT_EQ(p.EffectIds, (std::vector<int32_t>{1, 258, 0}));
  // Longer than the count on purpose: the list is cut to three first, then the single byte
  // replaces the first entry.
  p.EffectIds = {9, 9, 9, 9};
  p.SetEffectList(3, vdtest::Bytes({5}));
  EXPECT_EQ(p.EffectIds, (std::vector<int32_t>{5, 9, 9})) << "entries the text does not reach keep their values";
  p.SetEffectList(2, vdtest::Bytes({1, 0, 2, 0, 3, 0}));
  EXPECT_EQ(p.EffectIds, (std::vector<int32_t>{1, 2})) << "values beyond the count are ignored";
  p.SetEffectList(0, "xx");
  EXPECT_TRUE(p.EffectIds.empty());
  p.EffectIds = {1};
  // A negative count is treated like 0 and empties the list.
  p.SetEffectList(-1, "xx");
  EXPECT_TRUE(p.EffectIds.empty());

  p.FWaitResult = true;
  p.Busy = true;
  p.EffectIds = {4};
  p.ClearWaitResult();
  EXPECT_FALSE(p.FWaitResult);
  EXPECT_FALSE(p.Busy);
  EXPECT_TRUE(p.EffectIds.empty());

  // Both ends of the ranges belong to the encounter rules: a percent roll never reaches 100, so a
  // chance of 100 can't fail.
  for (int32_t r = 0; r < 200; ++r) {
    const int32_t pc = TKeld_EventPack::RollPercent(), pm = TKeld_EventPack::RollPermille();
    EXPECT_TRUE(pc >= 0 && pc <= 99 && pm >= 0 && pm <= 999);
  }
  struct MapCase {
    uint16_t map;
    bool open;
  };
  // The edges are what matters: 1868 and 1869, 9099 and 9100, 9302 and 9303. Near 1000 the
  // neighbour 1001 is already closed.
  for (const MapCase& m : std::vector<MapCase>{
           {1000, true}, {1800, true},  {1868, true}, {1869, false}, {2000, true},  {2655, true}, {3000, true},
           {3647, true}, {4000, true},  {4750, true}, {5000, true},  {6000, true},  {7000, true}, {8000, true},
           {9099, true}, {9100, false}, {9301, true}, {9302, true},  {9303, false}, {1001, false}}) {
    w.PlaceOwnMan(0, 0, m.map);
    EXPECT_EQ(p.IsOpenCountryMap(), m.open) << m.map;
  }
}

TEST_F(Runner, TheEventTestCommandActsOnlyForGameMasters) {
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  npcs.AddNpc(1, 1, "first");
  Tvr_NPC* first = npcs.FirstNpc();
  // Through Happen1 this event would be stopped by its status. The command is expected to queue
  // its effect all the same.
  w.pack->EventTable.Items[3].Conditions = {0};  // not walked
  w.pack->EventTable.Items[3].Status = 0;        // not looked at
  // The flag is global and is changed by the loop, so its value is kept and put back for the tests
  // that follow.
  const uint8_t savedFlag = GameMasterFlag;
  struct Case {
    uint8_t flag;
    int32_t id;
    std::string text;
    bool runs;
  };
  // A case runs when flag, id and text all fit. The ids are tried at the edges: 1100 and 1101,
  // 2750005 and 2750006, and 0. Spaces around the number are accepted; a sign, a trailing letter,
  // an empty text and the unloaded event 99 are not.
  for (const Case& c : std::vector<Case>{{1, 1100, "3", true},
                                         {1, 1101, "3", false},
                                         {1, 2750001, " 3 ", true},
                                         {1, 2750005, "3", true},
                                         {1, 2750006, "3", false},
                                         {1, 0, "3", false},
                                         {0, 50, "3", false},
                                         {1, 50, "-3", false},
                                         {1, 50, "3x", false},
                                         {1, 50, "", false},
                                         {1, 50, "99", false}}) {
    SCOPED_TRACE(c.text + " id " + std::to_string(c.id));
    vdtest::ReceiveGameMasterFlag(c.flag);
    w.stage.OwnId = c.id;
    w.scene.ClearPendingEffects();
    w.pack->RunEventByNumber(c.text);
    EXPECT_EQ(w.scene.FEffectCount, c.runs ? 1 : 0);
    if (c.runs) {
      // The command has no object or NPC of its own, so the effects are tied to the first NPC of
      // the manager.
      EXPECT_EQ(w.scene.FEffectSources[0].Npc(), first);
    }
  }
  vdtest::ReceiveGameMasterFlag(savedFlag);
  vr_NPCManager = nullptr;
}
