// Item use in the running client on the headless host: after entering the
// world over the loopback gateway the item window is opened on the pill's
// tab, the pill's bag slot is right-clicked, the item-use request arrives at
// the gateway byte-exact and the item window hides.
#include <gtest/gtest.h>

#include "net/msg_sender.h"
#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "world/own/role.h"

namespace {

class ItemUseClientTest : public vdtest::ShellFixture {
 protected:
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

TEST_F(ItemUseClientTest, ARightClickOnAPillSendsTheUseRequestAndHidesTheWindow) {
  // 28280 is a pill of the first id table: use, then hide.
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeUseItem(28280, 18)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  gw.TakeReceived();
  ASSERT_NE(vr_Role1, nullptr);
  ASSERT_NE(vr_ItemForm, nullptr);
  ASSERT_EQ(vr_Role1->AddBagItem(28280, 0x0102, 3, 0), 1);
  vr_ItemForm->SelectedTab = 3;
  vr_ItemForm->Open();
  Frame();
  ASSERT_EQ(vr_ItemForm->Visible, 1);
  const Tvr_ItemImage* slot = vr_ItemForm->FBagSlots[0];
  const TPoint origin = vr_ItemForm->GetClientOrigin();
  RightClickAt(origin.X + slot->Left + slot->Width / 2, origin.Y + slot->Top + slot->Height / 2);
  const int32_t serial = vr_MsgSender->GetSerial();
  const std::string want =
      vdtest::RequestPattern().Byte(11).Word(28280).Word(0x0102).Byte(3).Byte(1).Serial().Check().DWord(0).Build(
          serial);
  std::vector<std::string> got;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // The client's own state reports may come in between.
        for (const auto& r : gw.TakeReceived())
          if (!r.Bytes().empty() && r.Bytes()[0] == 11) got.push_back(r.Bytes());
        return !got.empty();
      },
      200));
  EXPECT_EQ(got, std::vector<std::string>{want});
  EXPECT_EQ(vr_ItemForm->Visible, 0);
}

}  // namespace
