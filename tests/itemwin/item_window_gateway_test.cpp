// The real client over TCP (loopback test gateway, headless host): the bag
// arrives from the server, the items window opens, a bag slot dragged onto
// the map sends the drop, and a confirmed item-use question sends the use of
// the entry asked about, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/handler_messages.h"
#include "support/item_window_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace itemwin_gateway {

constexpr uint16_t kSword = 1001;    // list 1
constexpr uint16_t kScroll = 20010;  // list 3

class ItemWindowGateway : public vdtest::ShellFixture {
 protected:
  // The requests of one code received so far.
  std::vector<std::string> Received(vdtest::TestGateway& gw, uint8_t code) {
    for (const auto& r : gw.TakeReceived())
      if (r.code == code) got_.push_back(r.Bytes());
    std::vector<std::string> out;
    out.swap(got_);
    return out;
  }
  std::vector<std::string> Await(vdtest::TestGateway& gw, uint8_t code) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (std::string& r : Received(gw, code)) out.push_back(std::move(r));
      return !out.empty();
    });
    return out;
  }
  void Mouse(platform::InputKind kind, TPoint p) {
    Input(kind, p.X, p.Y);
    Frame();
  }
  TPoint SlotCentre(int32_t k) {
    const Tvr_ItemImage& s = *vr_ItemForm->FBagSlots[static_cast<size_t>(k)];
    const TPoint o = vr_ItemForm->GetClientOrigin();
    return TPoint{o.X + s.Left + 18, o.Y + s.Top + 18};
  }
  std::vector<std::string> got_;
};

TEST_F(ItemWindowGateway, ADropAndAConfirmedUseReachTheGateway) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records({vdtest::MakeRuleItem(kSword, 1), vdtest::MakeWindowItem(kScroll, 20)});
  gw.SendMessage(36, vdtest::InventoryPayload({{kSword, 5, 6}, {kScroll, 2, 3}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(kScroll) == 1; }));
  ASSERT_NE(vr_ItemForm, nullptr);
  gw.TakeReceived();

  // The items button opens the window; the sword is dragged onto the map.
  vr_ItemForm->Open();
  Frame();
  ASSERT_TRUE(vr_ItemForm->Visible);
  ASSERT_EQ(vr_ItemForm->FBagSlots[0]->GetShownEntry().ItemId, kSword);
  Frame();
  Mouse(platform::InputKind::MouseMove, SlotCentre(0));
  Mouse(platform::InputKind::MouseDown, SlotCentre(0));
  Mouse(platform::InputKind::MouseMove, TPoint{60, 250});
  Mouse(platform::InputKind::MouseUp, TPoint{60, 250});
  const std::vector<std::string> drops = Await(gw, 13);
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_EQ(drops[0].size(), 10u);
  EXPECT_EQ(drops[0].substr(0, 6), vdtest::PayloadBuilder().Byte(13).Word(kSword).Word(5).Byte(6).Bytes());
  const Tvr_Man* own = Tvr_Role::OwnMan();
  ASSERT_NE(own, nullptr);
  const int32_t x = static_cast<uint8_t>(drops[0][6]) | static_cast<uint8_t>(drops[0][7]) << 8;
  EXPECT_LE(std::abs(x - own->GetX()), 10);

  // A question about the scroll's entry, answered with the dialog's OK button.
  vr_ItemForm->SelectedTab = 3;
  vr_ItemForm->SelectTab();
  vr_Role1->FStudyPoints = 12000;
  vr_ItemForm->AskEntryConfirm(0, GBK("确定现在要记忆学点吗？"), &Tvr_ItemForm::ConfirmStore10000Points);
  Frame();
  ASSERT_NE(vr_ConfirmForm, nullptr);
  ASSERT_TRUE(vr_ConfirmForm->Visible);
  // The demo's menu archive holds no button pictures to hit: the OK button's
  // own click.
  vr_ConfirmForm->OkButton->OnClick();
  Frame();
  const std::vector<std::string> uses = Await(gw, 11);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].substr(0, 7), vdtest::PayloadBuilder().Byte(11).Word(kScroll).Word(2).Byte(3).Byte(1).Bytes());
  EXPECT_EQ(vr_Role1->FStudyPoints, 2000);
}

}  // namespace itemwin_gateway
