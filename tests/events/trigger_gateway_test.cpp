// Scene effects loaded from a generated event entry travel as requests through
// the real transport to the loopback gateway: the battle effect's request 111
// and the shop's request 9 arrive byte-exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/archive_writer.h"
#include "support/event_pack_writer.h"
#include "support/map_event_request.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "support/walk_world.h"
#include "world/scene/scene_ctrl.h"

TEST(TriggerGateway, BattleAndShopEffectsArriveByteExact) {
  vdtest::TriggerWorld w;
  w.SetOwn(5000);
  w.PlaceOwnMan(640, 480, 2801);
  // Map 2801: event 0 fights (effect 1) and then opens shop 36 (effect 0).
  vdtest::EventPackWriter events;
  events.Event(1, {}, {1, 0});
  events.Effect(vdtest::EffNumber(10, 36));
  vdtest::WarSpec war;
  war.BattleId = 100;
  events.Effect(vdtest::EffWar(war));
  w.data.WriteFile("pic\\EvtMrg3.mrg", vdtest::ArchiveWriter().Add("2801", events.Build()).Build());
  // A fresh pack sees the archive written now.
  w.pack = std::make_unique<TKeld_EventPack>();
  Keld_Event = w.pack.get();
  w.pack->LoadEvents("2801");
  ASSERT_EQ(w.pack->EffectTable.Count, 2);

  // The effects of event 0 are queued as the event runner queues them.
  Tvr_NPC& npc = w.AddNpc(39010, 1, "npc");
  for (int32_t number : w.pack->EventTable.Items[0].Effects)
    w.scene.AddPendingEffect(&npc).CopyFrom(w.pack->EffectTable.Items[static_cast<size_t>(number)], 0);

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  w.sender.SetSerial(7000);
  w.scene.RunEffect();  // the battle: waits for the battlefield
  const int32_t battleSerial = w.sender.GetSerial();
  EXPECT_EQ(w.scene.FEffectRunning, 1);
  w.scene.PopPendingEffect();  // the battle began
  w.scene.RunEffect();         // the shop: waits for its window
  const int32_t shopSerial = w.sender.GetSerial();

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 3;
  }));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], vdtest::Request111(2801, battleSerial, 0, 1));
  // The battle stops the own man, and the stop is reported.
  EXPECT_EQ(got[1], vdtest::StandAtRequest(w.ownMan.GetX(), w.ownMan.GetY(), w.ownMan.FDir));
  EXPECT_EQ(got[2], vdtest::RequestPattern().Byte(9).Word(36).Serial().Check().Build(shopSerial));
  EXPECT_EQ(gw.BadFrames(), 0);
}
