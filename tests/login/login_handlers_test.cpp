// The login reply (code 1), the password reply (code 22) and the name-check
// reply (code 37) on a stage controller in its login stage: the reasons of a
// refusal with their texts and close actions, the three markers and a name,
// the server kinds, and replies too short for their fields.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/ping.h"
#include "app/stage_services.h"
#include "data/checked_data_files.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "support/login_replies.h"
#include "support/login_stage.h"
#include "support/payload_builder.h"
#include "support/test_gateway.h"
#include "ui/editor.h"
#include "ui/note_form.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/login_form.h"
#include "windows/control/month_card_form3.h"
#include "windows/control/new_role_form.h"
#include "windows/control/save_month_card_form.h"

namespace {

// Four seed bytes that the accepted replies carry. The tests derive a header position from them
// with DeriveHeaderPos and compare it with the one the transport holds, so both sides must start
// from the same bytes.
const std::string kSeed = vdtest::Bytes({5, 6, 7, 8});
// Seven different values, so that a shifted or swapped byte shows in a comparison. A creation
// reply brings them into FCreationValues, a reply with a character's name into FLoginBytes.
constexpr std::array<uint8_t, 7> kValues = {21, 22, 23, 24, 25, 26, 27};

// Feeds server replies straight into a stage controller that stands in the login stage, and reads
// the result from three places: the controller's fields, the message box's texts through
// env.Shown() and the notices through Notices(). Requests the client would send are fetched with
// env.Take(), which also empties the queue. Except in the test with a gateway, no connection is
// opened.
class LoginHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.EnterLoginStage();
    // The global must point at this test's own note form before a reply is dispatched, since
    // Notices() reads the notices from that object.
    vr_NoteForm = &notes;
  }
  void TearDown() override {
    // The global is cleared while the note form still exists; the member is destroyed after
    // TearDown and would leave a dangling pointer behind.
    vr_NoteForm = nullptr;
    // Replies with a server kind set these flags. Empty braces put the four of them back to false.
    env.mainForm->FServerKind = {};
  }
  // The login form as a refusal finds it: an attempt waits for the answer.
  Tvr_LoginForm& Waiting() {
    // Sets the state up anew on each call, so a loop can call it per case. A true FBusy and a
    // filled password field are what lets a test see that an OK cleared them, or that nothing
    // touched them.
    Tvr_LoginForm& f = *env.stage.LoginForm;
    f.FBusy = true;
    f.PasswordEdit->SetText("secret");
    return f;
  }
  // Goes through the dispatcher by message code. Tests that expect a RangeError call the handler
  // itself instead, so that the exception is seen where it is thrown.
  void Reply(uint8_t code, const std::string& payload) { env.stage.DispatchMessage(code, payload); }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : notes.FNotices) out.push_back(n.Text);
    return out;
  }

  // Declared before the note form, so it is built first and destroyed last.
  vdtest::LoginStage env;
  Tvr_NoteForm notes;
};

TEST_F(LoginHandlersTest, RefusalsTellTheirReasonAndFreeTheFormOrQuit) {
  // kBack: the OK of the box gives the form back to the player. kQuit: the session is marked as
  // ending and the OK requests the quit. kNothing: no box comes at all.
  enum Close { kBack, kQuit, kNothing };
  struct Case {
    uint8_t reason;
    std::string text;
    Close close;
  };
  // The reason decides the close action, not the text: 30 and 25 show the same words, but after 30
  // the player may try again and after 25 the client quits. 99 stands for a reason that has no
  // text.
  const std::vector<Case> cases = {
      {1, GBK("账号登录错误"), kBack},
      {2, GBK("用户名不存在"), kBack},
      {3, GBK("账号或密码太简单,请重新输入"), kBack},
      {8, GBK("密码错误"), kBack},
      {15, GBK("帐号已有人使用"), kBack},
      {16, GBK("账号封停,不能登录"), kBack},
      {17, GBK("同一ip登陆帐号数超过阀值"), kBack},
      {30, GBK("连接不到服务器"), kBack},
      {11, GBK("帐号密码错误"), kQuit},
      {20, GBK("客户端版本与服务器版本不匹配！"), kQuit},
      {25, GBK("连接不到服务器"), kQuit},
      {99, "", kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    Tvr_LoginForm& form = Waiting();
    env.stage.Connecting = true;
    // A quitting refusal leaves this set, so it is put back before the next case is judged.
    env.stage.FSessionEnding = false;
    // Any kind other than 0 would do; it makes the later 0 a change made by the reply.
    env.ui.cursor().SetKind(11);
    // The box keeps the texts it has shown. Without the clearing, the comparison with a single
    // text would fail from the second message on.
    env.message->FShown.clear();
    Reply(1, vdtest::RefusedLogin(c.reason));
    // The reason is recorded, the connecting state ended and the cursor put back for every reason
    // here, the textless 99 included.
    EXPECT_EQ(form.FLastLoginResult, c.reason);
    EXPECT_FALSE(env.stage.Connecting);
    EXPECT_EQ(env.ui.cursor().Kind, 0);
    if (c.close == kNothing) {
      EXPECT_TRUE(env.Shown().empty());
      EXPECT_TRUE(form.FBusy) << "nothing frees the form";
      // No box was opened, so there is no OK to press and the checks on closing do not apply.
      continue;
    }
    ASSERT_EQ(env.Shown(), std::vector<std::string>{c.text});
    // Checked before the OK is pressed: the mark is set when the refusal arrives, while the quit
    // request itself waits for the OK.
    EXPECT_EQ(env.stage.FSessionEnding, c.close == kQuit);
    env.CloseMessage();
    if (c.close == kBack) {
      EXPECT_FALSE(form.FBusy);
      EXPECT_TRUE(form.PasswordEdit->Text.empty());
      EXPECT_FALSE(platform::QuitRequested());
    } else {
      EXPECT_TRUE(platform::QuitRequested());
      // The request outlives the case. Left standing, it would let the next quitting case pass
      // without having requested anything.
      platform::ClearQuitRequest();
    }
  }
}

// Follows one window through its life: reason 7 opens it as the modal form, 51, 55 and 56 put a
// message in front of it, and 50 removes it and returns to waiting for the login's answer.
TEST_F(LoginHandlersTest, TheLegalNameRefusalsGoThroughItsWindow) {
  Reply(1, vdtest::RefusedLogin(7));
  ASSERT_NE(vr_MonthCardForm3, nullptr);
  EXPECT_TRUE(env.ui.menus().IsRegistered(vr_MonthCardForm3));
  EXPECT_EQ(env.ui.menus().FModalForm, vr_MonthCardForm3);
  for (uint8_t reason : {51, 55, 56}) {
    env.message->FShown.clear();
    // Hidden by hand, so that finding it visible after CloseMessage() can only come from the OK of
    // the box.
    env.ui.menus().SetFormVisible(vr_MonthCardForm3, false);
    Reply(1, vdtest::RefusedLogin(reason));
    ASSERT_EQ(env.Shown().size(), 1u);
    EXPECT_EQ(env.Shown()[0], reason == 56 ? GBK("身份证信息已被注册") : GBK("您所提供的认证资讯不规范"));
    env.CloseMessage();
    EXPECT_TRUE(vr_MonthCardForm3->Visible) << "its OK opens the window again";
  }
  // Accepted: the window goes, and the login's own answer is waited for again.
  env.stage.Connecting = false;
  Reply(1, vdtest::RefusedLogin(50));
  // The global is already null here, while the object itself is freed in the frame that follows.
  // Code that runs in between must go by the global and not by a pointer it kept.
  EXPECT_EQ(vr_MonthCardForm3, nullptr);
  // Connecting was set to false just before the reply, so true is the work of reason 50.
  EXPECT_TRUE(env.stage.Connecting);
  env.ui.Frame();  // the queued free
}

// Uses a real connection to a loopback gateway, because the point is that the client closes it as
// soon as the refusal arrives and does not wait for the OK.
TEST_F(LoginHandlersTest, TheRefusalsOfAMinorEndTheSessionAtOnce) {
  for (uint8_t reason : {52, 53, 54}) {
    SCOPED_TRACE(static_cast<int>(reason));
    // The client closes the connection in each round, so each reason gets a gateway of its own and
    // connects afresh.
    vdtest::TestGateway gw;
    env.stage.GatewayAddress = gw.Address();
    env.stage.GatewayPort = gw.Port();
    env.stage.Connect("HERO", "SECRET");
    ASSERT_TRUE(gw.Accept());
    // Accepting on the gateway's side is not enough; the client has to run until it has noticed
    // the connection. Otherwise the later check for a closed connection would hold from the start.
    ASSERT_TRUE(vdtest::RunClientUntil(env.stage, env.ui.host(), [&] { return env.stage.Commute().FGameConnected; }));
    env.message->FShown.clear();
    Reply(1, vdtest::RefusedLogin(reason));
    EXPECT_FALSE(env.stage.Commute().FGameConnected) << "closed at once";
    EXPECT_TRUE(env.stage.FSessionEnding);
    EXPECT_EQ(env.Shown().size(), 1u) << "the lost connection adds no message of its own";
    env.CloseMessage();
    EXPECT_TRUE(platform::QuitRequested());
    platform::ClearQuitRequest();
  }
}

// Each payload ends inside a different field, and the handler has to throw without having changed
// anything. For that it must read the fields through before it acts on them; an effect moved ahead
// of a read would fail here.
TEST_F(LoginHandlersTest, RepliesTooShortForTheirFieldsChangeNothing) {
  // Examples: Bytes({1, 5, 6, 7}) has three of the seed's four bytes. The cut marker announces 12
  // characters and brings five. The last one holds 1 + 4 bytes for the name, then a length of 5
  // with three characters behind it, which makes the 9 given to the constructor.
  const std::vector<std::string> cases = {
      "",
      std::string(1, '\0'),              // a refusal without its reason
      vdtest::Bytes({1, 5, 6, 7}),       // the seed cut
      vdtest::AcceptedLogin(kSeed, ""),  // no name length
      vdtest::AcceptedLogin(kSeed, std::string("\x0c"
                                               "$PWD&",
                                               6)),  // the marker cut
      vdtest::AcceptedLogin(kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerCreate, kValues, 1).substr(0, 22)),
      vdtest::AcceptedLogin(kSeed, std::string("\x04hero\x05log", 9)),  // the login text cut
  };
  for (const std::string& payload : cases) {
    SCOPED_TRACE(payload.size());
    Tvr_LoginForm& form = Waiting();
    env.stage.Connecting = true;
    env.ui.cursor().SetKind(11);
    // Called without the dispatcher, so that the exception reaches the macro.
    EXPECT_THROW(env.stage.HandleLoginResult(payload), vd::RangeError);
    EXPECT_FALSE(Ping->Enabled);
    EXPECT_TRUE(env.stage.Connecting);
    // Still the kind set above: the cursor is put back only once the reply has been read.
    EXPECT_EQ(env.ui.cursor().Kind, 11);
    EXPECT_EQ(env.stage.Stage, 1);
    EXPECT_TRUE(form.Visible);
    EXPECT_TRUE(env.Shown().empty());
  }
  // Not even a whole seed takes effect when the rest is cut (the transport
  // took it from the handshake itself).
  EXPECT_NE(env.stage.Commute().HeaderRow(), protocol::DeriveHeaderPos(kSeed).row);
  EXPECT_FALSE(Ping->Enabled);
  // An accepted reply of exactly three bytes: nothing but the cursor.
  env.stage.HandleLoginResult(vdtest::Bytes({1, 2, 3}));
  EXPECT_FALSE(Ping->Enabled);
  // The cursor was still 11 from the last cut reply. Three bytes end the handling early without a
  // throw, whereas the four bytes {1, 5, 6, 7} above are taken as a cut seed.
  EXPECT_EQ(env.ui.cursor().Kind, 0);
  EXPECT_TRUE(env.stage.Connecting);
}

// The marker for setting passwords before creating a character keeps the client in the login
// stage: it stores the creation data, hides the login form and shows the password form in its
// place.
TEST_F(LoginHandlersTest, FirstPasswordsThenCreateShowsTheFirstPasswordForm) {
  env.stage.Connecting = true;
  // The four bytes of the id differ, so a wrong byte order would show. Kind 3 sets the third of
  // the four server flags.
  Reply(1, vdtest::AcceptedLogin(
               kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, kValues, 0x01020304, 3)));
  EXPECT_TRUE(Ping->Enabled);
  EXPECT_FALSE(env.stage.Connecting);
  EXPECT_TRUE(env.stage.FSetPasswordThenCreate);
  EXPECT_EQ(env.stage.FCreationValues, kValues);
  EXPECT_EQ(env.stage.OwnId, 0x01020304);
  EXPECT_EQ(env.mainForm->FServerKind, (std::array<bool, 4>{false, false, true, false}));
  // Row and column both follow from the seed, and the transport must hold the same position as
  // this calculation.
  const protocol::HeaderPos pos = protocol::DeriveHeaderPos(kSeed);
  EXPECT_EQ(env.stage.Commute().HeaderRow(), pos.row);
  EXPECT_EQ(env.stage.Commute().HeaderColumn(), pos.column);
  EXPECT_FALSE(env.stage.LoginForm->Visible);
  ASSERT_NE(vr_DarkCodeForm, nullptr);
  EXPECT_TRUE(vr_DarkCodeForm->Visible);
  EXPECT_EQ(env.ui.menus().FFocus, vr_DarkCodeForm->Editors[0]);
  EXPECT_EQ(env.stage.Stage, 1) << "the login stage stays";
  // Nothing goes to the server yet; the request waits for the player's codes.
  EXPECT_TRUE(env.Take().empty());
}

// An expired account is kicked in the login stage and recharged over the
// same connection; the login the server then accepts is a new session, whose
// lost connection is told again.
TEST_F(LoginHandlersTest, ALoginAcceptedAfterTheExpiredAccountKickStillTellsALostConnection) {
  // Used for both logins, so the second differs from the first only by the kick in between.
  const std::string accepted =
      vdtest::AcceptedLogin(kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, kValues, 77, 3));
  Reply(1, accepted);
  // The kick names the id 77 that the accepted login gave to this client.
  Reply(5, vdtest::PayloadBuilder().Int(77).Byte(3).Bytes());
  ASSERT_NE(vr_SaveMonthCardForm, nullptr);
  // Taken out of the menu handler before the delete, so that the handler is not left with a freed
  // form; then the global is cleared for the same reason.
  env.ui.menus().UnregisterForm(vr_SaveMonthCardForm);
  delete vr_SaveMonthCardForm;
  vr_SaveMonthCardForm = nullptr;
  Reply(1, accepted);
  env.message->FShown.clear();
  // Called directly, since this test has no connection that could break. The message must appear
  // although the kick came earlier in the same client.
  env.stage.OnDisconnected();
  EXPECT_EQ(env.Shown(), std::vector<std::string>{"server connected broken. type: 12"});
}

// The kind byte is read differently by the two kinds of reply. Before a creation, 0 and 9 count
// like 1 and set the first flag; on an entry they set none. An absent kind leaves the flags alone
// in both.
TEST_F(LoginHandlersTest, ServerKindsAfterTheMarkersAndAfterANameOrEntry) {
  struct Case {
    std::optional<uint8_t> kind;
    std::array<bool, 4> creation, entry;
  };
  const std::vector<Case> cases = {
      {0, {true, false, false, false}, {false, false, false, false}},
      {9, {true, false, false, false}, {false, false, false, false}},
      {1, {true, false, false, false}, {true, false, false, false}},
      {2, {false, true, false, false}, {false, true, false, false}},
      {4, {false, false, false, true}, {false, false, false, true}},
      {std::nullopt, {false, false, false, false}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind ? static_cast<int>(*c.kind) : -1);
    env.mainForm->FServerKind = {};
    env.stage.HandleLoginResult(vdtest::AcceptedLogin(
        kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, kValues, 7, c.kind)));
    EXPECT_EQ(env.mainForm->FServerKind, c.creation);
    // Cleared between the two replies, so that a flag from the creation reply cannot pass for one
    // set by the entry.
    env.mainForm->FServerKind = {};
    env.stage.HandleLoginResult(vdtest::AcceptedLogin(
        kSeed, vdtest::LoginForEntry(protocol::kLoginMarkerPasswordThenEnter, "text", kValues, 7, c.kind)));
    EXPECT_EQ(env.mainForm->FServerKind, c.entry);
  }
  // After a character's name the same bytes as after the entry marker.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind ? static_cast<int>(*c.kind) : -1);
    env.mainForm->FServerKind = {};
    env.stage.HandleLoginResult(
        vdtest::AcceptedLogin(kSeed, vdtest::LoginForEntry("Hero", "text", kValues, 7, c.kind)));
    EXPECT_EQ(env.mainForm->FServerKind, c.entry);
    // A reply with a name makes the client send its character request; these are thrown away here.
    env.Take();
  }
  // The kind after an entry is read only with one byte more behind it.
  env.mainForm->FServerKind = {};
  std::string rest = vdtest::LoginForEntry(protocol::kLoginMarkerPasswordThenEnter, "text", kValues, 7, 3);
  rest.pop_back();
  env.stage.HandleLoginResult(vdtest::AcceptedLogin(kSeed, rest));
  // Kind 3 would set the third flag, so four false ones show that the last byte was left unread.
  EXPECT_EQ(env.mainForm->FServerKind, (std::array<bool, 4>{}));
}

// The id at the end of a reply may be shorter than four bytes, and its length decides how it is
// read.
TEST_F(LoginHandlersTest, OwnIdFromTheBytesPresent) {
  struct Case {
    std::string idBytes;
    int32_t id;
    bool fits;
  };
  // The low byte comes first: 0x34, 0x12 gives 0x1234 with two bytes as with four. Three bytes
  // give 0 and not a partial number. 0x80 in the top byte makes 2147483648, one more than an
  // int32_t holds, and is a range error.
  const std::vector<Case> cases = {
      {vdtest::Bytes({0x34, 0x12, 0, 0}), 0x1234, true},
      {vdtest::Bytes({0x34, 0x12}), 0x1234, true},
      {vdtest::Bytes({0x34}), 0x34, true},
      {vdtest::Bytes({1, 2, 3}), 0, true},
      {"", 0, true},
      {vdtest::Bytes({0, 0, 0, 0x80}), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idBytes.size());
    // None of the cases yields -1, so it shows whether the id was written.
    env.stage.OwnId = -1;
    // Put together by hand, because LoginForCreation takes the id as a number and these cases need
    // it cut to a chosen length.
    std::string rest = std::string(1, 12) + std::string(protocol::kLoginMarkerPasswordThenCreate) + vdtest::Bytes({0});
    rest += std::string(kValues.begin(), kValues.end()) + c.idBytes;
    if (c.fits) {
      env.stage.HandleLoginResult(vdtest::AcceptedLogin(kSeed, rest));
      EXPECT_EQ(env.stage.OwnId, c.id);
    } else {
      EXPECT_THROW(env.stage.HandleLoginResult(vdtest::AcceptedLogin(kSeed, rest)), vd::RangeError);
      EXPECT_EQ(env.stage.OwnId, -1);
    }
  }
}

// The plain create marker leaves the login stage at once: the login form is gone and the
// new-character form has the seven values, widened to int32_t.
TEST_F(LoginHandlersTest, CreateLeavesForTheNewCharacterStage) {
  Reply(1, vdtest::AcceptedLogin(kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerCreate, kValues, 77)));
  EXPECT_EQ(env.stage.Stage, 2);
  EXPECT_EQ(env.stage.LoginForm, nullptr);
  ASSERT_NE(vr_NewRoleForm, nullptr);
  EXPECT_EQ(vr_NewRoleForm->FValues, (std::array<int32_t, 7>{21, 22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(env.ui.menus().FFocus, vr_NewRoleForm->NameEdit);
}

// A reply with a character's name sends four requests in a fixed order: two file reports, the
// identification and the character request. The stage itself does not change yet; NextStage holds
// the target.
TEST_F(LoginHandlersTest, ANameRequestsTheCharacterWithTheChecksumsFirst) {
  for (std::string_view file : kCheckedDataFiles) env.dir.WriteFile(std::string(file), "");
  Reply(1, vdtest::AcceptedLogin(kSeed, vdtest::LoginForEntry("Hero", "login", kValues, 4711, 3)));
  const auto sent = env.Take();
  ASSERT_EQ(sent.size(), 4u);
  // Each report is two leading bytes and 68 zeros, 70 bytes together, for the empty files written
  // above.
  EXPECT_EQ(sent[0], (std::string{116, 2} + std::string(68, '\0')));
  EXPECT_EQ(sent[1], (std::string{116, 1} + std::string(68, '\0')));
  // Only the code is compared here. The integration test for a new character checks the
  // identification byte by byte.
  EXPECT_EQ(sent[2][0], 24);
  // The braces make a string of two bytes, 25 and 1. With parentheses it would be 25 copies of the
  // byte 1.
  EXPECT_EQ(sent[3], (std::string{25, 1}));
  EXPECT_EQ(env.stage.NextStage, 3);
  EXPECT_TRUE(env.stage.FEnteringGame);
  EXPECT_EQ(env.stage.FRoleName1, "Hero");
  EXPECT_EQ(env.stage.SlotCount, 1);
  EXPECT_EQ(env.stage.FLoginText, "login");
  EXPECT_EQ(env.stage.FLoginBytes, kValues);
  EXPECT_EQ(env.stage.OwnId, 4711);
  EXPECT_EQ(env.mainForm->FServerKind, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(env.stage.Stage, 1) << "the enter-world message moves on";
}

// The result byte alone does not decide what is shown. Result 0 is a message box while a first
// password is being set and a mere notice when the player changes an existing one.
TEST_F(LoginHandlersTest, PasswordReplies) {
  struct Case {
    const char* name;
    bool create, enter;
    uint8_t result;
    std::string message;  // the message box (its OK quits)
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"first setting failed", true, false, 0, GBK("第一次设定密码失败，游戏即将结束"), ""},
      {"change failed", false, false, 0, "", GBK("更改密码失败")},
      {"change done", false, false, 1, "", GBK("更改密码成功")},
      {"second code failed", false, false, 3, GBK("设定暗码失败，游戏即将结束"), ""},
      {"same second code", true, false, 4, GBK("设定暗密码与原先暗密码相同,请重新设定"), ""},
      {"same password", false, true, 5, GBK("设定密码与原先密码相同,请重新设定"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags are set in every round, so a case does not inherit the mode of the one before.
    env.stage.FSetPasswordThenCreate = c.create;
    env.stage.FSetPasswordThenEnter = c.enter;
    env.message->FShown.clear();
    notes.FNotices.clear();
    Reply(22, std::string(1, static_cast<char>(c.result)));
    EXPECT_EQ(env.Shown(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    // Unlike the quitting login refusals, these replies do not mark the session as ending, though
    // the OK of their box quits as well.
    EXPECT_FALSE(env.stage.FSessionEnding);
    if (!c.message.empty()) {
      env.CloseMessage();
      EXPECT_TRUE(platform::QuitRequested());
      platform::ClearQuitRequest();
    }
  }
}

// Result 2 makes the client send the old password, the new one and the second code under code 20,
// in this order and in lower case: "SECRET" goes out as "secret". The three are wiped right after.
TEST_F(LoginHandlersTest, TheFinalConfirmationSendsTheKeptCodesAndForgetsThem) {
  env.stage.Password = "SECRET";
  env.stage.SetNewPassword("NEWPASS");
  env.stage.SetSecondCode("CODE12");
  Reply(22, std::string(1, 2));
  EXPECT_EQ(env.Take(),
            std::vector<std::string>{
                std::string(1, 20) +
                vdtest::PayloadBuilder().String16("secret").String16("newpass").String16("code12").Bytes()});
  EXPECT_TRUE(env.stage.Password.empty());
  EXPECT_TRUE(env.stage.NewPassword.empty());
  EXPECT_TRUE(env.stage.SecondCode.empty());
}

TEST_F(LoginHandlersTest, TheFirstSettingsSuccessGoesOnOnce) {
  // Then create: on to the new-character stage.
  env.stage.FSetPasswordThenCreate = true;
  Reply(22, std::string(1, 1));
  EXPECT_EQ(env.stage.Stage, 2);
  EXPECT_FALSE(env.stage.FSetPasswordThenCreate) << "a later password change is an ordinary one";
  // The same reply again, now without the flag: it is told as an ordinary change and the stage
  // stays where it is.
  Reply(22, std::string(1, 1));
  EXPECT_EQ(env.stage.Stage, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("更改密码成功")});
}

// The counterpart with an existing character: the client sends the same identification and
// character request as after a login with a name, and clears the flag so that this happens once.
TEST_F(LoginHandlersTest, TheFirstSettingsSuccessEntersWithTheCharacter) {
  env.stage.FSetPasswordThenEnter = true;
  Reply(22, std::string(1, 1));
  const auto sent = env.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 24);
  EXPECT_EQ(sent[1], (std::string{25, 1}));
  EXPECT_EQ(env.stage.NextStage, 3);
  EXPECT_TRUE(env.stage.FEnteringGame);
  EXPECT_FALSE(env.stage.FSetPasswordThenEnter);
}

// An empty payload has no result byte to read. The handlers are called directly, so that the
// exception can be seen.
TEST_F(LoginHandlersTest, ShortPasswordAndNameRepliesAreRangeErrors) {
  EXPECT_THROW(env.stage.HandlePasswordResult(""), vd::RangeError);
  EXPECT_THROW(env.stage.HandleNewRoleResult(""), vd::RangeError);
  EXPECT_THROW(env.stage.HandleDeleteRoleResult(""), vd::RangeError);
  EXPECT_THROW(env.stage.HandleOrgRecallVote(""), vd::RangeError);
}

TEST_F(LoginHandlersTest, ANameIsRequestedEvenWithoutItsDataFiles) {
  // No data file is there: no checksum report goes out (a report of files
  // that were not read would be false), the character request does.
  Reply(1, vdtest::AcceptedLogin(kSeed, vdtest::LoginForEntry("Hero", "login", kValues, 4711)));
  const auto sent = env.Take();
  // Two requests, against four when the checked files exist.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 24);
  EXPECT_EQ(sent[1], (std::string{25, 1}));
  EXPECT_TRUE(env.stage.FEnteringGame);
}

TEST_F(LoginHandlersTest, DeletionReplies) {
  // Deleted: the box's OK closes the connection and quits.
  Reply(54, std::string(1, 1));
  EXPECT_EQ(env.Shown(), std::vector<std::string>{GBK("删除角色成功，游戏即将结束")});
  // The box alone does not quit; the player still has to press OK.
  EXPECT_FALSE(platform::QuitRequested());
  env.CloseMessage();
  EXPECT_TRUE(platform::QuitRequested());
  // Cleared so that no request is left over for a later test.
  platform::ClearQuitRequest();
  // Failed: a notice only; other results nothing.
  env.message->FShown.clear();
  Reply(54, std::string(1, 2));
  Reply(54, std::string(1, 3));
  // A message with another code, which must add neither a notice nor a box.
  Reply(3, "anything");
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("删除角色失败")});
  EXPECT_TRUE(env.Shown().empty());
}

}  // namespace
