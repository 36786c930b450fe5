// A ferry ride across maps through the real dispatcher: the ferry's inside
// view keeps the size of the map it was opened on, and the arrival gives that
// size back only on the same map, never to the map the ferry sailed onto.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "features/transport/cart_manager.h"
#include "support/cart_fixtures.h"
#include "support/cart_riding.h"
#include "support/handler_messages.h"
#include "support/scene_switch_world.h"
#include "world/own/role.h"
#include "world/scene/map_ctrl.h"

namespace cart_map_change_test {

constexpr int32_t kOwn = 42;
constexpr uint16_t kFerry = 501;  // line 5, run 1
// The maps of line 5's home port and far port (both tile maps).
constexpr uint16_t kHomePort = 9804, kFarPort = 9853;

class CartMapChangeTest : public ::testing::Test {
 protected:
  CartMapChangeTest() {
    w.OutdoorMap(std::to_string(kHomePort), vdtest::OutdoorMapBuilder(40, 30));
    // The far port's map is drawn from the map entry "9120".
    w.OutdoorMap("9120", vdtest::OutdoorMapBuilder(60, 50));
    w.AddOwnMan(kOwn);
    vr_CartManager = &carts;
    Map(kHomePort);
  }
  ~CartMapChangeTest() override { vr_CartManager = nullptr; }

  void Map(uint16_t Map) { w.stage.DispatchMessage(8, vdtest::MapChangePayload(Map, 100, 100, 4)); }
  void Ferry(const std::string& Payload) { w.stage.DispatchMessage(185, Payload); }
  int32_t Width() const { return vr_MapCtrl->FMapWidth; }
  int32_t Height() const { return vr_MapCtrl->FMapHeight; }

  vdtest::SceneSwitchWorld w;
  TMarn_CartManager carts;
};

TEST_F(CartMapChangeTest, TheArrivalRestoresOnlyTheSizeOfTheMapTheInsideViewWasOpenedOn) {
  struct Case {
    const char* what;
    uint16_t arrivalMap;  // the map the ferry reaches its port on
    int32_t width, height;
  };
  const Case cases[] = {
      {"the same map", kHomePort, 40 * 48, 30 * 48},
      {"the map the ferry sailed onto", kFarPort, 60 * 48, 50 * 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Map(kHomePort);
    ASSERT_EQ(Width(), 40 * 48);
    // On board, under way, the inside view shows the ship at its own size.
    Ferry(vdtest::CartStandingPayload({{kFerry, 1, {}}}));
    vdtest::LookInsidePublicVehicle(kFerry);
    ASSERT_EQ(Width(), 1555);
    ASSERT_EQ(Height(), 1023);
    if (c.arrivalMap != kHomePort) {
      Map(c.arrivalMap);
      ASSERT_EQ(Width(), c.width) << "the new map's own size";
      Ferry(vdtest::CartEnteringPayload(kFerry, 2, {{kOwn, 1}}));
      ASSERT_EQ(w.role.FGetOnCartID, kFerry);
    }
    // The port: the own character goes ashore.
    Ferry(vdtest::CartArrivalPayload(kFerry, 16, {{kOwn, 1}}));
    EXPECT_EQ(w.role.FGetOnCartID, 0);
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
  }
}

}  // namespace cart_map_change_test
