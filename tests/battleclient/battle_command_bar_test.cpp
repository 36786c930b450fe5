// The battle command bar through the recording canvas: which buttons show in
// which state and from which picture, the selected command's name after
// more than 500 ms, the bar's gates and reopening, the kill panel, the list
// menu's rows, colours, offsets and hover, and the battle talk strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "base/settings.h"
#include "resources/plain_pic.h"
#include "support/battle_command_world.h"
#include "support/own_value_messages.h"
#include "support/temp_dir.h"
#include "support/ui_recording_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace battle_command_bar_test {

using Op = vdtest::RecordingCanvas::Op;
using OpKind = vdtest::RecordingCanvas::OpKind;

// The fixture joins a battle world to a recording canvas. Each bar sheet gets its own picture id
// there, so a test can enable a few buttons, run one frame and ask what was drawn from which
// sheet.
class BattleCommandBar : public ::testing::Test {
 protected:
  BattleCommandBar() {
    // The script choice is a global that picks the sheet cells and would leak into later tests, so
    // it is kept here and put back by the destructor.
    savedChineseType = ChineseType;
    ChineseType = 0;  // simplified script
    // The cache id links a sprite to the canvas: Drawn finds a sheet's pictures by this id, so two
    // sheets must not share one.
    auto sprite = [this](std::unique_ptr<TMyImage>& S, const char* Name) {
      S = std::make_unique<TMyImage>(s.qm, Name, 1);
      S->FCacheId = canvas.AddPicture(Name, 800, 300);
    };
    sprite(s.qm.FPicTable2, "Table2");
    sprite(s.qm.FPicTable4, "Table4");
    sprite(s.qm.FPicTable7, "Table7");
    sprite(s.qm.FPicTable10, "Table10");
    sprite(s.qm.FPicTable30s, "Table30s");
    sprite(s.qm.FPicM9_004, "m9_004");
    sprite(s.qm.FPicKBut28, "KBut28");
    sprite(s.qm.FPicCwugon29, "cwugon29");
    sprite(s.qm.FPicTalkWin2, "TalkWin2");
    // With all buttons off at the start, each test sees just the ones it enables.
    for (TableStructure& e : s.f->CommandBar) e.Enabled = 0;
  }
  ~BattleCommandBar() override { ChineseType = savedChineseType; }

  // Switches on entry N and returns it in place, so later changes through the reference reach the
  // bar. A call without a name empties the old one, while SkillCount, Skills and DrawFlag keep
  // their values.
  TableStructure& Button(int32_t N, int32_t X, int32_t Y, const std::string& Name = "") {
    TableStructure& e = s.f->CommandBar[static_cast<size_t>(N)];
    e.Enabled = 1;
    e.ButtonX = X;
    e.ButtonY = Y;
    e.Name = Name;
    return e;
  }
  // The pictures of sprite S drawn this frame.
  std::vector<Op> Drawn(const std::unique_ptr<TMyImage>& S) const { return canvas.PicturesDrawn(S->FCacheId); }
  // Runs the whole bar, not just sheet Table2, although it is called on that sprite. The canvas is
  // cleared first, so the checks that follow see a single frame.
  void Frame() {
    canvas.Clear();
    s.qm.FPicTable2->BarFrame();
  }
  std::vector<Op> TextOps() const { return canvas.OfKind(OpKind::Text); }

  vdtest::BattleCommandWorld s;
  vdtest::RecordingCanvas canvas;
  int32_t savedChineseType = 0;
};

TEST_F(BattleCommandBar, ButtonsComeFromTheirSheetCellsInTheNormalOrSelectedRow) {
  Button(1, 10, 500);
  Button(6, 60, 500);
  Button(17, 110, 500);
  Button(22, 160, 500);  // no picture
  Button(27, 210, 500);  // needs a unique art
  Button(31, 260, 500);  // needs the special move
  Button(34, 310, 500);
  Frame();
  // Puts the screen point first and the source rectangle after it, so one comparison covers both
  // where a button stands and which cell of the sheet it came from.
  auto rect = [](const Op& O) { return std::vector<int32_t>{O.x, O.y, O.src.Left, O.src.Top, O.src.Right, O.src.Bottom}; };
  ASSERT_EQ(Drawn(s.qm.FPicTable2).size(), 2u);
  EXPECT_EQ(rect(Drawn(s.qm.FPicTable2)[0]), (std::vector<int32_t>{10, 500, 0, 48, 50, 96}));
  EXPECT_EQ(rect(Drawn(s.qm.FPicTable2)[1]), (std::vector<int32_t>{60, 500, 720, 48, 770, 96}));
  ASSERT_EQ(Drawn(s.qm.FPicTable7).size(), 1u);
  EXPECT_EQ(rect(Drawn(s.qm.FPicTable7)[0]), (std::vector<int32_t>{110, 500, 48, 48, 98, 96}));
  EXPECT_TRUE(Drawn(s.qm.FPicTable10).empty()) << "no unique art learned";
  EXPECT_TRUE(Drawn(s.qm.FPicTable30s).empty()) << "no special move";
  ASSERT_EQ(Drawn(s.qm.FPicM9_004).size(), 1u);
  EXPECT_EQ(rect(Drawn(s.qm.FPicM9_004)[0]), (std::vector<int32_t>{310, 500, 0, 0, 82, 33}));
  EXPECT_TRUE(TextOps().empty()) << "nothing selected: no name";

  // Selected, in the traditional script, with a unique art and the server's
  // button row 2.
  ChineseType = 1;
  // The learned art is what lets button 27 appear in the loop below; in the first frame it drew
  // nothing.
  s.Learn(5500, 1);
  Tvr_CommandForm panel;
  // The choice 2 shows in the expected cell of button 34: its rows are 33 high, so the top is 2 *
  // 33 = 66, and the selected column starts at 82.
  panel.FBattleModeChoice = 2;
  vr_CommandForm = &panel;
  for (uint8_t n : {6, 17, 27, 34}) {
    SCOPED_TRACE(n);
    s.f->Command.PointedCommand = n;
    Frame();
    const std::unique_ptr<TMyImage>& sheet = n == 6    ? s.qm.FPicTable2
                                             : n == 17 ? s.qm.FPicTable7
                                             : n == 27 ? s.qm.FPicTable10
                                                       : s.qm.FPicM9_004;
    const std::vector<int32_t> expected = n == 6    ? std::vector<int32_t>{60, 500, 240, 96, 290, 144}
                                          : n == 17 ? std::vector<int32_t>{110, 500, 0, 97, 50, 145}
                                          : n == 27 ? std::vector<int32_t>{210, 500, 0, 97, 50, 145}
                                                    : std::vector<int32_t>{310, 500, 82, 66, 164, 99};
    bool found = false;
    // All pictures of the sheet are searched, since a sheet can serve several buttons in one
    // frame: buttons 1 and 6 both come from Table2.
    for (const Op& o : Drawn(sheet)) found = found || rect(o) == expected;
    EXPECT_TRUE(found);
  }
  // The panel is a local object, so the global pointer must let go of it before the test returns.
  vr_CommandForm = nullptr;
}

TEST_F(BattleCommandBar, TheSelectedNameShowsOnlyAfterMoreThan500Ms) {
  const std::string name = GBK("特殊攻击(S)");
  TableStructure& e = Button(3, 200, 400, name);
  Button(28, 300, 300, GBK("『 人斩数 』"));
  s.f->Command.PointedCommand = 3;
  // The first frame with the command selected sets DrawFlag and starts the timer, so the 500 ms
  // count from here and not from the selection itself.
  Frame();
  EXPECT_EQ(e.DrawFlag, 1);
  s.host->Advance(500);
  Frame();
  EXPECT_TRUE(TextOps().empty()) << "500 ms exactly shows nothing";
  s.host->Advance(1);
  Frame();
  ASSERT_EQ(TextOps().size(), 1u);
  const Op t = TextOps()[0];
  EXPECT_EQ(t.text, name);
  // The name is centred by its length in bytes. Four Chinese characters of two bytes and "(S)"
  // make 11, so x is 200 + 15 - 22 = 193. The y of 448 is the button's 400 plus 48.
  EXPECT_EQ(t.x, 200 + 15 - 2 * static_cast<int32_t>(name.size()));
  EXPECT_EQ(t.y, 448);
  EXPECT_EQ(t.fore, 0x0000);
  EXPECT_EQ(t.back, 0xFFE0);
  EXPECT_FALSE(t.transparent);
  EXPECT_EQ(t.wrap, 100);
  EXPECT_EQ(t.lineHeight, 15);

  s.f->DraggingButton = 1;
  Frame();
  EXPECT_TRUE(TextOps().empty()) << "not while a button is dragged";
  s.f->DraggingButton = 0;

  // Another selection clears the flag; coming back restarts the timer.
  s.f->Command.PointedCommand = 28;
  // This frame does two things: it clears the flag of button 3 and starts the timer of button 28,
  // so the 501 ms that follow are enough for the new name. It is drawn one line of 15 above the
  // panel, 300 - 15 = 285.
  Frame();
  EXPECT_EQ(e.DrawFlag, 0);
  s.host->Advance(501);
  Frame();
  ASSERT_EQ(TextOps().size(), 1u);
  EXPECT_EQ(TextOps()[0].y, 285) << "the kill panel's name stands above it";
  EXPECT_EQ(TextOps()[0].back, 0x0540);
  s.f->Command.PointedCommand = 3;
  // More than 500 ms have passed since button 3 was first selected, but its flag was cleared in
  // between, so this frame starts a new wait and shows no name.
  Frame();
  EXPECT_TRUE(TextOps().empty());

  // A disabled selection draws nothing and keeps its timer state.
  e.Enabled = 0;
  s.host->Advance(600);
  Frame();
  EXPECT_TRUE(Drawn(s.qm.FPicTable2).empty());
  EXPECT_EQ(e.DrawFlag, 1);
}

TEST_F(BattleCommandBar, GatesHideTheButtonsAndTheReopeningWaitsForTheTurn) {
  // One enabled button is enough as a sign: a picture from Table2 means the bar was drawn, none
  // means a gate held it back.
  Button(2, 100, 100);
  struct Row {
    const char* what;
    void (*set)(TQM_Fight&);
  } rows[] = {
      {"arena battle", [](TQM_Fight& F) { F.BattleKind = 19; }},
      {"bar hidden", [](TQM_Fight& F) { F.Command.CommandBarShown = 0; }},
      {"menu open", [](TQM_Fight& F) { F.Command.CommandBarLevel = 2; }},
      {"continuous action", [](TQM_Fight& F) { F.ContinuousOn = 1; }},
      {"repeat pending", [](TQM_Fight& F) { F.Command.RepeatPending = 1; }},
      {"state 10", [](TQM_Fight& F) { F.PlayerTable[0].StatusCounters[10] = 3; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TQM_Fight& f = *s.f;
    // The world's own battle kind is kept because the arena row overwrites it; the other fields go
    // back to fixed open values.
    const uint8_t kind = f.BattleKind;
    r.set(f);
    Frame();
    EXPECT_TRUE(Drawn(s.qm.FPicTable2).empty());
    f.BattleKind = kind;
    // Each gate is opened again before the next row, otherwise a gate left shut would hide the bar
    // and the later rows would pass without testing their own.
    f.Command.CommandBarShown = 1;
    f.Command.CommandBarLevel = 1;
    f.ContinuousOn = 0;
    f.Command.RepeatPending = 0;
    f.PlayerTable[0].StatusCounters[10] = 0;
  }

  // A turn-grant battle without its turn: nothing, and the reopening waits.
  s.w.role.FTurnGrantBattle = 1;
  // The bar is closed with a wanted automatic action and Ctrl held, the state that the reopening
  // clears. Without the turn it must stay untouched, so both values are checked before the turn is
  // granted.
  s.f->Command.CommandBarShown = 0;
  s.f->AutoActWanted = 1;
  s.f->CtrlHeld = 1;
  Frame();
  EXPECT_EQ(s.f->AutoActWanted, 1);
  EXPECT_EQ(s.f->Command.CommandBarShown, 0);
  s.f->PlayerTable[0].TurnGranted = 1;
  // Once the turn is granted, a single frame drops the wanted action and Ctrl, shows the bar at
  // level 1 and already draws the button.
  Frame();
  EXPECT_EQ(s.f->AutoActWanted, 0);
  EXPECT_EQ(s.f->CtrlHeld, 0);
  EXPECT_EQ(s.f->Command.CommandBarShown, 1);
  EXPECT_EQ(s.f->Command.CommandBarLevel, 1);
  EXPECT_EQ(Drawn(s.qm.FPicTable2).size(), 1u);
  s.w.role.FTurnGrantBattle = 0;
}

TEST_F(BattleCommandBar, TheKillPanelOnMaps1750And1751) {
  Button(1, 10, 500);
  Button(2, 60, 500);
  Button(28, 400, 100);
  // A record holds an id, the kills and the name. Slot 1 stays empty, so slot 2 moves up to the
  // second line: the lines are 20 apart, at y 160 and 180, and not at 160 and 200.
  s.w.role.KillBoard[0] = {11, 3, GBK("甲")};
  s.w.role.KillBoard[2] = {12, 5, GBK("乙乙")};  // the empty record between takes no line
  s.w.role.FSpoilsMoney = 250;
  Frame();
  EXPECT_TRUE(Drawn(s.qm.FPicKBut28).empty()) << "another map";
  s.w.scene.FMapId = 1751;
  Frame();
  // Three buttons are enabled, so the panel's picture appears three times in one frame.
  EXPECT_EQ(Drawn(s.qm.FPicKBut28).size(), 3u) << "again before every enabled button";
  EXPECT_TRUE(Drawn(s.qm.FPicCwugon29).empty());
  EXPECT_TRUE(TextOps().empty()) << "closed: no list";
  s.f->SceneToggle = 1;
  Frame();
  ASSERT_EQ(Drawn(s.qm.FPicCwugon29).size(), 3u);
  // The list opens 20 below the panel's button, at 100 + 20.
  EXPECT_EQ(Drawn(s.qm.FPicCwugon29)[0].y, 120);
  std::vector<std::string> texts;
  std::vector<int32_t> ys;
  // Texts and heights are gathered side by side in drawing order, so the two lists below match
  // entry by entry: two headings at 130, name and kills for each record, then the money at 336.
  // The texts come once, although the background is drawn three times.
  for (const Op& o : TextOps()) {
    texts.push_back(o.text);
    ys.push_back(o.y);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{GBK("玩家名称:"), GBK("人斩:"), GBK("甲"), "3", GBK("乙乙"), "5",
                                             GBK("战利金:250金")}));
  EXPECT_EQ(ys, (std::vector<int32_t>{130, 130, 160, 160, 180, 180, 336}));
}

TEST_F(BattleCommandBar, TheListMenuRowsOffsetsAndHover) {
  TableStructure& e = Button(17, 100, 100);
  e.SkillCount = 8;
  e.Skills[1].ArtId = 9999;  // no mask: every row but the last greyed
  // Level 2 hides the buttons and opens the list of the pointed command.
  s.f->Command.CommandBarLevel = 2;
  s.f->Command.PointedCommand = 17;
  s.f->Command.CommandMode = 17;
  Frame();
  ASSERT_EQ(Drawn(s.qm.FPicTalkWin2).size(), 1u);
  EXPECT_EQ(Drawn(s.qm.FPicTalkWin2)[0].x, 100);
  auto rows = TextOps();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].text, GBK("   内力逼毒   "));
  EXPECT_EQ(rows[6].text, GBK("     取消     "));
  // The row text is 14 bytes long, three blanks, four Chinese characters of two bytes and three
  // blanks, so x is 100 + 85 - 56 = 129. The rows start 15 below the button and are 20 high, which
  // puts the second at 135.
  EXPECT_EQ(rows[0].x, 100 + 85 - 4 * 14);
  EXPECT_EQ(rows[1].y, 100 + 15 + 20);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].fore, 0x001F) << i;
  EXPECT_EQ(rows[7].fore, 0xFFE0) << "the last row is never greyed by the mask";

  // Hovering a greyed row keeps style 2; state 6 alone greys without
  // making the row unusable, so its hover takes style 3 (red back).
  s.f->MouseX = 100 + 40;
  // The row under the mouse comes from its distance to the first row: 160 - 115 = 45, and 45 div
  // 20 = 2 counted from zero, so row 3.
  s.f->MouseY = 100 + 15 + 20 * 2 + 5;  // row 3
  Frame();
  EXPECT_EQ(s.f->Command.PointedSubEntry, 3);
  EXPECT_EQ(TextOps()[2].back, 0) << "greyed: not highlighted";
  // The mouse stays where it is, but with three entries row 3 is now the last one, the row the
  // mask leaves alone. That separates greying by state 6 from greying by the mask.
  e.SkillCount = 3;
  e.Skills[1].ArtId = 1201;  // no attribute record: mask 0 -> rows 1, 2 greyed
  s.f->PlayerTable[0].StatusCounters[6] = 1;
  Frame();
  rows = TextOps();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].fore, 0x001F) << "the cancel row greyed by state 6 (row 3)";
  EXPECT_EQ(rows[2].back, 0xF800) << "but still highlighted";

  // Near the right and bottom edges the menu moves left and up.
  struct Edge {
    int32_t x, y, ox, oy;
  } edges[] = {{630, 260, 0, 0}, {631, 260, -150, 0}, {630, 261, 0, -200}, {700, 400, -150, -200}};
  // The limits are exact: x 630 and y 260 still leave the menu in place, one pixel more moves it
  // by the full step. At 631 the background is drawn at 631 - 150 = 481.
  for (const Edge& d : edges) {
    e.ButtonX = d.x;
    e.ButtonY = d.y;
    Frame();
    EXPECT_EQ(s.f->Command.SubListX, d.ox) << d.x;
    EXPECT_EQ(s.f->Command.SubListY, d.oy) << d.y;
    EXPECT_EQ(Drawn(s.qm.FPicTalkWin2)[0].x, d.x + d.ox);
  }

  // The mercenary orders replace the names; other commands keep them.
  TableStructure& m = Button(21, 100, 100);
  m.SkillCount = 10;
  // CommandMode still holds 17 here, so the new list follows the pointed command alone.
  s.f->Command.PointedCommand = 21;
  Frame();
  ASSERT_EQ(TextOps().size(), 10u);
  EXPECT_EQ(TextOps()[8].text, GBK("   玩家控制   "));
  m.SkillCount = 0;
  Frame();
  EXPECT_TRUE(TextOps().empty());
  EXPECT_EQ(Drawn(s.qm.FPicTalkWin2).size(), 1u) << "only the background";
}

TEST_F(BattleCommandBar, TheCharacterTheSettingsNameHasNineInnerForceRows) {
  // One setting ([Battle] NineInnerRowsManId, read at start) makes both the
  // inner-force list that the art switch fills and the rows drawn for it.
  struct Row {
    const char* setting;
    uint8_t rows;
  } rows[] = {{"NineInnerRowsManId=4711\r\n", 9}, {"NineInnerRowsManId=4712\r\n", 7}, {"", 7}};
  vdtest::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.setting);
    dir.WriteFile("setting/Setting.ini", std::string("[Battle]\r\n") + r.setting);
    // The settings are read again for each row, because the value is taken at loading and not when
    // the rows are drawn.
    LoadSettingIni();
    Button(17, 100, 100);
    // Receiving the art fills the list of button 17, so the setting has to be loaded before this
    // call.
    vdtest::ReceiveArtSlot(5, 9999);  // the inner force's art
    const TableStructure& e = s.f->CommandBar[17];
    ASSERT_EQ(e.SkillCount, r.rows);
    s.f->Command.CommandBarLevel = 2;
    s.f->Command.PointedCommand = 17;
    Frame();
    ASSERT_EQ(TextOps().size(), r.rows);
    EXPECT_EQ(TextOps()[6].text, r.rows == 9 ? GBK("   菩提结界   ") : GBK("     取消     "));
    EXPECT_EQ(TextOps()[r.rows - 1u].text, GBK("     取消     "));
    // The slot is emptied again so that the next row's message is a real change of art.
    vdtest::ReceiveArtSlot(5, 0);
  }
  // An empty file is loaded last, so the setting does not reach later tests.
  dir.WriteFile("setting/Setting.ini", "");
  LoadSettingIni();
}

TEST_F(BattleCommandBar, TheTalkStripShowsTheCurrentLine) {
  TQM_Fight& f = *s.f;
  f.BattleKind = 9;
  f.PlayerTable[0].Name = GBK("英雄");
  f.PlayerTable[0].Figure = 3;
  // Writes one script record: the speaker in bytes 0 and 1 and the text number in bytes 2 to 5,
  // low byte first. Text 50475 is 0xC52B and is stored as 2B C5 00 00. The record is zeroed first,
  // so nothing of an earlier line remains.
  auto line = [&f](size_t N, uint16_t Speaker, int32_t Text) {
    auto& b = f.TalkScript[N].Bytes;
    b = {};
    b[0] = static_cast<uint8_t>(Speaker);
    b[1] = static_cast<uint8_t>(Speaker >> 8);
    for (size_t k = 0; k < 4; ++k) b[2 + k] = static_cast<uint8_t>(static_cast<uint32_t>(Text) >> (8 * k));
  };
  const int32_t talkWin = canvas.AddPicture("TalkWin1", 800, 140);
  const int32_t face = canvas.AddPicture("f7", 100, 100);
  s.w.role.FGender = 2;
  s.w.role.FFaceCode = 130;  // a woman's face 3
  const int32_t own = canvas.AddPicture(vdtest::RecordingCanvas::PortraitName(1, 3, 3), 100, 100);
  // An NPC table with the speakers 38520 (the own character) and 501 with a
  // portrait, and 502 without one.
  TZeroedTable<NpcRecord> saved = NpcTable;
  const uint16_t savedTop = NpcTopSlot;
  NpcTable.Reset(10);
  NpcTable[1].NpcId = 501;
  NpcTable[1].Name.assign(GBK("老王"));
  NpcTable[1].Portrait = 7;
  NpcTable[2].NpcId = 502;
  NpcTable[2].Name.assign(GBK("小李"));
  NpcTable[2].TalkValue = 812;
  NpcTable[3].NpcId = 38520;
  NpcTopSlot = 3;
  // The map is built from the table, so it must be rebuilt after each change of the records, here
  // and after the restoring below.
  BuildNpcIdMap();

  auto draw = [&] {
    canvas.Clear();
    DrawBattleTalk();
  };
  line(0, 0xFFFF, 50475);
  line(1, 38520, 50476);
  line(2, 501, 50475);
  line(3, 502, 1);
  line(4, 501, 2);
  draw();
  EXPECT_TRUE(canvas.ops.empty()) << "not while the bar is shown";
  s.qm.TalkShowing = 1;
  struct Row {
    uint8_t line;
    OpKind figure;
    int32_t picture;  // -1: not a picture, -2: the own portrait
    std::string name;
  } rows[] = {
      {0, OpKind::Picture, -2, GBK("英雄:")},      // own portrait, own name
      {1, OpKind::RoleFigure, -1, GBK("英雄:")},   // own figure
      {2, OpKind::Picture, -2, GBK("老王:")},      // own portrait, the NPC's name
      {3, OpKind::Figure, -1, GBK("小李:")},       // appearance figure
      {4, OpKind::Picture, face, GBK("老王:")},    // the NPC's portrait
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.line));
    f.ScriptLine = r.line;
    draw();
    // The background comes first, the speaker's figure second and the texts after them, and the
    // checks go by these positions.
    ASSERT_GE(canvas.ops.size(), 3u);
    EXPECT_EQ(canvas.ops[0].id, talkWin);
    EXPECT_EQ(canvas.ops[0].y, 460);
    EXPECT_EQ(canvas.ops[1].kind, r.figure);
    // An appearance figure is checked by the NPC's TalkValue 812. The own figure has no id to
    // compare, so its -1 skips the check.
    const int32_t id = r.picture == -2 ? own : r.figure == OpKind::Figure ? 812 : r.picture;
    if (id >= 0) {
      EXPECT_EQ(canvas.ops[1].id, id);
    }
    if (r.picture != -1) {
      EXPECT_EQ(canvas.ops[1].y, 400);
    } else {
      EXPECT_EQ(canvas.ops[1].rect, (TRect{0, 470, 120, 590})) << "the figure is clipped to the strip's box";
    }
    const auto texts = TextOps();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, r.name);
    EXPECT_EQ(texts[0].x, 220);
    EXPECT_EQ(texts[0].y, 500);
  }
  // TalkShowing is still 1 here, so the battle kind alone must keep the strip away.
  f.BattleKind = 1;
  draw();
  EXPECT_TRUE(canvas.ops.empty()) << "another battle kind";
  NpcTable = saved;
  NpcTopSlot = savedTop;
  BuildNpcIdMap();
}

}  // namespace battle_command_bar_test
