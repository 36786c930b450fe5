// The ship control panel over the real ship message handlers: the wind and
// direction tables, the power formula, the ship parts and post lists, the
// default posts, steering, the anchor, sails and rowing, the gunnery chain
// over the injected clock, boarding, the function keys through the window
// manager, and the server's indexes checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/boat.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/battle_state_builder.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "support/ship_writers.h"
#include "ui/marn_editor.h"
#include "world/scene/elm_handle.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_handle.h"
#include "world/scene/world_draw_probe.h"

namespace ship_panel_test {

using vdtest::PayloadBuilder;
using vdtest::ShipPanelWorld;

constexpr int32_t kMe = ShipPanelWorld::kOwnId, kBo = ShipPanelWorld::kOtherId;

std::string Sea(uint8_t sub, const std::string& fields = {}) {
  return std::string{static_cast<char>(0x9C), static_cast<char>(sub)} + fields;
}

std::string Dw(int32_t v) {
  return Tvr_MsgSender::PackDWord(v);
}

std::string Wd(int32_t v) {
  return Tvr_MsgSender::PackWord(v);
}

std::string B(int32_t v) {
  return std::string(1, static_cast<char>(v));
}

// -- Tables --------------------------------------------------------------------------------------

TEST(ShipPanelRules, WindCorrectionSectorsAndDirections) {
  struct Correction {
    uint8_t sector;
    int32_t selection, corrected;
  };
  for (const Correction& c : std::vector<Correction>{{2, 3, 11},
                                                     {0, 6, 14},
                                                     {0, 13, 5},
                                                     {0, 14, 14},
                                                     {1, 4, 12},
                                                     {3, 16, 8},
                                                     {3, 8, 8},
                                                     {4, 13, 5},
                                                     {5, 2, 10},
                                                     {6, 9, 1},
                                                     {7, 7, 15},
                                                     {7, 15, 15},
                                                     {8, 5, 5}})
    EXPECT_EQ(TMarn_CtrlBoat::CorrectForWind(c.selection, c.sector), c.corrected)
        << "sector " << int(c.sector) << " selection " << c.selection;
  const std::vector<std::pair<int32_t, uint8_t>> sectors = {
      {0, 0},   {23, 0},  {24, 7},  {68, 7},  {69, 6},  {114, 5},  {159, 4},
      {204, 3}, {249, 2}, {294, 1}, {338, 1}, {339, 0}, {360, 0}, {361, 8}, {0xFFFF, 8}};
  for (const auto& [angle, sector] : sectors) EXPECT_EQ(TMarn_CtrlBoat::WindSector(angle), sector) << angle;
  const std::vector<std::pair<int32_t, int32_t>> directions = {{90, 1},  {112, 1}, {113, 2}, {315, 11}, {337, 11},
                                                               {338, 12}, {359, 12}, {0, 13},  {22, 13},  {23, 14},
                                                               {45, 15}, {68, 16},  {89, 16}, {450, 1}};
  for (const auto& [angle, direction] : directions)
    EXPECT_EQ(TMarn_CtrlBoat::DirectionOfAngle(angle), direction) << angle;
  EXPECT_EQ(TMarn_CtrlBoat::DirectionAngles()[10], 315);
}

TEST(ShipPanelRules, PowerFormula) {
  const std::vector<std::pair<int32_t, double>> sines = {{0, 0},      {30, 0.5},  {90, 1.0}, {120, 0.87},
                                                         {200, -0.34}, {300, -0.87}, {360, 0}};
  for (const auto& [angle, sine] : sines) EXPECT_DOUBLE_EQ(TMarn_CtrlBoat::TableSin(angle), sine) << angle;
  struct Row {
    const char* what;
    uint8_t hull, furled, rowing;
    uint16_t wind, sailAngle;
    int32_t sailors, parts, power;
  };
  const Row rows[] = {
      {"furled sails push nothing", 3, 1, 0, 180, 90, 25, 4, 64},
      {"a full side wind and rowing", 3, 0, 1, 180, 90, 25, 4, 20 + 2 + 60 + 4},
      {"rowing halves round to even", 3, 0, 1, 0xFFFF, 90, 35, 4, 4 + 60 + 4},
      {"without sailors half the base, to even", 2, 0, 0, 180, 90, 0, 4, 20 + 28 + 4},
      {"a wind from behind holds back", 3, 0, 0, 200, 0, 10, 0, -7 + 60},
      {"never below 0", 3, 1, 0, 180, 90, 0, -100, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TMarn_CtrlBoat panel;
    panel.FHullKind = r.hull;
    panel.FSailsFurled = r.furled;
    panel.FRowing = r.rowing;
    panel.FWindAngle = r.wind;
    panel.FSailors = r.sailors;
    panel.FPartValues = static_cast<int16_t>(r.parts);
    panel.FMastCount = 1;
    panel.FMasts[0] = {kBo, r.sailAngle, 20};
    EXPECT_EQ(panel.CurrentPower(), r.power);
  }
}

// -- Parts, posts and supplies ---------------------------------------------------------------------

class ShipPanel : public ::testing::Test {
 protected:
  // The own man's ship (hull 3) with Bo aboard, put to sea with the sails set.
  void CaptainAtSea(const std::vector<std::pair<int32_t, uint8_t>>& posts) {
    ASSERT_TRUE(w.PutToSea(kMe, 3, vdtest::StandardHull()));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(kBo)));
    ASSERT_TRUE(w.AssignPosts(posts));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
    w.Sent();
    Notices();
  }
  // The notices shown since the last call.
  std::vector<std::string> Notices() {
    const std::vector<std::string> all = w.Notices();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
  }

  // A press and release on the sea map, as the player clicks.
  void SeaClick(platform::MouseButton button, int32_t x, int32_t y) {
    w.menus.FHoverObject = nullptr;
    w.menus.MouseDown(button, 0, x, y);
    w.menus.MouseUp(button, 0, x, y);
  }

  ShipPanelWorld w;
  size_t seen_ = 0;
};

TEST_F(ShipPanel, ShipPartsFillTheTablesAndDefaultPosts) {
  ASSERT_TRUE(w.PutToSea(kMe, 3, vdtest::StandardHull()));
  TMarn_CtrlBoat& p = w.Panel();
  EXPECT_EQ(p.FPartList, (std::vector<std::string>{"10", "11", "20", "21", "23", "50"}));
  EXPECT_EQ(p.FGunParts, (std::vector<uint8_t>{20, 21, 23}));
  EXPECT_EQ((std::vector<int32_t>{p.FSailPowers[0], p.FSailPowers[1], p.FSailPowers[2]}),
            (std::vector<int32_t>{20 + 5, 15, 0}));
  EXPECT_EQ(p.FPartValues, -2 + 1 + 3);
  EXPECT_EQ((std::vector<int32_t>{p.FFoodCapacity, p.FSailorCapacity, p.FAmmoCapacity}),
            (std::vector<int32_t>{120, 40, 200}));
  EXPECT_EQ((std::vector<int32_t>{p.FDurability, p.FMaxDurability, vr_BoatManager->FOwnShip->FMaxDurability}),
            (std::vector<int32_t>{100, 100, 100}));
  EXPECT_EQ(p.FCrewIds[0], kMe);
  EXPECT_EQ(p.FCrewNames[0], "Me");
  EXPECT_EQ(p.Visible, 0) << "the captain's panel waits for the departure";
  EXPECT_EQ(p.PartName(21), "Mid");
  const std::string defaults = Dw(kMe) + B(1) + Dw(kMe) + B(10) + Dw(kMe) + B(20);
  EXPECT_EQ(p.BuildDefaultPosts(), defaults);
  // Putting to sea without a mast of his own sends them, shows the panel and makes the sea area known.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(15, defaults)});
  EXPECT_EQ(p.Visible, 1);
  EXPECT_EQ(vr_BoatManager->FAtSea, 1);
}

TEST_F(ShipPanel, PostListsAfterAnAssignment) {
  ASSERT_TRUE(w.PutToSea(kMe, 3, vdtest::StandardHull()));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(kBo)));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bo" + GBK("已经登上船")});
  ASSERT_TRUE(w.AssignPosts({{kBo, 11}, {kMe, 20}, {kMe, 1}}));
  TMarn_CtrlBoat& p = w.Panel();
  EXPECT_EQ((std::vector<int32_t>{p.FOwnMast, p.FGunDeckCode, p.FOwnRepair, p.FOwnStandby, p.FCaptainMast}),
            (std::vector<int32_t>{1, 0, 20, 1, 1}));
  EXPECT_EQ(p.FStandbyPlaces[0].Id, kMe);
  EXPECT_EQ(p.FMastPlaces[0].Id, kMe);
  EXPECT_EQ(p.FMastPlaces[0].Byte, 5) << "the sail picture of wind sector 0";
  EXPECT_EQ(p.FRepairPlaces[0].Id, kMe);
  EXPECT_EQ((std::vector<int32_t>{p.FGunPlaces[1].Id, p.FGunPlaces[1].Byte}), (std::vector<int32_t>{kBo, 11}));
  EXPECT_EQ(p.FMastCount, 1);
  EXPECT_EQ(p.FMasts[0].SailPower, 25) << "hull 3: mast 1 takes sail slot 1";
  EXPECT_EQ(p.FMaxPower, 25 + 0 + 60 + 2);
  // A failed assignment keeps the posts.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(20).Byte(0)));
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("分配工作失败")});
  EXPECT_EQ(p.FGunPlaces[1].Id, kBo);
  // Leaving empties the slot and every list.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(19).Int(kBo)));
  EXPECT_EQ(p.FCrewIds[1], 0);
  EXPECT_EQ(p.FGunPlaces[1].Id, 0);
}

// In a sea battle on map 990200 the type-6 map object shows while the own
// crew post on the ship panel is 3, as the post assignment gives it.
TEST_F(ShipPanel, TheSeaBattlesStageObjectsFollowTheOwnPost) {
  ASSERT_TRUE(w.PutToSea(kMe, 3, vdtest::StandardHull()));
  std::unique_ptr<TQM_Fight> fight =
      vdtest::BattleStateBuilder().Kind(8).Map(990200).Grid(std::vector<std::string>(20, std::string(20, '.'))).Build();
  TQM_Fight* const savedFight = QMFight;
  QMFight = fight.get();
  TVQ_SceneHandle scene;
  TVQ_SceneHandle* const savedScene = vr_SceneHandle;
  vr_SceneHandle = &scene;
  scene.Element(3, 0).SetName("6");
  scene.LayerCountOf(3) = 1;
  // Map object 0 near the view, in the frame's element list and draw list.
  w.qm.DrawBattleGround();
  ASSERT_EQ(fight->ObjectCount, 1);
  fight->DrawList[0].ListId = 1000;
  // A drawn element leaves the scene's band mode at the object's variant 0.
  const auto drawn = [&] {
    scene.ElementBandMode = 9;
    w.qm.DrawSceneObject(0);
    return scene.ElementBandMode == 0;
  };
  EXPECT_FALSE(drawn()) << "no post";
  ASSERT_TRUE(w.AssignPosts({{kMe, 3}}));
  EXPECT_TRUE(drawn()) << "the own man at mast 3";
  ASSERT_TRUE(w.AssignPosts({{kMe, 2}}));
  EXPECT_FALSE(drawn()) << "mast 2";
  vr_SceneHandle = savedScene;
  QMFight = savedFight;
}

// On the own ship's deck the mast-3 piece shows while the own crew post is
// mast 3, whichever post icon of the panel the mouse rests on.
TEST_F(ShipPanel, TheDeckShowsThePiecesOfTheOwnPost) {
  CaptainAtSea({{kMe, 1}});
  TMarn_BoatManager& ships = w.Ships();
  ASSERT_NE(ships.FOwnShip, nullptr);
  ships.FOwnShip->Click();
  ASSERT_EQ(ships.FDeckView, 1);
  TVQ_SceneHandle& deck = w.UseScene(30, 40);
  w.scene.FSceneKind = 0;
  deck.Element(3, 0).SetName("990006");
  deck.LayerCountOf(3) = 1;
  Tvr_MapCtrl& camera = w.Camera();
  int32_t drawn = 0;
  WorldDrawProbe = [&](std::string_view call, const void*) {
    if (call == "TVQ_SceneHandle.DrawLayer3Element") ++drawn;
  };
  const auto shown = [&] {
    drawn = 0;
    camera.Draw();
    return drawn == 1;
  };
  TMarn_CtrlBoat& p = w.Panel();
  // The repair-room icon (the third) under the mouse.
  w.menus.FMouseX = 289 + 5;
  w.menus.FMouseY = 480;
  p.Paint(w.menus);
  EXPECT_FALSE(shown()) << "the own man at mast 1";
  ASSERT_TRUE(w.AssignPosts({{kMe, 3}}));
  w.menus.FMouseX = 245 + 5;
  p.Paint(w.menus);
  EXPECT_TRUE(shown()) << "the own man at mast 3";
  WorldDrawProbe = nullptr;
}

TEST_F(ShipPanel, IndexesFromTheServerAreChecked) {
  ASSERT_TRUE(w.PutToSea(kMe, 3, vdtest::StandardHull()));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(kBo)));
  TMarn_CtrlBoat& p = w.Panel();
  // Post codes 7 and 30 are no posts: those entries are skipped, the others kept.
  ASSERT_TRUE(w.AssignPosts({{kBo, 7}, {kMe, 30}, {kMe, 10}}));
  EXPECT_EQ((std::vector<int32_t>{p.FCrewPosts[1], p.FGunDeckCode}), (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(p.FStandbyPlaces[1].Id, kBo);
  // A mast beyond the mast records and supply indexes 0 and 9 change nothing.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(24).Byte(3).Word(90)));
  ASSERT_TRUE(w.Send(
      186, PayloadBuilder().Byte(41).Int(5000).Byte(0).Word(7).Byte(9).Word(7).Byte(1).Word(30).Byte(4).Word(6)));
  EXPECT_EQ((std::vector<int32_t>{p.FFood, p.FAmmoTotal, p.FAmmoKind, p.FHasAmmo}),
            (std::vector<int32_t>{30, 6, 2, 1}));
  EXPECT_EQ(p.FSupplies[0], 0);
}

TEST_F(ShipPanel, SteeringAgainstTheWind) {
  CaptainAtSea({{kMe, 1}});
  TMarn_CtrlBoat& p = w.Panel();
  ASSERT_EQ(p.FOwnMast, 1);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(61).Word(270)));
  EXPECT_EQ(p.FWindSector, 2);
  // With furled sails the buttons refuse.
  p.FTurnLeftButton->OnClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("现在是收帆状态")});
  EXPECT_EQ(p.FSelection, 5);
  p.CommandButton(3);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(41, B(1))});
  EXPECT_EQ(p.FCommandButtons[3]->Hint, GBK("收帆"));
  p.FTurnLeftButton->OnClick();
  p.FTurnLeftButton->OnClick();
  EXPECT_EQ((std::vector<int32_t>{p.FSelection, p.FCorrected, p.FPending}), (std::vector<int32_t>{3, 11, 1}));
  uint16_t enter = 13;
  p.KeyDown(enter, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(17, Dw(kMe) + B(1) + Wd(315))});
  EXPECT_EQ((std::vector<int32_t>{p.FConfirmed, p.FPending}), (std::vector<int32_t>{11, 0}));
  // Turning wraps round.
  p.FSelection = 16;
  p.TurnRight();
  EXPECT_EQ(p.FSelection, 1);
  p.TurnLeft();
  EXPECT_EQ(p.FSelection, 16);
}

TEST_F(ShipPanel, LeavingTheDeckDropsAnUnconfirmedHeading) {
  CaptainAtSea({{kMe, 1}});
  TMarn_CtrlBoat& p = w.Panel();
  p.CommandButton(3);  // the sails set
  w.Sent();
  // A click on the own ship takes the captain onto its deck.
  TMarn_BoatManager& ships = w.Ships();
  ASSERT_NE(ships.FOwnShip, nullptr);
  ships.FOwnShip->Click();
  ASSERT_EQ(ships.FDeckView, 1);
  p.FTurnLeftButton->OnClick();
  ASSERT_EQ(p.FPending, 1);
  // Leaving the deck view drops the heading not yet confirmed: Enter then
  // confirms nothing, and the selection waits for the next turn.
  w.stage.LeaveVehicle();
  EXPECT_EQ(ships.FDeckView, 0);
  EXPECT_EQ(p.FPending, 0);
  uint16_t enter = 13;
  p.KeyDown(enter, 0);
  EXPECT_TRUE(w.Sent().empty());
  p.FTurnLeftButton->OnClick();
  p.KeyDown(enter, 0);
  EXPECT_EQ(w.Sent().size(), 1u) << "a new turn is confirmed again";
}

TEST_F(ShipPanel, AnchorRowingAndTheCaptainCheck) {
  CaptainAtSea({{kMe, 1}});
  TMarn_CtrlBoat& p = w.Panel();
  p.CommandButton(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("请先点画面，启动行驶方向")});
  vr_BoatManager->FOwnShip->FTargetX = 900;
  p.CommandButton(2);
  p.CommandButton(2);
  p.CommandButton(6);
  p.CommandButton(6);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Sea(40, B(2)), Sea(40, B(1)), Sea(42, B(1)), Sea(42, B(2))}));
  EXPECT_EQ(p.FCommandButtons[6]->Hint, GBK("用水手划"));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(70).Byte(1)));
  EXPECT_EQ(p.FCommandButtons[2]->Hint, GBK("停泊"));
  // A crew member may only repair.
  vr_BoatManager->FOwnShipId = kBo;
  p.CommandButton(2);
  p.CommandButton(7);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("你不是船长，无法使用"), GBK("你担任的工作不是修复师")}));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ShipPanel, GunneryChainOverTheClock) {
  // Bo's ship: the own man joins the crew and takes the second gun deck.
  ASSERT_TRUE(w.PutToSea(kBo, 3, vdtest::StandardHull()));
  TMarn_CtrlBoat& p = w.Panel();
  EXPECT_EQ(p.Visible, 1) << "a crew member's panel shows at once";
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(31).Int(kMe)));
  ASSERT_TRUE(w.AssignPosts({{kMe, 11}}));
  ASSERT_EQ(p.FGunDeckCode, 11);
  EXPECT_EQ(p.FGunClass, 2) << "the second gun is 21";
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(76).Word(0).Word(5).Word(0).Word(0).Word(0).Word(0)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
  w.Sent();
  ASSERT_FALSE(InSafeAreaOf(9805, vr_BoatManager->OwnShipX(), vr_BoatManager->OwnShipY()));

  uint16_t key = 67;  // C
  p.KeyDown(key, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(30, Dw(kBo) + B(2) + B(2))});
  // Time code 6: a 3-second bar; aiming waits for it.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(50).Byte(2).Byte(6)));
  ASSERT_NE(p.FLoadBar, nullptr);
  EXPECT_EQ(p.FGunBusy, 1);
  p.FElevationBox->SetText("90");
  w.Frames(100);  // 2 s
  p.Draw();
  key = 32;
  p.KeyDown(key, 0);
  EXPECT_NE(w.cursor.Kind, 46);
  w.Frames(55);  // 3.1 s
  p.Draw();
  p.KeyDown(key, 0);
  EXPECT_EQ(w.cursor.Kind, 46);
  EXPECT_EQ(p.FLoadBar, nullptr);
  EXPECT_EQ(p.FElevationBox->Text, "45");
  // The click on the sea, through the window manager, fires.
  w.RouteInputThroughTheGame();
  SeaClick(platform::MouseButton::Left, 500, 400);
  w.menus.World = nullptr;
  EXPECT_EQ(w.cursor.PickPending, 0);
  EXPECT_EQ(w.cursor.ActionMode, 0) << "aiming holds no click back";
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(31, Dw(kBo) + B(2) + Wd(500) + Wd(400) + B(45) + B(2))});
  EXPECT_EQ(p.FGunBusy, 0);
  // The shot comes back: one shell of kind 2 used, the flash runs its four frames.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(51).Int(kBo).Byte(2).Word(9).Word(500).Word(400).Byte(45).Byte(2).Byte(0)));
  EXPECT_EQ((std::vector<int32_t>{p.FSupplies[4], p.FAmmoTotal, p.FFlash}), (std::vector<int32_t>{4, 4, 1}));
  for (int i = 0; i < 40; ++i) {
    w.Frame(20);
    p.Draw();
  }
  EXPECT_EQ(p.FFlash, 0);
}

// The shown panel keeps F1..F6 for its command buttons, through the window
// manager's keys: F1 arms the boarding pick, F3 sets the sails, and a tag of
// another command on F3 changes nothing. A tag holding the channel switch
// keeps its key: each press moves the panel's channel, though the bar (and
// its tag) is hidden behind the panel and never drawn.
TEST_F(ShipPanel, FunctionKeysReachTheShownPanel) {
  w.RouteInputThroughTheGame();
  CaptainAtSea({{kMe, 1}});
  TMarn_CtrlBoat& p = w.Panel();
  ASSERT_EQ(p.Visible, 1);
  ASSERT_EQ(w.controlBar.Visible, 0) << "the panel stands in the bar's place";
  auto press = [&](uint16_t Key) {
    uint16_t key = Key;
    w.menus.KeyDown(key, 0);
    key = Key;
    w.menus.KeyUp(key, 0);
  };
  // Tag 1 holds the channel switch (1010), tag 3 the first channel (1000).
  w.command.FCellPics[0][0] = 100;
  w.command.FCellPics[0][10] = 101;
  for (auto& page : w.gameSet.CommandTable) page.fill(-1);
  w.gameSet.CommandTable[0][2] = 1000;
  w.gameSet.CommandPage = 1;
  w.controlBar.LoadTagPage();
  ASSERT_FALSE(w.controlBar.Tags[2].FEmpty);

  press(112);  // F1
  EXPECT_EQ(w.cursor.Kind, 1) << "the boarding pick";
  EXPECT_EQ(w.cursor.PickPending, 1);
  // A right click gives the pick up.
  w.menus.MouseDown(platform::MouseButton::Right, 0, 400, 200);
  w.menus.MouseUp(platform::MouseButton::Right, 0, 400, 200);
  ASSERT_EQ(w.cursor.PickPending, 0);
  const bool furled = p.FSailsFurled != 0;
  press(114);  // F3
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(41, B(furled ? 1 : 2))}) << "the sails";
  EXPECT_NE(p.FSailsFurled != 0, furled);

  w.gameSet.CommandTable[0][0] = 1010;
  w.controlBar.LoadTagPage();
  w.gameSet.ChannelCycle.fill(1);
  p.SetChannel(0);
  std::vector<int32_t> channels;
  for (int i = 0; i < 2; ++i) {
    w.Frames(30);  // 600 ms
    press(112);
    channels.push_back(p.Channel());
  }
  EXPECT_EQ(channels, (std::vector<int32_t>{1, 2})) << "two channel switches";
  EXPECT_EQ(w.cursor.PickPending, 0) << "no boarding pick";
  EXPECT_TRUE(w.Sent().empty());
}

// The landing command arms a pick on the sea: a right click ends it and
// gives the arrow back, and the next left click picks nothing.
TEST_F(ShipPanel, ARightClickEndsTheLandingPick) {
  CaptainAtSea({});
  TMarn_CtrlBoat& p = w.Panel();
  w.RouteInputThroughTheGame();
  p.CommandButton(8);
  ASSERT_EQ(w.cursor.Kind, 49);
  ASSERT_EQ(w.cursor.PickPending, 1);
  EXPECT_EQ(w.cursor.ActionMode, 0) << "a landing pick holds no click back";

  SeaClick(platform::MouseButton::Right, 420, 300);
  EXPECT_EQ(w.cursor.Kind, 0) << "the arrow again";
  EXPECT_EQ(w.cursor.PickPending, 0);
  EXPECT_EQ(w.cursor.ActionMode, 0);
  SeaClick(platform::MouseButton::Left, 420, 300);
  EXPECT_TRUE(w.Sent().empty()) << "no landing request";
  w.menus.World = nullptr;
}

TEST_F(ShipPanel, AdvancedWorkSendsAnyKeyToTheChatLine) {
  CaptainAtSea({});
  TMarn_CtrlBoat& p = w.Panel();
  w.menus.SetFocus(p.FElevationBox);
  uint16_t key = 88;  // X
  p.KeyDown(key, 0);
  EXPECT_EQ(w.menus.FFocus, p.FElevationBox) << "no work runs: the key stays where the focus is";
  // The advanced pick wears out and the spare in the bag starts the work
  // again: the own character works (state 2).
  w.role.FBags[2].Entries[0] = BagEntry{45204, 2, 30, 1, 0, 0};
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(45204).Word(1).Byte(1).Byte(0).Bytes()));
  ASSERT_EQ(w.role.FWorkState, 2);
  w.menus.SetFocus(p.FElevationBox);
  p.KeyDown(key, 0);
  EXPECT_EQ(w.menus.FFocus, p.FChatLine);
}

TEST_F(ShipPanel, LoadingBarTimeCodes) {
  const std::vector<std::pair<uint8_t, int32_t>> rows = {{1, 1}, {5, 5}, {6, 3}, {0, 5}, {9, 5}};
  for (const auto& [code, seconds] : rows) EXPECT_EQ(TMarn_CtrlBoat::LoadSeconds(code), seconds) << int(code);
}

TEST_F(ShipPanel, BoardingBattleMapsAndRequest) {
  struct Row {
    uint8_t own, other;
    int32_t map;
  };
  for (const Row& r : std::vector<Row>{{5, 1, 9901}, {1, 5, 9901}, {3, 6, 9900}, {2, 1, 9904}, {7, 1, 0}})
    EXPECT_EQ(TMarn_CtrlBoat::BoardingMap(r.own, r.other), r.map) << int(r.own) << "/" << int(r.other);

  ASSERT_TRUE(w.PutToSea(kMe, 1, vdtest::StandardHull()));
  vr_BoatManager->AddShip(kBo, 5, 100, 100, 200, 300, "Big");
  w.Sent();
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(80).Int(kMe).Int(kBo)));
  const std::vector<std::string> sent = w.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Sea(40, B(2)));
  const std::string battle = std::string(1, '\x30') + Dw(kBo) + B(1) + B(1) + B(1) + B(8) + B(0) + B(1) + Dw(990100);
  EXPECT_EQ(sent[1].substr(0, battle.size()), battle);
  EXPECT_EQ(w.Panel().FAnchor, 1);
  EXPECT_EQ(w.Panel().FCommandButtons[2]->Hint, GBK("起锚"));
}

// A battle that starts while the own character is aboard hides the ship
// panel and brings the control bar back: the panel's chat line, focused by
// the player's click before, gives the keys up with it, and what the player
// types next goes to the control bar's chat line he sees; the end of the
// battle turns both round again.
TEST_F(ShipPanel, ABattleAboardTakesTheKeysAwayFromTheHiddenPanel) {
  CaptainAtSea({});
  TMarn_CtrlBoat& p = w.Panel();
  w.RouteInputThroughTheGame();
  const TRect line = p.FChatLine->ScreenRect();
  const int32_t x = (line.Left + line.Right) / 2, y = (line.Top + line.Bottom) / 2;
  w.menus.MouseMove(0, x, y);
  w.menus.ProcessQueues();
  w.menus.PaintAll();  // the frame that finds the control under the mouse
  w.menus.MouseDown(platform::MouseButton::Left, 0, x, y);
  w.menus.MouseUp(platform::MouseButton::Left, 0, x, y);
  ASSERT_EQ(w.menus.FFocus, p.FChatLine) << "the click focuses the panel's chat line";

  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(8, 990200)));
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(p.Visible, 0);
  ASSERT_EQ(w.controlBar.Visible, 1);
  uint16_t key = 'X';
  w.menus.KeyDown(key, 0);
  w.menus.KeyPress('x');
  EXPECT_EQ(p.FChatLine->Text, "") << "the hidden panel takes no key";
  EXPECT_EQ(w.controlBar.ChatEdit.Text, "x");
  // After the battle the panel is back and the control bar, hidden again,
  // takes no key either.
  w.qm.LeaveBattle();
  EXPECT_EQ(p.Visible, 1);
  EXPECT_EQ(w.controlBar.Visible, 0);
  key = 'Y';
  w.menus.KeyDown(key, 0);
  w.menus.KeyPress('y');
  EXPECT_EQ(w.controlBar.ChatEdit.Text, "x") << "the hidden control bar takes no key";
  w.menus.World = nullptr;
}

// Put ashore by the captain (from the sea view or from the deck), or a
// departure that does not go: the deck is left, the panel closes and the
// ships are cleared, the ship he was aboard among them, so that no ship of
// his stays on the map he is left on.
TEST_F(ShipPanel, LeavingTheShipLeavesNoShipOfItBehind) {
  struct Row {
    const char* name;
    int32_t captain;
    bool onDeck;  // put to sea and gone on deck before the message
    std::string message;
  };
  const std::vector<Row> rows = {
      {"put ashore", kBo, false, PayloadBuilder().Byte(19).Int(kMe)},
      {"put ashore from the deck", kBo, true, PayloadBuilder().Byte(19).Int(kMe)},
      {"departure refused", kMe, false, PayloadBuilder().Byte(25).Byte(2)},
  };
  w.RouteInputThroughTheGame();
  for (const Row& r : rows) {
    ASSERT_TRUE(w.PutToSea(r.captain, 3, vdtest::StandardHull())) << r.name;
    ASSERT_NE(vr_BoatManager, nullptr) << r.name;
    ASSERT_GE(vr_BoatManager->IndexOfBoat(r.captain), 0) << r.name;
    if (r.onDeck) {
      // Aboard on standby (the crew list, then his post), out at sea.
      ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(31).Int(kMe))) << r.name;
      ASSERT_TRUE(w.AssignPosts({{kMe, 0}})) << r.name;
      ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1))) << r.name;
      w.menus.FHoverObject = vr_BoatManager->FOwnShip;
      w.menus.MouseDown(platform::MouseButton::Left, 0, 400, 300);
      w.menus.MouseUp(platform::MouseButton::Left, 0, 400, 300);
      w.menus.FHoverObject = nullptr;
      ASSERT_EQ(vr_BoatManager->FDeckView, 1) << r.name;
    }
    ASSERT_TRUE(w.Send(186, r.message)) << r.name;
    EXPECT_EQ(vr_CtrlBoat, nullptr) << r.name;
    EXPECT_EQ(w.role.FShip, 0) << r.name;
    ASSERT_NE(vr_BoatManager, nullptr) << r.name;
    EXPECT_EQ(vr_BoatManager->FDeckView, 0) << r.name;
    EXPECT_EQ(vr_BoatManager->IndexOfBoat(r.captain), -1) << r.name;
    EXPECT_FALSE(vr_BoatManager->HasOwnShip()) << r.name;
    EXPECT_EQ(vr_BoatManager->FShipTop, 0) << r.name;
  }
  w.menus.World = nullptr;
}

}  // namespace ship_panel_test
