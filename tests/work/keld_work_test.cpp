// The gathering-work areas: which area a point of a map lies in, starting the
// own work with each tool, the pace of the work steps over 20 ms frames, the
// own plot and the other plots' growth, and the server's answers, with the
// requests they send byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "app/game_set.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/grid_fixtures.h"
#include "support/work_requests.h"
#include "support/work_world.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

using vdtest::WorkWorld;

// A world whose own character can work (精 100) and with no requests queued.
struct WorkFixture : ::testing::Test {
  WorkFixture() {
    w.role.FEssence = 100;
    w.role.FMaxEssence = 100;
    w.sender.SetSerial(7000);
    w.Take();
  }
  // Puts the own man (and the scene) on a map.
  void OnMap(uint16_t map) {
    w.ownMan.NowMap = map;
    w.scene.FMapId = map;
  }
  bool Start(int32_t x, int32_t y, uint16_t item, int32_t hoverKind, uint16_t value = 0, uint8_t byte = 0) {
    w.drawer.HoverWorkKind = hoverKind;
    w.HoldTool(item, value, byte);
    return w.work().StartWork(x, y, item, value, byte);
  }
  WorkWorld w;
};

TEST(KeldWorkLife, TheSceneControllerMakesAndFreesTheWorkAreas) {
  {
    Tvr_SceneCtrl scene;
    ASSERT_NE(Keld_Work, nullptr);
    EXPECT_EQ(Keld_Work->FAreaKind, -1);
    EXPECT_EQ(Keld_Work->FSpot, -1);
    EXPECT_EQ(Keld_Work->FTreeAreas[52].Right, 90244);
    EXPECT_EQ(Keld_Work->FRockAreas[59].Bottom, 299);
    EXPECT_EQ(Keld_Work->FWaterAreas[23].Right, 0) << "water area 24 is empty";
  }
  EXPECT_EQ(Keld_Work, nullptr);
}

TEST_F(WorkFixture, FindAreaExaminesTheIndicesOfTheOwnMansMap) {
  struct Row {
    uint16_t map;
    int32_t x, y, kind, area;
  };
  const Row rows[] = {
      {1000, 7600, 3000, 1, 1},    // tree area 1
      {2000, 7600, 3000, 1, -1},   // 2xxx examines 6..10
      {500, 7600, 3000, 1, -1},    // below 1000 no index is 1 or more
      {9122, 600, 600, 1, 57},     // trees of 9122: index 57 only
      {9122, 200, 50, 1, -1},      // tree 41 holds the point, but 9122 does not look there
      {9123, 200, 50, 1, 41},      // other kinds of 9123 start at 41
      {9123, 300, 200, 3, 60},     // rock of 9123: index 60 only
      {9123, 300, 500, 3, -1},     // rock 41 is not examined there
      {9122, 300, 500, 3, 41},     // rock 41 on 9122
      {9122, 4000, 9000, 2, 42},   // water 41 is empty, 42 follows
      {9351, 100, 100, 3, 59},     // 9350..9352: 50..59
      {9140, 20000, 4000, 1, 53},  // tree 53 reaches to x 90244
      {9141, 300, 200, 3, 59},     // 9141: 58..62 (61, 62 past the table); 59 holds 60
      {9851, 3000, 3000, 1, 50},   // 9151, 9851, 9852: 43..50
  };
  for (const Row& r : rows) {
    OnMap(r.map);
    EXPECT_EQ(w.work().FindArea(r.x, r.y, r.kind), r.area) << "map " << r.map << " (" << r.x << ", " << r.y << ")";
  }
  // An all-zero rectangle holds no point, not even (0, 0).
  OnMap(6000);  // 26..30: 29 and 30 are empty
  EXPECT_EQ(w.work().FindArea(0, 0, 1), -1);
  // Kind 4: the plot under the mouse, or the automatic-farming plot.
  w.drawer.HoverObject = 7;
  EXPECT_EQ(w.work().FindArea(0, 0, 4), 7);
  w.role.FAutoWorkState = 1;
  w.role.FAutoWorkSlot = 12;
  EXPECT_EQ(w.work().FindArea(0, 0, 4), 12);
  EXPECT_EQ(w.work().FindArea(0, 0, 5), -1);
}

TEST_F(WorkFixture, ItemWorkKinds) {
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(45423), 1);
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(45425), 2);
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(45421), 3);
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(59663), 4);
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(45269), 5);
  EXPECT_EQ(TKeld_Work::WorkKindOfItem(59631), 0);  // between two seed ranges
  EXPECT_TRUE(IsSeedItem(16121));
  EXPECT_TRUE(IsSeedItem(44231));
  EXPECT_FALSE(IsSeedItem(44230));
  EXPECT_FALSE(IsSeedItem(45014));
}

TEST_F(WorkFixture, AnAxeStartsOnATreeAreaAndSendsTheStart) {
  OnMap(1000);
  ASSERT_TRUE(Start(7600, 3000, 45010, 1, 0x1234, 9));
  const int32_t serial = w.sender.GetSerial();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkRequest90(serial, 1, 1, 1, 45010, 0x1234, 9)});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("砍树...")});
  EXPECT_EQ(w.work().FAreaKind, 1);
  EXPECT_EQ(w.work().FSpot, 1);
}

TEST_F(WorkFixture, RockArea59NeedsMiningMastery) {
  OnMap(9351);
  EXPECT_FALSE(Start(100, 100, 45007, 3));
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("等级不足 无法在此工作区工作")});

  // A mining entry of level 100 opens it.
  w.role.FWorkSkillsB[3] = Tvr_Role::TCraftSkill{2, 6, 100, 0};
  ASSERT_TRUE(Start(100, 100, 45007, 3));
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkRequest90(w.sender.GetSerial(), 1, 3, 59, 45007, 0, 0)});
  EXPECT_EQ(w.Notices().back(), GBK("挖矿..."));
  // A logging entry does not.
  w.role.FWorkSkillsB[3] = Tvr_Role::TCraftSkill{2, 1, 100, 0};
  EXPECT_FALSE(Start(100, 100, 45007, 3));
}

// Mining taken up again after a reconnection (the resume record's work of
// the own man's action state 5, restarted by the world-ready message) opens
// rock area 59 without the mastery; taken-up chopping does not.
TEST(KeldWorkResume, ResumedMiningOpensRockArea59) {
  struct Row {
    uint8_t actionState;
    bool opens;
  };
  for (const Row& row : {Row{3, false}, Row{5, true}}) {
    SCOPED_TRACE(testing::Message() << "action state " << int(row.actionState));
    WorkWorld world;
    world.role.FEssence = 100;
    world.ownMan.FMode = row.actionState;
    world.role.FWorkState = 5;
    ASSERT_TRUE(world.stage.SaveResumeAction());
    world.scene.FWaitWorld = 1;
    world.stage.DispatchMessage(49, std::string());
    world.ownMan.NowMap = 9351;
    world.scene.FMapId = 9351;
    world.drawer.HoverWorkKind = 3;
    world.HoldTool(45007);
    world.Take();
    world.noteForm.FNotices.clear();
    EXPECT_EQ(world.work().StartWork(100, 100, 45007, 0, 0), row.opens);
    EXPECT_EQ(world.Notices().back(), row.opens ? GBK("挖矿...") : GBK("等级不足 无法在此工作区工作"));
  }
}

TEST_F(WorkFixture, TreeArea56NeedsALoggingMaster) {
  OnMap(9350);
  EXPECT_FALSE(Start(5500, 8700, 45035, 1));
  EXPECT_TRUE(w.Take().empty());
  w.role.FWorkSkillsB[0] = Tvr_Role::TCraftSkill{1, 1, 100, 0};
  EXPECT_TRUE(Start(5500, 8700, 45035, 1));
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(WorkFixture, RefusalsSendNothing) {
  OnMap(1000);
  // An axe over water: no notice either.
  EXPECT_FALSE(Start(7600, 3000, 45010, 2));
  // No work tile under the mouse, or not a work item.
  EXPECT_FALSE(Start(7600, 3000, 45010, -1));
  EXPECT_FALSE(Start(7600, 3000, 30000, 1));
  // A hoe on a plot without a crop, and on no plot.
  OnMap(9501);
  w.drawer.HoverObject = 3;
  EXPECT_FALSE(Start(0, 0, 45014, 4));
  w.drawer.HoverObject = 0;
  EXPECT_FALSE(Start(0, 0, 45014, 4));
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.Notices().empty());
  // The area's notice is shown before the point is found to hold none.
  OnMap(1000);
  EXPECT_FALSE(Start(100, 100, 45010, 1));
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("砍树...")});
}

TEST_F(WorkFixture, TooLittleEnergyEndsAutomaticWork) {
  OnMap(1000);
  w.role.FStrength = 40;
  w.role.FConstitution = 40;  // 30 - 80 / 8 = 20
  w.role.FEssence = 19;
  w.role.FAutoWorkState = 2;
  w.role.FAutoWorkSlot = 1;
  w.role.FWorkKind = 1;
  EXPECT_FALSE(Start(7600, 3000, 45010, 1));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("取消自动"), GBK("(精力不足)好..累..喔....")}));
  EXPECT_EQ(w.role.FAutoWorkState, 0);
  EXPECT_EQ(w.role.FAutoWorkSlot, 0);
  EXPECT_EQ(w.role.FWorkKind, 0);
  EXPECT_TRUE(w.Take().empty());
  w.role.FEssence = 20;
  EXPECT_TRUE(Start(7600, 3000, 45010, 1));
}

TEST_F(WorkFixture, SeedsAndHoesOnTheFarm) {
  OnMap(9501);
  w.drawer.HoverObject = 5;
  ASSERT_TRUE(Start(0, 0, 44201, 4));
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::SowRequest91(5, 44201)});
  EXPECT_EQ(w.Notices().back(), GBK("播种..."));
  // No plot under the mouse: plot 0 is sent as it is.
  w.drawer.HoverObject = 0;
  ASSERT_TRUE(Start(0, 0, 44201, 4));
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::SowRequest91(0, 44201)});
  // A seed over a tree does nothing.
  EXPECT_FALSE(Start(0, 0, 44201, 1));

  w.work().FPlots[4].CropId = 44201;
  w.drawer.HoverObject = 5;
  ASSERT_TRUE(Start(0, 0, 45026, 4, 3, 4));
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::PlotRequest92(w.sender.GetSerial(), 5, 1, 45026, 3, 4)});
  EXPECT_EQ(w.Notices().back(), GBK("耕种..."));
}

// The own chopping work running on tree area 1 of map 1000.
struct StepFixture : WorkFixture {
  StepFixture() {
    OnMap(1000);
    EXPECT_TRUE(Start(7600, 3000, 45010, 1, 7, 8));
    w.SetWorking();
    w.Take();
  }
  int32_t Steps() {
    int32_t n = 0;
    for (const std::string& r : w.Take()) {
      EXPECT_EQ(r, vdtest::WorkRequest90(w.sender.GetSerial(), 2, 1, 1, 45010, 7, 8));
      ++n;
    }
    return n;
  }
};

TEST_F(StepFixture, OneStepAtTheFirstFramePast8000Ms) {
  w.Frame();  // the interval starts
  EXPECT_EQ(w.work().FWorkKind, 1);
  w.Frames(400);  // 8,000 ms
  EXPECT_EQ(Steps(), 0);
  w.Frame();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(w.work().FWorkCarry, 20u);
  // The next interval is 20 ms shorter.
  w.Frames(399);
  EXPECT_EQ(Steps(), 0);
  w.Frame();
  EXPECT_EQ(Steps(), 1);
}

TEST_F(StepFixture, ALateFrameCarriesAtMost2000Ms) {
  w.Frame();
  w.Frame(9000);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(w.work().FWorkCarry, 1000u);
  // The carry shortens the next interval: the step is due after 7,020 ms.
  w.Frames(350);
  EXPECT_EQ(Steps(), 0);
  w.Frame();
  EXPECT_EQ(Steps(), 1);

  w.Frame(12000);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(w.work().FWorkCarry, 2000u);
}

TEST_F(StepFixture, AMismatchedToolKeepsTheTimersWithoutSending) {
  w.Frame();
  w.HoldTool(45007);  // a pick on a tree area
  w.Frame(8020);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.work().FWorkCarry, 20u);
}

TEST_F(StepFixture, TheWorkStopsWhenTheCursorLeavesTheWorkingKind) {
  w.Frame();
  w.role.FAutoWorkState = 4;
  w.cursor().SetKind(20);
  w.Frame();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkStopRequest90(w.sender.GetSerial())});
  EXPECT_EQ(w.role.FWorkState, 0);
  EXPECT_EQ(w.cursor().Kind, 0);
  EXPECT_EQ(w.work().FWorkTime, 0u);
  EXPECT_EQ(w.work().FWorkKind, 0);
  // The automatic work is asked to go on; with its tool gone from the bag it
  // ends without the cancel notice.
  EXPECT_EQ(w.role.FAutoWorkState, 0);
  for (const std::string& n : w.Notices()) EXPECT_NE(n, GBK("取消自动"));
  // Nothing more once the work state is idle.
  w.Frames(500);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(StepFixture, TheWorkStopsWhenTheEnergyRunsOut) {
  w.cursor().BeltSlot = 3;
  vdtest::FillRoleBag(w.role, 3, {{45010, 7, 8, 0x80}});
  w.role.FBelt[3] = {.EntryIndex = 0, .ToolFlag = 1};
  w.role.FWorkKind = 1;
  w.role.FAutoWorkSlot = 2;
  w.role.FEssence = 0;
  w.Frame();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkStopRequest90(w.sender.GetSerial())});
  EXPECT_EQ(w.Notices().back(), GBK("(精力不足)好..累..喔...."));
  EXPECT_EQ(w.role.FBelt[3].ItemId, 45010) << "the tool is back on its belt slot";
  EXPECT_EQ(w.role.FWorkKind, 0) << "the automatic work ends";
  EXPECT_EQ(w.role.FAutoWorkSlot, 0);
}

// A click on the empty map through the game's routing while chopping: ignored
// while the own man walks; else he stops, and a tool that does not suit the
// areas' resource ends the work (the stop request, no work kind left) while
// a suitable one keeps it going.
TEST_F(StepFixture, AClickDuringTheWorkChecksTheToolInHand) {
  struct Row {
    const char* what;
    bool walking;
    uint16_t tool;
    bool stops;
  };
  const Row rows[] = {
      {"walking, the wrong tool", true, 45007, false},
      {"standing, the axe", false, 45010, false},
      {"standing, a pick", false, 45007, true},
  };
  Tvr_GameInputWorld input;
  w.ui.menus().World = &input;
  w.stage.Stage = 3;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.HoldTool(r.tool, 7, 8);
    w.drawer.HoverWorkKind = 1;
    w.Frame();
    ASSERT_EQ(w.work().FWorkKind, 1);
    w.ui.Hover(100, 500);
    if (r.walking) w.ownMan.WalkTo(w.ownMan.GetX() + 200, w.ownMan.GetY());
    ASSERT_EQ(w.ownMan.FAction, r.walking ? 1 : 0);
    w.Take();
    w.ui.Down();
    w.ui.Up();
    EXPECT_EQ(w.Take(), r.stops ? std::vector<std::string>{vdtest::WorkStopRequest90(w.sender.GetSerial())}
                                : std::vector<std::string>{});
    EXPECT_EQ(w.work().FWorkKind, r.stops ? 0 : 1);
    EXPECT_EQ(w.ownMan.FAction, r.walking ? 1 : 0) << "a standing man stays, a walking one walks on";
    w.ownMan.StopMove();
  }
  w.ui.menus().World = nullptr;
}

// The own plot 4 of farm map 9501, sown with crop 44201, tilled with a hoe.
struct PlotFixture : WorkFixture {
  PlotFixture() {
    OnMap(9501);
    TKeld_Plot& p = w.work().FPlots[3];
    p.CropId = 44201;
    p.Owner = WorkWorld::kOwnId;
    w.drawer.HoverObject = 4;
    EXPECT_TRUE(Start(0, 0, 45014, 4, 2, 6));
    w.SetWorking();
    w.Take();
  }
  TKeld_Plot& plot() { return w.work().FPlots[3]; }
};

TEST_F(PlotFixture, AJumpOf8000MsFromState4FinishesThePlot) {
  plot().State = 4;
  w.Frame();
  EXPECT_EQ(w.work().FWorkKind, 4);
  EXPECT_EQ(plot().State, 4);
  w.Frame(8000);  // two stages at once: state 6
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::PlotRequest92(w.sender.GetSerial(), 4, 2, 45014, 2, 6)});
  EXPECT_EQ(plot().State, 0);
  EXPECT_EQ(plot().CropId, 0);
  EXPECT_EQ(plot().Timer, 0u);
  EXPECT_EQ(w.work().FSpot, 0);
  EXPECT_EQ(w.role.FWorkState, 0);
  EXPECT_EQ(w.cursor().Kind, 0);
  EXPECT_EQ(w.work().FWorkTime, 0u);
}

TEST_F(PlotFixture, StageFiveFinishesOnceItsTimerPasses1000Ms) {
  plot().State = 5;
  w.Frame();
  w.Frames(50);  // 1,000 ms
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(plot().Timer, 1000u);
  w.Frame();
  EXPECT_EQ(w.Take().size(), 1u);
  EXPECT_EQ(plot().State, 0);
}

TEST_F(PlotFixture, StagesPassEvery4000Ms) {
  plot().State = 1;
  w.Frame();
  w.Frames(200);  // 4,000 ms
  EXPECT_EQ(plot().State, 2);
  EXPECT_EQ(plot().Timer, 0u);
  w.Frame(2500);
  EXPECT_EQ(plot().State, 2);
  EXPECT_EQ(plot().Timer, 2500u);
}

TEST_F(WorkFixture, CropsGrowWithOneCarryForAllPlots) {
  OnMap(9501);
  TKeld_Work& k = w.work();
  k.FSpot = 3;  // the own plot is tilled, not grown
  auto sow = [&](int plot, uint8_t state, uint32_t timer) {
    k.FPlots[static_cast<size_t>(plot - 1)] = TKeld_Plot{1, 44201, state, timer};
  };
  sow(3, 2, 1);
  sow(5, 1, 0);  // sown, growth clock not started
  sow(7, 2, 1);
  sow(9, 2, 1);
  k.FPlots[8].CropId = 0;  // plot 9 without a crop
  sow(20, 2, 1);
  k.UpdateCropGrowth();  // the clock starts
  w.ui.Advance(5000);
  k.UpdateCropGrowth();
  EXPECT_EQ(k.FPlots[6].State, 3);
  EXPECT_EQ(k.FPlots[6].Timer, 1000u);
  // Plot 20 takes the 1,000 ms plot 7 left.
  EXPECT_EQ(k.FPlots[19].State, 3);
  EXPECT_EQ(k.FPlots[19].Timer, 2000u);
  EXPECT_EQ(k.FGrowCarry, 2000u);
  EXPECT_EQ(k.FPlots[2].State, 2) << "the own plot";
  EXPECT_EQ(k.FPlots[4].State, 1) << "an unstarted plot";
  EXPECT_EQ(k.FPlots[8].State, 2) << "a plot without a crop";

  k.SetSlotDone(5);
  w.ui.Advance(4000);
  k.UpdateCropGrowth();
  EXPECT_EQ(k.FPlots[4].State, 2);

  // Past stage 5 a plot is empty again.
  sow(11, 5, 1);
  w.ui.Advance(200000);
  k.UpdateCropGrowth();
  EXPECT_EQ(k.FPlots[10].State, 0);
}

TEST_F(WorkFixture, TheFrameGrowsCropsOnFarmMapsOnly) {
  w.work().FPlots[6] = TKeld_Plot{1, 44201, 2, 1};
  OnMap(1000);
  w.Frames(300);
  EXPECT_EQ(w.work().FPlots[6].State, 2);
  OnMap(9501);
  w.Frames(201);
  EXPECT_EQ(w.work().FPlots[6].State, 3);
}

TEST_F(WorkFixture, PlotGrowthFromTheServerSparesAChildsCrop) {
  TKeld_Work& k = w.work();
  k.OccupySlot(30000000 + 77, 6, 44202);
  EXPECT_EQ(k.FPlots[5].State, 1);
  k.SetPlotGrowth(6, 4, 44203, 9);
  EXPECT_EQ(k.FPlots[5].State, 1);
  EXPECT_EQ(k.FPlots[5].CropId, 44202);
  EXPECT_EQ(k.FPlots[5].Timer, 0u);

  k.OccupySlot(77, 8, 44202);
  k.SetPlotGrowth(8, 4, 44203, 9);
  EXPECT_EQ(k.FPlots[7].State, 4);
  EXPECT_EQ(k.FPlots[7].CropId, 44203);
  EXPECT_EQ(k.FPlots[7].Timer, 9000u);

  k.SetSlotOccupied(8, 3);
  EXPECT_EQ(k.FPlots[7].State, 3);
  EXPECT_EQ(k.FPlots[7].Timer, 0u);
  EXPECT_EQ(k.FPlots[7].CropId, 44203);
  k.SetSlotOccupied(8, 0);
  EXPECT_EQ(k.FPlots[7].CropId, 0);
}

TEST_F(WorkFixture, TheOwnSownSeedLeavesTheBag) {
  w.role.AddBagItem(44201, 0, 0, 0);
  w.role.AddBagItem(44201, 0, 0, 0);
  ASSERT_EQ(w.role.CountItemEntries(44201), 2);
  w.drawer.WorkPick = true;
  w.work().OccupySlot(WorkWorld::kOwnId, 9, 44201);
  EXPECT_EQ(w.work().FSpot, 9);
  EXPECT_EQ(w.work().FPlots[8].Owner, WorkWorld::kOwnId);
  EXPECT_FALSE(w.drawer.WorkPick);
  EXPECT_EQ(w.role.CountItemEntries(44201), 1);
}

TEST_F(WorkFixture, AnExhaustedSpotEndsTheOwnWorkDisplayWhicheverSpotItIs) {
  w.SetWorking();
  w.drawer.WorkPick = true;
  w.work().SetSpotState(1, 3, 5);
  EXPECT_EQ(w.work().FTreeSpots[2], 1);
  EXPECT_EQ(w.cursor().Kind, 22);
  w.work().SetSpotState(1, 3, 0);
  EXPECT_EQ(w.work().FTreeSpots[2], 0);
  EXPECT_EQ(w.cursor().Kind, 0);
  EXPECT_EQ(w.role.FWorkState, 0);
  EXPECT_FALSE(w.drawer.WorkPick);
  w.work().SetSpotState(3, 60, 1);
  EXPECT_EQ(w.work().FRockSpots[59], 1);
  w.work().SetSpotState(2, 53, 1);
  EXPECT_EQ(w.work().FWaterSpots[52], 1);
}

TEST_F(WorkFixture, NumbersOutsideTheTablesAreRefusedWithNothingChanged) {
  TKeld_Work& k = w.work();
  w.SetWorking();
  const TKeld_Work before = k;
  EXPECT_THROW(k.SetSpotState(1, 58, 0), vd::RangeError);
  EXPECT_THROW(k.SetSpotState(2, 54, 0), vd::RangeError);
  EXPECT_THROW(k.SetSpotState(3, 61, 0), vd::RangeError);
  EXPECT_THROW(k.SetSpotState(1, 0, 0), vd::RangeError);
  EXPECT_THROW(k.OccupySlot(WorkWorld::kOwnId, 21, 44201), vd::RangeError);
  EXPECT_THROW(k.OccupySlot(1, 0, 44201), vd::RangeError);
  EXPECT_THROW(k.SetSlotDone(21), vd::RangeError);
  EXPECT_THROW(k.SetSlotOccupied(0, 1), vd::RangeError);
  EXPECT_THROW(k.SetPlotGrowth(255, 1, 44201, 1), vd::RangeError);
  EXPECT_THROW(k.ApplyWorkResult(45010, 1, 11, 5, 5), vd::RangeError);
  EXPECT_EQ(k.FTreeSpots, before.FTreeSpots);
  EXPECT_EQ(k.FWaterSpots, before.FWaterSpots);
  EXPECT_EQ(k.FRockSpots, before.FRockSpots);
  EXPECT_EQ(k.FSpot, before.FSpot);
  for (size_t i = 0; i < k.FPlots.size(); ++i) EXPECT_EQ(k.FPlots[i].CropId, 0) << i;
  EXPECT_EQ(w.cursor().Kind, 22) << "a refused exhaustion ends nothing";
  EXPECT_EQ(w.role.FWorkState, 5);
  EXPECT_EQ(w.role.CountItemEntries(45010), 0);
  // Other kinds store nothing and are no error.
  k.SetSpotState(4, 200, 1);
}

TEST_F(WorkFixture, AResultWithCountZeroStoresOnlyTheLifeSkill) {
  w.work().ApplyWorkResult(16121, 0, 5, 12, 3456);
  EXPECT_EQ(w.role.FWorkSkillsA[5].Level, 12);
  EXPECT_EQ(w.role.FWorkSkillsA[5].Value, 3456);
  EXPECT_EQ(w.role.CountItemEntries(16121), 0);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(WorkFixture, GatheredItemsGoToTheBagOrWhileWorkingAutomaticallyToTheStorage) {
  w.work().ApplyWorkResult(16121, 2, 0, 1, 10);
  EXPECT_EQ(w.role.CountItemEntries(16121), 2);
  EXPECT_TRUE(w.Take().empty());

  Tvr_GameSet options;
  vr_GameSet = &options;
  options.SetSpecial(TSpecialOption::MaterialFilter, 1);
  options.RejectList = {16121};
  // Not working automatically: still the bag.
  w.work().ApplyWorkResult(16121, 1, 0, 1, 10);
  EXPECT_EQ(w.role.CountItemEntries(16121), 3);
  w.cursor().WorkStep = 2;
  w.work().ApplyWorkResult(16121, 3, 0, 1, 10);
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::StoreRequest153(16121, 0, 3)});
  EXPECT_EQ(w.role.CountItemEntries(16121), 3);
  // An item not on the list goes to the bag.
  w.work().ApplyWorkResult(16122, 1, 0, 1, 10);
  EXPECT_EQ(w.role.CountItemEntries(16122), 1);
  vr_GameSet = nullptr;
}

TEST_F(WorkFixture, AWornToolResetsTheTimers) {
  OnMap(1000);
  ASSERT_TRUE(Start(7600, 3000, 45010, 1));
  w.SetWorking();
  w.Frame();
  w.Frame(3000);
  w.work().ResetWorkTimer();
  EXPECT_EQ(w.work().FAreaKind, -1);
  EXPECT_EQ(w.work().FWorkTime, 0u);
  EXPECT_EQ(w.work().FWorkCarry, 0u);
}

}  // namespace
