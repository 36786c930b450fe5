// A shark race in the running client over the loopback gateway: the arena
// table seats two sharks, the race's set-up starts the race game and closes
// the arena, the countdown starts the swim, positions and a bite come in,
// the result list shows and the race ends itself 7 seconds later with the
// stage's end request.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/tablegames/pell_shark_race.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/shark_game_fixtures.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace shark_race_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class SharkRaceGateway : public vdtest::ShellFixture {};

TEST_F(SharkRaceGateway, ARaceFromItsSetUpToItsEnd) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");  // the world is ready
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl && vr_SceneCtrl->FWaitWorld == 0; }));
  ASSERT_TRUE(vr_Role1);
  vdtest::WriteSharkGameArchive(dir);
  const int32_t own = vr_Role1->FMyId, rival = own + 1;

  // The arena table of room 1: the two sharks, the stake 100 in coins.
  std::string table = vdtest::RaceTable(1, {{.Player = own, .SharkName = GBK("青锋")}, {.Player = rival, .SharkName = "Fin"}});
  table[9] = 1;
  table[10] = 100;
  gw.SendMessage(172, Bytes({29}) + table);
  ASSERT_TRUE(FramesUntil([] { return vr_SharkRaceMenu && vr_SharkRaceMenu->FTable && vr_SharkRaceMenu->FTable->Visible; }));
  gw.TakeReceived();

  gw.SendMessage(172, vdtest::RaceSetUpPayload({1, 3, 4}, {{.Lane = 1, .Id = rival, .Colour = 4, .Speed = 30},
                                                           {.Lane = 2, .Id = own, .Colour = 2, .Speed = 40}}));
  EXPECT_EQ(AwaitRequests(gw, 138), std::vector<std::string>{Bytes({138, 15})}) << "the stage entry";
  ASSERT_NE(vr_SharkRace, nullptr);
  TPell_SharkRace& race = *vr_SharkRace;
  ASSERT_EQ(race.RunnerCount(), 2);
  EXPECT_EQ(race.Runner(0).FName, "Fin");
  EXPECT_EQ(race.Runner(1).FName, GBK("青锋"));
  EXPECT_EQ(race.FOwnIndex, 1);
  EXPECT_FALSE(vr_SharkRaceMenu->FTable->Visible) << "closed by the race, without a leave request";

  ASSERT_TRUE(FramesUntil([&] { return race.FState == TPell_SharkRace::kStarted; }, 400))
;
  gw.SendMessage(172, vdtest::RacePositionsPayload({{.Id = rival, .Speed = 30, .Leg = 1, .Distance = 120},
                                                    {.Id = own, .Speed = 40, .Leg = 1, .Distance = 150}}));
  ASSERT_TRUE(FramesUntil([&] { return race.FState == TPell_SharkRace::kRacing; }));
  EXPECT_EQ(race.FOwnRank, 1);
  EXPECT_EQ(race.FRemaining, 3000);
  EXPECT_EQ(race.FBackIndex, 1);
  gw.SendMessage(172, PayloadBuilder().Byte(37).Int(rival).Int(own));
  ASSERT_TRUE(FramesUntil([&] { return race.FAtkAni->Playing; }));
  Frame();

  gw.SendMessage(172, vdtest::RaceResultPayload({{.Id = own, .Wins = 5, .Losses = 1}, {.Id = rival, .Wins = 2, .Losses = 4}}));
  ASSERT_TRUE(FramesUntil([&] { return race.FState == TPell_SharkRace::kFinished; }));
  EXPECT_EQ(race.FResultLines.front().substr(0, 6), GBK("第一名"));
  EXPECT_EQ(race.FResultLines.back(), GBK("恭喜第一名获得苍岚币  200两"));
  gw.TakeReceived();
  EXPECT_EQ(AwaitRequests(gw, 138, 1, 450), std::vector<std::string>{Bytes({138, 19})});
  EXPECT_EQ(vr_SharkRace, nullptr);
  EXPECT_NE(vr_SceneCtrl->FSceneKind, 3);
}

}  // namespace shark_race_gateway
