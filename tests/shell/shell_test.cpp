// The client from start-up to shut-down, headless, against the loopback
// gateway and a generated installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form2.h"
#include "app/game_main.h"
#include "app/game_set.h"
#include "app/ping.h"
#include "app/receive_server_code93.h"
#include "app/stage_ctrl.h"
#include "base/client_version.h"
#include "base/data_root.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/qm_handle.h"
#include "battle/qm_menu.h"
#include "data/cache_pictures.h"
#include "features/economy/bank/back_handle.h"
#include "features/growth/show_map.h"
#include "features/minigames/player_jump.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/important_mes.h"
#include "handlers/rank_union.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/build_info.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "resources/display_surfaces.h"
#include "resources/plain_pic.h"
#include "support/agreement_writer.h"
#include "support/demo_data.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"
#include "support/ui_recording_canvas.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/qrcode_manager.h"
#include "ui/cursor.h"
#include "ui/dialog_form.h"
#include "ui/input_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "ui/ok_cancel_form.h"
#include "ui/select_talker_form.h"
#include "ui/talker_pop.h"
#include "ui/widget_canvas.h"
#include "windows/control/channel_pop.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/date_pop.h"
#include "windows/control/info_form.h"
#include "windows/control/info_form2.h"
#include "windows/control/login_form.h"
#include "windows/control/month_pop.h"
#include "windows/control/new_role_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"
#include "windows/control/wugon_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/keld_group_pic_form.h"
#include "windows/items/keld_map_form.h"
#include "windows/items/marn_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// What follows the seed of an accepted login that sends the account to its
// first passwords: nothing is requested until the player has typed them.
const std::string kFirstPasswordsFirst =
    vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, {10, 10, 10, 10, 10, 10, 10}, 42);

class RefusingView : public TAgreementView {
 public:
  TModalResult ShowModal(TForm2&) override { return TModalResult::mrCancel; }
};

class ShellTest : public vdtest::ShellFixture {
 protected:
  // The registered windows from the given one on, bottom to top.
  static std::vector<Tvr_GrBasic*> FormsFrom(Tvr_GrBasic* first) {
    std::vector<Tvr_GrBasic*> out;
    bool on = false;
    for (int32_t i = 0; i < MenuHandler->Forms().Count(); ++i) {
      Tvr_GrBasic* f = MenuHandler->Forms().Get(i);
      on = on || f == first;
      if (on) out.push_back(f);
    }
    return out;
  }
};

TEST_F(ShellTest, IntroIsDrawnAndAKeyStartsTheLogin) {
  vdtest::TestGateway gw;
  ClientVersion.clear();  // the start-up reads it from the program file
  ASSERT_TRUE(Start(Args(gw.Port())));
  EXPECT_EQ(ClientVersion, VARDELIN_VERSION_TEXT);
  ASSERT_NE(vr_StageCtrl, nullptr);
  EXPECT_EQ(vr_StageCtrl->Stage, 0);
  Frame();
  ASSERT_EQ(host->FramesPresented(), 1);
  const auto& px = host->LastFrame();
  EXPECT_NE(std::count(px.begin(), px.end(), 0), static_cast<long>(px.size())) << "intro picture drawn";

  Key(13);
  Frame();
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
  SubmitLogin();
  EXPECT_TRUE(vr_StageCtrl->Connecting);
  ASSERT_TRUE(gw.Accept());
  ASSERT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto req = gw.NextRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->code, 1);
  EXPECT_NE(req->payload.find("hero"), std::string::npos);
  EXPECT_NE(req->payload.find("s3cret"), std::string::npos);
  EXPECT_NE(req->payload.find(VARDELIN_VERSION_TEXT), std::string::npos);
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
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}), kFirstPasswordsFirst);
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
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}), kFirstPasswordsFirst);
  FramesUntil([] { return Ping->Enabled; });
  vr_StageCtrl->OwnId = 4711;
  vr_MsgSender->FReportX = 5;
  vr_MsgSender->FReportY = 6;
  vr_MsgSender->FWalkCount = 2;
  ServerSwitchKey = 99;  // the server's switch order
  gw.CloseClient();
  ASSERT_TRUE(FramesUntil([this] { return form->SecondServerLoginDone; }));
  EXPECT_EQ(vr_MsgSender->FReportX, 0);
  EXPECT_EQ(vr_MsgSender->FReportY, 0);
  EXPECT_EQ(vr_MsgSender->FWalkCount, 0) << "the walk counter starts again";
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

// The end of a connection is told in the game's own message box; its OK quits.
// A kick of the own character closes the connection itself: outside the game
// the disconnect tells its end before the kick's reason, in the game the
// reason alone is told.
TEST_F(ShellTest, ConnectionEndsAreToldInTheMessageBoxWhoseOkQuits) {
  const std::string broken = "server connected broken. type: 12";
  const std::string cut = GBK("网路传输中断，游戏即将结束");
  const std::string failing = GBK("网路传输错误，游戏即将结束");
  const auto kick = [](int32_t Id, uint8_t Reason) {
    return std::string(vdtest::PayloadBuilder().Int(Id).Byte(Reason));
  };
  struct Case {
    const char* name;
    bool inGame;
    std::function<void(vdtest::TestGateway&)> end;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"lost connection", false, [](vdtest::TestGateway& gw) { gw.CloseClient(); }, {broken}},
      {"kicked outside the game",
       false,
       [&](vdtest::TestGateway& gw) {
         gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}), kFirstPasswordsFirst);  // own id 42
         gw.SendMessage(5, kick(42, 4));
       },
       {cut, GBK("密码错误，游戏即将结束")}},
      {"kicked in the game",
       true,
       [&](vdtest::TestGateway& gw) { gw.SendMessage(5, kick(4711, 10)); },
       {GBK("帐号已有人使用，游戏即将结束")}},
      {"disconnect error",
       false,
       [](vdtest::TestGateway&) {
         int code = 10054;
         vr_StageCtrl->OnSocketError(platform::SocketErrorKind::Disconnect, code);
       },
       {cut}},
      {"51 send or receive errors, 50 do not",
       false,
       [](vdtest::TestGateway&) {
         int code = 10054;
         for (int i = 0; i < 50; ++i) vr_StageCtrl->OnSocketError(platform::SocketErrorKind::Receive, code);
         EXPECT_EQ(code, 0) << "the socket raises nothing";
         EXPECT_TRUE(vr_MessageForm->FShown.empty());
         vr_StageCtrl->OnSocketError(platform::SocketErrorKind::Send, code);
       },
       {failing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vdtest::TestGateway gw;
    if (c.inGame) {
      EnterWorldOnMap1000(gw);
      ASSERT_FALSE(HasFatalFailure());
      vr_MessageForm->FShown.clear();
    } else {
      LogIn(gw);
    }
    c.end(gw);
    ASSERT_TRUE(FramesUntil([&] { return vr_MessageForm->FShown.size() >= c.messages.size(); }));
    Frame(true);
    EXPECT_EQ(vr_MessageForm->FShown, c.messages);
    EXPECT_TRUE(host->Messages().empty()) << "no desktop box";
    Frame();
    EXPECT_TRUE(vr_MessageForm->Visible);
    EXPECT_FALSE(platform::QuitRequested()) << "the frames go on until OK";
    vr_MessageForm->CloseClick();
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(vr_StageCtrl->Password, "plokmijnuh") << "credentials wiped";
    EXPECT_EQ(platform::ExitCode(), 0);
    form->FormDestroy();
    form.reset();
    UnitEnd();
    platform::ClearQuitRequest();
    UnitStartUp();
  }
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
  SubmitLogin();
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
  EnterGame(gw);
  vr_GameSet->SetSpecial(TSpecialOption::AutoReconnect, 1);
  form->FormDestroy();
  std::string other = dir.ReadFile("zudiz/Other.dat");
  EXPECT_EQ(other, std::string("\x00\x01", 2));
  EXPECT_NE(dir.ReadFile("zudiz/GameSetting.ini").find("ChineseType"), std::string::npos);
  EXPECT_TRUE(dir.Exists("share/prlfile/gn30000000042.prl"));
  EXPECT_EQ(vr_StageCtrl, nullptr);
}

// The file the shut-down writes is the one the next game entry reads.
TEST_F(ShellTest, TheOptionsSavedAtTheEndAreLoadedAtTheNextGameEntry) {
  {
    vdtest::TestGateway gw;
    EnterGame(gw);
    ASSERT_NE(vr_GameSet->Colors[3], 0x1234);
    vr_GameSet->Colors[3] = 0x1234;  // a colour of the player's choice
    form->FormDestroy();
    form.reset();
  }
  EXPECT_TRUE(dir.Exists("share/prlfile/" + Tvr_GameSet::OptionsFileName(42)));
  Restart();
  vdtest::TestGateway gw;
  EnterGame(gw);
  EXPECT_EQ(vr_GameSet->Colors[3], 0x1234);
}

// Before the game stage the options are still the defaults: the character's
// file is left as it is.
TEST_F(ShellTest, FormDestroyOutsideTheGameKeepsTheOptionsFile) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  vr_StageCtrl->LeaveStage();
  vr_StageCtrl->OwnId = 42;  // as the login result sets it
  dir.WriteFile("share/prlfile/gn30000000042.prl", "kept");
  form->FormDestroy();
  EXPECT_EQ(dir.ReadFile("share/prlfile/gn30000000042.prl"), "kept");
}

// Entering a stage forgets the remembered hover only: the window that was
// under the mouse stays registered.
TEST_F(ShellTest, EnteringAStageForgetsOnlyTheRememberedHover) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  ASSERT_TRUE(MenuHandler->IsRegistered(vr_MessageForm));
  MenuHandler->FLastHover = vr_MessageForm;
  vr_StageCtrl->LeaveStage();
  ASSERT_EQ(vr_StageCtrl->Stage, 1);
  EXPECT_EQ(MenuHandler->FLastHover, nullptr);
  EXPECT_TRUE(MenuHandler->IsRegistered(vr_MessageForm));
}

// Each start-up halt: its message (on stderr as well, with no desktop to
// show it), a failing exit code, and nothing saved; Other.dat is rewritten
// only by a start-up that got as far as reading it.
TEST_F(ShellTest, StartUpHalts) {
  const std::string launcher = GBK("无法单独启动客户端，需要通过登陆器启动！");
  const std::string version = GBK("版本错误！请先安装资料片「风云再起」后再进行游戏。");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> prepare;
    std::string message;
    bool readsOtherDat;
  };
  auto remove = [this](const char* rel) { std::filesystem::remove(dir.Path() + rel); };
  auto base = Args(4000);
  std::vector<Case> cases = {
      {"no launcher tag", {"-gwsip", "127.0.0.1", "-gwsport", "4000"}, {}, launcher, false},
      {"wrong launcher tag", {"-r", "other", "-gwsip", "127.0.0.1", "-gwsport", "4000"}, {}, launcher, false},
      {"no port", {"-r", kLauncherTag, "-gwsip", "127.0.0.1"}, {}, launcher, false},
      {"port last without value", {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport"}, {}, launcher, false},
      {"port not a number", {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "80x"}, {}, launcher, false},
      {"missing pack", base, [&] { remove("share/role/npc32.mrg"); }, version, false},
      {"pack too small", base, [&] { std::filesystem::resize_file(dir.Path() + "share/role/npc31.mrg", 35999999); },
       version, false},
      {"no effect table", base, [&] { remove("share/dat/Effect.dat"); }, "do not find <dat\\Effect.dat>", true},
      {"effect table is a folder", base,
       [&] {
         remove("share/dat/Effect.dat");
         std::filesystem::create_directory(dir.Path() + "share/dat/Effect.dat");
       },
       "do not find <dat\\Effect.dat>", true},
      {"no daily-login table", base, [&] { remove("share/dat/DayLoginItem.dat"); },
       "do not find <dat\\DayLoginItem.dat>", true},
  };
  host->SetDesktop(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.Path() + "share/dat/Effect.dat");
    demo = vdtest::WriteDemoInstallation(dir.Path());
    dir.WriteFile("zudiz/Other.dat", std::string("\x01\x00", 2));  // full screen, asked before a depth change
    if (c.prepare) c.prepare();
    Restart();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start(c.args));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form->Halting);
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(platform::ExitCode(), 1);
    ASSERT_FALSE(host->Messages().empty());
    EXPECT_NE(host->Messages().back().text.find(c.message), std::string::npos);
    EXPECT_NE(said.find(platform::GbkToUtf8(c.message)), std::string::npos) << said;
    form->FormDestroy();
    EXPECT_EQ(dir.ReadFile("zudiz/Other.dat"), std::string(c.readsOtherDat ? "\x01\x01" : "\x01\x00", 2));
    // The glyph-set step stores the Chinese type itself; before it nothing may.
    if (c.message == launcher) {
      EXPECT_EQ(dir.ReadFile("zudiz/GameSetting.ini"), "") << "no saving after a halt";
    }
    EXPECT_FALSE(dir.Exists("share/prlfile/gn30000000000.prl"));
    form.reset();
  }
  host->SetDesktop(true);
}

// Started without the launcher: its one message, and nothing made after it
// (no assistant or card redemption window, no second box of theirs); the
// arguments are wiped all the same.
TEST_F(ShellTest, AHaltedStartCreatesNothingMore) {
  host->SetDesktop(false);
  Restart();
  form = std::make_unique<TForm1>(demo.ProgramDir);
  std::vector<std::string> args = {"-gwsip", "127.0.0.1", "-gwsport", "4000", "secret-word"};
  const size_t before = host->Messages().size();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartClient(*form, args));
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(host->Messages().size(), before + 1);
  EXPECT_NE(host->Messages().back().text.find(GBK("需要通过登陆器启动")), std::string::npos);
  EXPECT_EQ(Form3, nullptr);
  EXPECT_EQ(Form4, nullptr);
  EXPECT_TRUE(std::all_of(args.begin(), args.end(), [](const std::string& a) { return a.empty(); }));
  form->FormDestroy();
  form.reset();
  host->SetDesktop(true);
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
  EXPECT_EQ(platform::ExitCode(), 1);
  EXPECT_TRUE(host->Messages().empty());
}

// The first surface makes the cursor, the window manager and the shared
// dialogs, reads the staff sets, then makes the stage controller; the battle
// objects live with the surfaces, the rankings and the QR codes with the run.
TEST_F(ShellTest, StartUpMakesTheSharedObjectsInOrder) {
  vdtest::TestGateway gw;
  std::filesystem::create_directories(demo.ProgramDir + "setting");
  std::filesystem::create_directories(demo.ProgramDir + "log");
  dir.WriteFile("zudiz/setting/Setting.ini", "[GmStaff]\r\nA=71-80\r\n");
  // The program runs in its own folder, where the settings folder lies.
  const std::string cwd = platform::CurrentDirectory();
  platform::SetCurrentDirectory(demo.ProgramDir);
  const bool started = Start(Args(gw.Port()));
  platform::SetCurrentDirectory(cwd);
  ASSERT_TRUE(started);
  ASSERT_NE(MenuHandler, nullptr);
  ASSERT_NE(vr_Cursor, nullptr);
  for (Tvr_GrBasic* dialog : std::initializer_list<Tvr_GrBasic*>{vr_MessageForm, vr_ConfirmForm, vr_MarnForm}) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(MenuHandler->IsRegistered(dialog));
  }
  EXPECT_TRUE(MenuHandler->StaffSets.A.Contains(75));
  EXPECT_FALSE(MenuHandler->StaffSets.A.Contains(81));
  ASSERT_NE(vr_StageCtrl, nullptr);
  ASSERT_NE(QM, nullptr);
  EXPECT_NE(QM->FPicChip2, nullptr) << "the battle sprites come with the surfaces";
  EXPECT_NE(vr_QMHandle, nullptr);
  EXPECT_NE(vr_QMMenu, nullptr);
  EXPECT_NE(vr_RankUnion, nullptr);
  EXPECT_NE(vr_QRcodeManager, nullptr);
  EXPECT_TRUE(MayChatFlag == 1 && PublicChatFlag == 1) << "talking allowed once the display is up";
  ASSERT_NE(vr_CachePictures, nullptr) << "the martial-arts pictures' cache";
  EXPECT_EQ(vr_CachePictures->Budget(), Tvr_CachePictures::BudgetOfMemoryClass(vr_GameSet->MemoryClass));

  form->FormDestroy();
  for (const void* gone :
       std::initializer_list<const void*>{MenuHandler, vr_Cursor, vr_MessageForm, vr_ConfirmForm, QM, vr_QMHandle,
                                          vr_QMMenu, vr_RankUnion, vr_QRcodeManager, vr_StageCtrl, vr_CachePictures})
    EXPECT_EQ(gone, nullptr);
}

// The cursor is the last layer of the presented frame; the screenshot keeps
// the frame as it was before the cursor; the battle pop-ups draw every frame.
TEST_F(ShellTest, CursorIsTheLastLayerAndTheScreenshotLeavesItOut) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Input(platform::InputKind::MouseMove, 400, 300);
  Frame();
  Frame();
  ASSERT_EQ(host->FramesPresented(), 2);
  EXPECT_EQ(vr_QMMenu->FDrawCount, 2);
  const Tvr_PlainPic* shot = MenuHandler->ScreenshotFrame;
  ASSERT_NE(shot, nullptr);
  const auto& shown = host->LastFrame();
  int differing = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      if (shown[static_cast<size_t>(y) * 800 + x] == shot->PixelAt(x, y)) continue;
      ++differing;
      EXPECT_TRUE(x >= 400 && x < 432 && y >= 300 && y < 332) << x << "," << y;
    }
  EXPECT_GT(differing, 0) << "the arrow is drawn at the mouse";
}

// A button can change without a move before it (a tap on a touch pad): the
// arrow, and the point the windows test for the hover, go where each button
// event happened.
TEST_F(ShellTest, TheMousePointFollowsEveryButtonEvent) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  // The box the arrow changed on the last presented frame.
  const auto arrowBox = [this] {
    const Tvr_PlainPic* shot = MenuHandler->ScreenshotFrame;
    const auto& shown = host->LastFrame();
    int32_t left = 800, top = 600, right = -1, bottom = -1;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        if (shown[static_cast<size_t>(y) * 800 + x] == shot->PixelAt(x, y)) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    return std::array<int32_t, 4>{left, top, right, bottom};
  };
  const struct {
    platform::InputKind kind;
    int32_t x, y;
  } rows[] = {{platform::InputKind::MouseDown, 400, 300},
              {platform::InputKind::MouseUp, 200, 100},
              {platform::InputKind::DoubleClick, 600, 450}};
  for (const auto& row : rows) {
    Input(row.kind, row.x, row.y);
    Frame();
    EXPECT_EQ(MenuHandler->FMouseX, row.x);
    EXPECT_EQ(MenuHandler->FMouseY, row.y);
    const auto box = arrowBox();
    EXPECT_GE(box[0], row.x) << static_cast<int>(row.kind);
    EXPECT_GE(box[1], row.y) << static_cast<int>(row.kind);
    EXPECT_LT(box[2], row.x + 32) << static_cast<int>(row.kind);
    EXPECT_LT(box[3], row.y + 32) << static_cast<int>(row.kind);
    EXPECT_LE(box[0], box[2]) << "the arrow is drawn";
  }
}

// A stage game that hides the screen cursor (the poison game, 7) gets no
// arrow drawn over it; after the game the arrow is back.
TEST_F(ShellTest, AGameThatHidesTheCursorGetsNoArrowUntilItEnds) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  Input(platform::InputKind::MouseMove, 400, 300);
  // The pixels of one presented frame that the cursor layer changed.
  const auto cursorPixels = [this] {
    Frame();
    const Tvr_PlainPic* shot = MenuHandler->ScreenshotFrame;
    const auto& shown = host->LastFrame();
    int differing = 0;
    for (int32_t y = 300; y < 332; ++y)
      for (int32_t x = 400; x < 432; ++x) differing += shown[static_cast<size_t>(y) * 800 + x] != shot->PixelAt(x, y);
    return differing;
  };
  ASSERT_GT(cursorPixels(), 0) << "the arrow in the world";
  vr_SceneCtrl->StartStageGame(7);
  EXPECT_EQ(cursorPixels(), 0);
  vr_SceneCtrl->EndStageGame();
  EXPECT_GT(cursorPixels(), 0);
}

TEST_F(ShellTest, NewCharacterStageMakesItsFormsAndFocusesTheName) {
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  Key(13);
  Frame();
  ASSERT_EQ(vr_StageCtrl->Stage, 1);
  ASSERT_NE(vr_StageCtrl->LoginForm, nullptr);
  EXPECT_TRUE(MenuHandler->IsRegistered(vr_StageCtrl->LoginForm));
  EXPECT_TRUE(vr_StageCtrl->LoginForm->Visible);
  ASSERT_NE(vr_DarkCodeForm, nullptr);
  EXPECT_FALSE(vr_DarkCodeForm->Visible);

  vr_StageCtrl->LeaveStage();
  EXPECT_EQ(vr_StageCtrl->LoginForm, nullptr);
  EXPECT_EQ(vr_DarkCodeForm, nullptr);
  ASSERT_NE(vr_NewRoleForm, nullptr);
  // Registered in this order; focusing the name raises and shows its form.
  ASSERT_NE(vr_MonthPop, nullptr);
  EXPECT_EQ(FormsFrom(vr_MonthPop), (std::vector<Tvr_GrBasic*>{vr_MonthPop, vr_DatePop, vr_NewRoleForm}));
  EXPECT_EQ(MenuHandler->FFocus, vr_NewRoleForm->NameEdit);
  EXPECT_TRUE(vr_NewRoleForm->Visible);
  EXPECT_FALSE(vr_MonthPop->Visible);
  EXPECT_FALSE(vr_DatePop->Visible);

  vr_StageCtrl->LeaveStage();
  EXPECT_EQ(vr_NewRoleForm, nullptr);
  EXPECT_EQ(vr_MonthPop, nullptr);
  EXPECT_EQ(vr_DatePop, nullptr);
}

// The login backdrop goes with the login stage when the login answer leads
// to the game; a new character's stage draws it on.
TEST_F(ShellTest, TheLoginBackdropStaysForANewCharacterAndGoesForTheGame) {
  {
    vdtest::TestGateway gw;
    LogIn(gw);
    ASSERT_NE(vr_StageCtrl->BackgroundSurface, nullptr) << "the login stage has its picture";
    gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}),
                     vdtest::LoginForCreation(protocol::kLoginMarkerCreate, {10, 11, 12, 13, 14, 15, 16}, 42));
    ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 2; }));
    EXPECT_NE(vr_StageCtrl->BackgroundSurface, nullptr);
  }
  Restart();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(vr_StageCtrl->Stage, 3);
  EXPECT_EQ(vr_StageCtrl->BackgroundSurface, nullptr);
}

TEST_F(ShellTest, GameStageBuildsItsWindowsInOrderAndTearsThemDown) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  ASSERT_NE(vr_NoteForm, nullptr);
  // Created third, the bar ends above the windows made before the chat
  // channel is chosen: choosing it focuses the chat line, which raises the bar.
  std::vector<Tvr_GrBasic*> want{vr_NoteForm,
                                 vr_NoteForm2,
                                 vr_SysButtons[0],
                                 vr_SysButtons[1],
                                 vr_SysButtons[2],
                                 vr_SysButtons[3],
                                 vr_SysButtons[4],
                                 vr_SysButtons[5],
                                 vr_StageCtrl->MoneyButtons[0],
                                 vr_StageCtrl->MoneyButtons[1],
                                 vr_StageCtrl->CartButtons[0],
                                 vr_StageCtrl->CartButtons[1],
                                 vr_CommandForm,
                                 vr_InfoForm,
                                 vr_InfoForm2,
                                 vr_SysForm,
                                 vr_WugonForm,
                                 vr_ItemForm,
                                 vr_ItemInfoForm,
                                 vr_TalkForm,
                                 vr_ChannelPop,
                                 vr_SelectTalkerForm,
                                 vr_TalkerPop,
                                 vr_KeldMapForm,
                                 vr_KeldGroupPicForm,
                                 vr_ControlForm,
                                 vr_ShowMap,
                                 vr_ImportantMes};
  EXPECT_EQ(FormsFrom(vr_NoteForm), want);
  std::vector<Tvr_GrBasic*> shown;
  for (Tvr_GrBasic* f : want)
    if (f && f->Visible) shown.push_back(f);
  EXPECT_EQ(shown, (std::vector<Tvr_GrBasic*>{vr_NoteForm, vr_NoteForm2, vr_SysButtons[0], vr_SysButtons[1],
                                              vr_SysButtons[2], vr_SysButtons[3], vr_SysButtons[4], vr_SysButtons[5],
                                              vr_StageCtrl->MoneyButtons[0], vr_StageCtrl->MoneyButtons[1],
                                              vr_ControlForm, vr_ImportantMes}));
  EXPECT_EQ(vr_StageCtrl->MoneyButtons[1]->Left, 710);
  EXPECT_EQ(vr_StageCtrl->CartButtons[0]->Hint, GBK("切换内外"));
  for (Tvr_SysButton* b : vr_SysButtons) EXPECT_NE(b, nullptr);
  EXPECT_NE(vr_BackHandle, nullptr);
  EXPECT_NE(vr_ItemInfoForm, nullptr);
  EXPECT_EQ(vr_ControlForm->ChatChannelPosition, 2);

  // The world and the routing into it.
  ASSERT_NE(vr_SceneCtrl, nullptr);
  ASSERT_NE(vr_Mans, nullptr);
  EXPECT_EQ(vr_Mans->MyRole->FId, 42);
  EXPECT_NE(vr_Role1, nullptr);
  EXPECT_NE(vr_HighLevelSkill, nullptr);
  ASSERT_NE(MenuHandler->World, nullptr);
  EXPECT_EQ(MenuHandler->World->Stage(), 3);
  EXPECT_EQ(MenuHandler->World->OwnRoleId(), 42);
  ASSERT_TRUE(vr_InStageMiniGame);
  EXPECT_FALSE(vr_InStageMiniGame());
  vr_SceneCtrl->FSceneKind = 3;
  EXPECT_TRUE(vr_InStageMiniGame());

  // Each frame the scene updates, draws and finishes; a running mini-game
  // draws over the scene. (The assistant's tick is met in the batch card
  // window's gateway test.)
  TPlayerJump jump;
  jump.FX = 200;
  jump.FY = 300;
  vr_PlayerJump = &jump;
  vr_SceneCtrl->FStageGame = 4;
  const int32_t updates = vr_SceneCtrl->FUpdates;
  Frame();
  Frame();
  EXPECT_EQ(vr_SceneCtrl->FUpdates - updates, 2);
  EXPECT_GE(vr_SceneCtrl->FSceneDraws, 2);
  EXPECT_EQ(vr_SceneCtrl->FAfterDraws, vr_SceneCtrl->FSceneDraws);
  // The jumper plays with the scene (one step down per tick on no ground)
  // and its life bar goes over the presented frame.
  EXPECT_EQ(jump.FY, 302);
  ASSERT_NE(BackSurface, nullptr);
  EXPECT_EQ(BackSurface->PixelAt(200 + 95, 302 - 4), 0xF800);
  EXPECT_EQ(BackSurface->PixelAt(200 + 131, 302 - 2), 0xF800);
  vr_PlayerJump = nullptr;

  // Leaving the game frees the windows it lists; the second log and the
  // buttons stay until the controller goes.
  vr_StageCtrl->LeaveStage();
  for (const void* gone : std::initializer_list<const void*>{
           vr_NoteForm, vr_ControlForm, vr_CommandForm, vr_TalkerPop, vr_SelectTalkerForm, vr_KeldMapForm,
           vr_ItemInfoForm, vr_ShowMap, vr_SceneCtrl, vr_Mans, vr_Role1, vr_HighLevelSkill, MenuHandler->World})
    EXPECT_EQ(gone, nullptr);
  EXPECT_FALSE(vr_InStageMiniGame);
  EXPECT_NE(vr_NoteForm2, nullptr);
  EXPECT_TRUE(MenuHandler->IsRegistered(vr_NoteForm2));
  EXPECT_EQ(vr_StageCtrl->Stage, 4);
  Frame();
  EXPECT_TRUE(platform::QuitRequested());
  form->FormDestroy();
  EXPECT_EQ(vr_NoteForm2, nullptr);
  EXPECT_EQ(vr_BackHandle, nullptr);
}

// The game's hot keys reach the game through the window manager: Esc slides
// the bar buttons, flips the bar's layout and steps the second log; Alt+Space
// steps the log's display mode.
TEST_F(ShellTest, HotKeysReachTheGameWindows) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  ASSERT_TRUE(vr_NoteForm2->Visible);
  Key(27);
  Frame();
  EXPECT_EQ(vr_SysButtons[0]->FSlide, 1);
  EXPECT_EQ(vr_ControlForm->FUpperPanel, 1);
  EXPECT_EQ(vr_ControlForm->FCompactBar, 1);
  EXPECT_EQ(vr_ControlForm->FSecondLogState, 1);
  EXPECT_FALSE(vr_NoteForm2->Visible);
  Key(27);
  Frame();
  EXPECT_EQ(vr_SysButtons[5]->FSlide, 0);
  EXPECT_EQ(vr_ControlForm->FSecondLogState, 0) << "one step more from 1";
  EXPECT_TRUE(vr_NoteForm2->Visible);

  Key(32, platform::ssAlt);
  Frame();
  EXPECT_EQ(vr_NoteForm->FDisplayMode, 2);
  EXPECT_EQ(vr_NoteForm->FFramed, 1);

  // Alt+F4 marks the quit that follows as one without a resume record.
  EXPECT_FALSE(vr_StageCtrl->QuickQuit);
  Key(115, platform::ssAlt);
  Frame();
  EXPECT_TRUE(vr_StageCtrl->QuickQuit);
}

// Server notices of code 93 reach the second log and the kill lists; a duel
// card is refused on a map without duels.
TEST_F(ShellTest, CodeNinetyThreeReachesTheGame) {
  vdtest::TestGateway gw;
  LogIn(gw);
  vr_StageCtrl->OwnId = 42;
  vr_StageCtrl->LeaveStage();
  vr_StageCtrl->LeaveStage();
  ASSERT_EQ(vr_StageCtrl->Stage, 3);
  const std::string killed = GBK("张三将你杀死");
  code93::StageHooks.ShowSystemNotice(7, "seven");
  code93::StageHooks.ShowSystemNotice(2, killed);
  code93::StageHooks.ShowSystemNotice(3, "three");
  ASSERT_EQ(vr_NoteForm2->FRowCount, 2);
  EXPECT_EQ(vr_NoteForm2->FRows[0].Kind, 23);
  EXPECT_EQ(vr_NoteForm2->FRows[1].Kind, 21);
  ASSERT_EQ(vr_GameSet->DeathNotes.size(), 1u);
  EXPECT_TRUE(vr_GameSet->DeathNotes[0].ends_with(":" + killed));
  EXPECT_TRUE(vr_GameSet->KillNotes.empty());

  code93::StageHooks.AskFreePkConsent();
  ASSERT_NE(vr_ConfirmFormBig, nullptr);
  EXPECT_TRUE(vr_ConfirmFormBig->Visible);

  code93::StageHooks.NoteDuelQuestion();
  EXPECT_TRUE(vr_StageCtrl->FDuelQuestionOpen);
  vr_Mans->MyRole->NowMap = 1206;
  code93::StageHooks.AnswerDuelCard(true, 77);
  EXPECT_FALSE(vr_StageCtrl->FDuelQuestionOpen);
  std::optional<vdtest::DecodedRequest> reply;
  FramesUntil([&] {
    for (auto& r : gw.TakeReceived())
      if (r.code == 193) reply = r;
    return reply.has_value();
  });
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->payload, std::string("\x07\x02\x4d\x00\x00\x00\x02", 7));
}

// On the battlefield the battle layer is drawn after the windows, frames of
// a turn-granted battle last 25 ms, and an inactive window still steps the
// battle without drawing.
TEST_F(ShellTest, BattlefieldFramesDrawTheBattleLayerAndArePadded) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  vr_SceneCtrl->FSceneKind = 2;
  TQM_Fight fight;
  vr_Role1->FTurnGrantBattle = 1;
  QMFight = &fight;
  const uint64_t before = host->MonotonicMs();
  Frame();
  EXPECT_EQ(QM->FLayerDraws, 1);
  // The frame starts after the 20 ms step and takes no time of its own here,
  // so it is padded by 25 ms.
  EXPECT_EQ(host->MonotonicMs() - before, 20u + 25u);
  vr_Role1->FTurnGrantBattle = 0;
  const uint64_t unpadded = host->MonotonicMs();
  Frame();
  EXPECT_EQ(host->MonotonicMs() - unpadded, 20u);

  const int presented = host->FramesPresented();
  Input(platform::InputKind::Deactivate);
  // The effect counters are due: the undrawn frame runs them.
  QM->FShortTickTime = FrameTick - 1000;
  const int16_t overlay = QM->FOverlayFrameA;
  Frame();
  EXPECT_EQ(host->FramesPresented(), presented);
  EXPECT_EQ(QM->FShortTickTime, FrameTick);
  EXPECT_EQ(QM->FOverlayFrameA, (overlay + 1) % 11);
  Input(platform::InputKind::Activate);
  Frame();
  EXPECT_EQ(fight.SnapCountdown, 2) << "set by the activation, counted on by the frame's battle step";
  EXPECT_EQ(host->FramesPresented(), presented + 1);
  QMFight = nullptr;
}

// A game master sees the diagnostic overlay: the frame rate, the head counts
// with the ground items the server listed, the own place and the focused
// window's class.
TEST_F(ShellTest, GameMasterOverlay) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vr_Mans->MyRole->NowMap = 1001;
  vr_Mans->MyRole->SetX(320);
  vr_Mans->MyRole->SetY(240);
  MenuHandler->SetFocus(vr_NoteForm);
  gw.SendMessage(61, vdtest::GroundItemsPayload({{101, 1, 0, 300, 200}, {102, 1, 0, 310, 200}, {103, 1, 0, 320, 200}}));
  ASSERT_TRUE(FramesUntil([] { return vr_GdItemManager && vr_GdItemManager->Count() == 3; }));
  vdtest::RecordingCanvas canvas;
  SetWidgetCanvas(&canvas);
  vdtest::ReceiveGameMasterFlag(1);
  Frame();
  vdtest::ReceiveGameMasterFlag(0);
  std::vector<std::string> texts;
  for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.fore == 0xF800) texts.push_back(std::to_string(op.x) + "," + std::to_string(op.y) + " " + op.text);
  SetWidgetCanvas(nullptr);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "20,40 (1001  320,240)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "352,20 Tvr_NoteForm"), texts.end());
  const std::string counts = "36,20 " + ToDisplayText(GBK("人数:") + std::to_string(vr_Mans->ManCount()) + "/" +
                                                      std::to_string(vr_PlayerManager->Count()) + GBK("   地上物:3"));
  EXPECT_NE(std::find(texts.begin(), texts.end(), counts), texts.end()) << "the three listed ground items";
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].rfind("20,20 ", 0), 0u) << "the frame rate first";
}

// In a battle the game master's overlay adds the cursor's cell and, while
// this client runs the NPCs, "战斗:思考人"; once the battle has its end code
// both lines go.
TEST_F(ShellTest, GameMasterOverlayBattleLinesWhileTheBattleRuns) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw, 1, 1, 1);
  ASSERT_FALSE(HasFatalFailure());
  const auto battleLines = [&] {
    vdtest::RecordingCanvas canvas;
    SetWidgetCanvas(&canvas);
    vdtest::ReceiveGameMasterFlag(1);
    Frame();
    vdtest::ReceiveGameMasterFlag(0);
    SetWidgetCanvas(nullptr);
    std::vector<std::string> lines;
    for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.fore == 0xF800 && op.x == 20 && (op.y == 60 || op.y == 80))
        lines.push_back(std::to_string(op.y) + " " + op.text);
    return lines;
  };
  ASSERT_NE(QMFight, nullptr);
  ASSERT_EQ(QMFight->EndCode, 0);
  const std::string cell = "60 CJ:" + std::to_string(QMFight->HoverRow) + " ,CI:" + std::to_string(QMFight->HoverCol);
  EXPECT_EQ(battleLines(), (std::vector<std::string>{cell, "80 " + ToDisplayText(GBK("战斗:思考人"))}));
  // After the battle's first quiet seconds the server's life update has it
  // checked: no foe is left.
  host->Advance(5001);
  gw.SendMessage(216, vdtest::PayloadBuilder().Byte(0).Int(4711).Int(100).Bytes());
  ASSERT_TRUE(FramesUntil([] { return QMFight && QMFight->EndCode != 0; }, 100));
  EXPECT_TRUE(battleLines().empty());
}

// Without the options folder the shut-down makes it and moves the own
// man's two list files into it from the program folder.
TEST_F(ShellTest, FormDestroyMovesTheListFilesIntoTheNewOptionsFolder) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  ASSERT_NE(vr_Mans->MyRole->FPlayer, nullptr);
  ASSERT_EQ(vr_Mans->MyRole->FPlayer->FId, 42);
  std::filesystem::remove_all(dir.Path() + "share/prlfile");
  dir.WriteFile("zudiz/zr0000000042.stp", "stp");
  dir.WriteFile("zudiz/zr00000000042.frd", "frd");
  form->FormDestroy();
  EXPECT_EQ(dir.ReadFile("share/prlfile/zr0000000042.stp"), "stp");
  EXPECT_EQ(dir.ReadFile("share/prlfile/zr00000000042.frd"), "frd");
  EXPECT_FALSE(dir.Exists("zudiz/zr0000000042.stp"));
  EXPECT_TRUE(dir.Exists("share/prlfile/gn30000000042.prl"));
}

TEST_F(ShellTest, RefusedLoginAndKickDuringTheHandshakeReachTheLoginStage) {
  vdtest::TestGateway gw;
  LogIn(gw);
  std::vector<int> codes;
  vr_StageCtrl->FDispatchProbe = [&](uint8_t code, const char*) { codes.push_back(code); };
  // A refused login of 5 bytes and a kick of 4, each in a frame of its own.
  gw.SendFrame(vdtest::PacketA(1, vdtest::Bytes({0})));
  gw.SendFrame(vdtest::PacketA(5, ""));
  ASSERT_TRUE(FramesUntil([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes, (std::vector<int>{1, 5}));
  // Still the login stage and the same connection, waiting for the next answer.
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
  EXPECT_NE(vr_StageCtrl->LoginForm, nullptr);
  EXPECT_TRUE(vr_Commute->FHandshakePending);
  EXPECT_TRUE(vr_Commute->FGameConnected);
  gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}));
  gw.SendMessage(20, "");
  ASSERT_TRUE(FramesUntil([&] { return codes.size() == 4; }));
  EXPECT_EQ(codes, (std::vector<int>{1, 5, 1, 20}));
  EXPECT_FALSE(vr_Commute->FHandshakePending);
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
