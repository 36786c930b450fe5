// An ordinary self-made art created in the running client over the loopback
// gateway: the server opens the builder, the self-challenge request goes
// out, the server's passed challenge opens the reference step, the icons are
// dragged with the mouse, and the finishing request arrives byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/events/build_light.h"
#include "features/activities/events/light_form.h"
#include "features/activities/skills/main_wugon.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/wugon_fixtures.h"
#include "ui/editor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace wugon_gateway_test {

using vdtest::PayloadBuilder;
namespace W182 = vdtest::Wugon182;

// Drives the self-made art windows with real input against a loopback gateway. A message 182 sent
// by the gateway takes effect in a later frame, so the tests run frames until the window shows,
// act on it, and compare the requests that come back. The windows are reached through
// vr_MainWugon, vr_LightForm and the shared vr_OKCancelForm, and the first two are null while
// closed. Entering the world and giving the character its arts must come first, then the received
// requests are emptied so that later ones stand alone.
class WugonGateway : public vdtest::ShellFixture {
 protected:
  // Icon and Slot both count from 1. The first frame lets the client see the pointer on the icon
  // before the button goes down; press, move and release then follow with no frame between them,
  // so the drop may not depend on one.
  void Drag(int32_t Icon, int32_t Slot) {
    const TRect i = TMarn_BuildLight::IconRect(Icon), s = TMarn_BuildLight::SlotRect(Slot);
    Input(platform::InputKind::MouseMove, i.Left + 20, i.Top + 20);
    Frame();
    Input(platform::InputKind::MouseDown, i.Left + 20, i.Top + 20);
    Input(platform::InputKind::MouseMove, s.Left + 30, s.Top + 30);
    Input(platform::InputKind::MouseUp, s.Left + 30, s.Top + 30);
    Frame();
  }
};

TEST_F(WugonGateway, AnOrdinaryArtFromOpeningToTheFinishingRequest) {
  vdtest::WriteWugonData(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::GiveWugonCharacter(*vr_Role1);
  gw.TakeReceived();

  // Sub-code 18 opens the builder. The window does not exist yet, so the wait tests the pointer
  // before it reads Visible.
  gw.SendMessage(182, W182::Result(18, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_MainWugon && vr_MainWugon->Visible; }));
  vr_MainWugon->Choose(0);
  vr_MainWugon->OkClick();
  ASSERT_NE(vr_MainWugon, nullptr);
  ASSERT_EQ(vr_MainWugon->FLayout, 2);
  // Choice 3 becomes the byte 11 in the challenge request 150, 13, 11, and the same 11 returns
  // after the art's id in the finishing request.
  vr_MainWugon->Choose(3);  // 掌: bare hands
  vr_MainWugon->OkClick();
  ASSERT_TRUE(vr_OKCancelForm->Visible);
  vr_OKCancelForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 150), std::vector<std::string>{vdtest::Bytes({150, 13, 11})});

  gw.SendMessage(182, W182::Challenge(1, 1, 0, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_MainWugon && vr_MainWugon->FLayout == 3 && vr_MainWugon->Visible; }));
  vr_MainWugon->Choose(0);
  // The client holds names in GBK, so the text is converted here and the same bytes must close the
  // request below.
  vr_MainWugon->NameEdit->SetText(platform::Utf8ToGbk("裂石掌"));
  vr_MainWugon->Finish();
  ASSERT_NE(vr_LightForm, nullptr);
  Frame();
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 11);

  // On the first page an icon's position equals its effect number, so icon 3 in slot 1 stores 3 in
  // FLights[0].
  Drag(3, 1);
  Drag(10, 2);
  Drag(16, 3);
  Drag(1, 4);
  ASSERT_EQ(vr_BuildLight->FLights, (std::array<int32_t, 4>{3, 10, 16, 1}));
  vr_LightForm->ChooseSound(4);
  // The offered sounds are drawn at random, so the expected byte is read from the form, and it
  // must be read before the confirmation closes the form.
  const uint8_t sound = static_cast<uint8_t>(vr_LightForm->FSound);
  vr_LightForm->OkClick();
  ASSERT_TRUE(vr_OKCancelForm->Visible);
  vr_OKCancelForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 150), std::vector<std::string>{PayloadBuilder()
                                                                 .Byte(150)
                                                                 .Byte(4)
                                                                 .Word(vdtest::kPalmArt)
                                                                 .Byte(11)
                                                                 .Byte(3)
                                                                 .Byte(10)
                                                                 .Byte(16)
                                                                 .Byte(1)
                                                                 .Byte(sound)
                                                                 .Raw(platform::Utf8ToGbk("裂石掌"))});
  // The form is gone after the confirmed request, and the scene kind returns from 11 to 0.
  Frame();
  EXPECT_EQ(vr_LightForm, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 0);
}

// The shared question answered in time leaves no countdown behind: the
// self-challenge question asked after it waits for the player however long
// he takes.
TEST_F(WugonGateway, AQuestionAfterAnAnsweredTimedOneWaitsForTheButton) {
  vdtest::WriteWugonData(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::GiveWugonCharacter(*vr_Role1);
  gw.TakeReceived();

  // 是否要小孩？ with its ten seconds, answered at once.
  gw.SendMessage(190, std::string(1, '\x0D'));
  ASSERT_TRUE(FramesUntil([] { return vr_OKCancelForm->Visible; }));
  vr_OKCancelForm->OkButton->OnClick();
  const std::vector<std::string> answers = AwaitRequests(gw, 163);
  ASSERT_EQ(answers.size(), 1u);
  // Only the first three bytes are compared, so whatever follows the answer is left open.
  EXPECT_EQ(answers[0].substr(0, 3), vdtest::Bytes({163, 12, 1}));

  gw.SendMessage(182, W182::Result(18, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_MainWugon && vr_MainWugon->Visible; }));
  vr_MainWugon->Choose(0);
  vr_MainWugon->OkClick();
  vr_MainWugon->Choose(3);  // 掌: bare hands
  vr_MainWugon->OkClick();
  ASSERT_TRUE(vr_OKCancelForm->Visible);
  // The prompt is kept to show later that the same question is still up, not another one in the
  // same shared form.
  const std::string question = vr_OKCancelForm->Prompt;
  // 750 frames at 50 a second make 15 s, longer than the first question's ten, so a countdown left
  // over from it would run out inside this loop.
  for (int i = 0; i < 15 * 50; ++i) Frame();  // 15 s
  EXPECT_TRUE(vr_OKCancelForm->Visible);
  EXPECT_EQ(vr_OKCancelForm->Prompt, question);
  EXPECT_EQ(vr_OKCancelForm->CountdownShown, 0);
  EXPECT_EQ(MenuHandler->FModalForm, vr_OKCancelForm);

  // The player declines; the builder closes with its window.
  vr_OKCancelForm->CancelButton->OnClick();
  // The refusal may already have removed the builder, hence the test before closing it.
  if (vr_MainWugon) vr_MainWugon->Close();
  EXPECT_TRUE(FramesUntil([] { return vr_MainWugon == nullptr; }, 5));
}

}  // namespace wugon_gateway_test
