// The talk window on the wire: the server's talk text (message 94) becomes
// the question of a trigger's choice talk, the player clicks a reply on the
// screen, and the reply's event sends its request to the loopback gateway,
// byte-exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "world/scene/scene_ctrl.h"

TEST(TalkGateway, ServerTextAndAClickedReplyReachTheGateway) {
  vdtest::TriggerWorld w({{101, GBK("看看货")}, {102, GBK("不买")}});
  w.SetOwn(5000);
  Tvr_NPC& npc = w.AddNpc(39010, 1, GBK("掌柜"));
  // Event 3 opens shop 36.
  TKeld_Effect& shop = w.pack->EffectTable.Items[3];
  shop.Kind = 10;
  shop.Number = 36;
  // The choice talk of text 54186 asks with the page the server sent.
  TKeld_Effect& choice = w.scene.AddPendingEffect(&npc);
  choice.Kind = 9;
  choice.Number = 54186;
  choice.Choices = {{101, 3}, {102, 4}};

  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  const std::string question = GBK("客官要买点什么？");
  gw.SendMessage(94, question);
  ASSERT_TRUE(run([&] { return w.talk.FPages[0] == question; }));

  w.scene.RunEffect();
  w.ui.Frame();
  ASSERT_TRUE(w.talk.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &w.talk);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(question), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("看看货")), 0);

  const TRect first = w.talk.FReplyRects[0];
  w.ui.Click(first.Left + 30, first.Top + 5);
  EXPECT_FALSE(w.pack->CloseFight);
  ASSERT_EQ(w.scene.FEffectCount, 1) << "the reply's event replaced the talk";
  w.ui.Frame();
  EXPECT_FALSE(w.talk.Visible);

  w.sender.SetSerial(7000);
  w.scene.RunEffect();
  const int32_t serial = w.sender.GetSerial();
  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return !got.empty();
  }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], vdtest::RequestPattern().Byte(9).Word(36).Serial().Check().Build(serial));
  EXPECT_EQ(gw.BadFrames(), 0);
}
