// The real client over TCP (loopback test gateway, headless host): the bag
// with a feed item arrives from the server, the command panel's opening of
// the Q-pet window asks for the pet's values, a right click on the feed cell
// feeds the pet and a typed new name renames it, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/qpet_window_world.h"
#include "support/shell_fixture.h"
#include "ui/text_input_form.h"
#include "windows/social/qe_pet_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace qpet_gateway {

constexpr uint16_t kFeed = 54002;
constexpr uint16_t kVkReturn = 13;

class QPetGateway : public vdtest::ShellFixture {
 protected:
  void Mouse(platform::InputKind kind, int32_t x, int32_t y, platform::MouseButton button) {
    platform::InputEvent ev;
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    host->PushInput(ev);
    Frame();
  }
};

TEST_F(QPetGateway, AFeedCellsRightClickAndARenameReachTheGateway) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::QPetWindowItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{kFeed, 3, 4}, {vdtest::kQPetWorldScroll, 1, 1}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(kFeed) == 1; }));

  // The Q-pet that follows the player (kind 52009 eats feed 54002).
  QPetEntry& pet = vr_Role1->FQPets[0];
  pet.Kind = 52009;
  pet.Name = "Bao";
  pet.Taken = 1;
  pet.Health = 80;
  vr_Role1->FCurQPet = 1;
  Tvr_Man* own = Tvr_Role::OwnMan();
  ASSERT_NE(own, nullptr);
  SetManQPet(*own, 52009, "Bao");
  gw.TakeReceived();

  OpenQPetWindow();
  ASSERT_NE(vr_PetForm, nullptr);
  EXPECT_EQ(AwaitRequests(gw, 151), std::vector<std::string>{vdtest::PayloadBuilder().Byte(151).Byte(25).Bytes()});
  ASSERT_EQ(vr_PetForm->FFeedCount, 1);

  const TPoint o = vr_PetForm->GetClientOrigin();
  const int32_t x = o.X + 58 + 18, y = o.Y + 225 + 18;
  Mouse(platform::InputKind::MouseMove, x, y, platform::MouseButton::Left);
  Frame();
  Mouse(platform::InputKind::MouseDown, x, y, platform::MouseButton::Right);
  Mouse(platform::InputKind::MouseUp, x, y, platform::MouseButton::Right);
  EXPECT_EQ(AwaitRequests(gw, 151), std::vector<std::string>{vdtest::PayloadBuilder().Byte(151).Byte(13).Word(kFeed).Bytes()});

  // The rename prompt, answered by typing and Enter.
  vr_PetForm->Rename();
  Frame();
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_TRUE(vr_TextInputForm->Visible);
  Type("Dodo");
  Key(kVkReturn);
  EXPECT_EQ(AwaitRequests(gw, 151), std::vector<std::string>{vdtest::PayloadBuilder().Byte(151).Byte(8).Raw("Dodo").Bytes()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace qpet_gateway
