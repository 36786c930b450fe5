// The headless client in the game stage over the loopback gateway: a chopping
// work started on a tree area sends its start, the stage's own frames bring
// the step request after 8,000 ms, and the cursor leaving the working kind
// stops the work; the three requests arrive byte-exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/payload_builder.h"
#include "support/test_gateway.h"
#include "support/work_requests.h"
#include "support/work_world.h"

TEST(WorkGateway, StartStepAndStopOfAChoppingWorkArriveByteExact) {
  vdtest::WorkWorld w;
  w.role.FEssence = 100;
  w.stage.Stage = 3;  // the stage's frames run the scene's update
  w.stage.AddressReported = true;

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));
  gw.TakeReceived();

  // The own character's work handler starts the work on tree area 1.
  w.sender.SetSerial(7000);
  w.drawer.HoverWorkKind = 1;
  w.HoldTool(45010, 0x0102, 3);
  ASSERT_TRUE(w.work().StartWork(7600, 3000, 45010, 0x0102, 3));
  const int32_t startSerial = w.sender.GetSerial();
  w.SetWorking();

  // The step leaves with the first frame past 8,000 ms of the work's interval.
  int32_t stepSerial = 0;
  int frames = 0;
  while (stepSerial == 0 && frames < 600) {
    vdtest::RunClientFrame(w.stage, w.ui.host());
    ++frames;
    if (w.sender.GetSerial() != startSerial) stepSerial = w.sender.GetSerial();
  }
  EXPECT_EQ(frames, 402);

  // Another cursor: the work stops.
  w.cursor().SetKind(0);
  vdtest::RunClientFrame(w.stage, w.ui.host());
  const int32_t stopSerial = w.sender.GetSerial();
  EXPECT_EQ(w.role.FWorkState, 0);

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 3;
  }));
  const std::vector<std::string> expected = {
      vdtest::WorkRequest90(startSerial, 1, 1, 1, 45010, 0x0102, 3),
      vdtest::WorkRequest90(stepSerial, 2, 1, 1, 45010, 0x0102, 3),
      vdtest::WorkStopRequest90(stopSerial),
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(gw.BadFrames(), 0);
}
