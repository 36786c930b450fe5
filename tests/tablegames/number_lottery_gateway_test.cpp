// The number lottery in the running client over the loopback gateway: the
// NPC command opens the ticket window, each ticket kind is bought and its
// request reaches the server byte for byte, the server's answer lists the
// bought group, and a wheel listed by the worker fills the list frame by
// frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_select_num_form.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/b_combo_box.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace number_lottery_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class NumberLotteryGateway : public vdtest::ShellFixture {
 protected:
  static void Picks(int32_t Tag, const std::vector<int>& Numbers) {
    for (int n : Numbers) vr_SelectNumForm->PickNumber(Tag++, static_cast<uint8_t>(n));
  }
  static std::string Field(std::vector<uint8_t> Nums, size_t Size) {
    Nums.resize(Size, 0);
    return std::string(Nums.begin(), Nums.end());
  }
};

TEST_F(NumberLotteryGateway, EveryKindIsBoughtAndTheAnswerListed) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vr_Role1->FMoney = 10000000;
  gw.TakeReceived();

  TKeld_Effect& command = vr_SceneCtrl->AddPendingEffect({});
  command.Kind = 19;
  command.Number = 99;
  vr_SceneCtrl->RunEffect();
  ASSERT_TRUE(FramesUntil([] { return vr_SelectNumForm && vr_SelectNumForm->Visible; }));
  TB_SelectNumForm& form = *vr_SelectNumForm;
  EXPECT_EQ(MenuHandler->FModalForm, &form);
  EXPECT_EQ(form.FTicketKind, tkPlayerPick);

  Picks(0, {12, 3, 45, 7, 9, 1});
  form.BuyClick();
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 21, 12, 3, 45, 7, 9, 1})});
  gw.SendMessage(151, PayloadBuilder().Byte(31).Word(1).Int(9998000).Raw("\x0c\x03\x2d\x07\x09\x01"));
  ASSERT_TRUE(FramesUntil([&] { return form.FPlayerPickCount == 1; }));
  EXPECT_EQ(vr_Role1->FMoney, 9998000u);
  EXPECT_EQ(form.FGroups->RowText(form.FGroups->GroupCount() - 1), "12 ,03 ,45 ,07 ,09 ,01");

  form.ComputerPickClick();
  Frame();
  ASSERT_TRUE(vr_TextInputForm->Visible);
  Type("3");
  Key(13);
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 22, 3, 0})});

  form.FullWheelClick();
  Picks(0, {7, 1, 2, 3, 4, 5, 6});
  form.BuyClick();
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 23}) + Field({7, 1, 2, 3, 4, 5, 6}, 49)});

  form.SmartWheelClick();
  Picks(100, {9, 2});
  std::vector<int> excluded;  // 36 of them: 11 usable numbers, 39..49
  for (int v = 1; v <= 38; ++v)
    if (v != 9 && v != 2) excluded.push_back(v);
  Picks(0, excluded);
  form.BuyClick();
  std::vector<uint8_t> usable;
  for (uint8_t v = 39; v <= 49; ++v) usable.push_back(v);
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 24}) + Field({9, 2}, 5) + Field(usable, 48)});

  form.ComboWheelClick();
  Picks(0, {8, 1, 2});
  Picks(50, {40, 30, 20, 10});
  form.FUseCountBox->SetText("2");
  form.BuyClick();
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 25, 2}) + Field({8, 1, 2}, 48) +
                                                             Bytes({4}) + Field({40, 30, 20, 10}, 48)});

  // A wheel for the worker fills the list while the frames go on.
  form.FullWheelClick();
  Picks(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  form.Compose();
  ASSERT_TRUE(FramesUntil([&] { return form.FComposeButton->Visible; }));
  EXPECT_EQ(form.FGroups->GroupCount(), 1716);

  form.CloseClick();
  Frame();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(vr_SceneCtrl->FEffectCount, 0);
}

}  // namespace number_lottery_gateway
