// The running client over the loopback gateway: the server's wear message
// replaces the worn firearm and takes the used-up one from the bag.
#include <gtest/gtest.h>

#include <string>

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

TEST_F(WornItemsGateway, AWornFirearmIsReplaced) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  AwaitRequests(gw, 227, 1, 20);

  constexpr uint16_t kGun = 14901, kNewGun = 14905;
  // Worn in slot 6 (the world's item table has no gun to equip through the
  // bag; the bag test puts one on that way).
  vr_Role1->FEquip[5] = EquipSlot{kGun, 40, 3, 0};
  vr_Mans->MyRole->FLooks[2] = {kGun, 40, 3};
  gw.SendMessage(190, vdtest::Bytes({22}) + Item(kGun, 40, 3) + Item(kNewGun, 7, 1));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FEquip[5].ItemId == kNewGun; }));
  EXPECT_EQ(vr_Role1->FEquip[5].Value, 7);
  EXPECT_EQ(vr_Role1->FEquip[5].State, 0);
  EXPECT_EQ(vr_Role1->CountItemEntries(kGun), 0) << "the used-up firearm is in neither slot nor bag";
  EXPECT_EQ(vr_Mans->MyRole->FLooks[2].ItemId, kNewGun);

  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace worn_items_gateway
