// The real client over TCP on the headless host, in the world on map 1000:
// a value card offered from the market the server opened, a money feeding
// of the holy beast, a necklace upgrade, the auto-practice choice from the
// practice command and a special-skill point confirmed in the yes/no card,
// each reaching the gateway byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/growth/input_edit_form.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "support/growth_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace {

class GrowthDialogsGateway : public vdtest::ShellFixture {};

TEST_F(GrowthDialogsGateway, TheDialogsRequestsReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  const Tvr_Man* own = Tvr_Role::OwnMan();
  ASSERT_NE(own, nullptr);

  // The market the server opens; a card offered for money.
  gw.SendMessage(169, vdtest::ValueCardMarketPayload({{.seller = 901, .price = 300}}));
  ASSERT_TRUE(FramesUntil([] { return vr_MonthCardInfo != nullptr; }));
  Frame();
  ClickAt(340, 460);  // "贩卖储值卡"
  ASSERT_NE(vr_SivoInputPriceForm, nullptr);
  vr_SivoInputPriceForm->FFields[0]->SetText("ab12");
  vr_SivoInputPriceForm->FFields[1]->SetText("secret123");
  vr_SivoInputPriceForm->FFields[4]->SetText("2500");
  vr_SivoInputPriceForm->Submit();
  EXPECT_EQ(AwaitRequests(gw, 0x9B), std::vector<std::string>{vdtest::RequestPattern()
                                                                   .Byte(0x9B)
                                                                   .Byte(0x3B)
                                                                   .DWord(static_cast<uint32_t>(own->FId))
                                                                   .Raw("ab00000012")
                                                                   .Raw("secret123")
                                                                   .DWord(2500)
                                                                   .Word(0)
                                                                   .Word(0)
                                                                   .Word(0)
                                                                   .Byte(0)
                                                                   .Build()});
  EXPECT_EQ(vr_MonthCardInfo, nullptr);
  Frame();

  // Ten thousand a feeding unit.
  vr_InputEditForm = new TInputEditForm();
  MenuHandler->RegisterForm(vr_InputEditForm);
  vr_InputEditForm->ShowModal();
  vr_InputEditForm->FAmount->SetText("10000");
  vr_InputEditForm->Submit();
  EXPECT_EQ(AwaitRequests(gw, 0x9B),
            std::vector<std::string>{vdtest::RequestPattern().Byte(0x9B).Byte(0x20).DWord(10000).Build()});
  Frame();

  // A necklace and a stone of the headquarters.
  vr_ZoneCompound = new Tsivo_ZoneCompound();
  MenuHandler->RegisterForm(vr_ZoneCompound);
  vr_ZoneCompound->ShowModal();
  ASSERT_TRUE(vr_ZoneCompound->AcceptNecklace(24036, 0x0102, 3));
  ASSERT_TRUE(vr_ZoneCompound->AcceptStone(44039, 5, 1));
  vr_ZoneCompound->Upgrade();
  EXPECT_EQ(AwaitRequests(gw, 0x96), std::vector<std::string>{vdtest::RequestPattern()
                                                                   .Byte(0x96)
                                                                   .Byte(0xC8)
                                                                   .Word(24036)
                                                                   .Word(0x0102)
                                                                   .Byte(3)
                                                                   .Word(44039)
                                                                   .Word(5)
                                                                   .Byte(1)
                                                                   .Build()});
  Frame();

  // The auto-practice choice of a unique art.
  vr_Role1->FSkills[0] = {0, 400, 0, 5500};
  // The server tells of the own character's third rebirth.
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(96).Int(vr_Mans->MyRole->FId).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FThirdRebirth == 1; }));
  vr_CommandForm->DoCommand(3001);
  ASSERT_NE(vr_ThreeTurnRoleWugon, nullptr);
  Frame();
  vr_ThreeTurnRoleWugon->ClickRow(0, 0);
  vr_ThreeTurnRoleWugon->Confirm();
  EXPECT_EQ(
      AwaitRequests(gw, 0x31),
      std::vector<std::string>{vdtest::RequestPattern().Byte(0x31).Byte(0x5B).Word(5500).Word(0).Word(0).Build()});
  Frame();

  // A point on "抗内伤", confirmed in the card.
  vr_Role1->FStudyPoints = 20000;
  vr_ExchangePoint = new Tsivo_ExchangePoint();
  MenuHandler->RegisterForm(vr_ExchangePoint);
  Frame();
  vr_ExchangePoint->AddPoint(4);
  Frame();
  ASSERT_NE(vr_SivoOkCancelForm, nullptr);
  vr_SivoOkCancelForm->Yes();
  EXPECT_EQ(AwaitRequests(gw, 0x31),
            std::vector<std::string>{vdtest::RequestPattern().Byte(0x31).Byte(0x1E).Byte(4).Build()});
  vr_ExchangePoint->Close();
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
