// The account windows in the real client over TCP with the loopback test
// gateway: a protected action's codes reaching the server upper-cased, and
// the expired-account notice of the login stage opening the card form whose
// OK sends the padded card.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/stage_ctrl.h"
#include "net/protocol_profile.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/control/save_month_card_form.h"

namespace {

constexpr uint16_t kIntegrationEnter = 13;

class AccountIntegrationTest : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    vdtest::WriteLoginStagePictures(demo.DataDir);
  }
  // Frames until the client sent a request with the code; others are dropped.
  std::optional<vdtest::DecodedRequest> Next(vdtest::TestGateway& gw, uint8_t code) {
    std::optional<vdtest::DecodedRequest> found;
    FramesUntil([&] {
      for (auto& r : gw.TakeReceived())
        if (!found && r.code == code) found = r;
      return found.has_value();
    });
    return found;
  }
};

TEST_F(AccountIntegrationTest, DeletingTheCharacterSendsTheUpperCasedCodes) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  // The command panel's way of asking: made once, registered, opened.
  if (!vr_DeleteRoleForm) {
    vr_DeleteRoleForm = new Tvr_DeleteRoleForm();
    MenuHandler->RegisterForm(vr_DeleteRoleForm);
  }
  vr_DeleteRoleForm->OpenForAction(1);
  Frame();
  ASSERT_EQ(MenuHandler->FFocus, vr_DeleteRoleForm->PasswordEdit);
  Type("hero99");
  Key(kIntegrationEnter);
  Type("dark7");
  Key(kIntegrationEnter);
  auto req = Next(gw, 51);
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->payload, (std::string{1, 6} + "HERO99" + "DARK7"));
  Frame();
  EXPECT_EQ(vr_DeleteRoleForm, nullptr) << "the window is gone after OK";
}

TEST_F(AccountIntegrationTest, AnExpiredAccountTopsUpWithThePaddedCard) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}),
                   vdtest::LoginForEntry(protocol::kLoginMarkerPasswordThenEnter, "login",
                                         std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}, 4711));
  ASSERT_TRUE(FramesUntil([] { return vr_DarkCodeForm && vr_DarkCodeForm->Visible; }));
  gw.SendMessage(5, vdtest::PayloadBuilder().Int(4711).Byte(3));
  ASSERT_TRUE(FramesUntil([] { return vr_SaveMonthCardForm && vr_SaveMonthCardForm->Visible; }));
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
  EXPECT_FALSE(vr_StageCtrl->Connecting);
  ASSERT_EQ(MenuHandler->FFocus, vr_SaveMonthCardForm->NumberEdit);
  Type("1234");
  Key(kIntegrationEnter);
  Type("abcd");
  Key(kIntegrationEnter);
  auto req = Next(gw, 120);
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->payload, vdtest::PayloadBuilder().String16("1234      ").String16("ABCD      ").Byte(0).Bytes());
  EXPECT_TRUE(vr_StageCtrl->Connecting) << "the stage waits for the answer";
  EXPECT_EQ(vr_SaveMonthCardForm, nullptr);
}

// The referral question of code 148 asks on the shared text prompt. A prompt
// the player has just answered is queued to be hidden when its button's
// pressed frame ends; a question that arrives in the next frame must not be
// hidden with it, or its answer is never sent.
TEST_F(AccountIntegrationTest, AReferralQuestionRightAfterAnAnsweredPromptStaysOnShow) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  const auto question = [] { return vdtest::PayloadBuilder().Int(40).Byte(1).Bytes(); };
  const auto shownAndModal = [] {
    return vr_TextInputForm && vr_TextInputForm->Visible && MenuHandler && MenuHandler->FModalForm == vr_TextInputForm;
  };
  gw.SendMessage(148, question());
  ASSERT_TRUE(FramesUntil(shownAndModal));
  Type("321");
  Key(kIntegrationEnter);
  ASSERT_TRUE(Next(gw, 121).has_value());
  // The OK button's pressed frame ends in a drawn frame and queues the hide.
  const auto hideQueued = [] {
    const auto& q = MenuHandler->FHideQueue;
    return std::find(q.begin(), q.end(), vr_TextInputForm) != q.end();
  };
  ASSERT_TRUE(FramesUntil(hideQueued));

  gw.SendMessage(148, question());
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm->FAskCount == 2; }, 50));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(shownAndModal()) << "the second question is on show";
  Type("654");
  Key(kIntegrationEnter);
  const std::optional<vdtest::DecodedRequest> answer = Next(gw, 121);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Bytes(), vdtest::PayloadBuilder().Byte(121).Int(654).Int(45).Bytes());
}

}  // namespace
