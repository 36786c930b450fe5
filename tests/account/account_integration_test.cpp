// The account windows in the real client over TCP with the loopback test
// gateway: a protected action's codes reaching the server upper-cased, and
// the expired-account notice of the login stage opening the card form whose
// OK sends the padded card.
#include <gtest/gtest.h>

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

}  // namespace
