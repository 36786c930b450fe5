// The scene's per-frame update over injected 20 ms frames: the time-outs of
// what the scene waits for, the overnight-rest refill and its one rest-done
// request, the timed cursor actions, the practice auto-press, and the work of
// each scene kind (people, camera, hand and tool cursors, step-on events,
// own work, furnishing editors).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/events/build_light.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/sea/boat_manager.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/ship_writers.h"
#include "support/work_requests.h"
#include "support/work_world.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/item_form.h"
#include "world/people/group.h"
#include "world/people/npc_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/particle_system.h"

namespace {

using vdtest::WorkWorld;

struct UpdateFixture : ::testing::Test {
  UpdateFixture() {
    w.role.FEssence = 100;
    w.role.FMaxEssence = 100;
    w.sender.SetSerial(7000);
    w.Take();
  }
  ~UpdateFixture() override {
    vr_Resting = 0;
    vr_RestFilling = 0;
    QMFight = nullptr;
  }
  // Map object Slot: a trigger area of 96 x 96 pixels from tile (Col, Row)
  // that runs test event Event.
  TKeld_Object& Area(int32_t slot, int32_t col, int32_t row, int32_t event) {
    TKeld_Object& o = w.objects->Objects[static_cast<size_t>(slot)];
    o.RecordId = 0;
    o.Slot = slot;
    o.objType = 0;
    o.X = col;
    o.Y = row;
    o.Width = 96;
    o.Height = 96;
    o.Events = {event};
    return o;
  }
  // A pending effect of the test kind that does nothing when it runs; the
  // test events' effects are told from it by their event numbers.
  static constexpr int32_t kMarker = 99;
  void QueueMarker() {
    TKeld_Effect& e = w.scene.AddPendingEffect(TKeld_EventSource());
    e.Kind = vdtest::TriggerWorld::kTestEventKind;
    e.EventIndex = kMarker;
  }
  // The event numbers of the queued test effects, in queue order.
  std::vector<int32_t> Queued() const {
    std::vector<int32_t> out;
    for (const auto& [event, source] : w.RanEvents()) out.push_back(event);
    return out;
  }
  // True when a request of the code went out since the last call.
  bool Sent(uint8_t code) {
    bool found = false;
    for (const std::string& r : w.Take())
      if (!r.empty() && static_cast<uint8_t>(r[0]) == code) found = true;
    return found;
  }
  WorkWorld w;
};

TEST_F(UpdateFixture, TheSceneChangeIsAskedAgainAfterMoreThan20000Ms) {
  w.scene.FChangeAsked = 1;
  w.scene.FAskMap = 1000;
  w.scene.FAskTime = vr_NowTime;
  const uint32_t t = vr_NowTime;
  w.Frame(20000);
  EXPECT_EQ(w.scene.FAskTime, t);
  EXPECT_TRUE(w.Take().empty());
  w.Frame(1);
  EXPECT_EQ(w.scene.FAskTime, vr_NowTime) << "asked again at T + 20,001";
  EXPECT_TRUE(Sent(36));
}

TEST_F(UpdateFixture, WhileTheSceneWaitsOnlyTheParticlesAndTimeOutsRun) {
  w.camera.SetMapSize(4000, 4000);
  w.camera.CenterViewOn(320, 240);
  const int32_t viewX = w.camera.FViewX;
  w.ownMan.SetX(2000);
  Area(12, 40, 4, 3);  // the own man at (2000, 240) stands in it
  QueueMarker();
  ParticleSystem->AddRocket(1, 1, TParticleVec{0, 0, 0}, TParticleSystem::NowTicks(), -250);
  const TParticleVec start = ParticleSystem->First()->Pos;

  for (uint8_t* flag : {&w.scene.FWaitWorld, &w.scene.FChangeAsked}) {
    *flag = 1;
    w.scene.FMapTime = vr_NowTime;
    w.scene.FAskTime = vr_NowTime;
    w.Frames(10);
    EXPECT_EQ(Queued(), std::vector<int32_t>{kMarker}) << "no effect starts, no map event";
    EXPECT_EQ(w.camera.FViewX, viewX) << "the camera stays";
    *flag = 0;
  }
  EXPECT_NE(ParticleSystem->First()->Pos.Z, start.Z) << "the rocket climbs";

  // The world-ready message that never came: the client acts as if it had.
  w.scene.FWaitWorld = 1;
  w.scene.FMapTime = vr_NowTime;
  w.Frame(20000);
  EXPECT_EQ(w.scene.FWaitWorld, 1);
  w.Frame(1);
  EXPECT_EQ(w.scene.FWaitWorld, 0);

  // Once nothing is awaited the frame goes on: the marker runs (and is
  // done), the own man's area runs its event.
  w.Frame();
  EXPECT_EQ(Queued(), std::vector<int32_t>{3});
  EXPECT_NE(w.camera.FViewX, viewX);
}

TEST_F(UpdateFixture, TheBattleRequestIsKeptWhileABattleExists) {
  TQM_Fight fight;
  QMFight = &fight;
  w.scene.FBattleAsked = 1;
  w.scene.FBattleAskTime = vr_NowTime;
  w.Frame(60000);
  EXPECT_EQ(w.scene.FBattleAsked, 1);
  QMFight = nullptr;
  w.scene.FBattleAskTime = vr_NowTime;
  w.Frame(20000);
  EXPECT_EQ(w.scene.FBattleAsked, 1);
  w.Frame(1);
  EXPECT_EQ(w.scene.FBattleAsked, 0);
}

TEST_F(UpdateFixture, AStampLaterThanTheTickCountsAsLongPastAndTheFrameGoesOn) {
  // Only a tick that wrapped past 2^32 leaves a stamp ahead of it: the
  // unsigned difference is then huge, the wait long over.
  w.scene.FBattleAsked = 1;
  w.scene.FBattleAskTime = vr_NowTime + 1000;
  w.pack->WaitingServer = true;
  w.pack->WaitStart = vr_NowTime + 1000;
  w.Frame();
  EXPECT_EQ(w.scene.FBattleAsked, 0);
  EXPECT_FALSE(w.pack->WaitingServer);
  QueueMarker();
  w.Frame();
  EXPECT_TRUE(Queued().empty()) << "the rest of the frame ran";
}

TEST_F(UpdateFixture, TheEventVerificationIsGivenUpAtExactly3000Ms) {
  w.pack->WaitingServer = true;
  w.pack->WaitStart = vr_NowTime;
  w.Frames(149);  // 2,980 ms
  EXPECT_TRUE(w.pack->WaitingServer);
  w.Frame();
  EXPECT_FALSE(w.pack->WaitingServer);
}

struct RestFixture : UpdateFixture {
  RestFixture() {
    w.role.FMaxEssence = 500;
    w.role.FEssence = 0;
    w.role.FMaxQi = 100000;
    w.role.FQi = 0;
    w.role.FMaxSpirit = 300;
    w.role.FSpirit = 300;
    w.role.FMaxInnerForce = 4000;
    w.role.FInnerForce = 5000;
    vr_Resting = 1;
    vr_RestFilling = 1;
    w.scene.FRestTime = vr_NowTime;
  }
  // The frames up to E = 15,000 ms, counting the rest-done requests.
  int32_t RestDoneRequests(int frames) {
    int32_t n = 0;
    for (int i = 0; i < frames; ++i) {
      w.Frame();
      for (const std::string& r : w.Take()) {
        EXPECT_EQ(r, vdtest::RestDoneRequest87(w.sender.GetSerial()));
        ++n;
      }
    }
    return n;
  }
};

TEST_F(RestFixture, TheRestRefillsWithinASecondAndReportsItsEndOnce) {
  w.Frame();
  EXPECT_EQ(w.role.FEssence, 0) << "20 ms: no gain yet";
  EXPECT_EQ(w.role.FInnerForce, 4000) << "above the maximum: brought to it";
  w.Frames(19);
  EXPECT_GT(w.role.FEssence, 0);
  EXPECT_LT(w.role.FEssence, 500);
  w.Frames(40);
  EXPECT_EQ(w.role.FEssence, 500);
  EXPECT_EQ(w.role.FQi, 100000);
  EXPECT_EQ(w.role.FSpirit, 300);
  EXPECT_EQ(RestDoneRequests(690), 0);  // E = 15,000
  EXPECT_EQ(vr_RestFilling, 1);
  EXPECT_EQ(RestDoneRequests(1), 1);
  EXPECT_EQ(vr_RestFilling, 0);
  w.role.FEssence = 0;
  EXPECT_EQ(RestDoneRequests(100), 0);
  EXPECT_EQ(w.role.FEssence, 0) << "the refill has stopped";
}

TEST_F(RestFixture, OnlyTheGroupLeaderReportsTheRestsEnd) {
  Tvr_Group group;
  group.FLeaderId = 777;
  w.groups.FOwnGroup = &group;
  EXPECT_EQ(RestDoneRequests(751), 0);
  EXPECT_EQ(vr_RestFilling, 0);

  group.FLeaderId = WorkWorld::kOwnId;
  vr_RestFilling = 1;
  w.scene.FRestTime = vr_NowTime;
  EXPECT_EQ(RestDoneRequests(760), 1);
  w.groups.FOwnGroup = nullptr;
}

TEST_F(UpdateFixture, TheTimedRestRefillsUntilItsEnd) {
  w.role.FMaxEssence = 500;
  w.role.FEssence = 100;
  w.role.FMaxQi = 1000;
  w.role.FQi = 990;
  w.cursor().SetKind(60);
  w.cursor().SetActionMode(true);
  w.scene.StartAction(vr_NowTime);
  w.Frame();
  EXPECT_EQ(w.role.FEssence, 100) << "E = 20: no gain yet";
  w.Frame(280);
  EXPECT_EQ(w.role.FEssence, 110);
  w.Frames(734);  // E = 14,980
  EXPECT_EQ(w.role.FEssence, 500) << "a 16-bit value stops at its maximum";
  EXPECT_EQ(w.scene.FActionOn, 1);
  w.role.FEssence = 0;
  w.Frame();  // E = 15,000: neither the refill nor the end
  EXPECT_EQ(w.role.FEssence, 0);
  EXPECT_EQ(w.scene.FActionOn, 1);
  EXPECT_FALSE(Sent(148));
  w.Frame();  // E = 15,020: the end, request 148/7
  EXPECT_EQ(w.scene.FActionOn, 0);
  EXPECT_TRUE(Sent(148));
  EXPECT_EQ(w.role.FEssence, 0);
}

TEST_F(UpdateFixture, AThirtyTwoBitValueMayPassItsMaximumOnceDuringTheTimedRest) {
  w.role.FMaxQi = 1000;
  w.role.FQi = 985;
  w.cursor().SetKind(60);
  w.scene.StartAction(vr_NowTime);
  w.Frame(150);  // gain 10
  EXPECT_EQ(w.role.FQi, 995);
  w.Frame(150);  // gain 20
  EXPECT_EQ(w.role.FQi, 1015);
  w.Frame();
  EXPECT_EQ(w.role.FQi, 1000);
}

// The practice of cursor kind 65 ends at its limit (the finish shows the
// last stage and clears the action).
struct PracticeFixture : ::testing::Test {
  ~PracticeFixture() override {
    Sp_Wugon_Open = 0;
    Sp_Wugon_ProcessTime = 0;
  }
  // Frames until the action has lasted exactly Limit, then one more.
  void ExpectLimit(uint32_t limit) { ExpectLimit(65, limit); }
  void ExpectLimit(int32_t kind, uint32_t limit) {
    w.cursor().SetKind(kind);
    w.cursor().SetActionMode(true);
    w.scene.StartAction(vr_NowTime);
    w.Frame(limit);
    EXPECT_EQ(w.scene.FActionOn, 1) << "kind " << kind << ", E = " << limit;
    w.Frame();
    EXPECT_EQ(w.scene.FActionOn, 0) << "kind " << kind << ", E = " << limit + 20;
  }
  TForm1 form{""};
  WorkWorld w;
  Tvr_OKCancelForm confirm;
};

TEST_F(PracticeFixture, Kind65LastsByOilAndTheSettings) {
  vr_ConfirmForm = &confirm;
  ExpectLimit(1200000);
  // The ultimate-art book used with the violet oil.
  vdtest::ScopedItemRecords items(vdtest::VioletOilPracticeItems());
  Tvr_ItemForm itemWindow;
  vr_ItemForm = &itemWindow;
  vdtest::QualifyForUltimateArtPractice();
  vdtest::UseArtBookWithVioletOil();
  ASSERT_EQ(confirm.FOilUsed, 1);
  ExpectLimit(120000);
  Sp_Wugon_Open = 1;
  Sp_Wugon_ProcessTime = 30000;
  ExpectLimit(30000);
  // The book again, the oil declined.
  vdtest::UseArtBookWithVioletOil(false);
  ASSERT_EQ(confirm.FOilUsed, 0);
  ExpectLimit(30000);
  vr_ItemForm = nullptr;
  vr_ConfirmForm = nullptr;
}

// The fast-timer byte of the full state halves the three practices, oil or
// not, and the next full state without it gives the usual times back.
TEST_F(PracticeFixture, TheFullStatesFastTimerHalvesThePractice) {
  struct Row {
    int32_t kind;
    uint32_t usual;
    uint32_t fast;
  };
  for (const Row& r : {Row{47, 360000, 180000}, Row{65, 1200000, 600000}, Row{67, 900000, 450000}}) {
    vdtest::FullStateTail tail;
    tail.keptByte = 1;
    vdtest::ReceiveFullStateTail(tail);
    ExpectLimit(r.kind, r.fast);
    tail.keptByte = 0;
    vdtest::ReceiveFullStateTail(tail);
    ExpectLimit(r.kind, r.usual);
  }
}

TEST_F(UpdateFixture, OtherTimedActionLimits) {
  struct Row {
    int32_t kind;
    uint32_t limit;
  };
  // Kind 53 takes the cursor's duration; kinds without a row 5,000 ms.
  w.cursor().EventActionLength = 7000;
  for (const Row& r : {Row{53, 7000}, Row{49, 1500}, Row{102, 10000}, Row{31, 5000}}) {
    w.cursor().SetKind(r.kind);
    w.cursor().SetActionMode(true);
    w.scene.StartAction(vr_NowTime);
    w.Frame(r.limit);
    EXPECT_EQ(w.scene.FActionOn, 1) << r.kind;
    w.Frame();
    EXPECT_EQ(w.scene.FActionOn, 0) << r.kind;
  }
  // Manual work (kind 22, sub-mode 1) has no limit.
  w.cursor().SetKind(22);
  w.cursor().WorkStep = 1;
  w.scene.StartAction(vr_NowTime);
  w.Frame(3000000);
  EXPECT_EQ(w.scene.FActionOn, 1);
}

TEST_F(UpdateFixture, ThePracticeWindowIsPressedWhileThePlayerIsInTheGameHall) {
  TMarn_DrillWugon drill;
  drill.FIdle = 0;  // a practice runs
  vr_DrillWugon = &drill;
  // A press that reaches the window drops its selected row.
  drill.FSelected = 3;
  w.Frame();
  EXPECT_EQ(drill.FSelected, 3);
  w.cursor().SuspendMode = 1;
  w.Frames(2);
  EXPECT_EQ(drill.FSelected, -1);
  // The player stopped the practice.
  drill.FSelected = 3;
  drill.FIdle = 1;
  w.Frame();
  EXPECT_EQ(drill.FSelected, 3);
  vr_DrillWugon = nullptr;
}

TEST_F(UpdateFixture, ARefusedPracticeInTheGameHallEndsTheRepeat) {
  TMarn_DrillWugon drill;
  drill.FIdle = 0;  // a practice runs
  vr_DrillWugon = &drill;
  // Unconscious: the press that reaches the window is refused with a notice
  // and leaves the window idle, so the hall presses no more.
  vdtest::ReceiveStatusCounter(9, 31);
  w.cursor().SuspendMode = 1;
  const auto refusals = [&] {
    const std::vector<std::string> n = w.Notices();
    return std::count(n.begin(), n.end(), GBK("昏迷中......"));
  };
  w.Frames(300);  // 6,000 ms
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(drill.FIdle, 1);
  vr_DrillWugon = nullptr;
}

TEST_F(UpdateFixture, TheToolCursorLightsOverAMatchingWorkTile) {
  struct Row {
    uint16_t tool;
    int32_t hover;
    int32_t before, after;
  };
  const Row rows[] = {
      {45010, 1, 20, 21},   // an axe over a tree
      {45010, 2, 20, 20},   // over water
      {45010, -1, 21, 20},  // off every work tile
      {45010, 0, 21, 21},   // kind 0 changes nothing
      {44201, 4, 20, 21},   // a seed over a farm field
      {45269, 4, 20, 21},   // a hoe
      {45001, 2, 20, 21},   // a rod over water
      {45021, 3, 20, 21},   // a pick over rock
      {45021, 5, 20, 20},   // no such work kind
  };
  for (const Row& r : rows) {
    w.HoldTool(r.tool);
    w.drawer.HoverWorkKind = r.hover;
    w.cursor().SetKind(r.before);
    w.Frame();
    EXPECT_EQ(w.cursor().Kind, r.after) << r.tool << " over " << r.hover;
  }
}

TEST_F(UpdateFixture, TheHandOverAnActiveMapObjectAndTheStepOnEvents) {
  w.camera.SetMapSize(4000, 4000);
  w.camera.CenterViewOn(320, 240);
  Area(12, 6, 4, 3);  // (288..384, 192..288): the own man at (320, 240)
  Area(13, 20, 20, 4);
  w.ui.Move(960 - w.camera.FViewX, 960 - w.camera.FViewY);
  w.Frame();
  EXPECT_EQ(w.cursor().Kind, 4) << "the hand over object 13";
  ASSERT_EQ(w.RanEvents().size(), 1u) << "the own man stands in object 12";
  EXPECT_EQ(w.RanEvents()[0].first, 3);
  EXPECT_EQ(w.RanEvents()[0].second.Object(), &w.objects->Objects[12]);

  // While an effect runs (or waits) no step-on event starts.
  w.scene.ClearPendingEffects();
  QueueMarker();
  w.scene.FEffectRunning = 1;
  w.Frame();
  EXPECT_EQ(Queued(), std::vector<int32_t>{kMarker});
  // While the own man's pairing request is pending (190/15 state 2 until
  // state 3) the cursor is locked and no step-on event starts; once it ends
  // the area's event runs again.
  const int32_t own = w.stage.OwnManId();
  const auto pairing = [&](uint8_t State) {
    w.stage.DispatchMessage(190, vdtest::PayloadBuilder().Byte(15).Int(own).Int(own + 1).Byte(State).Bytes());
  };
  w.scene.ClearPendingEffects();
  pairing(2);
  ASSERT_NE(w.cursor().Locked, 0);
  w.Frame();
  EXPECT_TRUE(w.RanEvents().empty());
  pairing(3);
  EXPECT_EQ(w.cursor().Locked, 0);
  w.Frame();
  ASSERT_EQ(w.RanEvents().size(), 1u) << "the own man still stands in object 12";
  EXPECT_EQ(w.RanEvents()[0].second.Object(), &w.objects->Objects[12]);
  w.scene.ClearPendingEffects();

  // The mouse off the object takes the hand away.
  w.Frame();
  EXPECT_EQ(w.cursor().Kind, 4);
  w.ui.Move(5, 5);
  w.scene.ClearPendingEffects();
  w.Frame();
  EXPECT_EQ(w.cursor().Kind, 0);
}

TEST_F(UpdateFixture, ATeamMemberWhoDoesNotLeadOnlyWalksAndFollows) {
  // The own man joins the travelling group of 9 through the party messages.
  Tvr_PartyManager parties;
  Tvr_PlayerManager players;
  vr_PartyManager = &parties;
  vr_PlayerManager = &players;
  struct Uninstall {
    ~Uninstall() {
      vr_PlayerManager = nullptr;
      vr_PartyManager = nullptr;
    }
  } uninstall;
  players.AddPlayer(9);
  w.men.AddMan(9);
  vdtest::LeadParty(w.stage, 9);
  vdtest::JoinParty(w.stage, WorkWorld::kOwnId, 9);
  ASSERT_NE(w.ownMan.FGroup, nullptr);
  w.scene.FMapId = 9501;
  w.camera.SetMapSize(4000, 4000);
  w.camera.CenterViewOn(320, 240);
  w.ownMan.SetX(2000);
  Area(12, 40, 4, 3);
  w.ui.Move(2000 - w.camera.FViewX, 240 - w.camera.FViewY);
  w.work().FPlots[6] = TKeld_Plot{1, 44201, 2, 1};
  w.HoldTool(45010);
  w.drawer.HoverWorkKind = 1;
  w.SetWorking();
  w.work().FAreaKind = 1;
  const int32_t viewX = w.camera.FViewX;
  w.Frames(500);
  EXPECT_NE(w.camera.FViewX, viewX) << "the camera follows";
  EXPECT_EQ(w.cursor().Kind, 22);
  EXPECT_TRUE(w.RanEvents().empty());
  EXPECT_TRUE(w.Take().empty()) << "no work steps";
  EXPECT_EQ(w.work().FGrowTime, 0u) << "no crop growth";

  // The group is disbanded: the former member keeps its id and does all of
  // it himself again.
  vdtest::DisbandParty(w.stage, 9);
  ASSERT_EQ(w.ownMan.FGroup, nullptr);
  ASSERT_EQ(w.ownMan.FGroupId, 9);
  w.Frames(2);
  EXPECT_EQ(w.RanEvents().size(), 1u);
  EXPECT_NE(w.work().FGrowTime, 0u);
}

TEST_F(UpdateFixture, TheCameraFollowsTheShipWhileThePanelIsShown) {
  w.camera.SetMapSize(8000, 8000);
  w.camera.CenterViewOn(400, 300);
  TMarn_CtrlBoat panel;
  TMarn_BoatManager ships;
  vr_CtrlBoat = &panel;
  vr_BoatManager = &ships;
  vdtest::GiveOwnShip(ships, 900, 1, 3000, 3000);
  w.ownMan.SetX(1000);
  w.ownMan.SetY(1000);
  w.ownMan.FTargetX = 5000;
  w.ownMan.FTargetY = 5000;
  auto centre = [&] {
    w.Frame();
    return w.camera.FViewX + 400;
  };
  EXPECT_EQ(centre(), 1000) << "the panel hidden: the own man";
  panel.Visible = 1;
  EXPECT_EQ(centre(), 3000) << "the own ship";
  ships.FAtSea = 1;
  EXPECT_EQ(centre(), 5000) << "put to sea: where the man goes";
  ships.FDeckView = 1;
  EXPECT_EQ(centre(), 5000) << "on deck: where the man walks";
  ships.FDeckView = 0;
  ships.FOwnShipId = WorkWorld::kOwnId;
  EXPECT_EQ(centre(), 1000) << "the own ship's captain off deck";
  ships.FDeckView = 1;
  EXPECT_EQ(centre(), 5000) << "the captain on deck";
  vr_BoatManager = nullptr;
  vr_CtrlBoat = nullptr;
}

TEST_F(UpdateFixture, KindsFourAndTwelveRunOnlyTheCommonSteps) {
  for (uint8_t kind : {4, 12, 10}) {
    w.scene.FSceneKind = kind;
    w.camera.SetMapSize(4000, 4000);
    w.camera.CenterViewOn(320, 240);
    w.ownMan.SetX(2000);
    const int32_t viewX = w.camera.FViewX;
    w.SetWorking();
    w.HoldTool(45010);
    w.work().FAreaKind = 1;
    w.pack->WaitingServer = true;
    w.pack->WaitStart = vr_NowTime;
    QueueMarker();
    w.Frame(3000);
    w.Frames(450);
    EXPECT_FALSE(w.pack->WaitingServer) << int{kind};
    EXPECT_TRUE(Queued().empty()) << "the effect ran in kind " << int{kind};
    EXPECT_EQ(w.camera.FViewX, viewX) << int{kind};
    EXPECT_TRUE(w.Take().empty()) << "no work step in kind " << int{kind};
    w.scene.ClearPendingEffects();
  }
}

TEST_F(UpdateFixture, TheGameHallKeepsTheGatheringWorkGoing) {
  w.scene.FSceneKind = 3;
  w.ownMan.NowMap = 1000;
  w.drawer.HoverWorkKind = 1;
  w.HoldTool(45010);
  ASSERT_TRUE(w.work().StartWork(7600, 3000, 45010, 0, 0));
  w.Take();
  w.SetWorking();
  w.Frames(402);
  EXPECT_TRUE(w.Take().empty()) << "only in the gathering-work background mode";
  w.cursor().SuspendMode = 2;
  w.Frames(402);
  EXPECT_EQ(w.Take().size(), 1u);
  // Automatic farming tills the own plot.
  w.role.FAutoWorkState = 1;
  w.work().FWorkKind = 0;
  w.Frame();
  EXPECT_EQ(w.work().FWorkKind, 4);
}

TEST_F(UpdateFixture, ShipyardWorkshopAndFurnishingKinds) {
  TMarn_BuildShip yard;
  TMarn_BuildLight workshop;
  // A part in making at position 1: the shipyard's animation takes its first stage.
  yard.FPicturesLoaded = 1;
  yard.Position(1).Present = 1;
  vr_BuildShip = &yard;
  vr_BuildLight = &workshop;
  w.scene.FSceneKind = 5;
  w.Frame();
  w.scene.FSceneKind = 11;
  w.Frames(2);
  EXPECT_EQ(yard.FStage[0], 1);
  EXPECT_EQ(workshop.FFrameTime, vr_NowTime - 20) << "the icons' frame stepped once: 200 ms between steps";
  vr_BuildShip = nullptr;
  vr_BuildLight = nullptr;

  TKeld_KDraw editor;
  TKeld_KBuildingNPC objects;
  TKeld_KBuildingNPC* const keptObjects = vr_KBuildingNPC;
  vr_KDraw = &editor;
  vr_KBuildingNPC = &objects;
  TKeld_ZoneWorkForm toolbar;
  vr_ZoneWorkForm = &toolbar;
  // An inner room, all walkable, with two rugs in stock and the rug held.
  w.PlaceOwnMan(0, 0, 9701);
  editor.FBlocks.SetAllCells(false);
  editor.FBlocks.SetGridSize(2400, 1600);
  toolbar.SetStock(27, 2);
  editor.SelectTemplate(27);
  editor.FTemplate.Kind = 7;
  editor.FTemplate.Width = editor.FTemplate.Depth = 1;
  const auto rugs = [&objects] {
    int n = 0;
    for (const RPlacedObject& o : objects.Slot(TKeld_KBuildingNPC::kEditSlot)) n += o.TemplateId == 27 ? 1 : 0;
    return n;
  };
  w.scene.FSceneKind = 7;
  // The place tool taken up turns the arrangement on; the mouse held over a
  // cell of it.
  toolbar.ChooseTool(0);
  editor.SetMousePoint(400, 300);
  editor.ArrangePress();
  int32_t col = 0, row = 0;
  editor.ScreenToCell(400, 300, col, row);
  toolbar.ArrangeTool = 0;
  w.Frame();
  EXPECT_EQ(rugs(), 1);
  EXPECT_EQ(editor.FPress.FirstPress, 0);
  // The delete tool frees the object under the mouse and returns it to the stock.
  toolbar.ArrangeTool = 1;
  w.Frame();
  EXPECT_EQ(rugs(), 0);
  // The move tool lifts it: the toolbar carries its template.
  const int32_t chair = objects.AddEditObject(27, col, row, 1, 1, 0);
  toolbar.ArrangeTool = 2;
  w.Frame();
  EXPECT_EQ(objects.Record(TKeld_KBuildingNPC::kEditSlot, chair).TemplateId, 0);
  EXPECT_EQ(editor.FTemplateId, 27);
  EXPECT_EQ(toolbar.ArrangeTool, 3);
  // Carrying places once, on the first press only (the room's bitmap freed again).
  editor.FBlocks.SetAllCells(false);
  editor.FTemplate.Kind = 7;
  editor.FTemplate.Width = editor.FTemplate.Depth = 1;
  w.Frame();
  EXPECT_EQ(rugs(), 0) << "not on a held press";
  editor.ArrangeRelease();
  editor.ArrangePress();
  w.Frame();
  EXPECT_EQ(rugs(), 1);
  EXPECT_EQ(editor.FTemplateId, 0);
  EXPECT_EQ(editor.FPress.Held, 1) << "the press stays until the mouse is released";
  vr_KBuildingNPC = keptObjects;
  vr_KDraw = nullptr;
  vr_ZoneWorkForm = nullptr;
}

TEST_F(UpdateFixture, TheBattlefieldFrameRestoresTheSceneWhenTheBattleEnds) {
  TQM qm;
  TQM* saved = QM;
  QM = &qm;
  w.scene.FSceneKind = 2;
  qm.EnterBattle();
  // The battle-start handler built the scene, the roster came.
  qm.FEnterPending = 1;
  qm.FRefreshPending = 1;
  w.Frame();
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(qm.FEnterPending, 0) << "the first-frame work ran";
  EXPECT_EQ(w.scene.FSceneKind, 2);
  QMFight->OwnLeft = 1;
  w.Frame();
  EXPECT_NE(w.scene.FSceneKind, 2) << "restored after the battle";
  EXPECT_EQ(QMFight, nullptr) << "the battle state is freed";
  QM = saved;
}

}  // namespace
