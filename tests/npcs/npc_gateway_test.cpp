// Clicks on NPCs travel through the real transport to the loopback gateway:
// the event request, the stage request and the battle request with an NPC
// arrive byte-exact, and a click within 800 ms sends nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/npc_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/walk_world.h"

TEST(NpcGateway, EventStageAndBattleSelectionsArriveByteExact) {
  vdtest::NpcWorld w;
  w.SetOwn(5000);
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  // The golden-pig event NPC of map 2802.
  w.OnMap(2802);
  w.controlBar.FEventActive = 1;
  w.controlBar.FEventKind = 3;
  w.GiveItem(64548);
  Tvr_NPC& pig = *w.npcs.NpcAt(w.npcs.AddNpc(4, 60031, "pig"));
  pig.FHomeX = 1686;
  pig.FHomeY = 610;
  pig.DoSelect();
  pig.DoSelect();  // within 800 ms: refused

  // A stage NPC of the first arena.
  w.OnMap(17004);
  Tvr_NPC& judge = *w.npcs.NpcAt(w.npcs.AddNpc(5, 60256, "judge"));
  judge.DoSelect();

  // A fight with an NPC through the attack cursor.
  w.OnMap(1000);
  w.ui.cursor().Kind = 1;
  Tvr_NPC& bandit = *w.npcs.NpcAt(w.npcs.AddNpc(6, 30001, "bandit"));
  bandit.FNpcClass = 20;
  w.sender.SetSerial(900);
  bandit.DoSelect();
  const int32_t serial = w.sender.GetSerial();

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 4;
  }));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], vdtest::P().Byte(0x31).Byte(0x7B).Word(60031).Word(1686).Word(610).Build());
  EXPECT_EQ(got[1], vdtest::Bytes({0xD1, 0x02, 0x01, 0x07}));
  // The own man stops for the fight and says where he stands, then the fight.
  EXPECT_EQ(got[2], vdtest::StandAtRequest(w.ownMan.GetX(), w.ownMan.GetY(), w.ownMan.FDir));
  const TQM& q = w.qm;
  EXPECT_EQ(got[3], vdtest::P()
                        .Byte(48)
                        .DWord(100030001)
                        .Byte(1)
                        .Byte(1)
                        .Byte(0)
                        .Byte(q.FReqKind)
                        .Byte(0)
                        .Byte(1)
                        .DWord(static_cast<uint32_t>(q.FBattleMap))
                        .DWord(static_cast<uint32_t>(q.FReqSeed))
                        .Word(0)
                        .Word(6)
                        .Serial()
                        .Check()
                        .Build(serial));
  EXPECT_EQ(gw.BadFrames(), 0);
}
