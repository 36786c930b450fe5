/*
 * Checks where the menu handler sends mouse presses, keys and typed characters. The UI driver
 * produces the input, and a fake world, set as the handler's World, writes down the calls it
 * receives as short strings that a test takes and compares. Windows under test are registered with
 * the handler and must be unregistered before they are destroyed, as the handler works with their
 * pointers. Presses on the map count only after a quiet time following a map change, so the
 * fixtures or tests first let 20 frames pass. Requests meant for the server are collected by
 * separate helper worlds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/famous_fight.h"
#include "features/events/rank_pop.h"
#include "features/events/sel_famous_fight_num.h"
#include "features/growth/ph_camera.h"
#include "net/msg_sender.h"
#include "resources/plain_pic.h"
#include "support/cursor_world.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "support/work_requests.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/input_world.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "ui/marn_memo.h"
#include "ui/marn_text_input_form.h"
#include "ui/message_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/qe_general_memo.h"
#include "ui/text_input_form.h"
#include "windows/control/wugon_label.h"

namespace {

using platform::MouseButton;
// Bits of the shift state, combined with |: Alt and Ctrl together are 6.
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;

// A game around the windows that records what the routing asks of it.
class FakeWorld : public Tvr_InputWorld {
 public:
  // The defaults describe the ordinary running game: stage 3 with a scene, outside battle and with
  // the control bar visible. Tests assign a new FakeWorld to return to this state, so a changed
  // default affects many rows.
  bool stageCtrl = true, switching = false, scene = true, battle = false, gm = false, barVisible = true;
  int32_t stage = 3, sceneKind = 0, manId = 0, roleId = 0, gmTarget = 0, mapNumber = 1000, tagCommand = 0;
  bool cancelTakes = false;
  Tvr_Editor* chat = nullptr;
  std::string clipboard;
  // Calls are kept in the order they arrive, so comparing the log also checks which taker came
  // first.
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
  // The attempt is logged whatever the answer; cancelTakes decides whether the routing sees the
  // cancel as done.
  bool CancelCursorAction(int32_t, TShiftState, int32_t, int32_t) override {
    log.push_back("cancel action");
    return cancelTakes;
  }
  // Button numbers go into the text as they come: 0 is left and 1 is right, so a left click reads
  // map 0 100,100.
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
  // The same command is returned for any button index, so a row can set it without knowing which
  // key asks.
  int32_t TagButtonCommand(int32_t) override { return tagCommand; }
  void PressTagButton(int32_t i) override { log.push_back("tag " + std::to_string(i)); }
  void OpenGmWindow() override { log.push_back("gm window"); }
  void FlipGmFlag() override { log.push_back("gm flag"); }
  void F12Key() override { log.push_back("f12"); }
  void UseItemShortcut(int32_t s, int32_t, int32_t) override { log.push_back("shortcut " + std::to_string(s)); }
  void PressBarButton(int32_t i, int32_t, int32_t) override { log.push_back("bar " + std::to_string(i)); }
  void SetCameraScroll(int32_t d) override { log.push_back("scroll " + std::to_string(d)); }
  // Arrow keys always scroll here, so the arrow rows of the key table depend on the scene kind
  // alone.
  bool ArrowKeysScroll() override { return true; }
  void ClearHistory() override { log.push_back("clear log"); }
  void SetCtrlHeld(bool held) override { log.push_back(held ? "ctrl held" : "ctrl free"); }
  void GotoScenePoint(int32_t s, int32_t x, int32_t y) override {
    log.push_back("goto " + std::to_string(s) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  std::string GmCommandName(uint8_t) override { return "x"; }
  const Tvr_GrBasic* practiceTarget = nullptr;
  int32_t manState = 0;
  void* placedObject = nullptr;
  // The null check matters: practiceTarget is null by default, and a press on no control would
  // otherwise count as a practice target.
  bool PracticeClickTarget(const Tvr_GrBasic* h) override { return h && h == practiceTarget; }
  int32_t OwnManState() override { return manState; }
  void StopGatheringWork() override { log.push_back("stop gathering"); }
  bool IsPlacedMapObject(void* o) override { return o && o == placedObject; }
  bool shipPanel = false, shipPanelFocused = false;
  void PreviewKeyScroll(uint16_t k) override { log.push_back("preview " + std::to_string(k)); }
  // A panel that is open but not focused sees the key without taking it; the key is used up only
  // when both flags are set.
  bool ShipPanelKeyDown(uint16_t& k, TShiftState) override {
    if (shipPanel) log.push_back("ship key " + std::to_string(k));
    return shipPanel && shipPanelFocused;
  }
  void StockKey(uint16_t k) override { log.push_back("stock " + std::to_string(k)); }
  void EditorScroll(int32_t d) override { log.push_back("editor " + std::to_string(d)); }
  Tvr_GrBasic* worldMap = nullptr;
  // Answers for the same window that WorldMapForm returns, and for null it says no, even while
  // worldMap is null.
  bool WorldMapWindow(const Tvr_GrBasic* c) override { return c && c == worldMap; }
  Tvr_GrBasic* WorldMapForm() override { return worldMap; }
  void SceneMouseDown(int32_t b, TShiftState, int32_t, int32_t) override {
    log.push_back("scene down " + std::to_string(b));
  }
};

class GameRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui_.menus().World = &world_; }
  // world_ is declared after ui_ and so destroyed before it; the pointer must be cleared while the
  // menus still live.
  void TearDown() override { ui_.menus().World = nullptr; }
  std::vector<std::string> Take() {
    std::vector<std::string> l = std::move(world_.log);
    // A moved-from vector has no guaranteed content, hence the clear before the log is used again.
    world_.log.clear();
    return l;
  }

  vdtest::UiDriver ui_;
  FakeWorld world_;
};

TEST_F(GameRoutingTest, MouseDownGoesToTheFirstTakerInOrder) {
  // The rows follow the order of the checks. No stage controller and a server switch end the press
  // at once, the intro leaves the stage, and a running action tries its cancel before the map is
  // asked. On the battlefield one press reaches both the map and the battle.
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
    // Assigned in place, so the World pointer the menus hold stays valid.
    world_ = FakeWorld{};
    ui_.cursor() = Tvr_Cursor{};
    c.setup(world_, ui_.cursor());
    ui_.Frames(20);  // past the quiet time after a map change
    // No window covers this point, so what is left of the press goes to the map.
    ui_.Click(100, 100, c.button);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

TEST_F(GameRoutingTest, PendingPickTakesTheNextMapClick) {
  ui_.Frames(20);
  int picks = 0;
  // The kind is set before the pick starts, so that the pick has a kind to remember and bring
  // back.
  ui_.cursor().SetKind(30);
  ui_.cursor().StartTargetPick([&](int32_t, uint32_t) { ++picks; });
  ui_.Click(100, 100);
  EXPECT_EQ(picks, 1);
  EXPECT_TRUE(Take().empty());              // the pick took it: no walk
  ui_.Click(100, 100, MouseButton::Right);  // nothing under the mouse: the pick comes back
  EXPECT_EQ(ui_.cursor().PickPending, 1);
  EXPECT_EQ(ui_.cursor().Kind, 30);
  // The pick is pending again, so this right click ends it. The count below stays at 1, since
  // cancelling does not run the callback.
  ui_.Click(100, 100, MouseButton::Right);  // cancels it
  EXPECT_EQ(ui_.cursor().PickPending, 0);
  EXPECT_EQ(picks, 1);
}

TEST_F(GameRoutingTest, MapClicksWaitForTheMapChangeAndModality) {
  ui_.Frames(20);
  // Starts the quiet time anew at the present moment; the click that follows is dropped and not
  // kept for later.
  ui_.menus().FMapChangeTime = vr_NowTime;
  ui_.Click(10, 10);
  EXPECT_TRUE(Take().empty());
  ui_.Frames(13);
  ui_.Click(10, 10);
  EXPECT_EQ(Take(), std::vector<std::string>{"map 0 10,10"});
  vdtest::TestWindow modal(300, 300, 50, 50);
  ui_.menus().RegisterForm(&modal);
  // A modal window holds back presses outside it, so the map gets none although the quiet time is
  // over.
  ui_.menus().SetModal(true, &modal);
  ui_.Click(10, 10);
  EXPECT_TRUE(Take().empty());
  // The window is a local object, so it must be taken out of the menus before the test returns.
  ui_.menus().UnregisterForm(&modal);
}

TEST_F(GameRoutingTest, ClicksOnTheOpenWorldMapCloseIt) {
  ui_.Frames(20);
  vdtest::TestWindow map(100, 100, 200, 200);
  ui_.menus().RegisterForm(&map);
  // A press on the map window closes it with either button and stays off the scene. A press beside
  // it leaves the map open and goes on to the scene; with scene kind 5 the scene gets a second
  // call.
  struct Case {
    MouseButton button;
    int32_t sceneKind;
    int32_t x, y;
    bool closed;
    std::vector<std::string> log;
  } cases[] = {
      {MouseButton::Left, 0, 150, 150, true, {}},  // the pressed map window still closes the map
      {MouseButton::Right, 0, 150, 150, true, {}},
      {MouseButton::Left, 0, 500, 500, false, {"map 0 500,500"}},
      {MouseButton::Left, 5, 500, 500, false, {"map 0 500,500", "scene down 0"}},  // and the shipyard
  };
  for (const Case& c : cases) {
    world_ = FakeWorld{};
    world_.worldMap = &map;
    world_.sceneKind = c.sceneKind;
    // A row that closed the map also hid its window, so both the window and the flag are set again
    // for the next one.
    map.SetVisible(true);
    ui_.menus().FWorldMapOpen = 1;
    ui_.Click(c.x, c.y, c.button);
    EXPECT_EQ(ui_.menus().FWorldMapOpen, c.closed ? 0 : 1) << c.x;
    // The open flag is checked right after the click; the window's own Visible is read after one
    // more frame.
    ui_.Frame();
    EXPECT_EQ(map.Visible, !c.closed) << c.x;
    EXPECT_EQ(Take(), c.log) << c.x << " " << c.sceneKind;
  }
  vdtest::TestWindow yard(400, 100, 100, 100);
  ui_.menus().RegisterForm(&yard);
  yard.SetVisible(true);
  // The new world has no world map, so the map window no longer gets special treatment.
  world_ = FakeWorld{};
  world_.sceneKind = 5;
  ui_.Click(450, 150);  // a control of the shipyard's window: pressed, and the shipyard sees it
  EXPECT_EQ(ui_.menus().FFocus, &yard);
  EXPECT_EQ(Take(), std::vector<std::string>{"scene down 0"});
  ui_.menus().UnregisterForm(&yard);
  ui_.menus().UnregisterForm(&map);
}

TEST_F(GameRoutingTest, RightClickOnTheChatEditorPastesTheClipboard) {
  vdtest::TestWindow bar(0, 500, 800, 100);
  ui_.menus().RegisterForm(&bar);
  auto* chat = new Tvr_Editor(&bar);
  chat->SetBounds(10, 10, 300, 20);
  bar.SetVisible(true);
  world_.chat = chat;
  world_.clipboard = "ab";
  // The editor covers 10..310 by 10..30 inside the bar, so the origin plus 20,15 lies on it.
  TPoint o = bar.GetClientOrigin();
  ui_.Click(o.X + 20, o.Y + 15, MouseButton::Right);
  EXPECT_EQ(chat->Text, "ab");
  ui_.menus().UnregisterForm(&bar);
}

// Adds what the keys need besides the world: a sender whose requests can be read back, and three
// staff sets.
class HotKeyTest : public GameRoutingTest {
 protected:
  void SetUp() override {
    // The base must run too, or the menus would have no world to ask.
    GameRoutingTest::SetUp();
    vr_MsgSender = &requests_.sender;
    // Sets A and B are matched with the own man id: 500 to 510 are in A and 501 is in both. Set D
    // is matched with the own role id instead, as the F10 test shows.
    ui_.menus().StaffSets.A = TStaffSet::Parse("500-510");
    ui_.menus().StaffSets.B = TStaffSet::Parse("501");
    ui_.menus().StaffSets.D = TStaffSet::Parse("77");
  }
  vdtest::RequestWorld requests_;
};

TEST_F(HotKeyTest, RowsActInOrderAndFallThroughAsTheTableSays) {
  // The table's rows act in order and some let the key go on: Alt+F4 logs its own action and then
  // acts as F4. Function keys count from F1 = 112, so F4 (115) is tag button 4 outside battle but
  // skill 3 in battle, where counting starts at 0. With the bar hidden, F3 works for command 1010
  // alone. F9 needs both the game master flag and a staff id.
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
      {"ship panel focused", 'Q', 0, [](FakeWorld& w) { w.shipPanel = w.shipPanelFocused = true; }, {"ship key 81"}},
      {"arrow in the house editor", 37, 0, [](FakeWorld& w) { w.sceneKind = 9; }, {"scroll 4", "editor 3"}},
      {"arrow in the shipyard", 38, 0, [](FakeWorld& w) { w.sceneKind = 5; }, {"stock 38"}},
      {"preview bar", 'Q', 0, [](FakeWorld& w) { w.sceneKind = 10; }, {"preview 81"}},
      {"intro skips", 'A', 0, [](FakeWorld& w) { w.stage = 0; }, {"leave stage"}},
  };
  for (const Case& c : cases) {
    // A setup changes only what its row needs, so the world goes back to its defaults first.
    world_ = FakeWorld{};
    c.setup(world_);
    ui_.KeyDown(c.key, c.shift);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
  // Checked once for the whole table: none of these keys may have sent a request.
  EXPECT_TRUE(requests_.Take().empty());
}

TEST_F(HotKeyTest, GameMasterKeysSendTheirRequests) {
  world_.gm = true;
  // The target goes out low byte first, as 04 03 02 01, between the leading 0x73 and the command
  // number, 3 for Alt+T.
  world_.gmTarget = 0x01020304;
  ui_.KeyDown('T', kAlt);
  std::string gm3 = std::string("\x73\x04\x03\x02\x01\x03", 6);
  EXPECT_EQ(requests_.Take(), std::vector<std::string>{gm3});

  // Alt+Z repeats the last command from the stored target, value and text. Command 5 adds the
  // value 300, sent as 2C 01, and a final 1; command 8 adds the text. Commands 9 and 16 send 8 and
  // 15 in place of the target, and 18 goes out as 17 (0x11).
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
    // The stored command is written afresh for each row, so no row relies on what an earlier one
    // left.
    m.FGmLastCommand = c.command;
    m.FGmLastTarget = 0x01020304;
    m.FGmLastValue = 300;
    m.FGmLastText = "hi";
    // 500 is the first id of set A and 499 lies just below it, which tests the edge of the range.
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
  // The key handler finds the prompt through this global. It points to a local object and is
  // cleared again at the end.
  vr_TextInputForm = &prompt;
  world_.gm = true;
  // The game master flag is on in both halves, so the role id alone decides: 76 is outside set D
  // and 77 is in it.
  world_.roleId = 76;
  ui_.KeyDown(121);
  EXPECT_EQ(prompt.FAskCount, 0);
  world_.roleId = 77;
  ui_.KeyDown(121);
  ASSERT_EQ(prompt.FAskCount, 1);
  // The answer is split at the dashes into scene 1000, x 20 and y 30.
  prompt.Confirm("1000-20-30");
  EXPECT_EQ(Take(), std::vector<std::string>{"goto 1000 20 30"});
  vr_TextInputForm = nullptr;
}

TEST_F(HotKeyTest, AltPSavesTheNextFreeScreenshot) {
  vdtest::TempDir dir;
  Tvr_PlainPic frame(800, 600);
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0xF800});
  ui_.menus().ScreenshotFrame = &frame;
  // The first number is taken, so the picture has to go to the next one and must not overwrite
  // this file.
  dir.WriteFile("bmp10001.bmp", "taken");
  ui_.KeyDown('P', kAlt);  // no server.ini: saved all the same
  ASSERT_TRUE(dir.Exists("bmp10002.bmp"));
  std::string bmp = dir.ReadFile("bmp10002.bmp");
  // 54 bytes of headers and three bytes a pixel. A row takes 2,400 bytes, a multiple of 4, so it
  // needs no padding.
  ASSERT_EQ(bmp.size(), 54u + 800 * 600 * 3);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Bottom-up rows; red with the parity mark in the lowest bits.
  EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 2]), 0xF8 | ((599 + 0) & 1));
  // Pixels are stored blue, green, red, so the red byte is the third. The first stored pixel is x
  // 0 of row 599: 599 is odd and gives 0xF9. Its neighbour has 600, which is even, and stays 0xF8.
  EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 3 + 2]), 0xF8 | ((599 + 1) & 1));
  // The frame is a local object, so the menus must let go of it before it is destroyed.
  ui_.menus().ScreenshotFrame = nullptr;
}

TEST(ServerNameTest, LookupReadsNameAndAddress) {
  vdtest::TempDir dir;
  // The result tells whether the file could be read, not whether the address was found: the fourth
  // row returns true and leaves the name as it was. A line without a star is taken as an address
  // with an empty name. The row without a file must stay first, since the file written by a later
  // row remains.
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

// --- Pop-ups through the whole routing --------------------------------------------------

class PopupRoutingTest : public ::testing::Test {
 protected:
  // Runs before the test body, so the pictures have their sizes before a list is built that may
  // ask for them.
  PopupRoutingTest() {
    for (const char* name : {"tolv001", "cwugon21", "cwugon22", "cwugon23", "cwugon24", "npg001", "npg002", "scr005"})
      ui_.canvas().AddPicture(name, 15, 200);
    ui_.menus().World = &world_;
    ui_.Frames(20);  // past the quiet time after a map change
  }
  // Clears the pointer while world_ still exists, since members are destroyed after this body has
  // run.
  ~PopupRoutingTest() override { ui_.menus().World = nullptr; }
  vdtest::UiDriver ui_;
  FakeWorld world_;
};

// Separates three kinds of press while the list is open: on a button, which keeps it open; on a
// row, which picks and closes; and on anything else, which just closes it.
TEST_F(PopupRoutingTest, SelectListKeepsOpenForButtonsAndClosesOtherwise) {
  vdtest::TestWindow window(300, 300, 200, 200);
  ui_.menus().RegisterForm(&window);
  TB_SelectForm list;
  ui_.menus().RegisterForm(&list);
  auto* label = new Tvr_Label(&window);
  label->SetCaption("label");
  label->SetBounds(10, 10, 60, 20);
  auto* button = new Tvr_Button(&window);
  button->Picture = ui_.canvas().AddPicture("b", 40, 20);
  button->SetBounds(10, 100, 40, 20);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  window.SetVisible(true);
  // Twenty entries are more than the list shows at once, so its down button has somewhere to go.
  for (int i = 0; i < 20; ++i) list.AddItem("e" + std::to_string(i));
  std::vector<int32_t> picks;
  list.OnSelect = [&] { picks.push_back(list.SelectedIndex); };
  // The frame lets the menus take note of the opened list before a click is sent. A failed ASSERT
  // leaves this lambda only, not the whole test.
  auto open = [&] {
    list.PopupAt(0, 0);
    ui_.Frame();
    ASSERT_TRUE(list.Visible);
  };
  TPoint o = window.GetClientOrigin();

  open();
  ui_.Click(list.Left + 145, list.Top + 190);  // the list's down button: one step, the list stays
  EXPECT_EQ(list.TopIndex, 1);
  EXPECT_TRUE(list.Visible);
  ui_.Frames(15);                  // past the button's pressed frame
  ui_.Click(o.X + 20, o.Y + 110);  // a button of another window: pressed once, the list stays
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(ui_.menus().FOpenPopup, &list);
  // The list was scrolled one step above, so the row at this height is entry 2. Nested handling
  // that picked twice would show as a second entry in picks.
  ui_.Click(list.Left + 20, list.Top + 30);  // a row: picked once and closed
  EXPECT_EQ(picks, (std::vector<int32_t>{2}));
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(ui_.menus().FOpenPopup, nullptr);
  EXPECT_TRUE(world_.log.empty());  // no press reached the map

  open();
  // The label is at 10,10 and measures 60 by 20, so 15,15 hits it. The counts below show that the
  // press neither picks a row nor presses the button.
  ui_.Click(o.X + 15, o.Y + 15);  // a label: only closes the list
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_EQ(clicks, 1);
  open();
  ui_.Click(700, 50);  // nothing under the mouse: closes and still walks
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(world_.log, std::vector<std::string>{"map 0 700,50"});
  // Both windows are local objects and must leave the menus before they are destroyed.
  ui_.menus().UnregisterForm(&list);
  ui_.menus().UnregisterForm(&window);
}

// Counts presses and then hands them to the base class, so the list behaves just as it would
// without the counter.
class CountingSuggestions : public TMarn_TextInputPop {
 public:
  CountingSuggestions() : TMarn_TextInputPop(nullptr) {}
  void LeftButtonDown(TShiftState s, int32_t x, int32_t y) override {
    ++presses;
    TMarn_TextInputPop::LeftButtonDown(s, x, y);
  }
  int presses = 0;
};

// Unlike the select list, this one also closes when its own surface is pressed; its scroll button
// is the exception.
TEST_F(PopupRoutingTest, SuggestionListScrollsAndClosesOnOtherClicks) {
  CountingSuggestions list;
  ui_.menus().RegisterForm(&list);
  list.SetItemCount(20);
  list.PopupAt(0, 0);
  ui_.Frame();
  ui_.Click(list.Left + 125, list.Top + 185);  // down button
  EXPECT_EQ(list.TopRow, 1);
  EXPECT_TRUE(list.Visible);
  ui_.Frames(15);
  ui_.Click(list.Left + 20, list.Top + 40);  // the list itself: pressed and closed
  // At least one press is asked for, so the test does not fix how often the routing may deliver
  // it.
  EXPECT_GE(list.presses, 1);
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(ui_.menus().FOpenPopup, nullptr);
  list.PopupAt(0, 0);
  ui_.Frame();
  // The press closes the list and still goes on to the map, as the log below shows.
  ui_.Click(700, 500);  // elsewhere: closed without a press
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(world_.log, std::vector<std::string>{"map 0 700,500"});
  EXPECT_EQ(ui_.menus().FOpenPopup, nullptr);
  ui_.menus().UnregisterForm(&list);
}

TEST_F(GameRoutingTest, RankPopupTakesTheClickThatClosesIt) {
  ui_.Frames(20);
  Tsivo_SelFamousFight_Num matches;  // the drop-down's owner, not shown
  // The pop-up writes the picked number into this form, reached through the global.
  vr_SelFamousFightNum = &matches;
  Tsivo_RankPop pop;
  ui_.menus().RegisterForm(&pop);
  // The rectangles are used below as screen positions, which works because the pop-up opens at
  // 0,0.
  const TRect three = pop.NumberRect(3), five = pop.NumberRect(5);
  pop.PopupAt(0, 0);
  ui_.Frame();
  ui_.Click(three.Left + 4, three.Top + 4);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(ui_.menus().FOpenPopup, nullptr);
  EXPECT_EQ(matches.Id, 3);
  pop.PopupAt(0, 0);
  ui_.Frame();
  // A right click on 5 must not change the 3 picked before. The empty log that follows covers both
  // clicks: neither reached the map.
  ui_.Click(five.Left + 4, five.Top + 4, MouseButton::Right);  // closes it without a pick
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(matches.Id, 3);
  EXPECT_TRUE(Take().empty());
  ui_.menus().UnregisterForm(&pop);
  vr_SelFamousFightNum = nullptr;
}

// --- Activities that hold clicks back -----------------------------------------------------

class ActivityRoutingTest : public GameRoutingTest {
 protected:
  void SetUp() override {
    GameRoutingTest::SetUp();
    // Lets the quiet time pass here, so that the tests can click straight away.
    ui_.Frames(20);
    cw_.ownMan.FId = 5;
  }
  // Supplies the scene, own man, role, outdoor map and professions that the activities change, and
  // collects the requests they send.
  vdtest::CursorWorld cw_;
};

TEST_F(ActivityRoutingTest, ActionModeHoldsClicksByKind) {
  TMarn_DrillWugon practice;
  TKeld_ComChooseForm2 products;
  // A refused cancel marks an open practice idle; when the cancel succeeds or the practice is
  // suspended with 1, the flag stays 0. For synthesis the refused cancel switches the automatic
  // repeat off. Suspend mode 3 skips the cancel and the click walks, while mode 1 still tries it.
  struct Case {
    const char* what;
    int32_t kind;
    uint8_t suspend;
    bool practiceOpen, productsOpen, cancelTakes;
    std::vector<std::string> log;
    uint8_t idle, running;  // the practice window's idle flag after the click
  } cases[] = {
      {"practice", 45, 0, true, false, false, {"cancel action"}, 1, 1},
      {"practice, cancel took it", 45, 0, true, false, true, {"cancel action"}, 0, 1},
      {"practice suspended by the lobby", 45, 1, true, false, false, {"cancel action"}, 0, 1},
      {"synthesis", 48, 0, false, true, false, {"cancel action"}, 0, 0},
      {"any other action", 30, 0, false, false, false, {"cancel action"}, 0, 1},
      {"study suspended: the click goes on", 30, 3, false, false, false, {"map 0 100,100"}, 0, 1},
  };
  for (const Case& c : cases) {
    // Both flags start opposite to the value the click may give them, 0 to 1 and 1 to 0, so a
    // change cannot go unnoticed.
    practice.FIdle = 0;
    products.FAutoRepeat = 1;
    // A null global stands for a window that does not exist, so a row can show one activity at a
    // time.
    vr_DrillWugon = c.practiceOpen ? &practice : nullptr;
    vr_ComChooseForm2 = c.productsOpen ? &products : nullptr;
    world_.cancelTakes = c.cancelTakes;
    ui_.cursor() = Tvr_Cursor{};
    ui_.cursor().SetKind(c.kind);
    ui_.cursor().SetActionMode(true);
    ui_.cursor().SuspendMode = c.suspend;
    ui_.Click(100, 100);
    EXPECT_EQ(Take(), c.log) << c.what;
    EXPECT_EQ(practice.FIdle, c.idle) << c.what;
    EXPECT_EQ(products.FAutoRepeat, c.running) << c.what;
  }
  vr_DrillWugon = nullptr;
  vr_ComChooseForm2 = nullptr;
}

TEST_F(ActivityRoutingTest, CancelCursorActionAnswersAPairingAndEndsFurnaceWork) {
  Tvr_OKCancelForm confirm;
  ui_.menus().RegisterForm(&confirm);
  vr_ConfirmForm = &confirm;
  // ok starts as true, so the false checked below must come from the callback.
  bool answered = false, ok = true;
  confirm.Confirm(1, "?", [&](bool OK, int32_t) { answered = true, ok = OK; });
  ui_.cursor().SetActionMode(true);
  // With the cursor locked, the cancel answers the open question with no and reports that it took
  // the click.
  ui_.cursor().Locked = 1;
  EXPECT_TRUE(ui_.menus().CancelCursorAction(MouseButton::Left, 0, 0, 0));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
  vr_ConfirmForm = nullptr;
  ui_.menus().UnregisterForm(&confirm);

  // Unlocked, the kind decides: 30 is not handled here and gives false, while 88 is ended and
  // brings Kind and ActionMode back to 0.
  ui_.cursor().Locked = 0;
  ui_.cursor().SetKind(30);
  EXPECT_FALSE(ui_.menus().CancelCursorAction(MouseButton::Left, 0, 0, 0));
  ui_.cursor().SetKind(88);
  EXPECT_TRUE(ui_.menus().CancelCursorAction(MouseButton::Left, 0, 0, 0));
  EXPECT_EQ(ui_.cursor().Kind, 0);
  EXPECT_EQ(ui_.cursor().ActionMode, 0);
}

TEST_F(ActivityRoutingTest, WorkOfAreaKindFourEndsAtAnyClick) {
  cw_.scene.StartAction(vr_NowTime);
  ui_.cursor().WorkAreaKind = 4;
  ui_.cursor().WorkAreaNo = 2;
  cw_.role.FToolId = 45010;
  // Empties the requests made while setting up, so that the comparison below sees what the click
  // sends.
  cw_.Take();
  ui_.Click(100, 100);
  // The stop of work that needs no tool: the tool's fields go as zeros.
  EXPECT_EQ(cw_.Take(), std::vector<std::string>{vdtest::ToolWorkRequest160(cw_.sender.GetSerial(), 3, 4, 0, 0, 0, 2)});
  // The work area is cleared after the request has gone out with its kind 4 and number 2.
  EXPECT_EQ(ui_.cursor().WorkAreaKind, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"map 0 100,100"});  // and the click goes on
}

// No action mode is set here: the open practice window alone holds back the click on the empty
// map. A control the world names as practice target still takes focus.
TEST_F(ActivityRoutingTest, PracticeWindowKeepsClicksToItself) {
  TMarn_DrillWugon practice;
  vr_DrillWugon = &practice;
  vdtest::TestWindow panel(300, 300, 100, 100);
  ui_.menus().RegisterForm(&panel);
  panel.SetVisible(true);
  world_.practiceTarget = &panel;
  ui_.Click(100, 100);
  EXPECT_TRUE(Take().empty());
  ui_.Click(310, 310);
  EXPECT_EQ(ui_.menus().FFocus, &panel);
  // A suspended practice no longer holds clicks, so the same point now walks.
  ui_.cursor().SuspendMode = 2;  // the lobby suspended the practice
  ui_.Click(100, 100);
  EXPECT_EQ(Take(), std::vector<std::string>{"map 0 100,100"});
  ui_.menus().UnregisterForm(&panel);
  vr_DrillWugon = nullptr;
}

TEST_F(ActivityRoutingTest, GatheringGoesOnOnlyWithTheToolOfTheResource) {
  // Tool 45010 fits resource 1, so work goes on. Tool 45001 does not fit 3, and resource 0 fits
  // nothing, so both stop it. A busy own man, state 1, comes first: the click is ignored even
  // though tool and resource are the same as in the row that stops.
  struct Case {
    const char* what;
    uint16_t tool;
    uint8_t resource;
    int32_t manState;
    bool stopped, moving;
  } cases[] = {
      {"axe on wood", 45010, 1, 0, false, false},
      {"rod on ore", 45001, 3, 0, true, false},
      {"no resource", 45001, 0, 0, true, false},
      {"own man busy", 45001, 3, 1, false, true},
  };
  for (const Case& c : cases) {
    ui_.cursor() = Tvr_Cursor{};
    ui_.cursor().SetKind(22);
    cw_.role.FToolId = c.tool;
    cw_.outdoorMap.HoverWorkKind = c.resource;
    cw_.outdoorMap.WorkPick = true;
    // This and the role fields below start above zero, so that a reset shows and an untouched
    // field can be told from it.
    cw_.ownMan.FAction = 1;
    cw_.role.FAutoWorkState = 2;
    cw_.role.FWorkKind = 1;
    cw_.role.FAutoWorkSlot = 3;
    cw_.role.FEssenceRefillMode = 2;
    world_.manState = c.manState;
    ui_.Click(100, 100);
    std::vector<std::string> log = Take();
    // In no row does the click become a walk: the log holds the stop or nothing.
    EXPECT_EQ(log, c.stopped ? std::vector<std::string>{"stop gathering"} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(ui_.cursor().Kind, c.stopped ? 0 : 22) << c.what;
    EXPECT_EQ(cw_.outdoorMap.WorkPick, !c.stopped) << c.what;
    // The own man's action is cleared both when the work goes on and when it stops; it stays at 1
    // only in the busy row.
    EXPECT_EQ(cw_.ownMan.FAction, c.moving ? 1 : 0) << c.what;
    // A stop ends the automatic work too.
    EXPECT_EQ(cw_.role.FAutoWorkState, c.stopped ? 0 : 2) << c.what;
    EXPECT_EQ(cw_.role.FWorkKind, c.stopped ? 0 : 1) << c.what;
    EXPECT_EQ(cw_.role.FAutoWorkSlot, c.stopped ? 0 : 3) << c.what;
    EXPECT_EQ(cw_.role.FEssenceRefillMode, c.stopped ? 0 : 2) << c.what;
  }
}

TEST_F(ActivityRoutingTest, AutomaticProfessionRunStopsAtAClickOffPlacedObjects) {
  // 0 means the automatic run is going and 1, checked further down, that it has stopped.
  cw_.professions.FWorkState = 0;
  cw_.role.FToolId = 45014;
  int object = 0;
  world_.placedObject = &object;
  ui_.Move(100, 100);
  ui_.Frame();
  // Set after the move and the frame, so that their hover tracking does not replace it. Down and
  // Up then press without moving the mouse again.
  ui_.menus().FHoverObject = &object;
  ui_.Down();
  ui_.Up();
  EXPECT_EQ(cw_.professions.FWorkState, 0);  // a click on a placed object is ignored
  ui_.cursor().StartTargetPick(nullptr);
  ui_.cursor().PickPending = 0;
  // Starts a scene action, so the click has something to stop and FActionOn can be seen going to
  // 0.
  cw_.scene.StartAction(vr_NowTime);
  ui_.Click(100, 100);
  EXPECT_EQ(cw_.professions.FWorkState, 1);
  // Only the stop of the work goes out: [0xA0][4][serial][3]...
  const std::vector<std::string> sent = cw_.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xA0);
  // The serial takes the four bytes 2 to 5, so the 3 that marks the stop is at index 6.
  EXPECT_EQ(sent[0][6], 3);
  EXPECT_EQ(cw_.scene.FActionOn, 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ActivityRoutingTest, RightClickOnTheRaceMapSprints) {
  // A sprint needs map 6457, at least one sprint left and no sprint under way. The first row meets
  // all three conditions, and each of the others breaks exactly one.
  struct Case {
    uint16_t map;
    uint8_t sprints, sprinting;
    bool sent;
  } cases[] = {{6457, 1, 0, true}, {6457, 0, 0, false}, {6457, 1, 1, false}, {6458, 1, 0, false}};
  for (const Case& c : cases) {
    cw_.scene.FMapId = c.map;
    cw_.role.FSprintCount = c.sprints;
    cw_.role.FSprinting = c.sprinting;
    ui_.Click(100, 100, MouseButton::Right);
    // Take also empties the list, so a request from one row cannot be counted in the next.
    std::vector<std::string> sent = cw_.Take();
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{std::string("\x9B\x2A", 2)} : std::vector<std::string>{})
        << c.map << " " << int{c.sprints} << int{c.sprinting};
  }
}

TEST_F(ActivityRoutingTest, CampButtonsPointWhileACampIsChosen) {
  // Registered before the form is built, so that the buttons have a size and a point inside them
  // can be hit.
  ui_.canvas().AddPicture("seaf74", 29, 29);  // the camp buttons' picture
  auto* fight = new Tsivo_FamousFight();
  vr_FamousFight = fight;
  ui_.menus().RegisterForm(fight);
  // Camp numbers start at 1 and the buttons at 0, so camp 2 belongs to FCampButtons[1]. That
  // button gets cursor kind 0 and the other two get 8.
  fight->FCamp = 2;
  const TRect second = fight->FCampButtons[1]->ScreenRect();
  const TRect first = fight->FCampButtons[0]->ScreenRect();
  ui_.Hover(second.Left + 5, second.Top + 5);  // camp button 2, the chosen camp
  // Moves by one pixel within the same button, so that it receives a mouse move besides the hover.
  ui_.Move(second.Left + 6, second.Top + 5);
  EXPECT_EQ(fight->FCampButtons[0]->GetCursorKind(), 8);
  EXPECT_EQ(fight->FCampButtons[1]->GetCursorKind(), 0);
  EXPECT_EQ(fight->FCampButtons[2]->GetCursorKind(), 8);
  ui_.Hover(first.Left + 5, first.Top + 5);
  ui_.Move(first.Left + 6, first.Top + 5);
  EXPECT_EQ(fight->FCampButtons[1]->GetCursorKind(), 8);
  ui_.menus().UnregisterForm(fight);
  // Deleting the form must also clear the global that points to it, which the next check confirms.
  // It is unregistered first.
  delete fight;
  EXPECT_EQ(vr_FamousFight, nullptr);
}

TEST_F(GameRoutingTest, KeyPressFeedsTheFocusedEditorOrMemo) {
  vdtest::TestWindow window(0, 0, 400, 400);
  ui_.menus().RegisterForm(&window);
  auto* editor = new Tvr_Editor(&window);
  auto* keld = new TKeld_Memo(&window);
  auto* general = new Tqe_GeneralMemo(&window);
  auto* marn = new TMarn_Memo(&window);
  editor->SetBounds(0, 0, 200, 20);
  keld->SetBounds(0, 30, 200, 100);
  general->SetBounds(0, 140, 200, 100);
  marn->SetBounds(0, 250, 200, 100);
  window.SetVisible(true);
  // Focus alone decides who gets the character; the mouse is not involved.
  auto typed = [&](Tvr_GrBasic* focus) {
    ui_.menus().SetFocus(focus);
    ui_.Char('q');
  };
  typed(editor);
  EXPECT_EQ(editor->Text, "q");
  // Tqe_GeneralMemo is a TKeld_Memo, so one loop serves both. TMarn_Memo is a separate type and is
  // checked by itself below.
  for (TKeld_Memo* memo : {keld, static_cast<TKeld_Memo*>(general)}) {
    typed(memo);
    // Searches for the letter instead of comparing the line, so the test does not depend on what
    // else a memo keeps in it.
    EXPECT_NE(memo->CurrentLine.find('q'), std::string::npos);
  }
  typed(marn);
  EXPECT_NE(marn->CurrentLine.find('q'), std::string::npos);
  ui_.menus().UnregisterForm(&window);
}

// Selecting turns the font red (0xF800 in 5-6-5 colour), and deselecting must bring back the
// colour the label started with.
TEST(WugonLabelTest, SelectionSetsTheFontColour) {
  Tvr_WugonLabel label;
  EXPECT_EQ(label.FontColor, 2113);
  label.SetSelected(1);
  EXPECT_EQ(label.Selected, 1);
  EXPECT_EQ(label.FontColor, 0xF800);
  label.SetSelected(0);
  EXPECT_EQ(label.FontColor, 2113);
}

TEST_F(HotKeyTest, EveryScreenshotGetsItsSideRecord) {
  vdtest::TempDir dir;
  Tvr_PlainPic frame(800, 600);
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0});
  ui_.menus().ScreenshotFrame = &frame;
  ui_.KeyDown('P', kAlt);
  // The second picture is taken in battle, so the side file is checked both outside and inside a
  // fight.
  world_.battle = true;
  ui_.KeyDown('P', kAlt);
  // Each picture has its side file beside it (empty: no scene to record).
  for (const char* name : {"bmp10001", "bmp10002"}) {
    // Adds the picture's name to a failure message, since both rounds run the same checks.
    SCOPED_TRACE(name);
    EXPECT_TRUE(dir.Exists(std::string(name) + ".bmp"));
    EXPECT_TRUE(dir.Exists(std::string(name) + ".psf"));
  }
  EXPECT_EQ(vr_PhCamera, nullptr);  // it frees itself after writing
  ui_.menus().ScreenshotFrame = nullptr;
}

}  // namespace
