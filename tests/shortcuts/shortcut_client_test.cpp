// The shortcut bar in the running client on the headless host: after entering
// the world over the loopback gateway a pill is put on the bar's first slot;
// a right click on the slot sends the item-use request of its bag entry to
// the gateway byte-exact and releases the slot.
#include <gtest/gtest.h>

#include "net/msg_sender.h"
#include "platform/host.h"
#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

class ShortcutClientTest : public vdtest::ShellFixture {
 protected:
  // Enters the world with one pill (3001) in the bag, put on the bar's first
  // slot.
  void EnterWithAPillOnTheBar(vdtest::TestGateway& gw) {
    dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeUseItem(1, 0), vdtest::MakeUseItem(3001, 18)}));
    EnterWorldOnMap1000(gw);
    gw.TakeReceived();
    ASSERT_NE(vr_Role1, nullptr);
    ASSERT_NE(vr_ControlForm, nullptr);
    ASSERT_EQ(vr_Role1->AddBagItem(3001, 0x0102, 3, 0), 1);
    vr_Role1->PutOnBeltSlot(0, 3, 0);
    Frame();
    ASSERT_EQ(vr_Role1->FBelt[0].ItemId, 3001);
  }
  void RightClickAt(int32_t x, int32_t y) {
    platform::InputEvent ev;
    ev.kind = platform::InputKind::MouseMove;
    ev.x = x;
    ev.y = y;
    host->PushInput(ev);
    Frame();
    ev.button = platform::MouseButton::Right;
    ev.kind = platform::InputKind::MouseDown;
    host->PushInput(ev);
    ev.kind = platform::InputKind::MouseUp;
    host->PushInput(ev);
    Frame();
  }
};

TEST_F(ShortcutClientTest, APillOnTheBarIsUsedFromItsBagEntryAndLeavesTheBar) {
  // The first stored record fills slot 0, which stands for "no record".
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeUseItem(1, 0), vdtest::MakeUseItem(3001, 18)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  gw.TakeReceived();
  ASSERT_NE(vr_Role1, nullptr);
  ASSERT_NE(vr_ControlForm, nullptr);
  ASSERT_EQ(vr_Role1->AddBagItem(3001, 0x0203, 4, 0), 1);
  ASSERT_EQ(vr_Role1->AddBagItem(3001, 0x0102, 3, 0), 1);
  // The second entry goes on slot 0.
  vr_Role1->PutOnBeltSlot(0, 3, 1);
  Frame();
  ASSERT_EQ(vr_Role1->FBelt[0].ItemId, 3001);
  const Tvr_GrBasic* slot = vr_ControlForm->FShortcutSlots[0];
  const TPoint origin = vr_ControlForm->GetClientOrigin();
  RightClickAt(origin.X + slot->Left + slot->Width / 2, origin.Y + slot->Top + slot->Height / 2);
  const int32_t serial = vr_MsgSender->GetSerial();
  const std::string want =
      vdtest::RequestPattern().Byte(11).Word(3001).Word(0x0102).Byte(3).Byte(1).Serial().Check().DWord(0).Build(serial);
  std::vector<std::string> got;
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (const auto& r : gw.TakeReceived())
          if (!r.Bytes().empty() && r.Bytes()[0] == 11) got.push_back(r.Bytes());
        return !got.empty();
      },
      200));
  EXPECT_EQ(got, std::vector<std::string>{want});
  EXPECT_EQ(vr_Role1->FBelt[0].ItemId, 0) << "the slot is released";
  EXPECT_EQ(entry_state::Of(vr_Role1->FBags[2].Entries[1].State), entry_state::kFree);
}

// A number key with Alt uses the item on that slot of the bar; with Ctrl it
// presses the system button of that number (4: the command panel).
TEST_F(ShortcutClientTest, AltOrCtrlWithANumberReachTheBarsSlotsAndButtons) {
  vdtest::TestGateway gw;
  EnterWithAPillOnTheBar(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  Key('1', platform::ssAlt);
  EXPECT_EQ(AwaitRequests(gw, 11, 1, 50).size(), 1u);
  EXPECT_EQ(vr_Role1->FBelt[0].ItemId, 0) << "the slot is released";
  EXPECT_FALSE(vr_CommandForm->Visible);
  Key('4', platform::ssCtrl);
  Frame();
  EXPECT_TRUE(vr_CommandForm->Visible);
}

// Clicks during a stage game end in the game: once it has ended, the
// first right click on the bar is taken as any other.
TEST_F(ShortcutClientTest, ARightClickAfterAStageGameIsTakenAtOnce) {
  vdtest::TestGateway gw;
  EnterWithAPillOnTheBar(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The odd-or-even game: a press on its "odd" choice and the release.
  vr_SceneCtrl->StartStageGame(21);
  Frame();
  ClickAt(180, 100);
  ASSERT_EQ(vr_SceneCtrl->FSceneKind, 3);
  vr_SceneCtrl->EndStageGame();
  Frame();
  Frame();
  const Tvr_GrBasic* slot = vr_ControlForm->FShortcutSlots[0];
  const TPoint origin = vr_ControlForm->GetClientOrigin();
  RightClickAt(origin.X + slot->Left + slot->Width / 2, origin.Y + slot->Top + slot->Height / 2);
  EXPECT_EQ(AwaitRequests(gw, 11, 1, 50).size(), 1u) << "the right click uses the slot";
  EXPECT_EQ(vr_Role1->FBelt[0].ItemId, 0);
}

}  // namespace
