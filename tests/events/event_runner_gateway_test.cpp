// A map loaded from generated archives: the own man stands in a trigger area
// whose event has conditions; the runner asks the server to verify it at
// once, and the busy state and request 107 arrive at the loopback gateway
// byte-exact through the real transport.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/archive_writer.h"
#include "support/event_pack_writer.h"
#include "support/map_event_request.h"
#include "support/object_list_writer.h"
#include "support/payload_builder.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

TEST(EventRunnerGateway, AnEventWithConditionsIsSentForVerification) {
  vdtest::TriggerWorld w;
  w.SetOwn(5000);
  w.PlaceOwnMan(100, 100, 2801);
  // Map 2801: event 1 has two conditions (a calendar bound that holds, one
  // the client does not judge) and two effects.
  vdtest::EventPackWriter events;
  events.Event(1, {}, {0});
  events.Event(1, {1, 0}, {1, 0});
  events.Condition(vdtest::CondCalendar({255, 255, 255, 0, 255}, {255, 255, 255, 11, 255}));
  events.Condition(vdtest::CondValues(7, {1, 2, 3, 4, 5, 6}));
  events.Effect(vdtest::EffNumber(14, 3));
  events.Effect(vdtest::EffNumber(10, 36));
  vdtest::ObjectListWriter objects("TileMap");
  vdtest::ObjectSpec area;
  area.slot = 12;
  area.x = 1;
  area.y = 1;
  area.width = 96;
  area.height = 96;
  area.events = {1};
  objects.Add(area);
  w.data.WriteFile("pic\\EvtMrg3.mrg", vdtest::ArchiveWriter().Add("2801", events.Build()).Build());
  w.data.WriteFile("pic\\NpcMrg2.mrg", vdtest::ArchiveWriter().Add("2801", objects.Build()).Build());
  w.ReopenArchives();
  w.objects->LoadMap(2801);
  ASSERT_EQ(w.pack->EventTable.Count, 2);

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  // The own man's spot holds the area; the runner answers at once.
  std::vector<int32_t> slots;
  w.pack->ObjectsAt(100, 100, 100, 100, slots);
  ASSERT_EQ(slots, std::vector<int32_t>{12});
  w.sender.SetSerial(7000);
  EXPECT_TRUE(w.pack->Happen(slots[0], w.objects->At(slots[0])));
  EXPECT_TRUE(w.pack->Busy);
  EXPECT_TRUE(w.pack->WaitingServer);
  EXPECT_EQ(w.scene.FEffectCount, 0) << "the effects wait for the server's answer";
  const int32_t serial = w.sender.GetSerial();

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 2;
  }));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], vdtest::Bytes({36, 5, 2}));
  EXPECT_EQ(got[1], vdtest::Request107(2801, serial, 1, {1, 0}, {1, 0}));
  EXPECT_EQ(gw.BadFrames(), 0);
}
