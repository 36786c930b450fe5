// The study-point conversion of the own character sends its item-use request
// through the real transport: the loopback gateway receives it byte-exact.
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "base/frame_tick.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "support/test_gateway.h"

namespace {

// Setting attribute 40 to 12345 sets the conversion off: 10000 points are taken, 2345 remain, and
// one use request for the bag entry (58264, 513, 7) travels over the connected client to the
// gateway.
TEST(StudyConversionGateway, TheItemUseRequestArrivesByteExact) {
  platform::ScopedHeadlessHost host;
  vdtest::RequestWorld w;
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, *host, done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *host));

  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(58264, 18)});
  vdtest::FillRoleBag(w.role, 3, {{58264, 513, 7, 0}});
  Tvr_GameSet options;
  options.SetSpecial(TSpecialOption::AutoHeavenBook, 1);
  vr_GameSet = &options;
  TQM_Fight fight;
  QMFight = &fight;
  w.sender.SetSerial(300);
  // The last conversion lies far enough back.
  w.role.FStudyConvertTime = FrameTick - 7001;

  w.role.SetAttribute(40, 12345);
  // Read right after the conversion and before the client runs on, because the expected bytes
  // below are built from this serial.
  const int32_t serial = w.sender.GetSerial();
  EXPECT_EQ(w.role.FStudyPoints, 2345);

  std::vector<std::string> got;
  // The client is run until something arrives; the size check then also catches a second request
  // that came in the same take.
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return !got.empty();
  }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(
      got[0],
      vdtest::RequestPattern().Byte(11).Word(58264).Word(513).Byte(7).Byte(1).Serial().Check().DWord(0).Build(serial));
  EXPECT_EQ(gw.BadFrames(), 0);
  // Both globals point at locals of this test, so they must be cleared before those go out of
  // scope.
  vr_GameSet = nullptr;
  QMFight = nullptr;
}

}  // namespace
