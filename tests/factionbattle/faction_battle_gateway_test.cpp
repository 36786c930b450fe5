// The faction battle in the running client over TCP (loopback test gateway,
// headless host): the server's match list opens the match choice, the
// player picks a match in the drop-down and joins it; the server's join
// window opens the battle window, the player chooses a camp and joins it,
// and both requests reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/famous_fight.h"
#include "features/events/rank_pop.h"
#include "features/events/sel_famous_fight_num.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"

namespace faction_gateway_test {

using FactionBattleGateway = vdtest::ShellFixture;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Hero, the own man of the shell's world.
constexpr int32_t kHeroId = 4711;

// The demo has no pictures for these buttons: the press goes to the button.
void PressButton(Tvr_Button* Button) {
  ASSERT_NE(Button, nullptr);
  const TRect r = Button->ScreenRect();
  Button->LeftButtonDown(0, r.Left + 1, r.Top + 1);
}

TEST_F(FactionBattleGateway, MatchChoiceJoinAndCampReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // Match 2 opened by Hero himself (in the man table), match 4 not opened.
  gw.SendMessage(50, PayloadBuilder()
                         .Byte(31)
                         .Byte(2)
                         .Int(kHeroId)
                         .Byte(1)
                         .Byte(0)
                         .Byte(0)
                         .Byte(0)
                         .Byte(4)
                         .Int(0)
                         .Byte(0)
                         .Byte(0)
                         .Byte(0)
                         .Byte(0));
  ASSERT_TRUE(FramesUntil([] { return vr_SelFamousFightNum != nullptr; }));
  Frame(true);
  Tsivo_SelFamousFight_Num& matches = *vr_SelFamousFightNum;
  EXPECT_TRUE(matches.Opened(2));
  EXPECT_FALSE(matches.Opened(4));

  PressButton(matches.FDropButton);
  ASSERT_NE(vr_RankPop, nullptr);
  Frame(true);
  const TRect two = vr_RankPop->NumberRect(2);
  ClickAt(two.Left + 3, two.Top + 3);
  EXPECT_EQ(matches.Id, 2);
  const TRect join = matches.RowRect(1);
  ClickAt(join.Left + 5, join.Top + 5);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x17, 2})});
  EXPECT_EQ(vr_SelFamousFightNum, nullptr);

  // The server's join window: match 2, 90 seconds, Hero's rival in camp 1.
  gw.SendMessage(50, PayloadBuilder().Byte(33).Byte(2).Word(90).Int(9001).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_FamousFight != nullptr; }));
  Frame(true);
  Tsivo_FamousFight& fight = *vr_FamousFight;
  EXPECT_EQ(fight.FCamps[0][0].ManId, 9001);
  EXPECT_FALSE(fight.FStartButton->Visible);  // the joiner's view
  PressButton(fight.FCampButtons[2]);
  EXPECT_EQ(fight.FCamp, 3);
  PressButton(fight.FJoinButton);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x18, 2, 3})});
  EXPECT_EQ(gw.BadFrames(), 0);
  // Leaving frees the window before the game ends.
  PressButton(fight.FLeaveButton);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x19, 2})});
  EXPECT_EQ(vr_FamousFight, nullptr);
  Frame(true);
}

}  // namespace faction_gateway_test
