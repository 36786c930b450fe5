// The chat line over TCP: in the game stage a typed line with an item link
// reaches the test gateway as the world request; after the server's chat ban
// the next line sends nothing.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "support/bar_payloads.h"
#include "support/chat_bar_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"

namespace {

class BarGatewayTest : public vdtest::ShellFixture {
 protected:
  void TearDown() override {
    MayChatFlag = 1;
    PublicChatFlag = 1;
    ShellFixture::TearDown();
  }
  // Types the line into the chat line and presses Enter.
  void TypeLine(const std::string& text) {
    Type(text);
    Frame();
    Key(13);
    Frame();
  }
};

TEST_F(BarGatewayTest, TypedLineWithALinkReachesTheGatewayAndABanSilencesTheNext) {
  vdtest::TestGateway gw;
  LogIn(gw);
  vr_StageCtrl->OwnId = 42;
  vr_StageCtrl->LeaveStage();
  vr_StageCtrl->LeaveStage();
  ASSERT_EQ(vr_StageCtrl->Stage, 3);
  Frame();
  ASSERT_NE(vr_ControlForm, nullptr);
  vr_ControlForm->SelectChannel(0);
  ASSERT_EQ(MenuHandler->FFocus, &vr_ControlForm->ChatEdit);
  // The chat pause after entering the game.
  host->Advance(2000);
  Frame();
  vr_ControlForm->ChatEdit.InsertItemLink(vdtest::ChatItemLink(0x0102, 3, 4));
  TypeLine("hello");
  ASSERT_EQ(vr_ControlForm->ChatEdit.Text, "") << vr_ControlForm->ChatEdit.Text;
  std::optional<vdtest::DecodedRequest> line;
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& r : gw.TakeReceived())
      if (r.code == 2) line = r;
    return line.has_value();
  }));
  // The line's raw text keeps the link where it stands; the block lists it.
  EXPECT_EQ(line->payload, vdtest::Bytes({1, 1, 2, 1, 3, 0, 4}) + vdtest::ChatItemLink(0x0102, 3, 4) + "hello");

  gw.SendMessage(140, vdtest::MutePayload(1));
  ASSERT_TRUE(FramesUntil([] { return MayChatFlag == 0; }, 200));
  host->Advance(2000);
  Frame();
  TypeLine("again");
  bool sent = false;
  FramesUntil(
      [&] {
        for (auto& r : gw.TakeReceived())
          if (r.code == 2) sent = true;
        return sent;
      },
      50);
  EXPECT_FALSE(sent);
  EXPECT_EQ(vr_ControlForm->ChatEdit.Text, "again");
}

}  // namespace
