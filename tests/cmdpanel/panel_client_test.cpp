// The command panel in the running client on the headless host: after
// entering the world over the loopback gateway the panel is opened, a cell
// is clicked, and six frames later the panel is gone and its command has
// run: the chat line's channel changed.
#include <gtest/gtest.h>

#include "support/command_panel_world.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"

namespace {

class CommandPanelClientTest : public vdtest::ShellFixture {};

TEST_F(CommandPanelClientTest, OpenClickAndTheDispatchSixFramesLater) {
  // The panel's pictures in the installation's menu archive.
  dir.WriteFile("share/pic/menu.mrg", vdtest::CommandPanelMenuArchive());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_NE(vr_CommandForm, nullptr);
  ASSERT_NE(vr_ControlForm, nullptr);
  ASSERT_EQ(vr_ControlForm->ChatChannelPosition, 2);
  EXPECT_GE(vr_CommandForm->CellPicture(1, 0), 0);
  // The commands system button shows the panel.
  MenuHandler->SetFormVisible(vr_CommandForm, true);
  Frame();
  // Tab 4, then tab 1 again: the tabs answer the mouse.
  ClickAt(vdtest::CommandPanelWorld::TabX(4), vdtest::CommandPanelWorld::TabY());
  EXPECT_EQ(vr_CommandForm->Id, 4);
  ClickAt(vdtest::CommandPanelWorld::TabX(1), vdtest::CommandPanelWorld::TabY());
  EXPECT_EQ(vr_CommandForm->Id, 1);
  // "千里传音": the click's frame counts as the first.
  ClickAt(vdtest::CommandPanelWorld::CellX(0), vdtest::CommandPanelWorld::CellY(0));
  EXPECT_EQ(vr_CommandForm->FPendingId, 1000);
  for (int i = 0; i < 4; ++i) {
    Frame();
    EXPECT_EQ(vr_CommandForm->Visible, 1) << i;
    EXPECT_EQ(vr_ControlForm->ChatChannelPosition, 2) << i;
  }
  Frame();
  EXPECT_EQ(vr_CommandForm->Visible, 0);
  EXPECT_EQ(vr_CommandForm->FLastAction, 1000);
  EXPECT_EQ(vr_ControlForm->ChatChannelPosition, 0);
}

}  // namespace
