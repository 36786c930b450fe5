// What the battle start and the scene services send travels through the real
// transport to the loopback gateway: a map object's war request with the camp
// flags of its rol\Lim.mrg entry, the game master's jump (sent once) and the
// end of a stage mini-game arrive byte-exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "battle/client/qm.h"
#include "net/commute.h"
#include "support/archive_writer.h"
#include "support/battle_start_writers.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "world/scene/scene_ctrl.h"

TEST(BattleStartGateway, ObjectWarJumpAndGameEndArriveByteExact) {
  vdtest::TriggerWorld w;
  w.SetOwn(5000);
  TQM qm;
  QM = &qm;
  w.scene.FSceneKind = 6;
  w.scene.FMapId = 9601;
  w.pack->EffectTable.Count = 45;
  w.pack->EffectTable.Items[44].War.BattleId = 4501;
  w.data.WriteFile("rol\\Lim.mrg",
                   vdtest::ArchiveWriter()
                       .Add("4501", vdtest::WarCampRecords(vdtest::CampRecord(1), vdtest::CampRecord(0)))
                       .Build());

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  w.sender.SetSerial(7000);
  w.scene.StartObjectBattle(44, 0, 0, 0, 0);
  const int32_t battleSerial = w.sender.GetSerial();
  const int32_t seed = qm.FReqSeed;
  w.scene.OnJumpTargetEntered(true, "9000-120-340");
  w.scene.OnJumpTargetEntered(true, "9001-1-1");  // the map has not changed yet
  // A stage mini-game that no effect started ends with its end request and
  // the free report.
  w.scene.StartStageGame(21);
  w.scene.EndStageGame();

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 5;
  }));
  ASSERT_EQ(got.size(), 5u);
  // Kind 3 (a map-object war), camp flags 1 and 3 from the first camp's mode.
  EXPECT_EQ(got[0], vdtest::P()
                        .Byte(48)
                        .DWord(0)
                        .Byte(1)
                        .Byte(1)
                        .Byte(0)
                        .Byte(3)
                        .Byte(1)
                        .Byte(3)
                        .DWord(4501)
                        .DWord(static_cast<uint32_t>(seed))
                        .Word(44)
                        .Word(0)
                        .Serial()
                        .Check()
                        .Build(battleSerial));
  EXPECT_EQ(got[1], std::string("\x9B\x39\x28\x23\x78\x00\x54\x01", 8));
  EXPECT_EQ(got[2], (std::string{static_cast<char>(138), 15}));
  EXPECT_EQ(got[3], (std::string{static_cast<char>(138), 19}));
  EXPECT_EQ(got[4], (std::string{36, 5, 1}));
  EXPECT_EQ(gw.BadFrames(), 0);
  QM = nullptr;
}
