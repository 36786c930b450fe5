// A map-change effect inside the own map group travels through the real
// transport to the loopback gateway: the busy flag, the own man's stop and
// the scene-change request 93 arrive byte-exact and in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/scene_change_requests.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "support/walk_world.h"
#include "world/scene/scene_ctrl.h"

TEST(MapChangeTriggerGateway, SameGroupChangeArrivesByteExact) {
  vdtest::TriggerWorld w;
  w.SetOwn(5000);
  w.PlaceOwnMan(640, 480, 9001);
  w.scene.FMapId = 9001;
  // A door of map 9001 to cell (10, 5) of map 9004, facing down-left.
  TKeld_Effect& e = w.scene.AddPendingEffect(&w.AddNpc(39010, 1, "door"));
  e.Kind = 3;
  e.MapId = 9004;
  e.X = 10;
  e.Y = 5;
  e.Direction = 3;

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  w.sender.SetSerial(7000);
  w.scene.RunEffect();
  const int32_t serial = w.sender.GetSerial();
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_EQ(w.scene.FChangeAsked, 1);

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 3;
  }));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (std::string{36, 5, 2}));
  EXPECT_EQ(got[1], vdtest::StandAtRequest(640, 480, w.ownMan.FDir));
  EXPECT_EQ(got[2], vdtest::Request93(9004, 504, 264, 3).Build(serial));
  EXPECT_EQ(gw.BadFrames(), 0);
}
