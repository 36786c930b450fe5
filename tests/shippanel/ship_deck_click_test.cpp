// A left click on the own ship once it has put to sea (message 186 sub 25)
// takes the captain onto the deck scene of its hull: the small deck 9903 for
// hull kinds 1, 2 and the ghost ship 7, the large deck 9902 for kinds 3..6;
// the explosive ship (kind 8) has no deck. The deck is a view of the ship on
// the sea map: the map stays the sea map and the scene waits for no world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/sea/boat_manager.h"
#include "platform/headless_host.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "world/scene/scene_ctrl.h"

namespace ship_deck_click_test {

using vdtest::PayloadBuilder;
using vdtest::ShipPanelWorld;

TEST(ShipDeckClick, TheOwnShipClickedAtSeaOpensTheDeckOfItsHull) {
  struct Row {
    uint8_t hull;
    uint16_t deck;  // 0: no deck view
  } rows[] = {{1, 9903}, {2, 9903}, {3, 9902}, {6, 9902}, {7, 9903}, {8, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.hull));
    platform::ScopedHeadlessHost host;
    ShipPanelWorld w;
    Tvr_GameInputWorld input;
    w.stage.Stage = 3;  // in the game
    w.menus.World = &input;
    ASSERT_TRUE(w.PutToSea(ShipPanelWorld::kOwnId, r.hull, vdtest::StandardHull()));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
    TMarn_BoatManager& ships = w.Ships();
    ASSERT_NE(ships.FOwnShip, nullptr);
    ASSERT_EQ(ships.FAtSea, 1);
    const uint16_t before = vr_SceneCtrl->FMapId;

    w.menus.FHoverObject = ships.FOwnShip;
    w.menus.MouseDown(platform::MouseButton::Left, 0, 400, 300);
    w.menus.FHoverObject = nullptr;

    EXPECT_EQ(ships.FDeckView, r.deck != 0 ? 1 : 0);
    EXPECT_EQ(vr_SceneCtrl->FMapId, before) << "the own man stays on the sea map";
    EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 0) << "no map change to wait for";
    if (r.deck != 0) {
      EXPECT_EQ(w.cursor.Kind, 11);
    }
    w.menus.World = nullptr;
  }
}

// Twenty seconds on deck: the frames go on as on any map, and the client
// never acts as if a world-ready message had come (the end of the busy flag
// and the request 114 that step sends after a change of map).
TEST(ShipDeckClick, TheSceneKeepsRunningOnDeck) {
  platform::ScopedHeadlessHost host;
  ShipPanelWorld w;
  Tvr_GameInputWorld input;
  w.stage.Stage = 3;
  w.menus.World = &input;
  ASSERT_TRUE(w.PutToSea(ShipPanelWorld::kOwnId, 3, vdtest::StandardHull()));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
  TMarn_BoatManager& ships = w.Ships();
  ASSERT_NE(ships.FOwnShip, nullptr);
  w.menus.FHoverObject = ships.FOwnShip;
  w.menus.MouseDown(platform::MouseButton::Left, 0, 400, 300);
  w.menus.FHoverObject = nullptr;
  ASSERT_EQ(ships.FDeckView, 1);
  w.Sent();

  w.Frame(20001);
  vr_SceneCtrl->Update();

  const std::vector<std::string> sent = w.Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(1, '\x72')), 0)
      << "no request 114 of the world-ready step";
  EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string{36, 5, 1}), 0) << "no end of the busy flag";
  EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 0);
  w.menus.World = nullptr;
}

}  // namespace ship_deck_click_test
