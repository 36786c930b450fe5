// The headless client over TCP with the loopback gateway: the gateway sends
// the errand start and the pet's leaving (message 183); once the errand is
// over the client asks for the pet's return (151/34) every 3,000 ms while the
// pet stays away, and stops when the gateway brings it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/payload_builder.h"
#include "support/pet_world.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "ui/now_time.h"
#include "world/own/qe_pet.h"

namespace {

TEST(PetsGateway, ReturnRequestReachesTheGatewayEveryThreeSecondsWhileAway) {
  vdtest::PetWorld w;
  w.stage.Stage = 3;
  w.stage.AddressReported = true;
  Tqe_Pet& pet = w.OwnPet(52001);

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, *w.host, done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *w.host));

  // The frame of the world: the client's frame, then the map pass's drawing
  // of the own pet (which sends the return request).
  auto frame = [&] {
    vdtest::RunClientFrame(w.stage, *w.host);
    pet.Draw(0, 0);
  };
  const std::string ask = vdtest::RequestPattern().Byte(151).Byte(34).Build();
  std::vector<uint32_t> askedAt;
  auto collect = [&] {
    for (const auto& r : gw.TakeReceived()) {
      EXPECT_EQ(r.Bytes(), ask);
      askedAt.push_back(vr_NowTime);
    }
  };

  // The errand (kind 1, nothing spent yet) and the pet leaving its owner.
  gw.SendMessage(183, vdtest::Pet183(33, vdtest::PayloadBuilder().DWord(0).Byte(1)));
  gw.SendMessage(183, vdtest::Pet183(40, vdtest::PayloadBuilder().Int(5).Word(1)));
  ASSERT_TRUE(run([&] { return pet.FAway == 1; }));
  const uint32_t start = w.scene.FPetTime;
  ASSERT_NE(start, 0u);
  const uint32_t limit = pet.ErrandLimit();
  EXPECT_EQ(limit, 280000u) << "no skill and no speed: the longest errand";
  // Most of the errand passes in a few long frames.
  w.host->Advance(limit - 1000);
  for (int i = 0; i < 700; ++i) {
    frame();
    collect();
  }
  ASSERT_GE(askedAt.size(), 3u);
  EXPECT_GT(askedAt[0] - start, limit);
  for (size_t i = 1; i < askedAt.size(); ++i) {
    EXPECT_GE(askedAt[i] - askedAt[i - 1], 3000u);
    EXPECT_LE(askedAt[i] - askedAt[i - 1], 3040u);
  }

  // The gateway brings the pet back: no more requests.
  gw.SendMessage(183, vdtest::Pet183(41, vdtest::PayloadBuilder().Int(5).Word(1)));
  ASSERT_TRUE(run([&] { return pet.FAway == 0; }));
  collect();
  const size_t asked = askedAt.size();
  for (int i = 0; i < 300; ++i) frame();
  collect();
  EXPECT_EQ(askedAt.size(), asked);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
