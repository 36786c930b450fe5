// The switch of the world to a map and the operations around it: scene
// kinds, the own man moved off blocked ground and what the server learns of
// it, music, house interiors, the restore after a battle, the repeated change
// request, the headquarters access check and the cancelled interaction.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/housing/home_att_form.h"
#include "features/sea/boat_manager.h"
#include "net/protocol_profile.h"
#include "platform/audio_capture.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/cart_riding.h"
#include "support/house_room_payloads.h"
#include "support/house_world.h"
#include "support/log_capture.h"
#include "support/man_draw_recorder.h"
#include "support/object_list_writer.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/scene_switch_world.h"
#include "support/ship_writers.h"
#include "support/wav_writer.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/set_back_music_form.h"
#include "world/people/group.h"
#include "world/people/horse.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"
#include "world/scene/weather_manager.h"

namespace {

// The stand-at request (7, 1) with its check byte.
std::string StandAt(uint16_t x, uint16_t y, uint8_t dir) {
  // The braces make a string of the two bytes 7 and 1; parentheses would give seven characters of
  // value 1. The check byte is computed over the bytes so far, so it has to be appended last.
  std::string r = std::string{7, 1} + vdtest::PayloadBuilder().Word(x).Word(y).Byte(dir).Bytes();
  r.push_back(static_cast<char>(protocol::RequestCheckByte(r)));
  return r;
}

// Two bytes, 18 and 3. The tests expect it ahead of the stand-at request when the switch or the
// restore puts the own man on another place.
const std::string kGroupCommand3{18, 3};

TEST(SceneSwitch, SceneKindsOnAChangeAndAfterABattle) {
  struct Row {
    uint16_t map;
    uint8_t change, afterBattle;
  };
  // Many rows sit at the edges of ranges: 9360 to 9363 are scenes, 9359 and 9364 beside them tile
  // maps. The two functions differ only for 109 and 6457, which are tile maps on a change and
  // scenes after a battle.
  const Row rows[] = {
      {9360, 1, 1}, {9361, 1, 1}, {9362, 1, 1}, {9363, 1, 1},  {9359, 0, 0},  {9364, 0, 0},  {9602, 6, 6},
      {9713, 6, 6}, {9902, 0, 0}, {9903, 0, 0}, {9904, 0, 0},  {23001, 8, 8}, {24345, 8, 8}, {21001, 1, 1},
      {109, 0, 1},  {6457, 0, 1}, {7, 0, 0},    {61, 0, 0},    {8201, 0, 0},  {15046, 0, 0}, {1000, 0, 0},
      {8000, 0, 0}, {1500, 1, 1}, {8999, 1, 1}, {10000, 1, 1}, {0, 1, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Tvr_SceneCtrl::SceneKindOfMap(r.map), r.change) << r.map;
    EXPECT_EQ(Tvr_SceneCtrl::AfterBattleKindOfMap(r.map), r.afterBattle) << r.map;
  }
  // Map 109 entered by the switch is a tile map, after a battle a scene.
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.NowMap = 109;
  w.scene.ChangeScene(109);
  EXPECT_EQ(w.scene.FSceneKind, 0);
  // Kind 2 is the battle. RestoreAfterBattle has to replace it with the kind of the map, which it
  // does not get as an argument, so NowMap and the switch above both name 109.
  w.scene.FSceneKind = 2;
  w.scene.RestoreAfterBattle();
  EXPECT_EQ(w.scene.FSceneKind, 1);
  ASSERT_NE(vr_SceneHandle, nullptr) << "the scene drawer is made for it";
}

TEST(SceneSwitch, ABlockedArrivalOnATileMapMovesToTheRescuePointAndTellsTheServer) {
  vdtest::SceneSwitchWorld w;
  // 80 x 60 tiles: (3000, 2000) lies inside, on a blocked block.
  w.OutdoorMap("1000", vdtest::OutdoorMapBuilder(80, 60).Block(3000 / 16, 2000 / 16));
  Tvr_Man& own = w.AddOwnMan(42);
  // Blocks are 16 pixels wide, so the man stands on block (187, 125), the one set above. The map
  // measures 80 * 48 = 3840 by 60 * 48 = 2880 pixels, which keeps the rescue point (3504, 2736)
  // inside too.
  own.PlaceAt(3000, 2000, 0);
  own.NowMap = 1000;
  w.scene.FChangeAsked = 1;
  w.npcs.AddNpc(1, 1, "old");
  w.hunters.AddHunter(1, 1, 1);
  w.scene.ChangeScene(1000);
  EXPECT_EQ(own.GetX(), 3504);
  EXPECT_EQ(own.GetY(), 2736);
  EXPECT_EQ(own.FDir, 5) << "turned towards the new point";
  EXPECT_EQ(own.FAction, 0);
  // Take hands out what was sent since its last call, which is why the free arrival further down
  // can be expected to yield an empty list.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{kGroupCommand3, StandAt(3504, 2736, 5)}));
  EXPECT_EQ(w.scene.FMapId, 1000);
  EXPECT_EQ(w.scene.FChangeAsked, 0);
  EXPECT_EQ(w.scene.FWaitWorld, 1);
  EXPECT_EQ(w.cursor.Kind, 11);
  EXPECT_EQ(w.scene.FLastOutdoorMap, 1000u);
  EXPECT_EQ(w.Camera().FMapWidth, 80 * 48);
  EXPECT_EQ(w.Camera().FMapHeight, 60 * 48);
  EXPECT_EQ(w.npcs.Count(), 0) << "the old map's NPCs are gone";
  EXPECT_EQ(w.hunters.Count(), 0) << "the old map's creatures are gone, the new map has none";

  // A free arrival moves nobody and sends nothing.
  own.PlaceAt(100, 100, 2);
  w.scene.ChangeScene(1000);
  EXPECT_EQ(own.GetX(), 100);
  EXPECT_TRUE(w.Take().empty());
}

TEST(SceneSwitch, AFreeCellLeftOfTheSceneIsReportedAsZero) {
  vdtest::SceneSwitchWorld w;
  // Cell (5, 0) blocked, (4, 0) free: the search from (10, 100) ends at
  // (-10, 80), which the stand-at request cannot carry.
  w.Scene("1802", vdtest::SceneEntryBuilder(800, 600, 30, 40).Block(5, 0));
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(10, 100, 4);
  own.NowMap = 1802;
  w.scene.ChangeScene(1802);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  // Only x is raised to 0, y stays 80. The request carries unsigned 16-bit words, in which -10
  // would read as 65526, so the man himself is put at 0 and the server is told the same place.
  EXPECT_EQ(own.GetX(), 0);
  EXPECT_EQ(own.GetY(), 80);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{kGroupCommand3, StandAt(0, 80, own.FDir)}));
  EXPECT_EQ(w.Camera().FMapWidth, 800);
  EXPECT_EQ(w.Camera().FMapHeight, 600);
}

TEST(SceneSwitch, TheCaveNoticeOnlyFromMap9000) {
  vdtest::SceneSwitchWorld w;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);
  const std::string notice = GBK("咻~你哇的一声跌入洞内");
  // The notice depends on both the map left and the map entered: 9000 to 9135 gives it, 9001 to
  // 9135 and 9135 to itself do not. LogNotices keeps earlier lines, so the count stays at 1.
  w.scene.ChangeScene(9000);
  w.scene.ChangeScene(9135);
  EXPECT_EQ(w.LogNotices(), (std::vector<std::string>{notice}));
  w.scene.ChangeScene(9001);
  w.scene.ChangeScene(9135);
  w.scene.ChangeScene(9135);
  EXPECT_EQ(w.LogNotices().size(), 1u);
  EXPECT_EQ(w.controlBar.FMapName, [] {
    std::string name;
    Tvr_SceneCtrl::GetMapName(9135, name);
    return name;
  }());
}

// After a race, the racers ride on horses only on the race track: once the
// own man has left map 6457 he is drawn on foot; back on the track the race
// flag holds again, without the start signal (the start line is drawn).
TEST(SceneSwitch, LeavingTheRaceTrackEndsTheRace) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  w.scene.ChangeScene(6457);
  // Seven records of an id, a byte and the lane: the own man, id 42, in lane 1 and id 0 in lanes 2
  // to 7. The first byte of message 169 tells its kind, 81 for the line-up and 83 for the start.
  vdtest::PayloadBuilder lineUp;
  lineUp.Byte(81).Int(42).Byte(5).Byte(1);
  for (uint8_t lane = 2; lane <= 7; ++lane) lineUp.Int(0).Byte(1).Byte(lane);
  w.stage.DispatchMessage(169, lineUp.Bytes());
  w.stage.DispatchMessage(169, vdtest::Bytes({83, 1}));
  vdtest::ManDrawRecorder rec;
  // The order matters: 1000 is entered with the race still running, 6457 sets the flag again, and
  // 1500 shows that leaving a second time ends it too.
  for (const auto& [map, racing] : {std::pair{1000, false}, std::pair{6457, true}, std::pair{1500, false}}) {
    SCOPED_TRACE(map);
    w.scene.ChangeScene(map);
    if (racing) {
      // Back on the track: the race flag holds, the start signal is gone.
      EXPECT_TRUE(w.role.FRaceRunning);
      EXPECT_EQ(w.role.FRaceStart, 0);
      continue;
    }
    rec.Clear();
    w.men.MyRole->Draw(0, 0);
    EXPECT_EQ(rec.Figures().size(), 1u) << "the own man on foot, no race horse";
  }
}

// On the race track a click walks only once the contest message has started
// the race (169/83); arriving on the track does not; leaving the track ends
// both the race and its start, so a return waits for the next start.
TEST(SceneSwitch, TheRaceTrackTakesClicksOnlyAfterTheRaceStarts) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  auto clickWalks = [&] {
    // Stops a walk left from an earlier click, else FAction could still be 1 and a refused click
    // would pass for a walk.
    own.StopMove();
    w.men.ClickWalkTiles(140, 100);
    return own.FAction == 1;
  };
  w.scene.ChangeScene(6457);
  EXPECT_FALSE(clickWalks()) << "arrived on the track";
  w.stage.DispatchMessage(169, vdtest::Bytes({83, 1}));
  EXPECT_TRUE(clickWalks()) << "the race has started";
  w.scene.ChangeScene(1000);
  EXPECT_FALSE(w.role.FRaceRunning);
  EXPECT_EQ(w.role.FRaceStart, 0);
  EXPECT_TRUE(clickWalks()) << "off the track a click walks";
  w.scene.ChangeScene(6457);
  EXPECT_FALSE(clickWalks()) << "back on the track, before the next start";
}

TEST(SceneSwitch, HouseLandTownQuizRaceAndTheWorldWait) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  // Handed to the global pointer: the switch to house land closes the window and leaves the
  // pointer null, so the test does not delete it.
  vr_HomeAttForm = new Ttolv_homeAttForm();
  vr_HomeAttForm->Visible = 1;
  w.scene.FInHouse = 1;
  w.role.FQuizEvent = 1;
  w.scene.ChangeScene(21003);
  EXPECT_EQ(w.scene.FOnHouseLand, 1);
  {
    vdtest::ManDrawRecorder rec;
    own.Draw(0, 0);
    ASSERT_EQ(rec.Figures().size(), 1u);
    EXPECT_EQ(rec.Figures()[0].Kind, 1) << "the scenes of house land draw their figures small";
  }
  EXPECT_EQ(w.homes.FInArea, 1);
  EXPECT_EQ(w.scene.FInHouse, 0);
  EXPECT_EQ(vr_HomeAttForm, nullptr) << "the attributes window closed";
  EXPECT_EQ(w.role.FQuizEvent, 0);
  w.role.FQuizEvent = 1;
  w.scene.ChangeScene(2800);
  EXPECT_EQ(w.scene.FOnHouseLand, 0);
  EXPECT_EQ(w.homes.FInArea, 0);
  EXPECT_EQ(w.role.FQuizEvent, 1) << "a town keeps its quiz";

  w.role.FSprinting = 1;
  w.role.FRacePoint = 0;
  w.scene.ChangeScene(6457);
  EXPECT_TRUE(w.role.FRaceRunning) << "the race track";
  EXPECT_EQ(w.role.FSprinting, 0);
  EXPECT_EQ(w.role.FRacePoint, 1) << "the race markers are set up";
  EXPECT_NE(w.role.FAspectPics[0], nullptr);
  w.stage.DispatchMessage(169, vdtest::Bytes({83, 1}));  // the race starts
  ASSERT_EQ(w.role.FRaceStart, 1);
  w.scene.ChangeScene(1500);
  EXPECT_FALSE(w.role.FRaceRunning);
  EXPECT_EQ(w.role.FRaceStart, 0);

  // The wait stays as it was only while a vehicle and a ship are both boarded.
  w.scene.FWaitWorld = 0;
  vdtest::BoardPublicVehicle(105);
  // The public vehicle stays boarded through both switches. Only FShip changes, from 7 to 0, and
  // with it the wait goes from an untouched 0 to 1.
  w.role.FShip = 7;
  w.scene.ChangeScene(1500);
  EXPECT_EQ(w.scene.FWaitWorld, 0);
  w.role.FShip = 0;
  w.scene.ChangeScene(1500);
  EXPECT_EQ(w.scene.FWaitWorld, 1);
  EXPECT_EQ(w.scene.FMapTime, vr_NowTime);
}

TEST(SceneSwitch, HouseLandScenesTakeTheSlotStatesOfTheStage) {
  vdtest::SceneSwitchWorld w;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);
  // Entry i goes to Element(3, i): a 5 is passed on as visibility 5, a 2 becomes visibility 1. Map
  // 1500 comes first to show that the states are not applied off house land.
  w.stage.FPlotPictures = {5, 2, 5};
  w.scene.ChangeScene(1500);
  ASSERT_NE(vr_SceneHandle, nullptr);
  EXPECT_EQ(vr_SceneHandle->Element(3, 1).Visibility, 0) << "not on house land";
  w.scene.ChangeScene(21003);
  EXPECT_EQ(vr_SceneHandle->Element(3, 0).Visibility, 5);
  EXPECT_EQ(vr_SceneHandle->Element(3, 1).Visibility, 1);
  EXPECT_EQ(vr_SceneHandle->Element(3, 2).Visibility, 5);
}

TEST(SceneSwitch, TheMapChangeClearsParticlesFireworksAndTheHeldWalk) {
  vdtest::SceneSwitchWorld w;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);
  ASSERT_NE(ParticleSystem, nullptr) << "made with the scene controller";
  ParticleSystem->LaunchFireworks(500, 300, 8, 0);
  ASSERT_GT(ParticleSystem->Count, 0);
  w.Camera().LaunchFireworks(100, 100, 2, 2);
  w.Camera().FShowActive = true;
  w.stage.WalkPending = true;
  // A start value other than -1, which is what the switch must leave once no walk is pending.
  w.stage.PendingWalkFromX = 7;
  w.scene.ChangeScene(1500);
  EXPECT_EQ(ParticleSystem->Count, 0);
  EXPECT_EQ(w.Camera().FSlotTimers[0], 0);
  EXPECT_EQ(w.Camera().FShowSlots[0].Kind, 0);
  EXPECT_TRUE(w.Camera().FShowSlots[0].Rockets.empty());
  EXPECT_FALSE(w.stage.WalkPending);
  EXPECT_EQ(w.stage.PendingWalkFromX, -1);
}

TEST(SceneSwitch, GameMasterMapsQuitOthers) {
  for (uint8_t gm : {0, 1}) {
    SCOPED_TRACE(int{gm});
    // A fresh world for each pass, since the quit asked for in the first pass must not count in
    // the second.
    vdtest::SceneSwitchWorld w;
    w.AddOwnMan(42).PlaceAt(100, 100, 4);
    vdtest::ReceiveGameMasterFlag(gm);
    w.scene.ChangeScene(1800);
    EXPECT_EQ(platform::QuitRequested(), gm == 0);
    EXPECT_EQ(w.scene.FMapId, 1800) << "the switch goes on";
    vdtest::ReceiveGameMasterFlag(0);
  }
}

TEST(SceneSwitch, TheWeatherCarriesOver) {
  vdtest::SceneSwitchWorld w;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);

  // Announced weather the map allows starts, with the thunder's flash clock.
  TB_WeatherManager weather;
  MapWeather = &weather;
  // The first field is the weather's kind: 3 is allowed on map 1500, while the 2 set further down
  // is not, so the manager's Kind becomes 0 there.
  WeatherSetting = {3, 2};
  w.scene.FThunder = 1;
  w.Frame();
  w.scene.ChangeScene(1500);
  EXPECT_EQ(weather.Kind, 3);
  EXPECT_EQ(w.scene.FFlashTime, vr_NowTime);
  // Kind 2 is not one of map 1500's: none, and no flash.
  WeatherSetting = {2, 3};
  w.scene.ChangeScene(1500);
  EXPECT_EQ(weather.Kind, 0);
  EXPECT_EQ(w.scene.FFlashTime, 0u);
  // A saved weather leaves the manager alone.
  weather.Kind = 7;
  // WeatherSetting still holds kind 2, which turned Kind to 0 before; the saved flag is what keeps
  // the 7.
  w.scene.FSavedWeather = 1;
  w.scene.ChangeScene(1500);
  EXPECT_EQ(weather.Kind, 7);
  MapWeather = nullptr;
  WeatherSetting = {};
}

TEST(SceneSwitch, AHouseInteriorTakesTheRoomOfItsGrade) {
  struct Row {
    uint16_t map;
    uint8_t grade;
    uint8_t kind;
    uint16_t room;
    int32_t slot;
    const char* scene;
  };
  // The slot follows from the map: for 23000 + n it is 2 * n, for 24000 + n one more, so 23010
  // gives 20 and 24059 gives 2 * 59 + 1 = 119. Grades 0, 21 and 255 get room 0 and kind 0, yet
  // still a scene: 23001 for the odd maps, 23002 for the even. Grade 20 appears twice because its
  // room depends on the map too, 24007 on 24059 and 24026 on 24010.
  const Row rows[] = {
      {23004, 0, 0, 0, 8, "23002"},        {23005, 0, 0, 0, 10, "23001"},      {23001, 1, 1, 23001, 2, "23001"},
      {23002, 2, 1, 23002, 4, "23002"},    {23003, 6, 4, 23004, 6, "23004"},   {23010, 3, 4, 23002, 20, "23002"},
      {23011, 8, 1, 23037, 22, "23001"},   {23012, 7, 1, 23038, 24, "23002"},  {23013, 11, 4, 23006, 26, "23004"},
      {24001, 12, 5, 24001, 3, "23005"},   {24002, 13, 5, 24002, 5, "23006"},  {24003, 16, 7, 24003, 7, "23007"},
      {24005, 17, 5, 24025, 11, "23005"},  {24006, 18, 5, 24026, 13, "23006"}, {24007, 19, 7, 24007, 15, "23007"},
      {24059, 20, 7, 24007, 119, "24007"}, {24010, 20, 7, 24026, 21, "23006"}, {23007, 21, 0, 0, 14, "23001"},
      {23008, 255, 0, 0, 16, "23002"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    vdtest::SceneSwitchWorld w;
    w.Scene(r.scene, vdtest::SceneEntryBuilder(960, 720, 36, 48));
    w.UseScene(0, 0);
    Tvr_Man& own = w.AddOwnMan(42);
    own.PlaceAt(100, 100, 4);
    Rtolv_EmptySpace plot;
    // Both of the plot's maps are the entered one, so the house is found by either; it is the only
    // plot in the area.
    plot.HouseMaps = {r.map, r.map};
    plot.HouseType = r.grade;
    w.homes.FAreaPlots = {plot};
    w.npcs.AddNpc(1, 1, "old");
    w.scene.ChangeScene(r.map);
    EXPECT_EQ(w.scene.FSceneKind, 8);
    EXPECT_EQ(w.scene.FInHouse, 1);
    EXPECT_EQ(w.stage.FHouseSceneId, r.room);
    EXPECT_EQ(w.house.FRoomKind, r.kind);
    EXPECT_EQ(w.building.FCurrentSlot, r.slot);
    EXPECT_EQ(vr_SceneHandle->CurrentName, r.scene);
    EXPECT_EQ(w.Camera().FMapWidth, 960);
    EXPECT_EQ(w.npcs.Count(), 1) << "no NPCs in a house: the table is left alone";
  }
}

TEST(SceneSwitch, TheHouseLayoutKeepsTheSceneOfTheRoomEntered) {
  vdtest::SceneSwitchWorld w;
  w.Scene("23001", vdtest::SceneEntryBuilder(960, 720, 36, 48));
  w.UseScene(0, 0);
  // The room of a grade-8 house on a first floor has one map object (its door).
  vdtest::ObjectSpec door;
  door.name = "door";
  door.width = 96;
  door.height = 48;
  // The entry is named after the room, not the map: type 8 on map 23011 takes room 23037. The
  // archive has to be in place before the switch that loads the objects.
  w.data.WriteFile("pic\\NpcMrg3.mrg",
                   vdtest::ArchiveWriter().Add("23037", vdtest::ObjectListWriter().Add(door).Build()).Build());
  TKeld_objArray objects;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);
  // Plot 6 of village 21000 holds a house of type 8: first floor 23011.
  vdtest::HouseRecordFields house;
  house.owner = 7;
  house.number = 6;
  house.type = 8;
  // The house list must come before the switch: the type it brings decides the room.
  w.stage.DispatchMessage(188, vdtest::HouseListPayload(16, 21000, {house}));
  w.scene.ChangeScene(23011);
  ASSERT_EQ(objects.Count, 1) << "the room's map objects";
  // A layout whose house type names no group keeps the room's scene.
  w.stage.DispatchMessage(187, vdtest::RoomLayoutPayload(21, 0, {}));
  EXPECT_EQ(objects.Count, 1) << "the door is still there";
  EXPECT_EQ(w.stage.FHouseSceneId, 23037);
}

TEST(SceneSwitch, AHouseShowsItsLastLayoutAndSnapsTheOwnMan) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  // Map 24001 (slot 3) knew objects at indices 0, 3 and 7.
  own.NowMap = 24001;
  // Slot 3 belongs to map 24001, 2 * 1 + 1. The three objects lie apart with gaps, and each
  // template is 70 plus its index, so 70, 73 and 77 tell later where each came from.
  w.building.FCurrentSlot = 3;
  for (int32_t i : {0, 3, 7}) {
    RPlacedObject& o = w.building.Record(3, i);
    o.TemplateId = static_cast<uint16_t>(70 + i);
    o.CellX = static_cast<uint16_t>(i);
    o.CellY = static_cast<uint16_t>(2 * i);
  }
  // The own man stands just off the room's floor (x 18..27, y 19..29): he
  // snaps to a free neighbour.
  w.house.FBlocks.SetRoomSize(960, 640);
  int32_t x = 0, y = 0;
  // Column 17 is one short of the floor's first, 18, while row 22 lies within 19 to 29, so a floor
  // cell is next door.
  w.house.CellToPixel(17, 22, x, y);
  own.PlaceAt(x, y, 4);
  w.scene.ChangeScene(24001);
  // The records go through FRestore back into slot 3 and also into slot 0, the working copy.
  // Placed one after another they lose their gaps: indices 0, 3 and 7 become 0, 1 and 2.
  EXPECT_EQ(w.building.FRestoreCount, 3);
  const TSIVO_KBuildingNPC::TLayout& slot = w.building.Slot(3);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot[static_cast<size_t>(i)].TemplateId, w.building.FRestore[static_cast<size_t>(i)].Template);
    EXPECT_EQ(w.building.Record(0, i).TemplateId, slot[static_cast<size_t>(i)].TemplateId) << "the working copy";
  }
  EXPECT_EQ(slot[0].TemplateId, 70);
  EXPECT_EQ(slot[1].TemplateId, 73);
  EXPECT_EQ(slot[2].TemplateId, 77);
  EXPECT_EQ(slot[3].TemplateId, 0) << "re-placed from the start, packed";
  EXPECT_EQ(w.building.Count(3), 3);
  EXPECT_EQ(w.building.Module(2).FClickable, 1);
  EXPECT_EQ(w.building.Module(0).FClickable, 0) << "a rug is never clickable";
  // No particular cell is fixed, only that the one chosen is free; the expected request below is
  // therefore built from the man's own position and direction.
  EXPECT_FALSE(w.house.IsPixelBlocked(own.GetX(), own.GetY()));
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], kGroupCommand3);
  EXPECT_EQ(sent[1], StandAt(static_cast<uint16_t>(own.GetX()), static_cast<uint16_t>(own.GetY()), own.FDir));
}

TEST(SceneSwitch, HeadquartersEnterTheirSceneAndSizeTheCamera) {
  vdtest::SceneSwitchWorld w;
  // The grounds' scene: its first battle-grid block sizes the grid.
  w.Scene("1234", vdtest::SceneEntryBuilder(1600, 1200, 60, 80)
                      .BattleBlock(vdtest::SceneBattleBlockSpec{10, 20, 1110, 820, 0, {}}));
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(200, 200, 4);
  w.npcs.AddNpc(1, 1, "old");
  // The grid made from the battle block is 1200 by 900, smaller than the 1600 by 1200 scene, and
  // the camera takes the grid's width.
  w.scene.ChangeScene(9602);
  EXPECT_EQ(w.scene.FSceneKind, 6);
  ASSERT_NE(vr_SceneHandle, nullptr);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "1234");
  EXPECT_EQ(w.headquarters.GridWidth(), 1200);
  EXPECT_EQ(w.headquarters.GridHeight(), 900);
  // The block bitmap is the grounds': their free rectangle is walkable, the rest not.
  int32_t px = 0, py = 0;
  w.headquarters.CellToPixel(50, 60, px, py);
  EXPECT_FALSE(w.headquarters.IsPixelBlocked(px, py));
  EXPECT_TRUE(w.headquarters.IsCellBlocked(19, 60));
  EXPECT_EQ(w.Camera().FMapWidth, 1200);
  EXPECT_EQ(w.npcs.Count(), 1);
}

TEST(SceneSwitch, TheCameraFollowsTheOwnShipUnlessTheOwnManIsItsMaster) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(400, 400, 4);
  w.OutdoorMap("9850", vdtest::OutdoorMapBuilder(100, 100));
  TMarn_BoatManager boats;
  vr_BoatManager = &boats;
  TMarn_Boat& ship = vdtest::GiveOwnShip(boats, 77, 1, 2000, 1500);
  w.role.FShip = 77;
  w.scene.ChangeScene(9850);
  // The own ship is put where the own man stands, and the camera follows it.
  EXPECT_EQ(ship.FX, 400);
  EXPECT_EQ(ship.FState, 1);
  // The view's left edge is the followed x less 400. The ship was given at 2000, so a 0 here fits
  // only a ship already moved to the man's 400.
  EXPECT_EQ(w.Camera().FViewX, 400 - 400);
  ship.FX = 2000;
  boats.PlaceOwnShipAtMan();
  EXPECT_EQ(ship.FX, 400);
  w.role.FShip = 42;
  w.scene.ChangeScene(9850);
  EXPECT_EQ(w.Camera().FViewX, 400 - 400);
  vr_BoatManager = nullptr;
}

TEST(SceneSwitch, TheDeckMapsEndTheSwitchAfterTheirGround) {
  vdtest::SceneSwitchWorld w;
  w.AddOwnMan(42).PlaceAt(100, 100, 4);
  // Both tables are filled beforehand: the switch to tile map 1000 empties them, whereas 9903 must
  // leave them at one entry each.
  w.npcs.AddNpc(1, 1, "old");
  w.hunters.AddHunter(1, 1, 1);
  w.scene.ChangeScene(9903);
  EXPECT_EQ(w.scene.FSceneKind, 0);
  EXPECT_EQ(w.scene.FMapId, 9903);
  EXPECT_EQ(vr_KeldDraw, nullptr) << "no tile map of its own";
  EXPECT_EQ(w.npcs.Count(), 1) << "no NPCs, creatures or weather";
  EXPECT_EQ(w.hunters.Count(), 1) << "the creatures stay as they were";
}

// -- Music -------------------------------------------------------------------------

TEST(SceneMusic, TheKindOfTheOwnMansMap) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  struct Row {
    uint16_t map;
    int32_t odd, even;
  };
  // Kinds 2 and 3 hold on either tick; elsewhere the tick's parity picks 1 or 4. The rows stand at
  // the range ends, such as 24 and 25, 60 and 61, 9800 and 9801, 9899 and 9900.
  const Row rows[] = {{1301, 2, 2}, {2850, 2, 2}, {3300, 2, 2}, {8199, 2, 2}, {20, 2, 2},   {24, 2, 2},
                      {25, 1, 4},   {56, 2, 2},   {60, 2, 2},   {61, 1, 4},   {9801, 3, 3}, {9899, 3, 3},
                      {9800, 1, 4}, {9900, 1, 4}, {1500, 1, 4}, {0, 1, 4}};
  for (const Row& r : rows) {
    own.NowMap = r.map;
    // A frame of one tick turns the parity. Each row ends on an even tick, so this step makes the
    // next one start on an odd tick.
    if ((vr_NowTime & 1u) == 0) w.Frame(1);
    EXPECT_EQ(w.scene.PickMusicKind(), r.odd) << r.map;
    w.Frame(1);
    EXPECT_EQ(w.scene.PickMusicKind(), r.even) << r.map;
  }
}

// Fixture for the piece that plays: five short sounds go into the music archive before the sound
// form is made, and the audio is captured.
class SceneMusicPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    vdtest::ArchiveWriter music;
    for (const char* name : {"BAK001", "SCENE1", "SCENE2", "sea", "mine"})
      music.Add(name, vdtest::WavWriter().Fmt(1, 16, 22050).Data16({1, 2, 3, 4}).Build());
    w.data.WriteFile("Sound\\Sound3.mrg", music.Build());
    CreateSoundForm();
    // ToggleMusic flips the state, so it is called only when music is off; otherwise it would
    // switch the music off for the test.
    if (!SoundForm->MusicEnabled()) SoundForm->ToggleMusic();
  }
  void TearDown() override {
    // Runs while the world and the captured audio still exist. The kept piece is global and would
    // otherwise win over the map's music in later tests.
    FreeSoundForm();
    BackMusicKept = 0;
    BackMusicName.clear();
  }
  vdtest::SceneSwitchWorld w;
  platform::ScopedCaptureAudio audio;
};

TEST_F(SceneMusicPlay, TheSameKindIsNotStartedAgainAndTheChosenPieceWins) {
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  own.NowMap = 1500;
  if ((vr_NowTime & 1u) == 0) w.Frame(1);
  w.scene.ChangeScene(1500);
  EXPECT_EQ(w.scene.FMusicKind, 1);
  EXPECT_EQ(CurrentMusic, "BAK001");
  // Something else plays now; a change to a map of the same kind leaves it.
  PlayMusic("sea");
  own.NowMap = 1600;
  w.scene.ChangeScene(1600);
  // Map 1600 is kind 1 on this odd tick as well, and an unchanged kind starts nothing.
  EXPECT_EQ(CurrentMusic, "sea");
  // Even tick: kind 4.
  w.Frame(1);
  w.scene.ChangeScene(1600);
  EXPECT_EQ(w.scene.FMusicKind, 4);
  EXPECT_EQ(CurrentMusic, "SCENE2");
  own.NowMap = 1301;
  w.scene.ChangeScene(1301);
  EXPECT_EQ(CurrentMusic, "SCENE1");
  // The player's own piece plays on every map, the kind is still kept.
  BackMusicKept = 1;
  BackMusicName = "mine";
  // NowMap and the switched map differ on purpose: the kind becomes 3, that of 9850, so it is
  // taken from the own man's map and not from the argument 1500.
  own.NowMap = 9850;
  w.scene.ChangeScene(1500);
  EXPECT_EQ(CurrentMusic, "mine");
  EXPECT_EQ(w.scene.FMusicKind, 3);
}

// -- After a battle -------------------------------------------------------------------

TEST(SceneRestore, TheOwnManStandsOnFreeGroundAndTheWaitEnds) {
  vdtest::SceneSwitchWorld w;
  w.OutdoorMap("1000", vdtest::OutdoorMapBuilder(80, 60).Block(3000 / 16, 2000 / 16));
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(3000, 2000, 0);
  own.NowMap = 1000;
  own.FAction = 1;
  own.Mount(1);
  own.FRiding = 1;
  // Any index but -1 will do: the restore has to end the walk, with the leg at -1 and FAction at
  // 0.
  w.men.FLegIndex = 5;
  w.scene.FSceneKind = 2;
  w.scene.FWaitWorld = 1;
  w.cursor.SetKind(11);
  w.scene.RestoreAfterBattle();
  EXPECT_EQ(w.scene.FSceneKind, 0);
  EXPECT_EQ(own.GetX(), 3504);
  EXPECT_EQ(own.GetY(), 2736);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_EQ(w.scene.FWaitWorld, 0);
  EXPECT_EQ(w.cursor.Kind, 0);
  // The rider asks to get off his horse.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{kGroupCommand3, StandAt(3504, 2736, 5), std::string{'\x9F', 2, 2}}));
  // Another cursor kind stays.
  w.cursor.SetKind(22);
  w.scene.RestoreAfterBattle();
  EXPECT_EQ(w.cursor.Kind, 22);
}

TEST(SceneRestore, AnObjectBattleGoesOnWithTheLivingNpc) {
  vdtest::SceneSwitchWorld w;
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(100, 100, 4);
  own.NowMap = 1500;
  TKeld_EventPack pack;
  Keld_Event = &pack;
  // The key names an NPC by number, not by index: 12 is the second one added, hence NpcAt(1)
  // below.
  pack.CurrentObjectKey = 12;
  for (int16_t number : {11, 12}) w.npcs.AddNpc(number, 1, "npc");
  w.scene.FObjectBattle = 1;
  w.scene.RestoreAfterBattle();
  EXPECT_EQ(pack.CurrentObject.Npc(), w.npcs.NpcAt(1));
  Keld_Event = nullptr;
}

// -- The repeated change request ----------------------------------------------------------

TEST(SceneRechange, InsideAMapGroupRequest93ElseTheChangeRequest) {
  vdtest::SceneSwitchWorld w;
  vdtest::LogCapture log;
  w.stage.Account = "hero01";
  Tvr_Man& own = w.AddOwnMan(42);
  own.PlaceAt(320, 240, 4);
  own.NowMap = 9001;
  Tvr_Man& member = w.AddManAt(43, 900, 900);
  Tvr_Group group;
  group.FLeader = &own;
  group.FMembers[0] = &member;
  group.FCount = 1;
  own.FGroup = &group;
  own.FGroupLeader = 1;
  w.sender.SendStandAt(320, 240, 4);  // the last stand reported
  // Empties the record, so that the stand-at just sent is not among the requests checked below.
  w.Take();
  w.Frames(10);
  w.scene.FAskMap = 9004;
  w.scene.FAskX = 500;
  w.scene.FAskY = 600;
  w.scene.FAskDir = 3;
  w.scene.RechangeScene();
  // The first request of each code sent (empty when none).
  auto first = [](const std::vector<std::string>& requests, uint8_t code) {
    for (const std::string& r : requests)
      if (!r.empty() && static_cast<uint8_t>(r[0]) == code) return r;
    return std::string();
  };
  std::vector<std::string> sent = w.Take();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], (std::string{36, 5, 2}));
  // Eight bytes: the code, three words for map, x and y, and the direction, 1 + 6 + 1. Maps 9001
  // and 9004 belong to one map group, which is why request 93 goes out rather than 8.
  EXPECT_EQ(first(sent, 93).substr(0, 8),
            std::string{93} + vdtest::PayloadBuilder().Word(9004).Word(500).Word(600).Byte(3).Bytes());
  EXPECT_EQ(w.scene.FAskTime, vr_NowTime);
  // The member's place on the new map (request 47: serial, map, direction, check, entries).
  const std::string members = first(sent, 47);
  // One code byte, a serial of 4, map 2, direction 1, check 1, then 8 for the single entry with id
  // 4, x 2 and y 2: in all 17. The member's x is the asked 500 plus 8; where he stood before,
  // (900, 900), does not count.
  ASSERT_EQ(members.size(), 17u);
  EXPECT_EQ(members.substr(5, 3), vdtest::PayloadBuilder().Word(9004).Byte(3).Bytes());
  EXPECT_EQ(members.substr(9), vdtest::PayloadBuilder().Int(43).Word(508).Word(600).Bytes());
  EXPECT_EQ(log.TakeMainLines(),
            (std::vector<std::string>{"Tvr_SceneCtrl.RechangeScene(ChangeScene)! map=9004, account=hero01"}));

  // Another group: the change request (8) and its own log line.
  w.scene.FAskMap = 1000;
  w.scene.RechangeScene();
  sent = w.Take();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], (std::string{36, 5, 2}));
  // Here map, x, y and direction start at byte 5 and take seven bytes, unlike request 93, where
  // they follow the code at once.
  EXPECT_EQ(first(sent, 8).substr(5, 7), vdtest::PayloadBuilder().Word(1000).Word(500).Word(600).Byte(3).Bytes());
  const std::string moved = first(sent, 47);
  ASSERT_EQ(moved.size(), 17u);
  EXPECT_EQ(moved.substr(5, 3), vdtest::PayloadBuilder().Word(1000).Byte(3).Bytes());
  EXPECT_EQ(moved.substr(9), vdtest::PayloadBuilder().Int(43).Word(508).Word(600).Bytes());
  EXPECT_EQ(log.TakeMainLines(),
            (std::vector<std::string>{"Tvr_SceneCtrl.RechangeScene(Sd_ChangeScene)! map=1000, account=hero01"}));

  // A member who does not lead reports for nobody.
  own.FGroupLeader = 0;
  w.scene.RechangeScene();
  sent = w.Take();
  EXPECT_TRUE(first(sent, 47).empty());
  // group is destroyed before w, so the man must let go of it first.
  own.FGroup = nullptr;
}

// -- Headquarters access -------------------------------------------------------------------

TEST(SceneHeadquarters, OnlyTheOwnerOrganisationStaysAndNeverOnceABattleWasAsked) {
  struct Row {
    uint16_t map;
    std::vector<int16_t> owners;  // the site list the server sent (sites 1..n)
    uint16_t ownOrg;
    uint8_t battleSent;
    bool quits;
  };
  // Parentheses on purpose: eight entries of 55, where braces would give the two entries 8 and 55.
  const std::vector<int16_t> all55(8, 55);
  // The site number comes from the map: 9602 is site 2, 9606 to 9613 count from 9605, so 9610 is
  // site 5, and 9705 is site 5 too. The list starts at site 1, so {0, 55} gives site 2 to
  // organisation 55. With an empty list and own organisation 0 the player is still sent away from
  // 9602, and a battle request already sent overrides both refusals.
  const Row rows[] = {
      {9602, {0, 55}, 55, 0, false},
      {9602, {}, 0, 0, true},
      {9602, {0, 55}, 56, 0, true},
      {9602, {}, 0, 1, false},
      {9602, {0, 55}, 56, 1, false},
      {9606, {55}, 55, 0, false},
      {9613, {0, 0, 0, 0, 0, 0, 0, 55}, 55, 0, false},
      {9610, {55, 55, 55, 55, 0, 55, 55, 55}, 55, 0, true},  // number 5
      {9705, {0, 0, 0, 0, 55}, 55, 0, false},
      // Numbers 11..13 lie beyond the site list: the client cannot tell who
      // holds them and sends nobody away.
      {9711, all55, 55, 0, false},
      {9712, {}, 0, 0, false},
      {9713, all55, 56, 0, false},
      {9614, {}, 0, 0, false},
      {9706, {}, 0, 0, false},
      {9600, {}, 0, 0, false},
      {1000, {}, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    vdtest::SceneSwitchWorld w;
    w.AddOwnMan(42);
    vdtest::ReceiveSiteOwners(r.owners);
    w.role.SetMyOrgId(r.ownOrg);
    w.scene.FMapId = r.map;
    w.scene.FBattleSent = r.battleSent;
    w.scene.CheckHeadquartersAccess();
    EXPECT_EQ(platform::QuitRequested(), r.quits);
  }
}

// -- Cancelled interaction -------------------------------------------------------------------

TEST(SceneCancel, ThePendingEffectsHoverAndFocusAreForgotten) {
  vdtest::SceneSwitchWorld w;
  w.scene.AddPendingEffect({});
  w.scene.FEffectRunning = 1;
  // Only the address matters: a pointer that is not null lets the test see the hover being
  // cleared, and the int itself is not read here.
  int hover = 0;
  w.menus.FHoverObject = &hover;
  w.menus.FModal = 1;
  w.scene.CancelInteraction();
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_EQ(w.scene.FEffectRunning, 0);
  EXPECT_EQ(w.menus.FHoverObject, nullptr);
  EXPECT_EQ(w.menus.FModal, 0);
}

}  // namespace
