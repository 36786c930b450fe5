// A left click on a man in the running client over TCP (loopback test
// gateway, headless host): another man becomes the whisper partner of the
// control bar while the option "点人密频" is on; the own man, riding a figure
// that carries its horse, asks to get off once the third rebirth is done. A
// man under the mouse never walks the own man to the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kOwn = 4711;
constexpr int32_t kJia = 7001;

class ManClickGatewayTest : public vdtest::ShellFixture {
 protected:
  // The own man of figure 20 (a rider) on map 1000, the world ready, and 阿甲
  // beside him; what the client sent before is dropped.
  void Enter(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw, vdtest::FullStateTail{}, vdtest::StatusBlockWriter().Byte(518, 20));
    ASSERT_FALSE(HasFatalFailure());
    gw.SendMessage(49, "");
    vdtest::ManRecord jia;
    jia.x = 340;
    jia.y = 200;
    jia.name = GBK("阿甲");
    gw.SendMessage(2, vdtest::MenInfoPayload({{kJia, 1000, jia}}));
    ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0 && vr_Mans->IndexOfId(kJia) >= 0; }));
    // Past the quiet time after the change of map: a click on the empty map walks.
    for (int i = 0; i < 20; ++i) Frame();
    gw.TakeReceived();
  }
  // A left click at (300, 300) with Man under the mouse, as the frame's
  // drawing leaves him there.
  static void ClickOn(Tvr_Man& Man) {
    MenuHandler->FHoverObject = &Man;
    MenuHandler->MouseDown(platform::MouseButton::Left, {}, 300, 300);
    MenuHandler->MouseUp(platform::MouseButton::Left, {}, 300, 300);
    MenuHandler->FHoverObject = nullptr;
  }
  static Tvr_Man& Man(int32_t Id) { return *vr_Mans->ManAt(vr_Mans->IndexOfId(Id)); }
  // The requests of code 159 that reached the server within 20 frames.
  std::vector<std::string> Sent159(vdtest::TestGateway& gw) { return AwaitRequests(gw, 159, 1, 20); }
};

TEST_F(ManClickGatewayTest, AnotherManBecomesTheWhisperPartnerWhileTheOptionIsOn) {
  vdtest::TestGateway gw;
  ASSERT_NO_FATAL_FAILURE(Enter(gw));
  ASSERT_TRUE(vr_ControlForm && vr_ControlForm->Visible);
  ASSERT_NE(vr_GameSet->Special(TSpecialOption::ClickWhisper), 0) << "on without an options file";

  vr_GameSet->SetSpecial(TSpecialOption::ClickWhisper, 0);
  ClickOn(Man(kJia));
  EXPECT_EQ(vr_ControlForm->FTalkTargetId, 0) << "the option is off";
  EXPECT_NE(Man(kOwn).FAction, 1) << "a man under the mouse is no click on the map";

  vr_GameSet->SetSpecial(TSpecialOption::ClickWhisper, 1);
  ClickOn(Man(kJia));
  EXPECT_EQ(vr_ControlForm->FTalkTargetId, kJia);
  EXPECT_NE(Man(kOwn).FAction, 1);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// A man who left the view leaves a hole in the man table; a man who came
// after him sits above the live count and is clicked like any other.
TEST_F(ManClickGatewayTest, AManBehindAHoleOfTheManTableTakesTheClick) {
  constexpr int32_t kYi = 7002;
  vdtest::TestGateway gw;
  ASSERT_NO_FATAL_FAILURE(Enter(gw));
  vdtest::ManRecord yi;
  yi.x = 380;
  yi.y = 220;
  yi.name = GBK("阿乙");
  gw.SendMessage(2, vdtest::MenInfoPayload({{kYi, 1000, yi}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(kYi) >= 0; }));
  gw.SendMessage(98, vdtest::PayloadBuilder().Int(kJia));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(kJia) < 0; }));
  ASSERT_GE(vr_Mans->IndexOfId(kYi), vr_Mans->ManCount()) << "阿乙 sits above the live count";
  gw.TakeReceived();

  vr_GameSet->SetSpecial(TSpecialOption::ClickWhisper, 1);
  ClickOn(Man(kYi));
  EXPECT_EQ(vr_ControlForm->FTalkTargetId, kYi);
  EXPECT_NE(Man(kOwn).FAction, 1) << "a man under the mouse is no click on the map";
  EXPECT_TRUE(AwaitRequests(gw, 6, 1, 20).empty()) << "no walk is asked for";
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ManClickGatewayTest, TheOwnRiderGetsOffHisHorseOnceTheThirdRebirthIsDone) {
  vdtest::TestGateway gw;
  ASSERT_NO_FATAL_FAILURE(Enter(gw));
  // The own horse (172/6, kind 1) and the ride (172/3).
  gw.SendMessage(172, vdtest::PayloadBuilder().Byte(6).Int(kOwn).Byte(1).Raw(GBK("赤兔")));
  gw.SendMessage(172, vdtest::PayloadBuilder().Byte(3).Int(kOwn).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return Man(kOwn).FHorse && Man(kOwn).FRiding != 0; }));
  gw.TakeReceived();

  ClickOn(Man(kOwn));
  EXPECT_TRUE(Sent159(gw).empty()) << "no third rebirth yet";
  EXPECT_NE(Man(kOwn).FAction, 1) << "a click on the own man walks nowhere";

  // 188/96 marks the third rebirth of the men it names, the own one among them.
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(96).Int(kOwn));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FThirdRebirth != 0; }));
  ClickOn(Man(kJia));
  EXPECT_TRUE(Sent159(gw).empty()) << "another man's click asks nothing of the horse";
  ClickOn(Man(kOwn));
  const std::vector<std::string> sent = Sent159(gw);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string(vdtest::PayloadBuilder().Byte(159).Byte(2).Byte(2)));
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
