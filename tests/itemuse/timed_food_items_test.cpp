// The bread and the mineral water from a bag slot: each keeps one of hunger
// and thirst from dropping in the recovery step until the server ends its
// day (code 190).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "world/own/role.h"

namespace {

using vdtest::ItemUseWorld;
using vdtest::MakeUseItem;

constexpr uint16_t kBread = 31128, kWater = 31129;

class TimedFoodItems : public ::testing::Test {
 public:
  TimedFoodItems() : w({MakeUseItem(kBread, 18), MakeUseItem(kWater, 18)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    w.role.FCombatExp = 101;
    w.Take();
  }
  void Use(uint16_t Id) {
    const auto [bag, index] = w.Give(Id);
    w.RightClick(bag, index);
  }
  // Hunger and thirst after one recovery step from 50 each.
  std::vector<int> AfterRecovery() {
    w.role.FSatiety = w.role.FThirst = 50;
    w.role.RecoveryStep();
    return {w.role.FSatiety, w.role.FThirst};
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

TEST_F(TimedFoodItems, BreadKeepsHungerAndWaterKeepsThirst) {
  EXPECT_EQ(AfterRecovery(), (std::vector<int>{46, 46}));
  Use(kBread);
  EXPECT_EQ(w.Notices().back(), GBK("吃了法国面包 饱食度将维持一天"));
  EXPECT_EQ(AfterRecovery(), (std::vector<int>{50, 46}));
  Use(kWater);
  EXPECT_EQ(w.Notices().back(), GBK("喝了矿泉水 饮水度度将维持一天"));
  EXPECT_EQ(AfterRecovery(), (std::vector<int>{50, 50}));
}

}  // namespace
