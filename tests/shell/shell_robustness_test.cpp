// The client under the things a new user runs into: faults inside a frame, an
// installation it cannot write to, damaged settings and agreement files, a
// launcher that passes too much, and the game-master and name rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form2.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/system_utils.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "support/agreement_writer.h"
#include "support/gameset_writers.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/message_form.h"
#include "windows/control/login_form.h"

namespace {

using ShellRobustnessTest = vdtest::ShellFixture;

constexpr uint16_t kKeyF12 = 123;

// The lines of the error log written so far that contain what.
int ErrorLogLinesWith(const std::string& what) {
  std::string text;
  if (!ErrorLog || !platform::ReadFile(ErrorLog->FileName(), text)) return -1;
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A walk goal outside the 16-bit positions of the walk request makes every
// frame's pending walk throw a range error. Each such frame ends there, is
// counted, and the next one runs; the log gets the first and the tenth only.
TEST_F(ShellRobustnessTest, RangeErrorEndsOnlyItsFrame) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  for (int i = 0; i < 40; ++i) Frame();
  vr_StageCtrl->RequestWalk(10, 10);
  vr_StageCtrl->RequestWalk(70000, 5);  // within 600 ms: kept for the frame to send
  ASSERT_TRUE(vr_StageCtrl->WalkPending);

  const int presented = host->FramesPresented();
  uint32_t tick = FrameTick;
  for (int i = 0; i < 120; ++i) {
    Frame();
    EXPECT_EQ(FrameTick - tick, 20u) << "frame " << i << " ran";
    tick = FrameTick;
  }
  const vd::RangeError kind("value out of range");
  const uint64_t faults = form->Faults().Count("frame", &kind);
  EXPECT_GE(faults, 85u);
  EXPECT_LE(faults, 95u);
  EXPECT_EQ(host->FramesPresented() - presented, 120 - static_cast<int>(faults)) << "only the failing frames ended";
  EXPECT_EQ(ErrorLogLinesWith("frame: vd::RangeError: value out of range"), 2) << "the 1st and the 10th";
  EXPECT_FALSE(platform::QuitRequested());

  // Once the walk is forgotten (as a scene change does) every frame is whole again.
  vr_StageCtrl->ForgetPendingWalk();
  const int before = host->FramesPresented();
  Frame();
  Frame();
  EXPECT_EQ(host->FramesPresented(), before + 2);
  EXPECT_EQ(form->Faults().Count("frame", &kind), faults);
}

// A read-only installation: "log" is a file, so no log folder can be made.
// The client starts and runs without file logs; stderr says so once.
TEST_F(ShellRobustnessTest, NoLogFolderMeansNoFileLogsNotAnAbort) {
  UnitEnd();
  std::filesystem::remove_all(dir.Path() + "log");
  dir.WriteFile("log", "a file where the folder belongs");
  testing::internal::CaptureStderr();
  UnitStartUp();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("running without file logs"), std::string::npos) << said;

  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  testing::internal::CaptureStderr();
  WriteErrorLog("a line with nowhere to go");
  WriteInfoLog("another");
  Frame();
  Key(13);
  Frame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "told once, at the start";
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
  form->FormDestroy();
  EXPECT_EQ(dir.ReadFile("log"), "a file where the folder belongs");
}

// Folders where files belong, a temporary left by a crashed run, and a halt
// before Other.dat was read: nothing is lost and nothing aborts.
TEST_F(ShellRobustnessTest, SettingsFilesSurviveDamage) {
  std::filesystem::remove(demo.ProgramDir + "GameSetting.ini");
  std::filesystem::create_directory(demo.ProgramDir + "GameSetting.ini");
  dir.WriteFile("zudiz/Other.dat", std::string("\x01\x00", 2));
  dir.WriteFile("zudiz/Other.dat.tmp99999999", "left by a crashed run");
  InitSettings();  // the program's start reads GameSetting.ini first
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  form->FormDestroy();
  EXPECT_TRUE(std::filesystem::is_directory(demo.ProgramDir + "GameSetting.ini"));
  EXPECT_EQ(dir.ReadFile("zudiz/Other.dat"), std::string("\x01\x00", 2)) << "read, then written back";
  EXPECT_FALSE(dir.Exists("zudiz/Other.dat.tmp99999999"));

  // A start that halts before reading Other.dat does not make one either.
  Restart();
  std::filesystem::remove(demo.ProgramDir + "Other.dat");
  ASSERT_FALSE(Start({"-gwsip", "127.0.0.1"}));
  form->FormDestroy();
  EXPECT_FALSE(dir.Exists("zudiz/Other.dat"));
}

class RecordingAgreementView : public TAgreementView {
 public:
  TModalResult ShowModal(TForm2& Form) override {
    Lines = Form.Memo1;
    Form.Button1Click();
    return Form.ModalResult;
  }
  std::vector<std::string> Lines;
};

// A damaged agreement shows what it can: each line up to a zero byte, bytes
// that are no GBK character as "?"; the desktop gets valid text for each.
TEST_F(ShellRobustnessTest, DamagedAgreementShowsWhatItCan) {
  struct Line {
    std::string stored, shown;
  };
  const std::vector<Line> lines = {
      {GBK("第一条") + std::string(1, '\0') + GBK("其后"), GBK("第一条")},
      {"\x80"
       "abc\xFF",
       "?abc?"},
      {GBK("协议") + "\xB0", GBK("协议") + "?"},
      {"\xB0\x20x", "? x"},
      {"", ""},
  };
  std::vector<std::string> stored;
  for (const Line& l : lines) stored.push_back(l.stored);
  vdtest::WriteAgreement(dir, stored);
  std::filesystem::rename(dir.Path() + "agrees.dat", demo.ProgramDir + "agrees.dat");
  RecordingAgreementView view;
  form = std::make_unique<TForm1>(demo.ProgramDir);
  form->AgreementView = &view;
  vdtest::TestGateway gw;
  ASSERT_TRUE(form->FormCreate(Args(gw.Port(), {"-showcontract"})));
  ASSERT_EQ(view.Lines.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.Lines[i], lines[i].shown);
    const std::string utf8 = platform::GbkToUtf8(view.Lines[i]);
    EXPECT_EQ(utf8.find('\0'), std::string::npos);
    EXPECT_EQ(platform::Utf8ToGbk(utf8), view.Lines[i]) << "the desktop's text says the same";
  }
}

// The banned pairs reach the names the game cleans: a friend's name read
// from the list file shows a character drawn with one of them (ふ, C6 D9 in
// Big5) as visible substitutes, and keeps 瀑, whose GBK bytes are C6 D9.
TEST_F(ShellRobustnessTest, BannedNamePairsAreReplacedInFriendNames) {
  const std::string name = GBK("好") + GBK("ふ") + "a" + GBK("瀑");
  dir.WriteFile("share/prlfile/" + Tvr_GameSet::FriendListFileName(42), vdtest::FriendListFile({{"__", name, 7}}));
  vdtest::TestGateway gw;
  EnterGame(gw);
  ASSERT_EQ(vr_GameSet->FriendNames.size(), 1u);
  EXPECT_EQ(vr_GameSet->FriendNames[0], GBK("好") + "\\[a" + GBK("瀑"));
  EXPECT_FALSE(Tvr_StageCtrl::HasOnlyAllowedChars(GBK("好") + GBK("ふ")));
  EXPECT_TRUE(Tvr_StageCtrl::HasOnlyAllowedChars(GBK("好") + GBK("瀑")));
}

// F12 in the game reads setting\Setting.ini again, for a game master only.
TEST_F(ShellRobustnessTest, F12ReloadsTheSettingsForAGameMaster) {
  vdtest::TestGateway gw;
  EnterGame(gw);
  Test_KongFuId = 0;
  dir.WriteFile("setting/Setting.ini", "[KongFuId]\r\nTest_KongFuId=7\r\n[SpWugon]\r\nSp_Wugon_ProcessTime=30\r\n");
  Key(kKeyF12);
  Frame();
  EXPECT_EQ(Test_KongFuId, 0) << "not a game master";
  vdtest::ReceiveGameMasterFlag(1);
  Key(kKeyF12);
  Frame();
  vdtest::ReceiveGameMasterFlag(0);
  EXPECT_EQ(Test_KongFuId, 7);
  EXPECT_EQ(Sp_Wugon_ProcessTime, 30000);
  Test_KongFuId = 0;
  Sp_Wugon_ProcessTime = 0;
}

// The login marker exists once the display is up; each login sent makes
// prlfile\login.dat anew, empty.
TEST_F(ShellRobustnessTest, LoginMarkerIsMadeWithTheDisplayAndMarksTheLogin) {
  dir.WriteFile("share/prlfile/login.dat", "from an earlier run");
  vdtest::TestGateway gw;
  LogIn(gw);
  EXPECT_NE(vr_PellForTeststr, nullptr);
  EXPECT_EQ(dir.ReadFile("share/prlfile/login.dat"), "");
  form->FormDestroy();
  EXPECT_EQ(vr_PellForTeststr, nullptr);
}

// Seven referral prefixes: the defaults, or the installation's setting in
// their place, one by one.
TEST_F(ShellRobustnessTest, ReferralPrefixesAreASettingWithDefaults) {
  struct Case {
    const char* setting;  // nullptr: no setting
    std::vector<std::string> answers;
    std::vector<int32_t> sent;
  };
  const std::vector<Case> cases = {
      {nullptr, {"zr12", "GA34", "vd5", "sg6", "xy7", "hk8"}, {12, 34, 5, 6, 8}},
      {"ab, CD", {"ab12", "cd34", "zr5", "vd6"}, {12, 34, 6}},
      {"zr,ga,vd,cn,tw,hk,sg,xy", {"xy7", "zr8"}, {8}},  // an eighth entry is not taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "defaults");
    Restart();
    dir.WriteFile("zudiz/GameSetting.ini",
                  c.setting ? std::string("[Referral]\r\nPrefixes=") + c.setting + "\r\n" : "");
    vdtest::TestGateway gw;
    LogIn(gw);
    vr_StageCtrl->ReferralValue = 3;
    for (const std::string& answer : c.answers) vr_StageCtrl->AskReferrer(true, answer);
    std::vector<std::string> want, sent;
    for (int32_t id : c.sent) want.push_back(vdtest::PayloadBuilder().Int(id).Int(3).Bytes());
    FramesUntil(
        [&] {
          for (const auto& r : gw.TakeReceived())
            if (r.code == 121) sent.push_back(r.payload);
          return sent.size() >= want.size();
        },
        200);
    EXPECT_EQ(sent, want);
  }
}

// A launcher passing an account or password too long for the login request
// gets the login form's refusal, not a login that waits for ever.
TEST_F(ShellRobustnessTest, OverlongLoginTextsAreRefusedAtTheLogin) {
  const std::vector<std::vector<std::string>> cases = {
      {"-account", std::string(70000, 'a')},
      {"-password", std::string(70000, 'p')},
      {"-account", std::string(40000, 'a'), "-password", std::string(40000, 'p')},  // each fits, not both
  };
  for (const auto& extra : cases) {
    SCOPED_TRACE(extra.size());
    Restart();
    vdtest::TestGateway gw(100);
    ASSERT_TRUE(Start(Args(gw.Port(), extra)));
    Frame();
    Key(13);
    Frame();
    ASSERT_EQ(vr_StageCtrl->Stage, 1);
    SubmitLogin();
    EXPECT_FALSE(vr_StageCtrl->Connecting);
    EXPECT_EQ(vr_MessageForm->FShown, std::vector<std::string>{GBK("账号登录错误")});
    EXPECT_FALSE(gw.Accept()) << "no connection is made";
    ASSERT_NE(vr_StageCtrl->LoginForm, nullptr);
    EXPECT_TRUE(vr_StageCtrl->LoginForm->FBusy);
    vr_MessageForm->CloseClick();
    EXPECT_FALSE(vr_StageCtrl->LoginForm->FBusy) << "the login form takes input again";
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_FALSE(platform::QuitRequested());
  }
}

}  // namespace
