/*
 * Runs the whole client inside one test process: SetUp writes an installation and starts the unit,
 * Start creates the main form, and the other helpers queue input or gateway messages and then run
 * frames until the client's globals show the result. Queued input and sent messages have no effect
 * until a frame runs. The helpers build on each other: LogIn leads to EnterWorldOnMap1000, and
 * from there to MoveToMap or StartBattle. Much of the client's state is global, so TearDown and
 * Restart take it down in reverse order of its creation.
 */
#include "support/shell_fixture.h"

#include <array>
#include <vector>

#include "app/game_message_sink.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/host.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/scene_writer.h"
#include "support/state_block_writer.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

namespace {

// The program-wide picture archive "pic\ScenePic.mrg" is opened by the first
// scene the client builds and lives to the end of the process; the sprites
// the drawing surfaces make (a missing one takes the archive's first picture)
// look it up. A real process starts once with it closed; each test of this
// process starts a program of its own and ends it, so the archive of an
// earlier test's (removed) installation is closed here, at both ends.
void CloseProgramArchives() {
  CloseScenePicFile();
}

}  // namespace

void ShellFixture::SetUp() {
  // Closing comes before the new installation is set up, so that the first scene opens this test's
  // archive and not one still held from an earlier test.
  CloseProgramArchives();
  demo = WriteDemoInstallation(dir.Path());
  InitDataRoots(demo.ProgramDir);
  platform::ClearQuitRequest();
  // As the shell does before anything else: notices reach the message log.
  InstallGameMessageSink();
  UnitStartUp();
}

void ShellFixture::TearDown() {
  // The form was created after UnitStartUp, so it goes before UnitEnd, while the unit's globals
  // still exist.
  form.reset();
  UnitEnd();
  CloseProgramArchives();
  platform::ClearQuitRequest();
  // These are globals of the process: an account left here would still be set in the next test,
  // even one started with LauncherArgs, which passes none.
  LoginAccount.clear();
  LoginPassword.clear();
}

std::vector<std::string> ShellFixture::Args(uint16_t port, std::vector<std::string> extra) {
  std::vector<std::string> a{"-r",       kLauncherTag, "-gwsip",    "127.0.0.1", "-gwsport", std::to_string(port),
                             "-account", "hero",       "-password", "s3cret"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

std::vector<std::string> ShellFixture::LauncherArgs(uint16_t port) {
  return {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", std::to_string(port)};
}

bool ShellFixture::Start(const std::vector<std::string>& args) {
  form = std::make_unique<TForm1>(demo.ProgramDir);
  return form->FormCreate(args);
}

void ShellFixture::Frame(bool wait) {
  // vr_Commute is checked because frames may run before the connection object exists.
  if (wait && vr_Commute) vr_Commute->WaitSocket(5);
  host->Advance(20);
  form->RunOnce();
}

// TakeReceived empties the gateway's list, so requests with other codes that arrive during the
// wait are dropped and a later call can't find them. The result may hold more than count entries
// when several arrive together, and fewer when the frames run out; the caller checks its size.
std::vector<std::string> ShellFixture::AwaitRequests(TestGateway& gw, uint8_t code, size_t count, int frames) {
  std::vector<std::string> out;
  FramesUntil(
      [&] {
        for (const auto& r : gw.TakeReceived())
          if (r.code == code) out.push_back(r.Bytes());
        return out.size() >= count;
      },
      frames);
  return out;
}

// Each round tests done() before running a frame, and the return tests it once more, so traffic of
// the last frame still counts. A condition that came true is therefore called a second time and
// must stay true: one that consumes requests has to remember what it saw, as AwaitRequests does
// with out.
bool ShellFixture::FramesUntil(const std::function<bool()>& done, int n) {
  for (int i = 0; i < n && !done(); ++i) Frame(true);
  return done();
}

// Queues the key press alone, with no release; the client sees it in the next frame.
void ShellFixture::Key(uint16_t key, uint32_t shift) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::KeyDown;
  ev.key = key;
  ev.shift = shift;
  host->PushInput(ev);
}

void ShellFixture::Type(const std::string& text) {
  for (char c : text) {
    platform::InputEvent ev;
    ev.kind = platform::InputKind::Char;
    // The cast keeps GBK bytes above 0x7F positive; where char is signed, 0xB0 would otherwise
    // widen to a negative number.
    ev.ch = static_cast<uint8_t>(c);
    host->PushInput(ev);
  }
}

void ShellFixture::SubmitLogin() {
  // Both presses are queued before the one frame, which therefore has to handle them in order: the
  // first in the account editor, the second in the password editor.
  Key(13);
  Key(13);
  Frame();
}

void ShellFixture::Input(platform::InputKind kind, int32_t x, int32_t y) {
  platform::InputEvent ev;
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  host->PushInput(ev);
}

void ShellFixture::ClickAt(int32_t x, int32_t y) {
  Input(platform::InputKind::MouseMove, x, y);
  Frame();
  // Press and release fall into the same frame, so code that samples the held button once per
  // frame may miss it; PressAt puts a frame between them.
  Input(platform::InputKind::MouseDown, x, y);
  Input(platform::InputKind::MouseUp, x, y);
  Frame();
}

void ShellFixture::PressAt(int32_t x, int32_t y) {
  Input(platform::InputKind::MouseMove, x, y);
  Frame();
  Input(platform::InputKind::MouseDown, x, y);
  Frame();
  Input(platform::InputKind::MouseUp, x, y);
  Frame();
}

void ShellFixture::RightClickAt(int32_t x, int32_t y) {
  Input(platform::InputKind::MouseMove, x, y);
  Frame();
  // Input can't set a button, so the event is built here and reused for press and release.
  platform::InputEvent ev;
  ev.x = x;
  ev.y = y;
  ev.button = platform::MouseButton::Right;
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    ev.kind = kind;
    host->PushInput(ev);
  }
  Frame();
}

// The failures here are EXPECTs, because a function that returns a value can't use ASSERT: after
// one, the test goes on and may get an empty DecodedRequest.
DecodedRequest ShellFixture::LogIn(TestGateway& gw) {
  EXPECT_TRUE(Start(Args(gw.Port())));
  Frame();
  // The first Enter leaves the intro; it needs its own frame before the login form can take the
  // next two.
  Key(13);
  Frame();
  SubmitLogin();
  EXPECT_TRUE(gw.Accept());
  EXPECT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto req = gw.NextRequest();
  EXPECT_TRUE(req.has_value());
  return req.value_or(DecodedRequest{});
}

void ShellFixture::EnterGame(TestGateway& gw) {
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  Key(13);
  Frame();
  SubmitLogin();
  // No server answers here: the own id is set by hand and two LeaveStage calls walk on to stage 3.
  // The gateway serves only for its port.
  vr_StageCtrl->OwnId = 42;
  vr_StageCtrl->LeaveStage();
  vr_StageCtrl->LeaveStage();
  ASSERT_EQ(vr_StageCtrl->Stage, 3);
  Frame();
}

void ShellFixture::EnterWorldOnMap1000(TestGateway& gw) {
  EnterWorldOnMap1000(gw, FullStateTail{});
}

void ShellFixture::MoveToMap(TestGateway& gw, uint16_t Map, uint16_t X, uint16_t Y, uint8_t SceneKind) {
  gw.SendMessage(8, MapChangePayload(Map, X, Y, 2));
  // Message 49 goes out after the new scene is in place, so that it ends the wait of this map and
  // not of the one being left.
  ASSERT_TRUE(FramesUntil([&] { return vr_SceneCtrl->FSceneKind == SceneKind && vr_SceneCtrl->FMapId == Map; }));
  gw.SendMessage(49, std::string());  // the world is ready
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
}

void ShellFixture::EnterBattleOnMap1000(TestGateway& gw, uint8_t Kind) {
  EnterWorldOnMap1000(gw);
  // A failed ASSERT returns only from the function it stands in, so the caller has to ask for the
  // failure itself before going on.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  StartBattle(gw, Kind);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Waits at most 20 frames for the own fighter's report. The result is not checked, so a missing
  // request 227 does not fail the test here, and the requests received meanwhile are used up.
  AwaitRequests(gw, 227, 1, 20);
}

void ShellFixture::WriteOpenBattleGround() {
  // One entry of four bytes for each of the 1600 cells, all alike, so no cell differs from its
  // neighbours. The count has to match the size of 40 given to the battle block.
  std::vector<std::array<uint8_t, 4>> cells(40 * 40, {1, 0, 0, 1});
  SceneEntryBuilder scene(800, 600, 30, 40);
  scene.BattleBlock({.originX = 0, .originY = 0, .gridX = 900, .gridY = 900, .size = 40, .cells = cells});
  SceneFiles().Scene("0001", scene, "share\\dat\\WSG.dat").WriteTo(dir);
  dir.WriteFile("share\\FightDat\\BtDefine.dat", SpreadButtonLayoutFile());
}

void ShellFixture::StartBattle(TestGateway& gw, uint8_t Kind, uint8_t Camp, uint8_t Host) {
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.SendMessage(209, BattleEntryPayload(Kind, 100, 0, 0, 0, 0, Host));
  gw.SendMessage(220, OwnRosterPayload(4711, Camp));
  // QMFight may still be null in the first frames. The own fighter is the roster's sole entry,
  // hence slot 0.
  ASSERT_TRUE(FramesUntil([] { return QMFight && QMFight->PlayerTable[0].Present != 0; }));
}

void ShellFixture::EnterBattleField(TestGateway& gw) {
  StartBattle(gw);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(FramesUntil([] { return QM->FEnterPending == 0 && QMFight->GridMax > 0; }))
      << "the tick enters the battle map";
}

void ShellFixture::EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail) {
  EnterWorldOnMap1000(gw, tail, StatusBlockWriter());
}

void ShellFixture::EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail, const StatusBlockWriter& block) {
  EnterWorldOnMap1000(gw, tail, block, std::array<ListedItem, 9>{});
}

void ShellFixture::EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail, const StatusBlockWriter& block,
                                       const std::array<ListedItem, 9>& Equipment) {
  LogIn(gw);
  gw.SendHandshake(Bytes({1, 2, 3, 4}),
                   LoginForEntry("Hero", "login", std::array<uint8_t, 7>{10, 11, 12, 13, 14, 15, 16}, 4711, 1));
  // The character request closes the login's answers.
  bool asked = false;
  // Message 30 must wait for the client's request 25. The flag is latched because TakeReceived
  // hands over each request once, while FramesUntil calls the condition again after it held.
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived()) asked = asked || r.code == 25;
    return asked;
  }));
  BasicManInfo own;
  // The same id as in the login answer above and in StartBattle's roster; this is how the client's
  // own man and fighter stay one person.
  own.id = 4711;
  own.name = "Hero";
  own.map = 1000;
  own.x = 300;
  own.y = 200;
  const std::string fullState = FullStateBody({}, Equipment, block, tail);
  gw.SendMessage(30, EnterWorldPayload(34567, fullState, BasicManInfoBytes(own)));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 3 && vr_SceneCtrl && vr_SceneCtrl->FMapId == 1000; }));
}

void ShellFixture::Restart() {
  // Unlike TearDown, this runs the form's own shutdown first. The installation and the data roots
  // stay, and the login account and password are not cleared here, so the next case starts on the
  // same files.
  if (form) form->FormDestroy();
  form.reset();
  UnitEnd();
  CloseProgramArchives();
  platform::ClearQuitRequest();
  host->ClearMessages();
  UnitStartUp();
}

}  // namespace vdtest
