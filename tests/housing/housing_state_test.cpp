// The housing state over the real dispatcher: the plot and style tables, the
// house maps of the plots and the way out of a house, clicks on the plots of
// an area map and on furniture, the labels over the area and the own plots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace housing_state_test {

using vdtest::HouseListPayload;
using vdtest::HouseRecordFields;

constexpr int32_t kOwnPlayer = 9001;

class HousingState : public ::testing::Test {
 protected:
  HousingState() {
    Tvr_Man& own = w.PlaceOwn(500, 100, 100);
    own.FPlayer = &w.AddPlayer(kOwnPlayer, "Me");
    w.Requests();
  }
  // A click on the area map at map point (X, Y) of the current map.
  void Click(int32_t X, int32_t Y) { w.home.MapMouseDown(X, Y); }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  vdtest::HouseWorld w;
};

TEST_F(HousingState, PlotTable) {
  const auto& plots = HousePlotTable();
  struct Row {
    size_t index;
    uint16_t area;
    uint8_t plot;
    int32_t price, tax;
    std::array<int32_t, 4> rect;
  };
  const Row rows[] = {
      {1, 21000, 1, 1000000, 3125, {2900, 120, 3060, 180}},   {184, 21007, 23, 1000000, 3125, {140, 1250, 340, 1310}},
      {185, 22000, 1, 3000000, 6250, {2115, 199, 2315, 259}}, {272, 22003, 22, 3000000, 6250, {2065, 2000, 2245, 2080}},
      {273, 21008, 1, 1000000, 3125, {2900, 120, 3060, 180}}, {318, 21009, 23, 1000000, 3125, {140, 1250, 340, 1310}},
      {319, 22004, 1, 3000000, 6250, {2115, 199, 2315, 259}}, {384, 22006, 22, 3000000, 6250, {2065, 2000, 2245, 2080}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(plots[r.index].AreaMap, r.area);
    EXPECT_EQ(plots[r.index].PlotNo, r.plot);
    EXPECT_EQ(plots[r.index].LandPrice, r.price);
    EXPECT_EQ(plots[r.index].LandTax, r.tax);
    EXPECT_EQ(plots[r.index].HitRect, r.rect);
    EXPECT_EQ(plots[r.index].Address, std::to_string(r.plot) + GBK("号")) << "place names are not known";
  }
}

TEST_F(HousingState, HouseMapsAndTheWayOut) {
  EXPECT_EQ(Ttolv_homeHandle::HouseMapOf(21003, 5), 23309);
  EXPECT_EQ(Ttolv_homeHandle::HouseMapOf(22006, 22), 24643);
  EXPECT_EQ(Ttolv_homeHandle::HouseMapOf(21003, 0), 23301) << "plot 0 counts as 1";
  EXPECT_EQ(Ttolv_homeHandle::HouseMapOf(21003, 24), 23301);
  EXPECT_EQ(Ttolv_homeHandle::HouseMapOf(1000, 5), 0);
  w.home.SetHouseOfMap(23310);
  EXPECT_EQ(w.home.FHouseArea, 21003);
  EXPECT_EQ(w.home.FHousePlot, 5);
  w.home.SetHouseOfMap(24644);
  EXPECT_EQ(w.home.FHouseArea, 22006);
  EXPECT_EQ(w.home.FHousePlot, 22);

  // Town plot 7 with a house of type 18: out of its door facing 2.
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 22002, {{7, 0, 7, 18, 1, 1, 0, "Ann"}})));
  w.home.SetExitOfMap(24213);
  EXPECT_EQ(w.home.FExitX, 3036);
  EXPECT_EQ(w.home.FExitY, 1325);
  EXPECT_EQ(w.home.FExitDir, 2);
  // From the second floor nothing changes; a plot not listed keeps the direction.
  w.home.SetExitOfMap(23310);
  EXPECT_EQ(w.home.FExitX, 3036);
  w.home.SetExitOfMap(23309);
  EXPECT_EQ(w.home.FExitX, 2280);
  EXPECT_EQ(w.home.FExitY, 731);
  EXPECT_EQ(w.home.FExitDir, 2);
}

TEST_F(HousingState, TheCurrentHouseAndItsDoors) {
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 21003, {{7, 0, 4, 9, 1, 2, 3, "Ann"}, {8, 6, 5, 12, 2, 1, 0, "Bo"}})));
  EXPECT_TRUE(w.home.HouseBuilt(23309));
  EXPECT_FALSE(w.home.HouseBuilt(23310)) << "second floors are not first house maps";
  EXPECT_EQ(w.home.Door2Of(23307), 2);
  EXPECT_EQ(w.home.Door2Of(23311), 0);
  w.scene.FMapId = 23310;
  w.home.LoadCurrentHouse();
  EXPECT_EQ(w.home.FHouseIndex, 1);
  EXPECT_EQ(w.home.FHouseOwnerId, 8);
  EXPECT_EQ(w.home.FHouseTenantId, 6);
  // Type 12 from the house type table.
  EXPECT_EQ(w.home.FStyleName, GBK("城镇大房子"));
  EXPECT_EQ(w.home.FHousePrice, 20000000);
  EXPECT_EQ(w.home.FSizeClass, 2);
  EXPECT_EQ(w.home.FHouseTax, 40000);
  EXPECT_EQ(w.home.FLoanInstalment, 2600000);
  EXPECT_EQ(w.home.FAddress, "5" + GBK("号"));
  // A map of no listed house keeps the fields.
  w.scene.FMapId = 23401;
  w.home.LoadCurrentHouse();
  EXPECT_EQ(w.home.FHouseOwnerId, 8);

  // A door message on a floor of no listed house (house 6) changes no door,
  // not even that of the house loaded last (house 5).
  w.scene.FMapId = 23312;
  ASSERT_TRUE(w.Send(188, vdtest::DoorStatePayload(2)));
  EXPECT_EQ(w.home.FAreaPlots[0].Door2, 2);
  EXPECT_EQ(w.home.FAreaPlots[1].Door2, 1);
  // On house 4's upper floor it sets that house's door.
  w.scene.FMapId = 23308;
  ASSERT_TRUE(w.Send(188, vdtest::DoorStatePayload(1)));
  EXPECT_EQ(w.home.FAreaPlots[0].Door2, 1);
  EXPECT_EQ(w.home.FHouseIndex, 0);
  EXPECT_EQ(w.home.FDoor2, 1);
}

TEST_F(HousingState, ClicksOnThePlotsOfAnAreaMap) {
  w.scene.FMapId = 21003;
  // Unsold (an empty list): the own plots are asked for and the purchase confirmed.
  Click(2200, 560);
  EXPECT_TRUE(w.home.FPlotHit);
  EXPECT_EQ(w.home.FClickIndex, 3 * 23 + 5);
  EXPECT_EQ(w.home.FClickPlot, 5);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 24})});
  ASSERT_NE(vr_TolvOkCancelForm, nullptr);
  EXPECT_EQ(vr_TolvOkCancelForm->Visible, 1);
  EXPECT_EQ(w.home.FConfirmMode, 0);

  // Right and bottom edges lie outside the plot; left and top inside.
  w.home.FPlotHit = false;
  Click(2340, 560);
  EXPECT_FALSE(w.home.FPlotHit);
  EXPECT_EQ(w.home.FClickIndex, 0);
  Click(2180, 545);
  EXPECT_TRUE(w.home.FPlotHit);

  // The same point on a town map is no plot there; a town plot is found on its own map.
  w.home.FPlotHit = false;
  w.scene.FMapId = 22001;
  Click(2200, 560);
  EXPECT_FALSE(w.home.FPlotHit);
  Click(2100, 900);
  EXPECT_EQ(w.home.FClickIndex, 184 + 22 + 5);
  EXPECT_EQ(w.home.FClickArea, 22001);
  w.Requests();

  // Sold plots: own and empty opens the plot menu; another's is refused; a house does nothing.
  w.scene.FMapId = 21003;
  ASSERT_TRUE(w.Send(
      188, HouseListPayload(
               16, 21003,
               {{kOwnPlayer, 0, 5, 0, 1, 1, 0, "Me"}, {77, 0, 4, 0, 1, 1, 0, "Ann"}, {78, 0, 6, 3, 1, 1, 0, "Bo"}})));
  Click(2200, 560);
  ASSERT_NE(vr_PickUpForm, nullptr);
  EXPECT_EQ(w.home.FMenuMode, 5);
  EXPECT_EQ(vr_PickUpForm->Visible, 1);
  Click(1800, 420);
  EXPECT_EQ(LastNotice(), GBK("此空地不属于你的"));
  const size_t notices = w.Notices().size();
  w.home.FMenuMode = 0;
  Click(2950, 800);
  EXPECT_TRUE(w.home.FClickBuilt);
  EXPECT_EQ(w.home.FMenuMode, 0);
  EXPECT_EQ(w.Notices().size(), notices);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(HousingState, AMapClickOnAPlotStaysWithTheHousingState) {
  Tvr_MapCtrl& camera = w.Camera();
  w.scene.FSceneKind = 0;
  w.scene.FMapId = 21003;
  camera.FViewX = 2000;
  camera.FViewY = 500;
  Tvr_GameInputWorld game;
  game.MapClick(0, TShiftState{}, 200, 60);  // map point (2200, 560): plot 5
  EXPECT_FALSE(w.home.FPlotHit) << "read and cleared by the click";
  EXPECT_EQ(w.home.FClickIndex, 3 * 23 + 5);
  ASSERT_NE(vr_TolvOkCancelForm, nullptr);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 24})});
  // Another area map's plot table does not reach map 1000.
  w.scene.FMapId = 1000;
  w.home.FClickIndex = 0;
  game.MapClick(0, TShiftState{}, 200, 60);
  EXPECT_EQ(w.home.FClickIndex, 0);
}

// A left click on an area map through the window manager: a plot takes it
// and opens its question, unless the own character is paralysed, sealed or
// comatose, which every map click answers first.
TEST(HousingMapClick, TheStatusRefusalsComeBeforeThePlot) {
  const struct {
    const char* name;
    uint8_t counter;  // status counter index, 0 none
    const char* refusal;
  } cases[] = {
      {"free", 0, ""},
      {"paralysed", 3, "麻痹中......"},
      {"sealed", 6, "封穴中......"},
      {"comatose", 9, "昏迷中......"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vdtest::UiDriver ui;
    vdtest::HouseWorld w;
    Tvr_GameInputWorld game;
    ui.menus().World = &game;
    w.stage.Stage = 3;
    Tvr_Man& own = w.PlaceOwn(500, 2200, 600);
    own.FPlayer = &w.AddPlayer(kOwnPlayer, "Me");
    w.scene.FSceneKind = 1;
    w.scene.FMapId = 21003;
    w.Camera().FViewX = 2000;
    w.Camera().FViewY = 500;
    ui.Frames(20);
    if (c.counter != 0) vdtest::ReceiveStatusCounter(c.counter, 5);
    w.Requests();
    const size_t lines = w.LogLines().size();
    ui.Click(200, 60);  // map point (2200, 560): plot 5, not sold
    if (*c.refusal) {
      EXPECT_EQ(vr_TolvOkCancelForm, nullptr);
      EXPECT_TRUE(w.Requests().empty());
      ASSERT_GT(w.LogLines().size(), lines);
      EXPECT_EQ(w.LogLines().back(), platform::Utf8ToGbk(c.refusal));
    } else {
      EXPECT_NE(vr_TolvOkCancelForm, nullptr);
      EXPECT_EQ(w.home.FClickIndex, 3 * 23 + 5);
      EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 24})});
    }
    ui.menus().World = nullptr;
  }
}

TEST_F(HousingState, LabelsOverTheArea) {
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 22000, {{77, 0, 1, 0, 1, 1, 0, ""}, {78, 0, 2, 14, 1, 1, 0, ""}})));
  EXPECT_EQ(w.home.FAreaPlots[0].LabelX, 2115);
  EXPECT_EQ(w.home.FAreaPlots[0].LabelY, 199);
  EXPECT_EQ(w.home.FAreaPlots[1].NameX, 2716 + 25);
  EXPECT_EQ(w.home.FAreaPlots[1].NameY, 525 - 218);
  // The owners are away: a house reads "主人不在家", an empty plot nothing.
  w.home.FHoverMap = 24003;
  w.home.DrawHoverLabel();
  EXPECT_EQ(w.home.FAreaPlots[1].OwnerShown, GBK("主人不在家"));
  w.home.FHoverMap = 24001;
  w.home.FAreaPlots[0].OwnerShown = "x";
  w.home.DrawHoverLabel();
  EXPECT_EQ(w.home.FAreaPlots[0].OwnerShown, "");
  // A known owner is named.
  w.AddPlayer(78, "Bo");
  w.home.FHoverMap = 24003;
  w.home.DrawHoverLabel();
  EXPECT_EQ(w.home.FAreaPlots[1].OwnerShown, "Bo");
  // A plot given up disappears with its labels.
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 22000, {{0, 0, 1, 0, 1, 1, 0, ""}})));
  ASSERT_EQ(w.home.FAreaPlots.size(), 1u);
  EXPECT_EQ(w.home.FAreaPlots[0].PlotNo, 2);
  EXPECT_EQ(w.home.FAreaPlots[0].LabelX, 2565);
}

TEST_F(HousingState, OwnPlotsAndTheirLimit) {
  ASSERT_TRUE(w.Send(188, vdtest::OwnPlotsPayload({{21003, 5, 0}, {22006, 22, 14}})));
  EXPECT_FALSE(w.home.PlotLimitReached());
  EXPECT_EQ(w.home.FOwnPlots[1].HouseMaps[0], 24643);
  EXPECT_EQ(w.home.FOwnPlots[1].HouseMaps[1], 24644);
  ASSERT_TRUE(w.Send(188, vdtest::OwnPlotsPayload({{21003, 5, 0}, {22006, 22, 14}, {21000, 1, 0}})));
  EXPECT_TRUE(w.home.PlotLimitReached());
  EXPECT_EQ(w.home.FMenuMode, 4);
}

TEST_F(HousingState, FurnitureClicksByCode) {
  struct Row {
    int32_t code;
    uint32_t kind;
    const char* opens;  // "menu", "input" or ""
  };
  const Row rows[] = {
      {1, 1, "menu"},   {13, 4, "menu"},   {16, 4, "menu"}, {25, 7, "input"}, {28, 7, "input"},
      {29, 8, "input"}, {32, 8, "input"},  {33, 9, ""},     {73, 19, ""},     {75, 20, ""},
      {76, 21, ""},     {77, 22, "input"}, {0, 0, ""},      {78, 0, ""},      {255, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    w.houseObjects.Record(w.houseObjects.FCurrentSlot, 0).TemplateId = 9;
    w.houseObjects.Record(w.houseObjects.FCurrentSlot, 1).TemplateId = static_cast<uint16_t>(r.code);
    // The kind of an earlier click must not carry over.
    w.home.FFurnitureKind = 1;
    delete vr_PickUpForm;
    vr_PickUpForm = nullptr;
    delete vr_TolvInPutForm;
    vr_TolvInPutForm = nullptr;
    w.home.ClickFurniture(1);
    EXPECT_EQ(w.home.FFurnitureSlot, 2);
    EXPECT_EQ(w.home.FFurnitureKind, r.kind);
    EXPECT_EQ(vr_PickUpForm != nullptr, std::string(r.opens) == "menu");
    EXPECT_EQ(vr_TolvInPutForm != nullptr, std::string(r.opens) == "input");
    if (vr_PickUpForm) {
      EXPECT_EQ(w.home.FMenuMode, 3);
    }
    if (vr_TolvInPutForm) {
      EXPECT_EQ(w.home.FInputMode, 6);
    }
  }
  // A code above 255 does nothing at all.
  w.home.FFurnitureSlot = 0;
  w.houseObjects.Record(w.houseObjects.FCurrentSlot, 0).TemplateId = 300;
  w.home.ClickFurniture(0);
  EXPECT_EQ(w.home.FFurnitureSlot, 0);
}

}  // namespace housing_state_test
