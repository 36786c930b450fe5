// The real client (shell and stage controller) over TCP with the loopback
// test gateway: what the player types into the login stage's forms and what
// reaches the server, and the server's answers back in the forms.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "windows/control/add_button.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/login_form.h"
#include "windows/control/new_role_form.h"

namespace {

// The key code that the simulated key presses use to confirm a field and move on.
constexpr uint16_t kEnterKey = 13;
// Sent by the gateway in its handshake, together with the login reply.
const std::string kGatewaySeed = vdtest::Bytes({1, 2, 3, 4});
// Consecutive values, so a change stands out: after five free points on the first one the create
// request must hold 15 in place of 10.
constexpr std::array<uint8_t, 7> kBaseValues = {10, 11, 12, 13, 14, 15, 16};

// Drives the whole client frame by frame: keys and clicks go in through the shell, and the gateway
// at the other end of the socket shows what was sent. Nothing arrives at once over TCP, so each
// step waits with FramesUntil or Next() before it checks.
class LoginIntegrationTest : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Written before a test calls Start(), so the pictures are in place when the forms are built.
    vdtest::WriteLoginStagePictures(demo.DataDir);
  }
  // Start-up and the intro left: the login form waits.
  void ToLoginStage(const std::vector<std::string>& args) {
    // These helpers return void because the ASSERT macros of GoogleTest leave the function with a
    // plain return.
    ASSERT_TRUE(Start(args));
    Frame();
    Key(kEnterKey);
    Frame();
    ASSERT_EQ(vr_StageCtrl->Stage, 1);
    ASSERT_NE(vr_LoginForm, nullptr);
  }
  // Frames until the client sent a request with the code; the others are dropped.
  std::optional<vdtest::DecodedRequest> Next(vdtest::TestGateway& gw, uint8_t code) {
    std::optional<vdtest::DecodedRequest> found;
    FramesUntil([&] {
      for (auto& r : gw.TakeReceived())
        if (!found && r.code == code) found = r;
      return found.has_value();
    });
    return found;
  }
  // A click in the middle of a control.
  void Click(const Tvr_GrBasic* control) {
    const TRect r = control->ScreenRect();
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The message box's OK, and frames until its pressed frame is over.
  void CloseMessage() {
    Frame();
    Click(vr_MessageForm->OkButton);
    for (int i = 0; i < 15; ++i) Frame();
  }
  // Logged in with the launcher's values and accepted as an account that
  // creates its character: the new-character form on its map.
  void ToNewCharacterStage(vdtest::TestGateway& gw) {
    LogIn(gw);
    gw.SendHandshake(kGatewaySeed, vdtest::LoginForCreation(protocol::kLoginMarkerCreate, kBaseValues, 42));
    ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 2; }));
    ASSERT_NE(vr_NewRoleForm, nullptr);
  }
  // The map click, the names, every free point on the first attribute, Create.
  void CreateCharacter(const std::string& name, const std::string& nick) {
    ClickAt(742, 87);
    ASSERT_FALSE(vr_NewRoleForm->FMapPhase);
    Click(vr_NewRoleForm->NameEdit);
    Type(name);
    Key(kEnterKey);
    Type(nick);
    Frame();
    // One click spends one point. The limit of 10 ends the loop if a click has no effect, and the
    // check below then reports the points left.
    for (int i = 0; i < 10 && vr_NewRoleForm->FFreePoints > 0; ++i) Click(vr_NewRoleForm->PlusButtons[0]);
    ASSERT_EQ(vr_NewRoleForm->FFreePoints, 0);
    Click(vr_NewRoleForm->CreateButton);
  }
};

// The launcher arguments name the port alone, so account and password must come from the keyboard.
// Enter leads from the account to the password, and the second Enter acts as the OK.
TEST_F(LoginIntegrationTest, TypedAccountAndPasswordBecomeTheLoginRequest) {
  vdtest::TestGateway gw;
  ToLoginStage(LauncherArgs(gw.Port()));
  EXPECT_EQ(MenuHandler->FFocus, vr_LoginForm->AccountEdit);
  Type("tester");
  Key(kEnterKey);
  Type("secret9");
  Key(kEnterKey);
  Frame();
  ASSERT_TRUE(gw.Accept()) << "the OK connects";
  ASSERT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto req = gw.NextRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->code, 1);
  const std::string head =
      std::string(1, '\0') + vdtest::PayloadBuilder().String16("tester").String16("secret9").Bytes();
  // Only the beginning is compared; what the request holds behind the password is not part of this
  // test.
  EXPECT_EQ(req->payload.substr(0, head.size()), head) << "sub-code 0, account and password";
}

// After the OK of the refusal the account stays, the password is emptied and the focus is back on
// the account. That is why one Enter comes before the new password is typed.
TEST_F(LoginIntegrationTest, ARefusalIsToldItsOkFreesTheFormAndTheNextOkLogsInAgain) {
  vdtest::TestGateway gw;
  LogIn(gw);
  Tvr_LoginForm* form = vr_LoginForm;
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->FBusy);
  gw.SendLoginRefused(8);
  ASSERT_TRUE(FramesUntil([] { return !vr_MessageForm->FShown.empty(); }));
  EXPECT_EQ(vr_MessageForm->FShown, std::vector<std::string>{GBK("密码错误")});
  EXPECT_EQ(form->FLastLoginResult, 8);
  // Showing the box does not free the form; the form stays busy until the OK.
  EXPECT_TRUE(form->FBusy);
  CloseMessage();
  EXPECT_FALSE(form->FBusy);
  EXPECT_TRUE(form->PasswordEdit->Text.empty());
  EXPECT_EQ(form->AccountEdit->Text, "hero");
  EXPECT_EQ(MenuHandler->FFocus, form->AccountEdit);

  Key(kEnterKey);
  Type("s3cret2");
  Key(kEnterKey);
  // Read from the same gateway without another Accept(), so the new attempt used the open
  // connection.
  auto again = Next(gw, 1);
  ASSERT_TRUE(again.has_value()) << "on the same connection";
  EXPECT_NE(again->payload.find(vdtest::PayloadBuilder().String16("s3cret2").Bytes()), std::string::npos);
  EXPECT_EQ(form->FTryCount, 2);
}

// Setting first passwords takes two rounds: the client sends the codes under 88, the server
// answers 2, the client sends them again under 20 with the login password in front, and the answer
// 1 opens the next stage.
TEST_F(LoginIntegrationTest, FirstPasswordsAreSentAndConfirmed) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.SendHandshake(kGatewaySeed, vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, kBaseValues, 42));
  ASSERT_TRUE(FramesUntil([] { return vr_DarkCodeForm && vr_DarkCodeForm->Visible; }));
  EXPECT_FALSE(vr_LoginForm->Visible);
  EXPECT_EQ(MenuHandler->FFocus, vr_DarkCodeForm->Editors[0]);
  // Four fields: password, its repeat, second code, its repeat. The repeat in capitals is
  // accepted, and the request carries "newpw1" in lower case.
  for (const char* text : {"newpw1", "NEWPW1", "code99", "code99"}) {
    Type(text);
    Key(kEnterKey);
  }
  auto first = Next(gw, 88);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->payload, vdtest::PayloadBuilder().String16("newpw1").String16("code99").Bytes());

  gw.SendMessage(22, std::string(1, 2));
  auto confirm = Next(gw, 20);
  ASSERT_TRUE(confirm.has_value());
  EXPECT_EQ(confirm->payload,
            vdtest::PayloadBuilder().String16("s3cret").String16("newpw1").String16("code99").Bytes());
  // Checked after the confirmation has been received, because the codes are needed until then.
  EXPECT_TRUE(vr_StageCtrl->NewPassword.empty()) << "the kept codes are wiped once sent";
  EXPECT_TRUE(vr_StageCtrl->SecondCode.empty());

  gw.SendMessage(22, std::string(1, 1));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 2; }));
  EXPECT_EQ(vr_DarkCodeForm, nullptr) << "leaving the stage frees both forms";
  EXPECT_EQ(vr_LoginForm, nullptr);
}

TEST_F(LoginIntegrationTest, ANewCharacterIsCheckedThenCreated) {
  vdtest::TestGateway gw;
  ToNewCharacterStage(gw);
  CreateCharacter("hero", "nick");
  auto check = Next(gw, 32);
  ASSERT_TRUE(check.has_value());
  // The check sends a leading 1 and then the bare name, without a length.
  EXPECT_EQ(check->payload, std::string(1, 1) + "hero");
  EXPECT_TRUE(MenuHandler->FModal) << "input waits for the reply";

  // Result 0 means the name is free, and the client goes on to create by itself.
  gw.SendMessage(37, std::string(1, 0));
  std::vector<vdtest::DecodedRequest> sent;
  // Both codes are gathered in one loop, since Next() would drop the second if it came in the same
  // batch.
  FramesUntil([&] {
    for (auto& r : gw.TakeReceived())
      if (r.code == 24 || r.code == 25) sent.push_back(r);
    return sent.size() >= 2;
  });
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FALSE(MenuHandler->FModal);
  std::string identification = std::string(1, 24) + vdtest::PayloadBuilder().Int(201).Bytes();
  // The check byte covers the bytes gathered so far, the code and the first integer, so it must be
  // computed before the rest is added.
  identification.push_back(static_cast<char>(protocol::RequestCheckByte(identification)));
  identification += vdtest::PayloadBuilder().Int(5).Int(protocol::kClientIdentification).Bytes();
  EXPECT_EQ(sent[0].Bytes(), identification);
  // 2802 is the place under the click at 742, 87. The first value is 10 + 5, the others are
  // unchanged.
  const std::string body = vdtest::PayloadBuilder()
                               .Word(2802)
                               .Byte(4)
                               .Raw("hero")
                               .Byte(4)
                               .Raw("nick")
                               .Raw(vdtest::Bytes({15, 11, 12, 13, 14, 15, 16}))
                               .Raw(vdtest::Bytes({1, 1, 1, 1}))  // face, figure, month, day
                               .Bytes();
  // The same leading bytes as a request for an existing character, with the new character's data
  // behind them.
  EXPECT_EQ(sent[1].Bytes(), (std::string{25, 1} + body));
}

TEST_F(LoginIntegrationTest, ATakenNameIsToldAndInputComesBack) {
  vdtest::TestGateway gw;
  ToNewCharacterStage(gw);
  CreateCharacter("hero", "nick");
  ASSERT_TRUE(Next(gw, 32).has_value());
  gw.SendMessage(37, std::string(1, 1));
  ASSERT_TRUE(FramesUntil([] { return !vr_MessageForm->FShown.empty(); }));
  EXPECT_EQ(vr_MessageForm->FShown, std::vector<std::string>{GBK("此名字已有人使用")});
  // The refusal itself ends the wait for the answer; input comes back with the OK.
  EXPECT_FALSE(vr_NewRoleForm->FSent);
  CloseMessage();
  EXPECT_FALSE(MenuHandler->FModal);
  Click(vr_NewRoleForm->NameEdit);
  // Typed behind the old text, which makes "hero2". The points remain spent, so Create sends the
  // next check at once.
  Type("2");
  Click(vr_NewRoleForm->CreateButton);
  auto again = Next(gw, 32);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->payload, std::string(1, 1) + "hero2");
}

}  // namespace
