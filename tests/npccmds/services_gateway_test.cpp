// NPC commands reach the server through the real transport: a rider's stable
// command (dismount, then stable) run by the trigger runner, and a raw
// request handed to the send queue unchanged, arrive byte-exact at the
// loopback gateway. The school and spouse the server sends decide the
// marriage commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/people/horse.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_npc_commands.h"

TEST(NpcServicesGateway, StableCommandAndRawRequestArriveByteExact) {
  vdtest::TriggerWorld w;
  w.SetOwn(5000);
  w.ownMan.FHorse = std::make_unique<Tvr_Horse>(&w.ownMan);
  w.ownMan.FRiding = 1;

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  w.scene.AddPendingEffect({}).Kind = 19;
  w.scene.FEffects.front()->Number = 68;
  w.scene.RunEffect();
  EXPECT_EQ(w.scene.FEffectCount, 0) << "the command is done";
  npc_commands::SendRaw({0x31, 0x08});

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= 3;
  }));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], vdtest::Bytes({159, 2, 2}));
  EXPECT_EQ(got[1], vdtest::Bytes({159, 4}));
  EXPECT_EQ(got[2], vdtest::Bytes({0x31, 0x08}));
  EXPECT_EQ(gw.BadFrames(), 0);
}

// Attribute 65 (the school) and 67 (the spouse) of message 123 arrive over
// TCP: school 23 asks before a wedding booking, whose request then reaches
// the server; a spouse makes the marriage pick refuse.
TEST(NpcServicesGateway, TheSchoolAndTheSpouseFromTheServerDecideTheMarriageCommands) {
  vdtest::TriggerWorld w;
  Tvr_CommandForm commands;
  vr_CommandForm = &commands;
  Tvr_OKCancelForm confirm;
  w.ui.menus().RegisterForm(&confirm);
  vr_ConfirmForm = &confirm;
  w.SetOwn(5000);
  w.role.FMoney = 5000;

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));
  auto command = [&](int32_t number) {
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 19;
    e.Number = number;
    w.scene.RunEffect();
  };

  gw.SendMessage(123, vdtest::PayloadBuilder().Byte(65).Flagged(23).Bytes());
  ASSERT_TRUE(run([&] { return w.role.MyFactionId() == 23; }));
  command(28);
  EXPECT_EQ(confirm.Prompt, GBK("贵门派结婚会触发叛派，确定要结婚吗？"));
  EXPECT_TRUE(gw.TakeReceived().empty()) << "asked first";
  confirm.OkClick();
  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return !got.empty();
  }));
  EXPECT_EQ(got, std::vector<std::string>{vdtest::Bytes({138, 1})});

  gw.SendMessage(123, vdtest::PayloadBuilder().Byte(67).Flagged(4321).Bytes());
  ASSERT_TRUE(run([&] { return w.role.FSpouseId == 4321; }));
  command(20);
  ASSERT_FALSE(w.Notices().empty());
  EXPECT_EQ(w.Notices().back(), GBK("你已婚"));
  EXPECT_EQ(gw.BadFrames(), 0);

  w.ui.menus().UnregisterForm(&confirm);
  vr_ConfirmForm = nullptr;
  vr_CommandForm = nullptr;
}
