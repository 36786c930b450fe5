// The accumulated online time in the running client: the game clock message
// carries it, and the system menu's first choice shows it.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/test_gateway.h"
#include "ui/message_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"

namespace {

class OnlineTimeGatewayTest : public vdtest::ShellFixture {
 protected:
  // The demo installation has no button pictures to hit: the button's press.
  void Press(Tvr_GrBasic& Button) {
    Button.LeftButtonDown(0, 1, 1);
    Frame();
  }
};

TEST_F(OnlineTimeGatewayTest, TheGameClockMessageGivesTheTimeTheSystemMenuShows) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_NE(vr_MessageForm, nullptr);
  ASSERT_NE(vr_SysForm, nullptr);
  // 2,000 units of 75 s: 41 hours 40 minutes.
  gw.SendMessage(51, vdtest::PayloadBuilder().Int(34560 + 2880 + 96).Int(2000).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl && vr_StageCtrl->FPlayTime == 2000; }));
  const size_t before = vr_MessageForm->FShown.size();
  Press(*vr_SysButtons[4]);
  ASSERT_TRUE(FramesUntil([] { return vr_SysForm->Visible; }));
  Press(*vr_SysForm->FButtons[0]);
  ASSERT_TRUE(FramesUntil([&] { return vr_MessageForm->FShown.size() > before; }));
  EXPECT_EQ(vr_MessageForm->FShown.back(), platform::Utf8ToGbk("累计上线时间：41小时40分"));
}

}  // namespace
