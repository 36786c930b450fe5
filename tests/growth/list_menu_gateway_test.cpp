// The real client over TCP on the headless host, in the world on map 1000:
// the server's treasure list (message 169, sub-code 97) opens list menu
// kind 1, and the treasure picked and confirmed reaches the gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/marn_form.h"

namespace {

class ListMenuGateway : public vdtest::ShellFixture {};

TEST_F(ListMenuGateway, TheServersTreasureListAnswersWithThePick) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MarnForm, nullptr);
  gw.TakeReceived();
  TMarn_Form& list = *vr_MarnForm;

  // Five treasures: the second one used up (3 of 3).
  gw.SendMessage(
      169,
      vdtest::PayloadBuilder().Byte(97).Byte(0).Byte(1).Byte(3).Byte(3).Byte(0).Byte(1).Byte(0).Byte(1).Byte(0).Byte(
          1));
  ASSERT_TRUE(FramesUntil([&] { return list.FShown; }));
  ASSERT_EQ(list.FLines.size(), 6u);
  EXPECT_EQ(list.FTitle, GBK("宝藏      剩余次数/总数"));

  const TRect used = list.RowRect(1);
  list.LeftButtonDown(0, used.Left + 1, used.Top + 1);
  EXPECT_TRUE(list.FShown) << "a used-up treasure takes no click";
  const TRect random = list.RowRect(5);
  list.LeftButtonDown(0, random.Left + 1, random.Top + 1);
  Frame();
  ASSERT_EQ(MenuHandler->FModalForm, vr_ConfirmForm);
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 0x9B),
            std::vector<std::string>{vdtest::RequestPattern().Byte(0x9B).Byte(0x38).Byte(6).Build()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
