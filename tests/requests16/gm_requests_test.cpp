// Game-master, dice and lottery requests: the command forms and the last
// command the window manager keeps, the local jail log, the headquarters
// request, and the dice and lottery tables.
#include <gtest/gtest.h>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/request_rows.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"

using vdtest::RequestPattern;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// Registers a menu handler of its own in the global MenuHandler and sets it back to null at the
// end, so each case starts with fresh fields and leaves nothing behind.
class WindowManager {
 public:
  WindowManager() { MenuHandler = &handler; }
  ~WindowManager() { MenuHandler = nullptr; }
  Tvr_MenuHandler handler;
};

}  // namespace

// Each form must send its bytes and also leave target, value, extra byte and text in the menu
// handler. Fields that a form does not have are stored as 0 or empty, not left from the command
// before.
TEST(GmRequests, CommandFormsAndTheLastCommand) {
  struct Case {
    const char* name;
    std::function<void(Tvr_MsgSender&)> call;
    RequestPattern request;
    int32_t value;
    uint8_t extraByte;
    std::string text;
  };
  // The kept fields do not always mirror the wire: the jail form sends its 3 as a byte but keeps
  // it as the value, with extra byte 0. The number command adds a byte 1 that the caller never
  // passes, and keeps it as well.
  const Case cases[] = {
      {"jail", [](auto& s) { s.SendGmJail(70002, 7, 3); }, P().Byte(115).DWord(70002).Byte(7).Byte(3), 3, 0, ""},
      {"value and byte", [](auto& s) { s.SendCmd115(70002, 8, 1000, 2); },
       P().Byte(115).DWord(70002).Byte(8).Word(1000).Byte(2), 1000, 2, ""},
      {"command with the window's text", [](auto& s) { s.SendGmCommand(70002, 15, "hello"); },
       P().Byte(115).DWord(70002).Byte(15).Raw("hello"), 0, 0, "hello"},
      {"command without text", [](auto& s) { s.SendGmCommand(70002, 3); }, P().Byte(115).DWord(70002).Byte(3), 0, 0,
       ""},
      {"text command", [](auto& s) { s.SendCmd115_v2(70002, 9, "abc"); }, P().Byte(115).DWord(70002).Byte(9).Raw("abc"),
       0, 0, "abc"},
      {"number command", [](auto& s) { s.SendGmCommandWord(70002, 12, 40322); },
       P().Byte(115).DWord(70002).Byte(12).Word(40322).Byte(1), 40322, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowManager wm;
    // These leftovers make a form fail if it forgets to overwrite the text or the value.
    wm.handler.FGmLastText = "old";
    wm.handler.FGmLastValue = 99;
    RequestWorld w;
    c.call(w.sender);
    EXPECT_EQ(w.Take(), std::vector<std::string>{c.request.Build()});
    EXPECT_EQ(wm.handler.FGmLastTarget, 70002);
    EXPECT_EQ(wm.handler.FGmLastValue, c.value);
    EXPECT_EQ(wm.handler.FGmLastByte, c.extraByte);
    EXPECT_EQ(wm.handler.FGmLastText, c.text);
  }
  RequestWorld w;
  // No window manager exists here, so there is nowhere to keep the command, yet it still has to go
  // out: code, four bytes of id and the command byte make 6.
  w.sender.SendGmCommand(1, 3);
  EXPECT_EQ(w.Take()[0].size(), 6u);
}

// The request takes scene and seconds from the menu handler and corrects both instead of refusing
// them.
TEST(GmRequests, HeadquartersRequest) {
  struct Case {
    int32_t scene, seconds;
    int digit, sentSeconds;
  };
  // Scenes 9601 to 9613 send their last digit, so 9610 gives 0 and 9613 gives 3; 9600, 9614 and 0
  // count as 9602 and give 2. Seconds of zero or below become 300, and more than 65535 is cut to
  // 65535, the most a word can hold.
  const Case cases[] = {
      {9601, 60, 1, 60}, {9610, 60, 0, 60}, {9613, 0, 3, 300},  {9600, 10, 2, 10},  // outside the headquarters: 9602
      {9614, 10, 2, 10}, {0, 0, 2, 300},    {9605, -5, 5, 300}, {9605, 70000, 5, 65535}, {9605, 65535, 5, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    WindowManager wm;
    wm.handler.FGmSceneNo = c.scene;
    wm.handler.FGmSeconds = c.seconds;
    // Sending also sets the wait flag of the scene.
    RunRequestRows({{"149", [](auto& s) { s.SendCmd149(); }, {P().Byte(149).Byte(c.digit).Word(c.sentSeconds)}}}, {},
                   [](RequestWorld& w) { EXPECT_TRUE(w.scene.FWaitFlag); });
  }
  TQM_Fight fight;
  // During a battle nothing is sent, and the wait flag must stay clear too, because no answer
  // would come to end the wait.
  RunRequestRows(
      {{"in battle", [](auto& s) { s.SendCmd149(); }, {}}}, [&](RequestWorld&) { QMFight = &fight; },
      [](RequestWorld& w) { EXPECT_FALSE(w.scene.FWaitFlag); });
}

TEST(GmRequests, DiceAndLottery) {
  // The two forms of 135 differ in length: the stake adds its amount as four bytes, the throw is
  // the choice byte alone. A negative stake is refused, since those four bytes would turn it into
  // a huge amount.
  RunRequestRows({
      {"dice table trigger", [](auto& s) { s.SendDiceTable(1); }, {P().Byte(125).Byte(1)}},
      {"dice window closed", [](auto& s) { s.SendDiceTable(0); }, {P().Byte(125).Byte(0)}},
      {"bets", [](auto& s) { s.SendCmd126("\x05\x01"); }, {P().Byte(126).Raw("\x05\x01")}},
      {"lottery ticket", [](auto& s) { s.SendCmd132(0, 31, 7); }, {P().Byte(132).Byte(0).Byte(31).Byte(7)}},
      {"stake", [](auto& s) { s.SendCmd135(1, 20000); }, {P().Byte(135).Byte(1).DWord(20000)}},
      {"throw", [](auto& s) { s.SendCmd135_v2(4); }, {P().Byte(135).Byte(4)}},
      vdtest::Refused("negative stake", [](auto& s) { s.SendCmd135(5, -1); }),
  });
}

TEST(GmRequests, ServerNameOfTheAddress) {
  // A line is name, address and port with a star between them. The header has no address, the
  // third line has a field too many, and the last one has an empty name.
  const std::vector<std::string> lines = {"[servers]", GBK("华山*10.0.0.7*7000"), GBK("泰山*10.0.0.8*7000*x"),
                                          "*10.0.0.9*1"};
  EXPECT_EQ(Tvr_MsgSender::ServerNameFor(lines, "10.0.0.8"), GBK("泰山"));
  EXPECT_EQ(Tvr_MsgSender::ServerNameFor(lines, "10.0.0.7"), GBK("华山"));
  EXPECT_EQ(Tvr_MsgSender::ServerNameFor(lines, "10.0.0.9"), "");
  EXPECT_EQ(Tvr_MsgSender::ServerNameFor(lines, "10.0.0.1"), "");
  // An empty address must not match the header line, which has no address field.
  EXPECT_EQ(Tvr_MsgSender::ServerNameFor(lines, ""), "");
}

TEST(GmRequests, JailLogOfTheLoggingGameMasters) {
  vdtest::TempDir dir;
  platform::ScopedHeadlessHost host;
  platform::LocalTime t;
  // A fixed clock makes the log text predictable. Month and day are written without a leading
  // zero, minute and second with one: 2024-5-1 12:03:04.
  t.year = 2024;
  t.month = 5;
  t.day = 1;
  t.hour = 12;
  t.minute = 3;
  t.second = 4;
  host->SetLocalTime(t);
  // A long server list: every line is kept, not only the first 10,002.
  std::string ini;
  for (int i = 0; i < 10100; ++i) ini += "s" + std::to_string(i) + "*10.1.0." + std::to_string(i) + "*7000\r\n";
  dir.WriteFile("server.ini", ini);

  RequestWorld w;
  // The request goes out whoever sends it; the id of the player decides only whether the log is
  // written.
  w.ownMan.FId = 200;  // a game master who keeps no log
  w.sender.SendGmJail(70002, 7, 3);
  EXPECT_EQ(w.Take().size(), 1u);
  EXPECT_FALSE(dir.Exists("SIVO_GM_Prison.txt"));

  w.ownMan.FId = 311;
  w.sender.SendGmJail(70002, 7, 3);
  // A second jailing adds its line to the log instead of replacing the first.
  w.sender.SendGmJail(70003, 7, 30);
  EXPECT_EQ(w.Take().size(), 2u);
  // After two logged jailings the list still has 10100 lines, not twice as many. The entries are
  // kept without their line ends, as the last one shows.
  EXPECT_EQ(w.sender.FServerLines.size(), 10100u);
  EXPECT_EQ(w.sender.FServerLines.back(), "s10099*10.1.0.10099*7000");
  // Not connected: no address, so no server name.
  EXPECT_EQ(dir.ReadFile("SIVO_GM_Prison.txt"), "   ID:70002" + GBK("    被关时间:") + "2024-5-1 12:03:04" +
                                                    GBK("    天数: ") + "3" + GBK("天") + "\r\n" + "   ID:70003" +
                                                    GBK("    被关时间:") + "2024-5-1 12:03:04" + GBK("    天数: ") +
                                                    "30" + GBK("天") + "\r\n");
}

TEST(GmRequests, JailLogWithoutServerList) {
  vdtest::TempDir dir;
  platform::ScopedHeadlessHost host;
  RequestWorld w;
  w.ownMan.FId = 100;
  // An entry left from earlier: without a server.ini the list must end up empty, so that no server
  // name is taken from old data.
  w.sender.FServerLines = {"stale"};
  w.sender.SendGmJail(70002, 7, 1);
  EXPECT_EQ(w.Take().size(), 1u);
  EXPECT_TRUE(w.sender.FServerLines.empty());
  // A missing server list does not stop the log from being written.
  EXPECT_TRUE(dir.Exists("SIVO_GM_Prison.txt"));
}
