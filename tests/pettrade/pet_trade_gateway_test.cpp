// The real client over TCP (loopback test gateway, headless host): the
// partner of a Q-pet trade chooses a good from his bag in the item picker by
// dragging its cell, offers it with OK, types an amount of money and
// confirms; the gateway receives 151, 23, 1 ..., 151, 24 ... and 151, 22, 1
// in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_writers.h"
#include "support/handler_messages.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/own/role.h"

namespace pet_trade_gateway {

constexpr uint16_t kVkReturn = 13;

class PetTradeGateway : public vdtest::ShellFixture {
 protected:
  void Mouse(platform::InputKind kind, int32_t x, int32_t y) {
    platform::InputEvent ev;
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    ev.button = platform::MouseButton::Left;
    host->PushInput(ev);
    Frame();
  }
};

TEST_F(PetTradeGateway, ThePartnersOfferMoneyAndConfirmationReachTheGatewayInOrder) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::PetTradeItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kTradeGood, 3, 4}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kTradeGood) == 1; }));
  gw.TakeReceived();

  // The trade's opening message makes the window once and opens it for the partner.
  vr_PetTradeForm = new Tqe_PetTradeForm();
  MenuHandler->RegisterForm(vr_PetTradeForm);
  // Freed with the test, whatever it ends with (its picker goes with it).
  struct FreeTrade {
    ~FreeTrade() {
      if (MenuHandler) MenuHandler->UnregisterForm(vr_PetTradeForm);
      delete vr_PetTradeForm;
    }
  } freeTrade;
  vr_PetTradeForm->Open(2);
  vr_PetTradeForm->OpenItemPicker();
  Tqe_ItemSelectForm& picker = *vr_PetTradeForm->FItemPicker;
  picker.Id = 3;
  picker.TabClicked();
  Frame();

  // The good is dragged off its bag cell: dropped, it is chosen.
  const TPoint o = picker.GetClientOrigin();
  const int32_t x = o.X + 66 + 18, y = o.Y + 210 + 18;
  Mouse(platform::InputKind::MouseMove, x, y);
  Frame();
  Mouse(platform::InputKind::MouseDown, x, y);
  Mouse(platform::InputKind::MouseMove, x + 200, y);
  Mouse(platform::InputKind::MouseUp, x + 200, y);
  ASSERT_EQ(picker.FChosen[0][0].ItemId, vdtest::kTradeGood);
  picker.OkClick();
  Frame();

  vr_PetTradeForm->AskMoney();
  Frame();
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_TRUE(vr_TextInputForm->Visible);
  Type("1500");
  Key(kVkReturn);
  ASSERT_TRUE(FramesUntil([] { return !vr_TextInputForm->Visible; }));
  vr_PetTradeForm->ConfirmTrade();

  std::vector<std::string> got;
  FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 151) got.push_back(r.Bytes());
    return got.size() >= 3;
  });
  std::string places = vdtest::RequestPattern().Word(vdtest::kTradeGood).Word(3).Byte(4).Byte(1).Build();
  places += std::string(23 * 6, '\0');
  const std::vector<std::string> want = {
      vdtest::RequestPattern().Byte(151).Byte(23).Byte(1).Raw(places).Build(),
      vdtest::RequestPattern().Byte(151).Byte(24).DWord(1500).Build(),
      vdtest::RequestPattern().Byte(151).Byte(22).Byte(1).Build(),
  };
  EXPECT_EQ(got, want);
  // Offering released the reservation: the bag entry is free again.
  EXPECT_EQ(vr_Role1->FBags[2].Entries[0].State, 0);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace pet_trade_gateway
