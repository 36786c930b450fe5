// The login form: the checks of a login attempt in their order, the busy
// flag, the first attempt that connects and the later ones that log in
// again, Reset after each reason, the keys and the editors' limits.
#include "windows/control/login_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "base/settings.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/login_stage.h"
#include "support/payload_builder.h"
#include "ui/editor.h"

namespace {

constexpr uint16_t kFormEnter = 13, kFormTab = 9;

// Plays the launcher through the global gateway and login texts, and the player through env. Each
// test calls Open to make the form, then drives it with Attempt or single keys. Where a test needs
// a live connection or an answer to a login, it sets the stage's flags by hand.
class LoginFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A numeric loopback address needs no name look-up and keeps any connect on this machine.
    GatewayAddress = "127.0.0.1";
    GatewayPort = 1;
  }
  void TearDown() override {
    // Tests that destroy their form themselves leave the pointer null, hence the check.
    if (form) env.ui.menus().UnregisterForm(form.get());
    form.reset();
    // These globals outlive the fixture, so they are emptied for the tests that follow.
    GatewayAddress.clear();
    GatewayPort = 0;
  }
  // The form as the login stage shows it, with what the launcher passed.
  Tvr_LoginForm& Open(const std::string& account = "", const std::string& password = "") {
    // Set before the form is made, because it takes both texts into its editors. By the time Open
    // returns, LoginPassword has been emptied.
    LoginAccount = account;
    LoginPassword = password;
    form = std::make_unique<Tvr_LoginForm>();
    env.ui.menus().RegisterForm(form.get());
    env.ui.menus().SetFocus(form->AccountEdit);
    env.ui.Frame();
    return *form;
  }
  // Types into both editors (emptied first) and presses Enter in the password editor.
  void Attempt(const std::string& account, const std::string& password) {
    // Open may have filled the editors with the launcher's texts, and typed text would join what
    // is there.
    form->AccountEdit->Clear();
    form->PasswordEdit->Clear();
    env.ui.menus().SetFocus(form->AccountEdit);
    env.Type(account);
    // In the account editor Enter only moves the focus on; the Enter after the password is the one
    // that counts as OK.
    env.Key(kFormEnter);
    env.Type(password);
    env.Key(kFormEnter);
  }
  // The login requests queued so far (code 1 only).
  std::vector<std::string> LoginRequests() {
    // Take empties the queue, so a second call sees only what was queued since. Requests with
    // other codes are dropped here and cannot be checked afterwards.
    std::vector<std::string> out;
    for (const std::string& r : env.Take())
      if (!r.empty() && r[0] == 1) out.push_back(r);
    return out;
  }

  vdtest::LoginStage env;
  std::unique_ptr<Tvr_LoginForm> form;
};

TEST_F(LoginFormTest, ChecksRunInOrderAndTheFirstFailureIsTold) {
  const std::string tooSimple = GBK("账号或密码太简单,请重新输入");
  struct Case {
    const char* name;
    std::string account, password;
    std::string refusal;  // empty: the attempt counts
  };
  // The order is account empty, account under 4 bytes, password empty, password under 5 bytes. The
  // third row fails two checks, and "ab" is told before the missing password. Lengths count bytes,
  // so two Chinese characters make a long enough account.
  const std::vector<Case> cases = {
      {"empty account comes first", "", "", GBK("账号未填写")},
      {"3-byte account", "abc", "secret", tooSimple},
      {"short account before empty password", "ab", "", tooSimple},
      {"empty password", "abcd", "", GBK("密码未填写")},
      {"4-byte password", "abcd", "abcd", tooSimple},
      {"4-byte account and 5-byte password pass", "abcd", "abcde", ""},
      {"two double-byte characters are 4 bytes", GBK("中文"), "abcde", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Attempt(c.account, c.password);
    // The form is busy after a refusal as well, and stays so until the message is closed.
    EXPECT_TRUE(form->FBusy);
    if (c.refusal.empty()) {
      EXPECT_TRUE(env.Shown().empty());
      EXPECT_EQ(form->FTryCount, 1);
      EXPECT_TRUE(env.stage.Connecting) << "the first counted attempt connects";
      EXPECT_EQ(env.ui.cursor().Kind, 11);
    } else {
      ASSERT_EQ(env.Shown(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(form->FTryCount, 0);
      EXPECT_FALSE(env.stage.Connecting);
      env.CloseMessage();
      EXPECT_FALSE(form->FBusy) << "closing the message frees the form";
      EXPECT_TRUE(form->PasswordEdit->Text.empty());
      EXPECT_EQ(env.ui.menus().FFocus, form->AccountEdit);
    }
    // Only the form is made anew for each row. Without these resets an old message would still be
    // in Shown, and Connecting left true by a passing row would fail a later refusal.
    env.message->FShown.clear();
    env.stage.Connecting = false;
    // Open replaces the old form, which must not be destroyed while the menus still have it
    // registered.
    env.ui.menus().UnregisterForm(form.get());
    form.reset();
  }
}

TEST_F(LoginFormTest, AnEmptyAccountThenValidInputMakesTheFirstCountedAttempt) {
  Open();
  Attempt("", "secret");
  env.CloseMessage();
  Attempt("hero", "secret");
  // 1 and not 2: the refused attempt was not counted, so the valid one is still the first.
  EXPECT_EQ(form->FTryCount, 1);
  EXPECT_TRUE(env.stage.Connecting);
  EXPECT_EQ(env.stage.GatewayAddress, "127.0.0.1") << "the launcher's gateway is taken";
  EXPECT_EQ(env.stage.GatewayPort, 1);
  EXPECT_EQ(env.stage.ResumeAddress, "127.0.0.1");
  // Upper-cased on their way to the stage controller (the request lower-cases).
  EXPECT_EQ(env.stage.Account, "HERO");
  EXPECT_EQ(env.stage.Password, "SECRET");
}

TEST_F(LoginFormTest, TwoQuickOksMakeOneAttempt) {
  Open("hero", "secret");
  // With the connection up an attempt sends its login request at once, so the requests can be
  // counted.
  env.stage.Commute().FGameConnected = true;  // a connection that is up
  env.Press(form->OkButton);
  // Gives the first press time to finish, so that the second is a press of its own.
  env.ui.Frames(20);
  env.Press(form->OkButton);
  env.ui.menus().SetFocus(form->PasswordEdit);
  // Enter is the other way to OK, and it must be held back just like the button.
  env.Key(kFormEnter);
  EXPECT_EQ(form->FTryCount, 1);
  EXPECT_EQ(LoginRequests().size(), 1u);
}

TEST_F(LoginFormTest, LaterAttemptsLogInAgainOnTheOpenConnection) {
  Open("hero", "secret");
  // No connection is up yet, so this attempt starts one and queues no login request.
  Attempt("hero", "secret");
  EXPECT_TRUE(env.stage.Connecting);
  EXPECT_TRUE(LoginRequests().empty()) << "the request waits for the connection";
  // Refused; the connection stays.
  env.stage.Commute().FGameConnected = true;
  // Stands in for the server's refusal: the login is no longer pending, and the form is emptied
  // and freed for the next try.
  env.stage.Connecting = false;
  form->ResetAndUnlock();
  Attempt("hero", "secret2");
  EXPECT_EQ(form->FTryCount, 2);
  const auto sent = LoginRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x01\x00", 2)) << "request 1, sub-code 0";
  // Looks for the password anywhere in the request, so its position is not checked. It is in lower
  // case, though the stage keeps it in upper case.
  EXPECT_NE(sent[0].find(vdtest::PayloadBuilder().String16("secret2").Bytes()), std::string::npos);
  // Connecting is true again although only a request went out, so it also covers waiting for the
  // answer to a login.
  EXPECT_TRUE(env.stage.Connecting);
}

TEST_F(LoginFormTest, AnAttemptWithoutAConnectionUpConnectsAgain) {
  Open("hero", "secret");
  Attempt("hero", "secret");
  ASSERT_TRUE(env.stage.Connecting);
  // The connection never came up (the stage controller refused the texts,
  // or the connect failed): the next attempt connects instead of sending
  // a login request into nothing.
  env.stage.Connecting = false;
  form->ResetAndUnlock();
  Attempt("hero", "secret");
  // The count is 2, as in the test before, yet this attempt connects. What decides is whether the
  // connection is up, not the number of the attempt.
  EXPECT_EQ(form->FTryCount, 2);
  EXPECT_TRUE(env.stage.Connecting);
  EXPECT_TRUE(LoginRequests().empty());
}

TEST_F(LoginFormTest, TheRecordedAddressIsCutToFifteenBytes) {
  // Nineteen bytes long. Only the address kept for resuming is cut, to its first 15 bytes, while
  // GatewayAddress stays whole.
  GatewayAddress = "gateway.example.org";
  Open("hero", "secret");
  env.stage.Commute().FGameConnected = true;  // no connect (and no name look-up) needed
  Attempt("hero", "secret");
  EXPECT_EQ(env.stage.GatewayAddress, "gateway.example.org");
  EXPECT_EQ(env.stage.ResumeAddress, "gateway.example");
}

TEST_F(LoginFormTest, ResetBringsTheLaunchersAccountBackOnlyAfterAnUnknownUser) {
  struct Case {
    uint8_t lastResult;
    std::string account;
  };
  // Of these results only 2 brings "launcher" back; after 8, 0 and 1 the typed account stays. The
  // password is emptied in every case.
  for (const Case& c : std::vector<Case>{{2, "launcher"}, {8, "typed"}, {0, "typed"}, {1, "typed"}}) {
    SCOPED_TRACE(static_cast<int>(c.lastResult));
    Open("launcher", "secret");
    form->SetAccountAndPassword("typed", "other");
    form->FLastLoginResult = c.lastResult;
    // Set by hand to show that Reset works on a busy form and leaves the flag as it was.
    form->FBusy = true;
    env.Press(form->ResetButton);
    EXPECT_EQ(form->AccountEdit->Text, c.account);
    EXPECT_TRUE(form->PasswordEdit->Text.empty());
    EXPECT_EQ(env.ui.menus().FFocus, form->AccountEdit);
    EXPECT_TRUE(form->FBusy) << "Reset alone does not free the form";
    form->ResetAndUnlock();
    EXPECT_FALSE(form->FBusy);
    env.ui.menus().UnregisterForm(form.get());
    form.reset();
  }
}

TEST_F(LoginFormTest, TheLaunchersValuesWaitInTheEditors) {
  Open("hero", "s3cret");
  EXPECT_EQ(form->AccountEdit->Text, "hero");
  EXPECT_EQ(form->PasswordEdit->Text, "s3cret");
  EXPECT_TRUE(LoginPassword.empty()) << "the editor holds the launcher's password, nothing else";
  EXPECT_EQ(form->FTryCount, 0);
  EXPECT_FALSE(env.stage.Connecting);
  // Masked on screen.
  env.ui.Frame();
  const auto texts = env.ui.canvas().Texts();
  // Six stars for the six characters of "s3cret". The next line makes sure the plain text is not
  // drawn as well.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "******"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "s3cret"), texts.end());
}

TEST_F(LoginFormTest, KeysWalkTheEditorsAndTheEditorsTakeTenBytes) {
  Open();
  // Twelve letters: the last two do not fit and are dropped.
  env.Type("abcdefghijkl");
  EXPECT_EQ(form->AccountEdit->Text, "abcdefghij");
  env.Key(kFormTab);
  EXPECT_EQ(env.ui.menus().FFocus, form->PasswordEdit);
  // Six characters would take 12 bytes, so the sixth is refused whole and not cut in half.
  env.Type(GBK("中文中文中文"));
  EXPECT_EQ(form->PasswordEdit->Text, GBK("中文中文中")) << "a double-byte character counts 2";
  env.Key(kFormTab);
  EXPECT_EQ(env.ui.menus().FFocus, form->AccountEdit);
  env.Key(kFormEnter);
  EXPECT_EQ(env.ui.menus().FFocus, form->PasswordEdit);
  EXPECT_EQ(form->FTryCount, 0);
  // Both editors hold 10 bytes by now, which passes the length checks, so this Enter makes a
  // counted attempt.
  env.Key(kFormEnter);
  EXPECT_EQ(form->FTryCount, 1) << "Enter in the password editor is OK";
}

TEST_F(LoginFormTest, UpperCasingTouchesAsciiLettersOnly) {
  Open();
  // 0x82 0x61 is one double-byte character whose trail byte reads as "a".
  Attempt("hero", std::string("\x82\x61"
                              "ab1",
                              5));
  // The trail byte must stay 0x61; changing it to 0x41 would make another character. The literal
  // is split because "\x61" followed directly by "ab1" would be read as one longer hex escape.
  EXPECT_EQ(env.stage.Password, std::string("\x82\x61"
                                            "AB1",
                                            5));
}

TEST_F(LoginFormTest, ExitEndsTheProgram) {
  Open("hero", "secret");
  env.Press(form->ExitButton);
  EXPECT_FALSE(platform::QuitRequested()) << "it acts when its pressed frame is over";
  // Enough frames for the button's pressed picture to run out, after which the click takes effect.
  env.ui.Frames(15);
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(env.stage.Password, "plokmijnuh") << "the login texts are overwritten";
}

}  // namespace

namespace {

// Only a resume record logs in by itself: its account and password fill the
// form, which waits for the answer as for one of its own attempts.
TEST(LoginStageEntry, AResumeRecordLogsInAtOnceTheLaunchersValuesWait) {
  // This test has no fixture, so it sets the gateway itself and clears it at the end. Each block
  // has its own stage, so the second entry knows nothing of the first.
  GatewayAddress = "127.0.0.1";
  GatewayPort = 1;
  {
    vdtest::LoginStage env;
    LoginAccount = "hero";
    LoginPassword = "secret";
    // Here the stage makes the form on entry, where the tests above make their own.
    env.EnterLoginStage();
    Tvr_LoginForm* form = env.stage.LoginForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->AccountEdit->Text, "hero");
    EXPECT_FALSE(env.stage.Connecting) << "the launcher's values wait for OK";
    EXPECT_FALSE(form->FBusy);
    EXPECT_EQ(env.ui.menus().FFocus, form->AccountEdit);
  }
  {
    vdtest::LoginStage env;
    env.stage.ResumeAccount = "RESUMED";
    // The record holds the password scrambled. The form must show it readable again, as the check
    // on PasswordEdit proves.
    env.stage.ResumePassword = Tvr_StageCtrl::ScramblePassword("KEPTPW");
    env.EnterLoginStage();
    Tvr_LoginForm* form = env.stage.LoginForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->AccountEdit->Text, "RESUMED");
    EXPECT_EQ(form->PasswordEdit->Text, "KEPTPW");
    EXPECT_TRUE(env.stage.Connecting);
    EXPECT_EQ(env.stage.Account, "RESUMED");
    EXPECT_TRUE(form->FBusy);
    // The automatic login makes the form busy but is not counted as one of its attempts.
    EXPECT_EQ(form->FTryCount, 0);
    EXPECT_EQ(env.ui.cursor().Kind, 11);
  }
  GatewayAddress.clear();
  GatewayPort = 0;
}

}  // namespace
