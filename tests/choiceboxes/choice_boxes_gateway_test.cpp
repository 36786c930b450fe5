// The real client over TCP on the headless host, in the world on map 1000:
// a counted withdrawal from a storage cabinet and a spar invitation by name
// reach the gateway byte for byte, and sixty seconds of frames later the
// unanswered invitation is withdrawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "support/data_writers.h"
#include "support/own_player.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/choice_spar.h"
#include "windows/items/choice_storage.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

using vdtest::RequestPattern;

class ChoiceBoxesGateway : public vdtest::ShellFixture {};

TEST_F(ChoiceBoxesGateway, CabinetWithdrawalAndSparByName) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MarnForm, nullptr);
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_NE(vr_OKCancelForm, nullptr);
  ASSERT_NE(vr_StageCtrl, nullptr);
  ASSERT_NE(vr_Role1, nullptr);
  vr_Role1->FStrength = 100;
  gw.TakeReceived();

  // Cabinet 7 holds four coats; a right click on the row and 3 typed.
  vr_StageCtrl->FCabinetItems = {{300, 2, 80, 4, "coat"}};
  TMarn_Form& list = *vr_MarnForm;
  list.SetBounds(280, 140, 275, 326);
  list.FContext = 7;
  list.FCloseOnChoose = false;
  list.FCloseOnRightChoose = false;
  list.OnChoose = [&list](int32_t i) { TakeOneFromCabinet(list, i); };
  list.OnRightChoose = [&list](int32_t i) { CabinetAskCount(list, i); };
  list.AddLine("coat");
  list.ShowChoice(kMarnListMode);
  Frame();
  const TRect row = list.RowRect(0);
  list.RightButtonDown(0, row.Left + 1, row.Top + 1);
  ASSERT_EQ(MenuHandler->FModalForm, vr_TextInputForm);
  vr_TextInputForm->Confirm("3");
  EXPECT_EQ(AwaitRequests(gw, 0x31),
            std::vector<std::string>{
                RequestPattern().Byte(0x31).Byte(0x78).Byte(7).Word(300).Word(2).Byte(80).Word(3).Build()});
  list.CloseChoice();
  Frame();

  // A known player far away, invited by name.
  vdtest::AddKnownPlayer(*vr_PlayerManager, 7002, "rival");
  SparNameAnswer(true, "rival");
  EXPECT_EQ(AwaitRequests(gw, 155), std::vector<std::string>{RequestPattern().Byte(155).Byte(20).DWord(7002).Build()});
  EXPECT_TRUE(vr_StageCtrl->FChallengePending);
  EXPECT_TRUE(vr_OKCancelForm->Visible);
  // Nobody answers: 59 s pass quietly, then the invitation is withdrawn.
  for (int i = 0; i < 59 * 50; ++i) Frame();
  EXPECT_TRUE(AwaitRequests(gw, 155, 1, 1).empty());
  EXPECT_EQ(AwaitRequests(gw, 155, 1, 150), std::vector<std::string>{RequestPattern().Byte(155).Byte(22).Build()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
