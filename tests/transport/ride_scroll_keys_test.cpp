// The arrow keys push the map view while the own character walks; riding a
// public cart they leave the view's scroll as it was (the ride shows its
// own view), riding a ferry they push it as on foot.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/game_set.h"
#include "support/cart_riding.h"
#include "support/game_keyboard.h"
#include "support/request_world.h"
#include "world/scene/map_ctrl.h"

namespace {

constexpr uint16_t kLeftArrow = 37, kUpArrow = 38;

TEST(RideScrollKeys, ACartRideLeavesTheScrollAndAFerryRideDoesNot) {
  vdtest::RequestWorld w;
  Tvr_MapCtrl camera;
  vr_MapCtrl = &camera;
  Tvr_GameSet options;
  options.SetSpecial(TSpecialOption::CenterOwnMan, 1);  // the view leads
  vr_GameSet = &options;
  vdtest::GameKeyboard keys(w.stage);

  keys.Press(kLeftArrow);
  EXPECT_EQ(camera.FScrollDir, 4) << "on foot";
  vdtest::BoardPublicVehicle(101);
  ASSERT_EQ(w.role.FGetOnCartID, 101);
  keys.Press(kUpArrow);
  EXPECT_EQ(camera.FScrollDir, 4) << "riding the cart of line 1: left as it was";
  vdtest::RidePublicVehicle(501);
  ASSERT_EQ(w.role.FGetOnCartID, 501);
  keys.Press(kUpArrow);
  EXPECT_EQ(camera.FScrollDir, 3) << "riding the ferry of line 5";

  vr_GameSet = nullptr;
  vr_MapCtrl = nullptr;
}

}  // namespace
