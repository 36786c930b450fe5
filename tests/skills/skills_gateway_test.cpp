// The headless client over the loopback gateway: a study-book read, a heal
// on a picked man, a martial-art slot cleared for the school contest, an
// automatic 精 refill, a training pill and the three skill-probe answers
// arrive at the gateway byte-exact, in the order they were made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/skills_world.h"
#include "support/test_gateway.h"

namespace {

template <size_t N>
std::string GatewayProbe(const std::array<uint8_t, N>& a) {
  return std::string(a.begin(), a.end());
}

TEST(SkillsGateway, SkillRequestsAndProbeAnswersArriveByteExact) {
  vdtest::ScopedItemRecords items({vdtest::MakeEffectItem(30001, 1, {{{22, 200}, {0, 0}, {0, 0}}})});
  vdtest::SkillsWorld w;
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.w.stage, *w.host, done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.w.stage, *w.host));
  gw.TakeReceived();

  std::vector<std::string> expected;
  // Reading book 35041.
  w.role.FSpirit = 30;
  w.role.FEssence = 30;
  w.role.UseSkillBook(35041, 0x0304, 5);
  expected.push_back(vdtest::RequestPattern().Byte(96).Word(35041).Word(0x0304).Byte(5).Build());
  // Healing the man 4321.
  w.role.FArtSlots[9] = 1322;  // school 13: stays in the contest
  ASSERT_GE(w.w.men.AddMan(4321), 0);
  w.cursor.World.HoverManId = [] { return 4321; };
  w.role.BeginHealTarget();
  w.w.sender.SetSerial(900);
  w.cursor.OnPick(1, 0);
  expected.push_back(
      vdtest::RequestPattern().Byte(98).Byte(9).Serial().Check().DWord(4321).Build(w.w.sender.GetSerial()));
  // The school contest clears a slot of another school.
  w.w.ownPlayer.FSchoolId = 12;
  w.role.FArtSlots[2] = 1520;
  w.role.ClearOtherSchoolShortcuts();
  expected.push_back(vdtest::RequestPattern().Byte(97).Byte(2).Word(0).Build());
  // An automatic 精 refill.
  w.role.FMaxEssence = 1000;
  w.role.FEssence = 100;
  w.PutPageSlot(4, 1, 30001, 77, 1);
  ASSERT_TRUE(w.role.AutoRefillEssence());
  expected.push_back(
      vdtest::RequestPattern().Byte(11).Word(30001).Word(77).Byte(1).Byte(1).Serial().Check().DWord(0).Build(
          w.w.sender.GetSerial()));
  // A training pill.
  w.role.FAutoTrainingPill = 1;
  w.PutPageSlot(5, 6, 28203, 3, 1);
  w.role.AutoUseTrainingPill();
  expected.push_back(
      vdtest::RequestPattern().Byte(11).Word(28203).Word(3).Byte(1).Byte(1).Serial().Check().DWord(0).Build(
          w.w.sender.GetSerial()));
  // The three probes of the skill-value message.
  w.role.SetSkillValue(100, 0, 0, 3);
  w.role.SetSkillValue(181, 0, 0, 5);
  w.role.SetSkillValue(190, 0, 0, 3);
  expected.push_back(GatewayProbe(protocol::kSkillProbeAnswer100));
  expected.push_back(GatewayProbe(protocol::kSkillProbeAnswer181));
  expected.push_back(GatewayProbe(protocol::kSkillProbeAnswer190));

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= expected.size();
  }));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
