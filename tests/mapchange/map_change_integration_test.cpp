// The own change of map with the real client over TCP (loopback test
// gateway, headless host, the generated demo installation): the gateway
// sends the map change with the own man on a blocked block; the client builds
// the map, moves him to the rescue point and tells the server, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/protocol_profile.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"

namespace {

class MapChangeIntegrationTest : public vdtest::ShellFixture {
 protected:
  // Logs in and enters map 1000 at (300, 200), free ground, as man 4711.
  void EnterWorld(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (int i = 0; i < 5; ++i) Frame(true);
    gw.TakeReceived();
  }
};

TEST_F(MapChangeIntegrationTest, ABlockedArrivalIsMovedToTheRescuePointAndReported) {
  vdtest::TestGateway gw;
  EnterWorld(gw);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // (3000, 2000) lies off the demo's 40 x 30-tile map 1000: blocked ground.
  gw.SendMessage(8, vdtest::MapChangePayload(1000, 3000, 2000, 4));
  vr_SceneCtrl->FWaitWorld = 0;
  std::vector<std::string> sent;
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& r : gw.TakeReceived())
      if (r.code == 18 || r.code == 7) sent.push_back(r.Bytes());
    return sent.size() >= 2;
  }));
  for (int i = 0; i < 5; ++i) Frame(true);
  for (auto& r : gw.TakeReceived())
    if (r.code == 18 || r.code == 7) sent.push_back(r.Bytes());

  std::string standAt = std::string{7, 1} + vdtest::PayloadBuilder().Word(3504).Word(2736).Byte(5).Bytes();
  standAt.push_back(static_cast<char>(protocol::RequestCheckByte(standAt)));
  EXPECT_EQ(sent, (std::vector<std::string>{std::string{18, 3}, standAt}));
  EXPECT_EQ(gw.BadFrames(), 0);

  ASSERT_NE(vr_SceneCtrl, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FMapId, 1000);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 0);
  EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 1);
  ASSERT_NE(vr_KeldDraw, nullptr);
  EXPECT_EQ(vr_KeldDraw->MapWidth, 40) << "the demo's map 1000 is loaded";
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  const Tvr_Man& own = *vr_Mans->MyRole;
  EXPECT_EQ(own.FId, 4711);
  EXPECT_EQ(own.NowMap, 1000);
  EXPECT_EQ(own.GetX(), 3504);
  EXPECT_EQ(own.GetY(), 2736);
}

TEST_F(MapChangeIntegrationTest, AShortMapChangeChangesNothing) {
  vdtest::TestGateway gw;
  EnterWorld(gw);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  gw.SendMessage(8, vdtest::MapChangePayload(1000, 3000, 2000, 4).substr(0, 6));
  for (int i = 0; i < 10; ++i) Frame(true);
  EXPECT_EQ(vr_Mans->MyRole->GetX(), 300);
  EXPECT_EQ(vr_Mans->MyRole->GetY(), 200);
  EXPECT_TRUE(vr_StageCtrl->Stage == 3) << "the message ends, not the game";
}

}  // namespace
