// The client from start-up to shut-down, headless, against the loopback
// gateway and a generated installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form2.h"
#include "app/frame_tick.h"
#include "app/game_set.h"
#include "app/ping.h"
#include "app/settings.h"
#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/data_root.h"
#include "support/agreement_writer.h"
#include "support/demo_data.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"

namespace {

class RefusingView : public TAgreementView {
 public:
  TModalResult ShowModal(TForm2&) override { return TModalResult::mrCancel; }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo = vdtest::WriteDemoInstallation(dir.Path());
    InitDataRoots(demo.ProgramDir);
    platform::ClearQuitRequest();
    UnitStartUp();
  }
  void TearDown() override {
    form.reset();
    UnitEnd();
    platform::ClearQuitRequest();
    LoginAccount.clear();
    LoginPassword.clear();
  }

  std::vector<std::string> Args(uint16_t port, std::vector<std::string> extra = {}) {
    std::vector<std::string> a{"-r",       kLauncherTag, "-gwsip",    "127.0.0.1", "-gwsport", std::to_string(port),
                               "-account", "hero",       "-password", "s3cret"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  bool Start(const std::vector<std::string>& args) {
    form = std::make_unique<TForm1>(demo.ProgramDir);
    return form->FormCreate(args);
  }
  // Wait: give the loopback socket a moment first (frames that expect traffic).
  void Frame(bool wait = false) {
    if (wait && vr_Commute) vr_Commute->WaitSocket(5);
    host->Advance(20);
    form->RunOnce();
  }
  // Frames until done() holds, at most n of them.
  bool FramesUntil(const std::function<bool()>& done, int n = 500) {
    for (int i = 0; i < n && !done(); ++i) Frame(true);
    return done();
  }
  void Key(uint16_t key) {
    platform::InputEvent ev;
    ev.kind = platform::InputKind::KeyDown;
    ev.key = key;
    host->PushInput(ev);
  }
  // Starts, leaves the intro and answers the login; the server then has the
  // client's login request.
  vdtest::DecodedRequest LogIn(vdtest::TestGateway& gw) {
    EXPECT_TRUE(Start(Args(gw.Port())));
    Frame();
    Key(13);
    Frame();
    EXPECT_TRUE(gw.Accept());
    EXPECT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
    auto req = gw.NextRequest();
    EXPECT_TRUE(req.has_value());
    return req.value_or(vdtest::DecodedRequest{});
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo;
  std::unique_ptr<TForm1> form;
};

TEST_F(ShellTest, IntroIsDrawnAndAKeyStartsTheLogin) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  ASSERT_NE(vr_StageCtrl, nullptr);
  EXPECT_EQ(vr_StageCtrl->Stage, 0);
  Frame();
  ASSERT_EQ(host->FramesPresented(), 1);
  const auto& px = host->LastFrame();
  EXPECT_NE(std::count(px.begin(), px.end(), 0), static_cast<long>(px.size())) << "intro picture drawn";

  Key(13);
  Frame();
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
  EXPECT_TRUE(vr_StageCtrl->Connecting);
  ASSERT_TRUE(gw.Accept());
  ASSERT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto req = gw.NextRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->code, 1);
  EXPECT_NE(req->payload.find("hero"), std::string::npos);
  EXPECT_NE(req->payload.find("s3cret"), std::string::npos);
  // A second key does not leave the login stage.
  Key(13);
  Frame();
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
}

TEST_F(ShellTest, KeepAliveStartsWithTheLoginResult) {
  vdtest::TestGateway gw;
  LogIn(gw);
  for (int i = 0; i < 1600; ++i) Frame();  // 32 s without a login result
  EXPECT_TRUE(gw.TakeReceived().empty());
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}));
  ASSERT_TRUE(FramesUntil([] { return Ping->Enabled; }));
  for (int i = 0; i < 1490; ++i) Frame();
  EXPECT_TRUE(gw.TakeReceived().empty()) << "nothing before 30 s";
  auto req = [&] {
    for (int i = 0; i < 20; ++i) {
      Frame(true);
      auto got = gw.TakeReceived();
      if (!got.empty()) return std::optional<vdtest::DecodedRequest>(got.front());
    }
    return std::optional<vdtest::DecodedRequest>();
  }();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->code, 0xAA);
}

TEST_F(ShellTest, ServerOrderedDisconnectLogsInOnTheSecondServer) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}));
  FramesUntil([] { return Ping->Enabled; });
  vr_StageCtrl->OwnId = 4711;
  ServerSwitchKey = 99;  // the server's switch order
  gw.CloseClient();
  ASSERT_TRUE(FramesUntil([this] { return form->SecondServerLoginDone; }));
  EXPECT_TRUE(vr_Commute->FSecondServer);
  EXPECT_TRUE(host->Messages().empty());
  EXPECT_FALSE(platform::QuitRequested());
  ASSERT_TRUE(gw.Accept());
  ASSERT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto req = gw.NextRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->code, 1);
  EXPECT_NE(req->payload.find("4711"), std::string::npos);
  EXPECT_NE(req->payload.find("580946"), std::string::npos);
}

TEST_F(ShellTest, LostConnectionShowsTheMessageAndQuits) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.CloseClient();
  ASSERT_TRUE(FramesUntil([] { return platform::QuitRequested(); }));
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, "server connected broken. type: 12");
  EXPECT_FALSE(vr_Commute->FGameConnected);
  EXPECT_EQ(vr_StageCtrl->Password, "plokmijnuh") << "credentials wiped";
  EXPECT_EQ(platform::ExitCode(), 0);
}

TEST_F(ShellTest, KickedOutsideTheGameShowsTheTransferMessage) {
  vdtest::TestGateway gw;
  LogIn(gw);
  vr_StageCtrl->Kicked = true;
  gw.CloseClient();
  ASSERT_TRUE(FramesUntil([] { return platform::QuitRequested(); }));
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, GBK("网路传输中断，游戏即将结束"));
}

TEST_F(ShellTest, FiftyOneSocketErrorsEndTheGameFiftyDoNot) {
  vdtest::TestGateway gw;
  LogIn(gw);
  int code = 10054;
  for (int i = 0; i < 50; ++i) vr_StageCtrl->OnSocketError(platform::SocketErrorKind::Receive, code);
  EXPECT_EQ(code, 0) << "the socket raises nothing";
  EXPECT_FALSE(platform::QuitRequested());
  EXPECT_TRUE(host->Messages().empty());
  vr_StageCtrl->OnSocketError(platform::SocketErrorKind::Send, code);
  EXPECT_TRUE(platform::QuitRequested());
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, GBK("网路传输错误，游戏即将结束"));
}

TEST_F(ShellTest, ConnectionThatNeverCompletesEndsSilentlyAfterFiftySeconds) {
  uint16_t deadPort;
  {
    vdtest::TestGateway gw;  // a port nobody listens on once it is gone
    deadPort = gw.Port();
  }
  ASSERT_TRUE(Start(Args(deadPort)));
  Frame();
  Key(13);
  Frame();
  ASSERT_TRUE(vr_StageCtrl->Connecting);
  for (int i = 0; i < 2490 && !platform::QuitRequested(); ++i) Frame();
  EXPECT_FALSE(platform::QuitRequested()) << "not before 50 s";
  for (int i = 0; i < 20 && !platform::QuitRequested(); ++i) Frame();
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_TRUE(host->Messages().empty());
  EXPECT_EQ(vr_StageCtrl->Account, "qzwxecrvtb") << "credentials wiped";
}

TEST_F(ShellTest, FormDestroySavesTheOptionsAfterAGame) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  vr_StageCtrl->OwnId = 42;
  vr_GameSet->SetSpecial(TSpecialOption::AutoReconnect, 1);
  form->FormDestroy();
  std::string other = dir.ReadFile("zudiz/Other.dat");
  EXPECT_EQ(other, std::string("\x00\x01", 2));
  EXPECT_NE(dir.ReadFile("zudiz/GameSetting.ini").find("ChineseType"), std::string::npos);
  EXPECT_TRUE(dir.Exists("share/prlfile/gn30000000042.prl"));
  EXPECT_EQ(vr_StageCtrl, nullptr);
}

// Each start-up halt: its message and its exit code; nothing is saved.
TEST_F(ShellTest, StartUpHalts) {
  const std::string launcher = GBK("无法单独启动客户端，需要通过登陆器启动！");
  const std::string version = GBK("版本错误！请先安装资料片「风云再起」后再进行游戏。");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> prepare;
    std::string message;  // empty: none shown
    int exitCode;
  };
  auto remove = [this](const char* rel) { std::filesystem::remove(dir.Path() + rel); };
  auto base = Args(4000);
  std::vector<Case> cases = {
      {"no launcher tag", {"-gwsip", "127.0.0.1", "-gwsport", "4000"}, {}, launcher, 0},
      {"wrong launcher tag", {"-r", "other", "-gwsip", "127.0.0.1", "-gwsport", "4000"}, {}, launcher, 0},
      {"no port", {"-r", kLauncherTag, "-gwsip", "127.0.0.1"}, {}, launcher, 0},
      {"port last without value", {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport"}, {}, launcher, 0},
      {"port not a number", {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "80x"}, {}, launcher, 0},
      {"missing pack", base, [&] { remove("share/role/npc32.mrg"); }, version, 0},
      {"pack too small", base, [&] { std::filesystem::resize_file(dir.Path() + "share/role/npc31.mrg", 35999999); },
       version, 0},
      {"no effect table", base, [&] { remove("share/dat/Effect.dat"); }, "do not find <dat\\Effect.dat>", 1},
      {"no daily-login table", base, [&] { remove("share/dat/DayLoginItem.dat"); },
       "do not find <dat\\DayLoginItem.dat>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo = vdtest::WriteDemoInstallation(dir.Path());
    remove("zudiz/Other.dat");
    if (c.prepare) c.prepare();
    platform::ClearQuitRequest();
    host->ClearMessages();
    UnitEnd();
    UnitStartUp();
    EXPECT_FALSE(Start(c.args));
    EXPECT_TRUE(form->Halting);
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(platform::ExitCode(), c.exitCode);
    ASSERT_FALSE(host->Messages().empty());
    EXPECT_NE(host->Messages().back().text.find(c.message), std::string::npos);
    form->FormDestroy();
    EXPECT_TRUE(dir.Exists("zudiz/Other.dat"));
    // The glyph-set step stores the Chinese type itself; before it nothing may.
    if (c.message == launcher) EXPECT_EQ(dir.ReadFile("zudiz/GameSetting.ini"), "") << "no saving after a halt";
    EXPECT_FALSE(dir.Exists("share/prlfile/gn30000000000.prl"));
    form.reset();
  }
}

TEST_F(ShellTest, RefusedAgreementHaltsBeforeTheTables) {
  vdtest::TestGateway gw;
  InitDataRoots(demo.ProgramDir);
  std::filesystem::remove(dir.Path() + "share/dat/Effect.dat");  // would halt with code 1 if reached
  vdtest::WriteAgreement(dir, {GBK("第一条")});
  std::filesystem::rename(dir.Path() + "agrees.dat", demo.ProgramDir + "agrees.dat");
  RefusingView view;
  form = std::make_unique<TForm1>(demo.ProgramDir);
  form->AgreementView = &view;
  EXPECT_FALSE(form->FormCreate(Args(gw.Port(), {"-showcontract"})));
  EXPECT_TRUE(form->Halting);
  EXPECT_EQ(platform::ExitCode(), 0);
  EXPECT_TRUE(host->Messages().empty());
}

TEST(ServerDateTime, AdvancesByWholeSecondsAndKeepsTheRemainder) {
  struct Case {
    double time;
    uint32_t tick, now;
    double wantTime;
    uint32_t wantTick;
  };
  const double sec = 1.0 / 86400;
  for (const Case& c : std::vector<Case>{
           {0, 1000, 5000, 0, 1000},                       // none received: stays 0
           {100, 1000, 3900, 100 + 2 * sec, 3000},         // 2.9 s: two seconds, 0.9 kept
           {100, 1000, 1999, 100, 1000},                   // under a second: nothing
           {100, 0xFFFFFC18u, 2000, 100 + 3 * sec, 2000},  // across the wrap
       }) {
    double t = c.time;
    uint32_t tick = c.tick;
    AdvanceServerDateTime(t, tick, c.now);
    EXPECT_DOUBLE_EQ(t, c.wantTime);
    EXPECT_EQ(tick, c.wantTick);
  }
  // Ten frames of 900 ms: nine seconds pass, not zero.
  double t = 100;
  uint32_t tick = 0;
  for (uint32_t now = 900; now <= 9000; now += 900) AdvanceServerDateTime(t, tick, now);
  EXPECT_NEAR((t - 100) * 86400, 9.0, 1e-6);
}

}  // namespace
