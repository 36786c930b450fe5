// The real client over TCP on the headless host, in the world on map 1000:
// the event participation question answered, an exchange of five units from
// the command panel's exchange window, the daily reward claimed, and the
// guardian deity's points distributed, each reaching the gateway byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "data/day_login_item_tb_manager.h"
#include "features/growth/day_login.h"
#include "features/growth/item_exchange.h"
#include "features/growth/sivo_god_angel.h"
#include "net/field_codecs.h"
#include "net/protocol_profile.h"
#include "support/data_writers.h"
#include "support/growth_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace {

class GrowthWindowsGateway : public vdtest::ShellFixture {};

TEST_F(GrowthWindowsGateway, TheWindowsRequestsReachTheServer) {
  vdtest::ExchangeFields recipe;
  recipe.id = 0x0102;
  recipe.product = 30003;
  dir.WriteFile("share/dat/Exchange.dat", vdtest::ExchangeFile({recipe}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The event participation question.
  gw.SendMessage(50, vdtest::Bytes({82, 2}));
  EXPECT_EQ(AwaitRequests(gw, 0x1F),
            std::vector<std::string>{vdtest::RequestPattern()
                                         .Byte(0x1F)
                                         .Raw(DWordToLEStr(protocol::kEventParticipationAnswer))
                                         .Build()});

  // Five units of the exchange.
  ASSERT_NE(vr_CommandForm, nullptr);
  vr_CommandForm->DoCommand(8017);  // the panel cell of the exchange menu
  ASSERT_NE(vr_ItemExchange, nullptr);
  Frame();
  ASSERT_EQ(vr_ItemExchange->FList.size(), 1u);
  vr_ItemExchange->ExchangeClick(0);
  ASSERT_NE(vr_TextInputForm, nullptr);
  vr_TextInputForm->Confirm("5");
  const std::string one = vdtest::RequestPattern().Byte(0x96).Byte(0x0F).Byte(0x02).Byte(0x01).Build();
  EXPECT_EQ(AwaitRequests(gw, 0x96, 5), std::vector<std::string>(5, one));
  vr_ItemExchange->CloseWindow();
  Frame();

  // Today's reward.
  dir.WriteFile("share/dat/DayLoginItem.dat", vdtest::DayLoginFile({{1, {{{30003, 1}, {0, 0}, {0, 0}}}}}));
  ASSERT_TRUE(vr_DayLoginItemTBManager->LoadFromFile(DataRoot + "dat\\DayLoginItem.dat"));
  vr_Role1->FBaseLoad = 500;  // room for the reward
  vr_Role1->FDayLoginDay = 1;
  vr_Role1->FDayLoginValue = static_cast<uint16_t>(TDay_Login::Today());
  vr_CommandForm->DoCommand(8016);  // the panel cell of the daily login gifts
  ASSERT_NE(vr_DayLogin, nullptr);
  Frame();
  ClickAt(vr_DayLogin->Left + 400, vr_DayLogin->Top + 410);
  EXPECT_EQ(AwaitRequests(gw, 0xC1),
            std::vector<std::string>{vdtest::RequestPattern().Byte(0xC1).Byte(0x04).Byte(0x02).Build()});
  vr_DayLogin->CloseWindow();
  Frame();

  // The guardian's points.
  // The server's guardian records: the first of kind 2 with three free points.
  gw.SendMessage(169, vdtest::PayloadBuilder().Byte(186).Byte(2).Fill(9, 0).Byte(3).Fill(13, 0).Fill(24, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->GuardianDeityRecords[0].FreePoints == 3; }));
  vr_StageCtrl->SelectedGuardian = 1;
  vr_GodAngelPoint = new TSivo_God_Angel_Point();
  MenuHandler->RegisterForm(vr_GodAngelPoint);
  vr_GodAngelPoint->ShowModal();
  vr_GodAngelPoint->AddPoint(2);
  vr_GodAngelPoint->AddPoint(6);
  vr_GodAngelPoint->Submit();
  Frame();
  ASSERT_NE(vr_ConfirmForm, nullptr);
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 0x31),
            std::vector<std::string>{
                vdtest::RequestPattern().Byte(0x31).Byte(0x93).Byte(1).Byte(0).Byte(1).Byte(0).Byte(0).Byte(0).Byte(1).Build()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
