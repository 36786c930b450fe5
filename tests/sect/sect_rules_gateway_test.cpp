// The sect rules in the running client over TCP (loopback test gateway,
// headless host): the own character founds a sect, the server sends the
// rule block, the head changes a punishment bound in the punishment table
// and OK sends the conditions to the server byte for byte.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "features/family/marn_my_faction.h"
#include "support/demo_pictures.h"
#include "support/payload_builder.h"
#include "support/sect_fixtures.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"

namespace sect_rules_gateway_test {

using P = vdtest::PayloadBuilder;

class SectRulesGatewayTest : public vdtest::ShellFixture {};

TEST_F(SectRulesGatewayTest, AnEditedConditionReachesTheServer) {
  vdtest::TestGateway gw;
  vdtest::WriteGameWindowPictures(demo.DataDir);
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  const int32_t own = vr_StageCtrl->OwnManId();
  gw.SendMessage(191, P().Byte(1).Int(own).Word(120).Byte(1).Raw("Sect").Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MyFactionFeature != nullptr && vr_MyFactionFeature->Visible; }));
  ClickAt(vr_MyFactionFeature->Left + 325, vr_MyFactionFeature->Top + 22);
  ASSERT_TRUE(FramesUntil([] { return vr_MyFactionFeature == nullptr; }));

  std::array<vdtest::SectPunish, 5> punish{};
  punish[0] = {1, 10, 20, 2, 30};
  gw.SendMessage(191, P().Byte(6).Raw(vdtest::SectRuleBlock({"Be kind"}, punish)).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_FactionRule != nullptr && vr_FactionRule->Visible; }));
  TMarn_FactionRule& rules = *vr_FactionRule;
  EXPECT_EQ(rules.FMode, 1);
  gw.TakeReceived();

  ClickAt(rules.Left + 370, rules.Top + 440);  // the punishment table
  ASSERT_TRUE(FramesUntil([&] { return rules.FPunishView && rules.FBoxes[1]->Visible; }));
  ClickAt(rules.Left + 290, rules.Top + 155);  // the upper bound of "PK 值"
  ASSERT_TRUE(FramesUntil([&] { return rules.FBoxes[1]->Focused != 0; }));
  Key(8);
  Key(8);
  Type("50");
  ASSERT_TRUE(FramesUntil([&] { return rules.FBoxes[1]->Text == "50"; }));
  ClickAt(rules.Left + 300, rules.Top + 405);  // OK

  const auto requests = AwaitRequests(gw, 161, 5);
  ASSERT_EQ(requests.size(), 5u);
  for (uint8_t c = 2; c <= 5; ++c) EXPECT_EQ(requests[c - 2], P().Byte(161).Byte(4).Byte(c).Bytes());
  EXPECT_EQ(requests[4], P().Byte(161).Byte(3).Byte(1).Byte(1).Int(10).Int(50).Byte(2).Byte(30).Bytes());
}

}  // namespace sect_rules_gateway_test
