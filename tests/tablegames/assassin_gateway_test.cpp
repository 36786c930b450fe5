// The assassin runner in the running client over the loopback gateway: the
// server announces a map event of kind 3 and starts the runner with its
// three values; the player cuts down the assassins that can be cut and
// jumps over the darts with the mouse, then lets an assassin through, and
// the lost game reaches the server as the game's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tablegames/tolv_kill_assassin.h"
#include "platform/host.h"
#include "platform/random.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace assassin_gateway {

using vdtest::Bytes;

class AssassinRunnerGateway : public vdtest::ShellFixture {};

TEST_F(AssassinRunnerGateway, TheOutcomeGoesToTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;

  // Event group 1, active, kind 3; then the game: values 0x0102, 1, 3
  // ((1 + 3) mod 4 = 0: the runner).
  vd::Rng().Seed(3);
  gw.SendMessage(169, Bytes({100, 1, 1, 3}));
  gw.SendMessage(169, Bytes({180, 0x02, 0x01, 0x01, 0x00, 0x03, 0x00}));
  ASSERT_TRUE(FramesUntil([] { return vr_KillAssassin != nullptr; }));
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 61);
  gw.TakeReceived();

  ClickAt(700, 60);
  ASSERT_EQ(vr_KillAssassin->FStarted, 1);
  // Each wave: a cut in the ready time, or a jump over the dart; after
  // three cuts and a dart the player stops.
  int32_t waves = 0, darts = 0;
  uint8_t pressedWave = 0;
  const bool over = FramesUntil(
      [&] {
        Ttolv_KillAssassin* g = vr_KillAssassin;
        if (!g || g->FOver) return true;
        if (g->FFrame != 5) {
          pressedWave = 0;
          return false;
        }
        const uint32_t since = vr_NowTime - g->FArriveTime;
        if (pressedWave || g->FDone || (g->FKills >= 3 && darts > 0)) return false;
        if (g->FKind == 2 && since >= 300) {
          Input(platform::InputKind::MouseDown, 200, 300);
          Input(platform::InputKind::MouseUp, 200, 300);
          ++darts;
        } else if (g->FKind != 2 && since >= 100) {
          const TRect& r = g->FKinds[g->FKind].HitRect;
          Input(platform::InputKind::MouseDown, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
          Input(platform::InputKind::MouseUp, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        } else {
          return false;
        }
        pressedWave = 1;
        ++waves;
        return false;
      },
      2000);
  ASSERT_TRUE(over);
  ASSERT_NE(vr_KillAssassin, nullptr);
  EXPECT_EQ(vr_KillAssassin->FFailed, 1);
  EXPECT_EQ(vr_KillAssassin->FKills, waves - darts) << "every cut in the ready time counts";
  EXPECT_GE(vr_KillAssassin->FKills, 3);
  EXPECT_GT(darts, 0) << "the seeded waves bring a dart";
  EXPECT_EQ(vr_GameResult, 0);

  const std::vector<std::string> report = AwaitRequests(gw, 0x31, 1, 400);
  EXPECT_EQ(report, std::vector<std::string>{Bytes({0x31, 0x7C, 0x02, 0x01, 0x01, 0x00, 0x03, 0x00, 0x01})});
  EXPECT_EQ(vr_KillAssassin, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
  for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 152) << "the event game leaves no table";
}

}  // namespace assassin_gateway
