// The champion-team windows and the screenshot side file in the running
// client over TCP (loopback test gateway, headless host): the server's team
// list and prize list open the windows, a click joins a team and withdraws
// a prize byte for byte, and Alt+P leaves a side file beside the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "platform/files.h"
#include "platform/host.h"
#include "support/champion_fixtures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/text_input_form.h"

namespace champion_windows_gateway_test {

using ChampionWindowsGateway = vdtest::ShellFixture;
using vdtest::Bytes;

TEST_F(ChampionWindowsGateway, TeamsAndPrizesReachTheServerAndAScreenshotGetsItsSideFile) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The team list: team 1 without a password, joined by a click on its row.
  gw.SendMessage(169, Bytes({170}) + vdtest::ChampionTeamList({vdtest::ChampionTeamRecord("", {"cap"})}));
  ASSERT_TRUE(FramesUntil([] { return vr_ZRKingForm != nullptr; }));
  Frame(true);
  const TRect row = vr_ZRKingForm->RowRect(0);
  ClickAt(row.Left + 5, row.Top + 5);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x67, 0x01})});
  vr_ZRKingForm->CloseWindow();
  Frame(true);

  // The prize list: three of the five held.
  gw.SendMessage(169, vdtest::PayloadBuilder().Byte(175).Word(30001).Word(5).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_ZRKingBox != nullptr; }));
  Frame(true);
  const TRect prize = vr_ZRKingBox->RowRect(0);
  ClickAt(prize.Left + 5, prize.Top + 5);
  ASSERT_NE(vr_TextInputForm, nullptr);
  vr_TextInputForm->Confirm("3");
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x6A, 0x01, 0x31, 0x75, 0x03, 0x00})});
  gw.SendMessage(169, Bytes({176}));
  EXPECT_TRUE(FramesUntil([] { return vr_ZRKingBox == nullptr; }));

  // The screenshot key: the picture and its side file.
  Key('P', platform::ssAlt);
  Frame(true);
  EXPECT_TRUE(dir.Exists("share/bmp10001.bmp"));
  ASSERT_TRUE(dir.Exists("share/bmp10001.psf"));
  EXPECT_EQ(dir.ReadFile("share/bmp10001.psf").size(), 9472u);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace champion_windows_gateway_test
