// The running client over the loopback gateway: the server's wear message
// replaces the worn firearm and takes the used-up one from the bag, and a
// click on the arena's minimap sends the waiting item's use, the strike and
// its region byte-exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/random.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace worn_items_gateway {

class WornItemsGateway : public vdtest::ShellFixture {};

std::string Item(uint16_t Id, uint16_t Value, uint8_t Byte) {
  return vdtest::PayloadBuilder().Word(Id).Word(Value).Byte(Byte).Bytes();
}

std::string Le(uint32_t V, int Bytes) {
  std::string s;
  for (int k = 0; k < Bytes; ++k) s.push_back(static_cast<char>((V >> (8 * k)) & 0xFF));
  return s;
}

TEST_F(WornItemsGateway, AWornFirearmIsReplacedAndTheMinimapStrikeGoesOut) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  AwaitRequests(gw, 227, 1, 20);

  constexpr uint16_t kGun = 14901, kNewGun = 14905;
  vr_Role1->FWornFirearm = EquipSlot{kGun, 40, 3, 0};
  vr_Role1->AddBagItem(kGun, 40, 3, 0);
  vr_Mans->MyRole->FWornFirearm = {kGun, 40, 3};
  gw.SendMessage(190, vdtest::Bytes({22}) + Item(kGun, 40, 3) + Item(kNewGun, 7, 1));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FWornFirearm.ItemId == kNewGun; }));
  EXPECT_EQ(vr_Role1->FWornFirearm.Value, 7);
  EXPECT_EQ(vr_Role1->FWornFirearm.State, 0);
  EXPECT_EQ(vr_Role1->CountItemEntries(kGun), 0) << "the used-up firearm left the bag";
  EXPECT_EQ(vr_Mans->MyRole->FWornFirearm.ItemId, kNewGun);

  // The arena battle's HUD holds a pending choice and a strike.
  auto hud = std::make_unique<Tsivo_Warkind_19_Form>();
  vr_Warkind19Form = hud.get();
  hud->FItemTargetSlot = 3;
  fight.BattleKind = 19;
  own.ActionId = 408901;
  vd::Rng().Seed(5);
  vd::Random same(5);
  const uint8_t region = 16;  // y 60 lies in the band of 15, x 40 adds one
  const uint8_t last = static_cast<uint8_t>(4 * region - static_cast<int32_t>(same.Next(4)));
  fight.ClickBattleView(729 + 40, 19 + 60, 0);
  fight.BattleKind = 1;
  EXPECT_EQ(hud->FItemTargetSlot, 0);
  const std::string id = Le(static_cast<uint32_t>(own.ManId), 4);
  const std::string cell = Le(own.Row, 2) + Le(own.Col, 2);
  const std::vector<std::string> expected = {
      vdtest::Bytes({0xD1, 6, 3, 0, 0}) + Le(4711, 4),
      vdtest::Bytes({0xD1, 7}) + id + Le(4089, 2) + cell + cell,
      vdtest::Bytes({0xD1, 14, last}),
  };
  EXPECT_EQ(AwaitRequests(gw, 0xD1, 3, 20), expected);
  hud.reset();
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace worn_items_gateway
