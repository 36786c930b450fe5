// The real client over TCP on the headless host, in the world on map 1000:
// a counted withdrawal from the medicine box list and the pick of a Q-pet
// trade partner reach the gateway byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "windows/social/qpet_trade_pick.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

using vdtest::RequestPattern;

class ChoiceGateway : public vdtest::ShellFixture {};

TEST_F(ChoiceGateway, HerbWithdrawalAndTradePartnerPickArriveByteExact) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MarnForm, nullptr);
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_NE(vr_Role1, nullptr);
  const vdtest::ScopedItemKinds items({{300, 1}});
  gw.TakeReceived();

  // Five pieces of herb 300 in the box; the list of the box, a right click on
  // its row and 3 typed into the count prompt.
  vr_Role1->FMedicineBox[4] = {300, 5};
  FillListWindow(kClientListCode, kMedicineBoxList, "");
  Frame();
  TMarn_Form& list = *vr_MarnForm;
  ASSERT_TRUE(list.FShown);
  ASSERT_EQ(list.FValues, std::vector<int32_t>{300});
  const TRect row = list.RowRect(0);
  list.RightButtonDown(0, row.Left + 1, row.Top + 1);
  ASSERT_EQ(MenuHandler->FModalForm, vr_TextInputForm);
  vr_TextInputForm->Confirm("3");
  EXPECT_EQ(AwaitRequests(gw, 0x98),
            std::vector<std::string>{RequestPattern().Byte(0x98).Byte(153).Word(300).Word(3).Build()});
  EXPECT_EQ(MenuHandler->FModalForm, &list);
  list.CloseChoice();

  // Another player beside the own man (300, 200), picked as trade partner.
  Tvr_Man& other = *vr_Mans->ManAt(vr_Mans->AddMan(7001));
  if (!other.FPlayer && vr_PlayerManager) other.FPlayer = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(7001));
  other.SetX(340);
  other.SetY(200);
  other.NowMap = 1000;
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) { PickQPetTradePartner(); });
  MenuHandler->FHoverObject = &other;
  vr_Cursor->PickPending = 0;
  vr_Cursor->ClickAction(1, 0, 340 - vr_MapCtrl->FViewX, 200 - vr_MapCtrl->FViewY);
  MenuHandler->FHoverObject = nullptr;
  EXPECT_EQ(AwaitRequests(gw, 151), std::vector<std::string>{RequestPattern().Byte(151).Byte(21).DWord(7001).Build()});
  EXPECT_FALSE(vr_Cursor->OnPick) << "the pick ends with the request";
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
