#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "resources/plain_pic.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/editor.h"
#include "ui/input_world.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"

namespace {

using platform::MouseButton;
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;

// A game around the windows that records what the routing asks of it.
class FakeWorld : public Tvr_InputWorld {
 public:
  bool stageCtrl = true, switching = false, scene = true, battle = false, gm = false, barVisible = true;
  int32_t stage = 3, sceneKind = 0, manId = 0, roleId = 0, gmTarget = 0, mapNumber = 1000, tagCommand = 0;
  bool cancelTakes = false;
  Tvr_Editor* chat = nullptr;
  std::string clipboard;
  std::vector<std::string> log;

  bool HasStageCtrl() override { return stageCtrl; }
  bool ServerSwitching() override { return switching; }
  int32_t Stage() override { return stage; }
  void LeaveStage() override { log.push_back("leave stage"); }
  bool HasScene() override { return scene; }
  int32_t SceneKind() override { return sceneKind; }
  bool InBattle() override { return battle; }
  bool GameMaster() override { return gm; }
  int32_t OwnManId() override { return manId; }
  int32_t OwnRoleId() override { return roleId; }
  void StageMouseDown(int32_t b, TShiftState, int32_t, int32_t) override {
    log.push_back("stage down " + std::to_string(b));
  }
  void DiceMouseDown(int32_t b, TShiftState, int32_t, int32_t) override {
    log.push_back("dice down " + std::to_string(b));
  }
  bool CancelCursorAction(int32_t, TShiftState, int32_t, int32_t) override {
    log.push_back("cancel action");
    return cancelTakes;
  }
  void MapClick(int32_t b, TShiftState, int32_t x, int32_t y) override {
    log.push_back("map " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void BattleClick(int32_t x, int32_t y, int32_t b) override {
    log.push_back("battle click " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::string ClipboardText() override { return clipboard; }
  Tvr_Editor* ChatEditor() override { return chat; }
  bool ControlBarVisible() override { return barVisible; }
  void EscToggle() override { log.push_back("esc"); }
  void SetAltF4() override { log.push_back("alt f4"); }
  void StepLogDisplayMode() override { log.push_back("log mode"); }
  int32_t OwnMapNumber() override { return mapNumber; }
  void OpenWorldMap() override { log.push_back("world map"); }
  void TryJump() override { log.push_back("jump"); }
  int32_t GmTarget() override { return gmTarget; }
  void UseSkillHotkey(int32_t n) override { log.push_back("skill " + std::to_string(n)); }
  void SelectSkillHotkey(int32_t n) override { log.push_back("select " + std::to_string(n)); }
  int32_t TagButtonCommand(int32_t) override { return tagCommand; }
  void PressTagButton(int32_t i) override { log.push_back("tag " + std::to_string(i)); }
  void OpenGmWindow() override { log.push_back("gm window"); }
  void FlipGmFlag() override { log.push_back("gm flag"); }
  void F12Key() override { log.push_back("f12"); }
  void UseItemShortcut(int32_t s, int32_t, int32_t) override { log.push_back("shortcut " + std::to_string(s)); }
  void PressBarButton(int32_t i, int32_t, int32_t) override { log.push_back("bar " + std::to_string(i)); }
  void SetCameraScroll(int32_t d) override { log.push_back("scroll " + std::to_string(d)); }
  bool ArrowKeysScroll() override { return true; }
  void ClearHistory() override { log.push_back("clear log"); }
  void SetCtrlHeld(bool held) override { log.push_back(held ? "ctrl held" : "ctrl free"); }
  void GotoScenePoint(int32_t s, int32_t x, int32_t y) override {
    log.push_back("goto " + std::to_string(s) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  std::string GmCommandName(uint8_t) override { return "x"; }
};

class GameRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui_.menus().World = &world_; }
  void TearDown() override { ui_.menus().World = nullptr; }
  std::vector<std::string> Take() {
    std::vector<std::string> l = std::move(world_.log);
    world_.log.clear();
    return l;
  }

  vdtest::UiDriver ui_;
  FakeWorld world_;
};

TEST_F(GameRoutingTest, MouseDownGoesToTheFirstTakerInOrder) {
  struct Case {
    const char* what;
    std::function<void(FakeWorld&, Tvr_Cursor&)> setup;
    MouseButton button;
    std::vector<std::string> expected;
  } cases[] = {
      {"no stage controller", [](FakeWorld& w, Tvr_Cursor&) { w.stageCtrl = false; }, MouseButton::Left, {}},
      {"server switch", [](FakeWorld& w, Tvr_Cursor&) { w.switching = true; }, MouseButton::Left, {}},
      {"intro", [](FakeWorld& w, Tvr_Cursor&) { w.stage = 0; }, MouseButton::Left, {"leave stage"}},
      {"mini-game", [](FakeWorld& w, Tvr_Cursor&) { w.sceneKind = 3; }, MouseButton::Right, {"stage down 1"}},
      {"action mode", [](FakeWorld&, Tvr_Cursor& c) { c.SetActionMode(true); }, MouseButton::Left, {"cancel action"}},
      {"action mode suspended",
       [](FakeWorld&, Tvr_Cursor& c) { c.SetActionMode(true), c.SuspendMode = 3; },
       MouseButton::Left,
       {"map 0 100,100"}},
      {"middle", [](FakeWorld&, Tvr_Cursor&) {}, MouseButton::Middle, {}},
      {"empty map", [](FakeWorld&, Tvr_Cursor&) {}, MouseButton::Left, {"map 0 100,100"}},
      {"battlefield",
       [](FakeWorld& w, Tvr_Cursor&) { w.sceneKind = 2, w.battle = true; },
       MouseButton::Left,
       {"map 0 100,100", "battle click 0 100,100"}},
      {"dice right", [](FakeWorld& w, Tvr_Cursor&) { w.sceneKind = 4; }, MouseButton::Right, {"dice down 1"}},
  };
  for (const Case& c : cases) {
    world_ = FakeWorld{};
    ui_.cursor() = Tvr_Cursor{};
    c.setup(world_, ui_.cursor());
    ui_.Frames(20);  // past the quiet time after a map change
    ui_.Click(100, 100, c.button);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

TEST_F(GameRoutingTest, PendingPickTakesTheNextMapClick) {
  ui_.Frames(20);
  int picks = 0;
  ui_.cursor().SetKind(57);
  ui_.cursor().StartTargetPick([&](int32_t, uint32_t) { ++picks; });
  ui_.Click(100, 100);
  EXPECT_EQ(picks, 1);
  EXPECT_TRUE(Take().empty());              // the pick took it: no walk
  ui_.Click(100, 100, MouseButton::Right);  // nothing under the mouse: the pick comes back
  EXPECT_EQ(ui_.cursor().PickPending, 1);
  EXPECT_EQ(ui_.cursor().Kind, 57);
  ui_.Click(100, 100, MouseButton::Right);  // cancels it
  EXPECT_EQ(ui_.cursor().PickPending, 0);
  EXPECT_EQ(picks, 1);
}

TEST_F(GameRoutingTest, MapClicksWaitForTheMapChangeAndModality) {
  ui_.Frames(20);
  ui_.menus().FMapChangeTime = vr_NowTime;
  ui_.Click(10, 10);
  EXPECT_TRUE(Take().empty());
  ui_.Frames(13);
  ui_.Click(10, 10);
  EXPECT_EQ(Take(), std::vector<std::string>{"map 0 10,10"});
  vdtest::TestWindow modal(300, 300, 50, 50);
  ui_.menus().RegisterForm(&modal);
  ui_.menus().SetModal(true, &modal);
  ui_.Click(10, 10);
  EXPECT_TRUE(Take().empty());
  ui_.menus().UnregisterForm(&modal);
}

TEST_F(GameRoutingTest, RightClickOnTheChatEditorPastesTheClipboard) {
  vdtest::TestWindow bar(0, 500, 800, 100);
  ui_.menus().RegisterForm(&bar);
  auto* chat = new Tvr_Editor(&bar);
  chat->SetBounds(10, 10, 300, 20);
  bar.SetVisible(true);
  world_.chat = chat;
  world_.clipboard = "ab";
  TPoint o = bar.GetClientOrigin();
  ui_.Click(o.X + 20, o.Y + 15, MouseButton::Right);
  EXPECT_EQ(chat->Text, "ab");
  ui_.menus().UnregisterForm(&bar);
}

class HotKeyTest : public GameRoutingTest {
 protected:
  void SetUp() override {
    GameRoutingTest::SetUp();
    vr_MsgSender = &requests_.sender;
    ui_.menus().StaffSets.A = TStaffSet::Parse("500-510");
    ui_.menus().StaffSets.B = TStaffSet::Parse("501");
    ui_.menus().StaffSets.D = TStaffSet::Parse("77");
  }
  vdtest::RequestWorld requests_;
};

TEST_F(HotKeyTest, RowsActInOrderAndFallThroughAsTheTableSays) {
  struct Case {
    const char* what;
    uint16_t key;
    uint32_t shift;
    std::function<void(FakeWorld&)> setup;
    std::vector<std::string> expected;
  } cases[] = {
      {"esc in game", 27, 0, [](FakeWorld&) {}, {"esc"}},
      {"esc elsewhere is still done", 27, 0, [](FakeWorld& w) { w.stage = 2; }, {}},
      {"alt+f4 reaches the F-key row", 115, kAlt, [](FakeWorld&) {}, {"alt f4", "tag 4"}},
      {"alt+f4 in battle is skill 3", 115, kAlt, [](FakeWorld& w) { w.battle = true; }, {"alt f4", "skill 3"}},
      {"ctrl+alt+space", 32, kAlt | kCtrl, [](FakeWorld&) {}, {"log mode"}},
      {"ctrl+m", 'M', kCtrl, [](FakeWorld&) {}, {"world map"}},
      {"ctrl+m on a farm", 'M', kCtrl, [](FakeWorld& w) { w.mapNumber = 9512; }, {}},
      {"ctrl+m in battle goes on", 'M', kCtrl, [](FakeWorld& w) { w.battle = true; }, {"ctrl held"}},
      {"alt+j", 'J', kAlt, [](FakeWorld&) {}, {"jump"}},
      {"ctrl+f2 in battle", 113, kCtrl, [](FakeWorld& w) { w.battle = true; }, {"select 1"}},
      {"f3 with the bar hidden", 114, 0, [](FakeWorld& w) { w.barVisible = false; }, {}},
      {"f3 command 1010", 114, 0, [](FakeWorld& w) { w.barVisible = false, w.tagCommand = 1010; }, {"tag 3"}},
      {"f9 without staff", 120, 0, [](FakeWorld& w) { w.gm = true; }, {}},
      {"f9 staff B", 120, 0, [](FakeWorld& w) { w.gm = true, w.manId = 501; }, {"gm window"}},
      {"f9 staff B without the flag", 120, 0, [](FakeWorld& w) { w.manId = 501; }, {}},
      {"f12", 123, 0, [](FakeWorld&) {}, {"f12"}},
      {"alt+2", '2', kAlt, [](FakeWorld&) {}, {"shortcut 2"}},
      {"ctrl+3", '3', kCtrl, [](FakeWorld&) {}, {"bar 3"}},
      {"arrow", 38, 0, [](FakeWorld&) {}, {"scroll 3"}},
      {"delete", 46, 0, [](FakeWorld&) {}, {"clear log"}},
      {"intro skips", 'A', 0, [](FakeWorld& w) { w.stage = 0; }, {"leave stage"}},
  };
  for (const Case& c : cases) {
    world_ = FakeWorld{};
    c.setup(world_);
    ui_.KeyDown(c.key, c.shift);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
  EXPECT_TRUE(requests_.Take().empty());
}

TEST_F(HotKeyTest, GameMasterKeysSendTheirRequests) {
  world_.gm = true;
  world_.gmTarget = 0x01020304;
  ui_.KeyDown('T', kAlt);
  std::string gm3 = std::string("\x73\x04\x03\x02\x01\x03", 6);
  EXPECT_EQ(requests_.Take(), std::vector<std::string>{gm3});

  struct Case {
    uint8_t command;
    int32_t manId;
    std::string expected;  // "" nothing sent
  } cases[] = {
      {5, 500, std::string("\x73\x04\x03\x02\x01\x05\x2c\x01\x01", 9)},
      {8, 500, std::string("\x73\x04\x03\x02\x01\x08", 6) + "hi"},
      {9, 500, std::string("\x73\x08\x00\x00\x00\x09", 6)},
      {16, 500, std::string("\x73\x0f\x00\x00\x00\x10", 6)},
      {18, 500, std::string("\x73\x04\x03\x02\x01\x11", 6)},
      {2, 500, std::string("\x73\x04\x03\x02\x01\x02", 6)},
      {12, 500, ""},  // only for staff set A1
      {0, 500, ""},
      {30, 500, ""},
      {2, 499, ""},  // not staff
  };
  for (const Case& c : cases) {
    Tvr_MenuHandler& m = ui_.menus();
    m.FGmLastCommand = c.command;
    m.FGmLastTarget = 0x01020304;
    m.FGmLastValue = 300;
    m.FGmLastText = "hi";
    world_.manId = c.manId;
    ui_.KeyDown('Z', kAlt);
    std::vector<std::string> sent = requests_.Take();
    if (c.expected.empty())
      EXPECT_TRUE(sent.empty()) << int(c.command);
    else
      EXPECT_EQ(sent, std::vector<std::string>{c.expected}) << int(c.command);
  }
}

TEST_F(HotKeyTest, F10AsksForASceneAndPointOnlyForStaffSetD) {
  Tvr_TextInputForm prompt;
  vr_TextInputForm = &prompt;
  world_.gm = true;
  world_.roleId = 76;
  ui_.KeyDown(121);
  EXPECT_EQ(prompt.FAskCount, 0);
  world_.roleId = 77;
  ui_.KeyDown(121);
  ASSERT_EQ(prompt.FAskCount, 1);
  prompt.Confirm("1000-20-30");
  EXPECT_EQ(Take(), std::vector<std::string>{"goto 1000 20 30"});
  vr_TextInputForm = nullptr;
}

TEST_F(HotKeyTest, AltPSavesTheNextFreeScreenshot) {
  vdtest::TempDir dir;
  Tvr_PlainPic frame(800, 600);
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0xF800});
  ui_.menus().ScreenshotFrame = &frame;
  dir.WriteFile("bmp10001.bmp", "taken");
  ui_.KeyDown('P', kAlt);  // no server.ini: saved all the same
  ASSERT_TRUE(dir.Exists("bmp10002.bmp"));
  std::string bmp = dir.ReadFile("bmp10002.bmp");
  ASSERT_EQ(bmp.size(), 54u + 800 * 600 * 3);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Bottom-up rows; red with the parity mark in the lowest bits.
  EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 2]), 0xF8 | ((599 + 0) & 1));
  EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 3 + 2]), 0xF8 | ((599 + 1) & 1));
  ui_.menus().ScreenshotFrame = nullptr;
}

TEST(ServerNameTest, LookupReadsNameAndAddress) {
  vdtest::TempDir dir;
  struct Case {
    std::string file, address, expected;
    bool read;
  } cases[] = {
      {"", "1.2.3.4", "keep", false},
      {"One*1.2.3.4*x\r\nTwo*5.6.7.8\n", "5.6.7.8", "Two", true},
      {"One*1.2.3.4*x\n", "1.2.3.4", "One", true},
      {"One*1.2.3.4\n", "1.2.3.5", "keep", true},
      {"1.2.3.4\n", "1.2.3.4", "", true},
  };
  for (const Case& c : cases) {
    if (c.read) dir.WriteFile("server.ini", c.file);
    std::string name = "keep";
    EXPECT_EQ(Tvr_MenuHandler::LookupServerName(c.address, name), c.read) << c.file;
    EXPECT_EQ(name, c.expected) << c.file;
  }
}

}  // namespace
