// The fish-fight arena in the running client over the loopback gateway: the
// room list of message 172 opens the lobby, a click on a room's row and on
// the join button asks the server to join that room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/shell_fixture.h"
#include "ui/button.h"

namespace pell_windows_gateway_test {

class PellWindowsGateway : public vdtest::ShellFixture {};

TEST_F(PellWindowsGateway, TheRoomListOpensTheLobbyAndAClickJoinsARoom) {
  vdtest::ArchiveWriter archive;
  archive.Add("amuse04", vdtest::SolidMenuPic(48, 20, 0x4208)).Add("amuse05", vdtest::SolidMenuPic(48, 20, 0x8410));
  dir.WriteFile("share/pic\\menu9.mrg", archive.Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  gw.SendMessage(172, vdtest::RaceRoomsPayload({{.Room = 2, .Host = 77, .Players = 1, .Limit = 3}}));
  ASSERT_TRUE(FramesUntil([] { return vr_SharkRaceMenu && vr_SharkRaceMenu->Visible; }));
  TPell_SharkRaceMenu& lobby = *vr_SharkRaceMenu;
  EXPECT_EQ(lobby.FGrid[2][3].Text, "1/3");

  ClickAt(lobby.Left + 100, lobby.Top + 100 + 20 * 2 + 8);
  ASSERT_TRUE(FramesUntil([&] { return lobby.FJoinReady; }));
  const TRect button = lobby.FJoinButton->ScreenRect();
  ClickAt((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  EXPECT_EQ(AwaitRequests(gw, 159), std::vector<std::string>{vdtest::PayloadBuilder().Byte(159).Byte(0x19).Word(2)});
}

}  // namespace pell_windows_gateway_test
