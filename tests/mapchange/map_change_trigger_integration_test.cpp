// A door of the map (a map-change scene effect) with the real client over TCP
// (loopback test gateway, headless host, the generated demo installation):
// inside the own map group the frame's trigger runner sends the busy flag,
// the own man's stop and the scene-change request 93, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/scene_change_requests.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "support/walk_world.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

class MapChangeTriggerIntegrationTest : public vdtest::ShellFixture {
 protected:
  // Logs in and enters map 1000 at (300, 200) as man 4711.
  void EnterWorld(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (int i = 0; i < 5; ++i) Frame(true);
    gw.TakeReceived();
  }
};

TEST_F(MapChangeTriggerIntegrationTest, ADoorInTheMapGroupAsksForTheSceneByteExact) {
  vdtest::TestGateway gw;
  EnterWorld(gw);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // The world is ready: the frame runs the pending effects.
  vr_SceneCtrl->FWaitWorld = 0;
  Tvr_Man* own = vr_Mans->MyRole;
  ASSERT_NE(own, nullptr);
  const int32_t x = own->GetX(), y = own->GetY();
  const uint8_t dir = own->FDir;
  // A door to cell (5, 6) of scene 1001, of the same map group as 1000.
  TKeld_Effect& door = vr_SceneCtrl->AddPendingEffect({});
  door.Kind = 3;
  door.MapId = 1001;
  door.X = 5;
  door.Y = 6;
  door.Direction = 2;

  std::vector<std::string> sent;
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& r : gw.TakeReceived())
      if (r.code == 36 || r.code == 7 || r.code == 93 || r.code == 8) sent.push_back(r.Bytes());
    return sent.size() >= 3;
  }));
  for (int i = 0; i < 5; ++i) Frame(true);
  for (auto& r : gw.TakeReceived())
    if (r.code == 36 || r.code == 7 || r.code == 93 || r.code == 8) sent.push_back(r.Bytes());
  // The serial the request carries (bytes 8..11); the check byte covers it.
  ASSERT_GE(sent.size(), 3u);
  ASSERT_EQ(sent[2].size(), 13u);
  int32_t serial = 0;
  for (int i = 3; i >= 0; --i) serial = serial << 8 | static_cast<uint8_t>(sent[2][static_cast<size_t>(8 + i)]);

  EXPECT_EQ(sent, (std::vector<std::string>{std::string{36, 5, 2}, vdtest::StandAtRequest(x, y, dir),
                                            vdtest::Request93(1001, 110, 130, 2).Build(serial)}));
  EXPECT_EQ(gw.BadFrames(), 0);
  EXPECT_EQ(vr_SceneCtrl->FChangeAsked, 1);
  EXPECT_EQ(vr_SceneCtrl->FAskMap, 1001);
  EXPECT_EQ(vr_SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(vr_SceneCtrl->FEffectRunning, 0);
}

}  // namespace
