// The battle tick and the battle map entry over the real battle-start
// message, scene files and request builder; the cell coordinates of the
// isometric grid as a table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "support/archive_writer.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/scene_writer.h"
#include "support/text_table_writer.h"
#include "support/trigger_world.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

namespace battle_map_entry_test {

// A battle block 900 x 900 pixels (rows and columns 0..56) of Size cells a
// side, cell [a][b] = {a, b, block index, 7} as the scene writer fills it.
vdtest::SceneBattleBlockSpec Block900(uint8_t Size = 60) {
  return {.originX = 100, .originY = 50, .gridX = 900, .gridY = 850, .size = Size};
}

class BattleMapEntry : public ::testing::Test {
 protected:
  BattleMapEntry() {
    w.SetOwn(5000);
    QM = &qm;
    vdtest::SceneEntryBuilder one(800, 600, 30, 40);
    one.BattleBlock(Block900());
    vdtest::SceneEntryBuilder four(800, 600, 30, 40);
    for (int k = 0; k < 4; ++k) four.BattleBlock(Block900(8));
    // Three start cells and one exit: too few exits for a field.
    vdtest::SceneEntryBuilder few(800, 600, 30, 40);
    std::vector<std::array<uint8_t, 4>> cells(9, {0, 0, 0, 1});
    cells[0 * 3 + 1] = {1, 1, 0, 1};
    cells[2 * 3 + 2] = {1, 2, 0, 1};
    cells[1 * 3 + 1] = {1, 0, 1, 1};
    cells[2 * 3 + 0] = {1, 0, 0, 1};
    few.BattleBlock({.originX = 0, .originY = 0, .gridX = 0, .gridY = 0, .size = 3, .cells = cells});
    // The largest block, in a map taller than the grid.
    vdtest::SceneEntryBuilder tall(800, 600, 30, 40);
    tall.BattleBlock({.originX = 0, .originY = 0, .gridX = 3000, .gridY = 4000, .size = 251});
    vdtest::SceneFiles files;
    for (const char* name : {"g30512", "g11345", "g20045", "9605", "9602", "g1234"}) files.Scene(name, one);
    files.Scene("1802", four).Scene("1803", few).Scene("g30599", tall);
    files.WriteTo(w.data);
    std::string lim(52, '\0');
    lim[17] = 6;
    w.data.WriteFile("rol\\Lim.mrg", vdtest::ArchiveWriter().Add("4501", lim).Build());
    w.data.WriteFile("rol\\Sce.mrg", vdtest::ArchiveWriter().Add("4501", "\x05g1234" + std::string(6, '\0')).Build());
    scene = std::make_unique<TVQ_SceneHandle>();
    vr_SceneHandle = scene.get();
  }
  ~BattleMapEntry() override {
    qm.LeaveBattle();
    vr_SceneHandle = nullptr;
    scene.reset();
    CloseScenePicFile();
    QM = nullptr;
  }
  // Message 209 (of a map object's war when War is not 0; Host its AI-host
  // byte), then the roster that delivers the first refresh.
  TQM_Fight& Enter(uint8_t Kind, int32_t Map, uint8_t EntryMode = 0, uint16_t War = 0, uint8_t Host = 0) {
    w.stage.DispatchMessage(209, vdtest::BattleStartPayload(Kind, Map, 0x1234, EntryMode, War, Host));
    w.stage.DispatchMessage(220, vdtest::OwnRosterPayload(5000, 1));
    w.Take();
    return *QMFight;
  }

  vdtest::TriggerWorld w;
  TQM qm;
  std::unique_ptr<TVQ_SceneHandle> scene;
};

TEST_F(BattleMapEntry, TheFirstFrameWaitsForTheSceneAndTheFirstRefresh) {
  w.stage.DispatchMessage(209, vdtest::BattleStartPayload(4, 30512, 0x1234));
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(qm.FEnterPending, 1);
  EXPECT_EQ(qm.BattleTick(), 0);
  EXPECT_NE(scene->CurrentName, "g30512") << "no roster yet: the map waits";
  EXPECT_EQ(qm.FMapPostPending, 0) << "the post-processing ran on the first tick";
  w.stage.DispatchMessage(220, vdtest::OwnRosterPayload(5000, 1));
  EXPECT_EQ(qm.BattleTick(), 0);
  EXPECT_EQ(scene->CurrentName, "g30512");
  EXPECT_EQ(qm.FEnterPending, 0);
  EXPECT_EQ(qm.FRefreshPending, 0);
  QMFight->OwnLeft = 1;
  EXPECT_EQ(qm.BattleTick(), 1) << "the own fighter left: the battle view ends";
}

// A battle that comes while a change of map is still asked (a map exit
// taken just before) is fought: the frames lay it, and the change is not
// asked again from inside the battle.
TEST_F(BattleMapEntry, ABattleThatOvertakesAChangeOfMapIsLaid) {
  w.scene.OnJumpTargetEntered(true, "9000-120-340");
  ASSERT_EQ(w.scene.FChangeAsked, 1);
  const std::vector<std::string> asked = w.Take();
  ASSERT_FALSE(asked.empty()) << "the change of map was asked";
  Enter(4, 30512);
  for (int i = 0; i < 3; ++i) {
    w.ui.Frame();
    w.scene.Update();
  }
  EXPECT_EQ(qm.FEnterPending, 0) << "the battle is laid";
  EXPECT_EQ(scene->CurrentName, "g30512");
  w.ui.Frame(20001);
  w.scene.Update();
  // The change's requests by their code and first field (their serials differ).
  const auto head = [](const std::string& r) { return r.substr(0, 2); };
  for (const std::string& r : w.Take())
    for (const std::string& a : asked) EXPECT_NE(head(r), head(a)) << "the change of map is not asked again";
}

TEST_F(BattleMapEntry, TheSceneAndBlockOfEachKind) {
  struct Row {
    uint8_t kind;
    int32_t map;
    std::string scene;
    uint8_t block;
    int32_t hundreds, lastTwo, group;
    uint8_t side = 0;
  };
  const Row rows[] = {
      {4, 30512, "g30512", 0, 5, 12, 0},    {4, 10345, "g11345", 0, 3, 45, 0}, {4, 20245, "g20045", 0, 2, 45, 0},
      {9, 11345, "g11345", 0, 3, 45, 0, 1}, {1, 180203, "1802", 3, 0, 0, 0},   {5, 9605, "9605", 0, 0, 0, 96},
      {13, 9602, "9602", 7, 0, 0, 96},      {3, 4501, "g1234", 0, 0, 0, 0},    {16, 4501, "", 7, 0, 0, 0},
  };
  for (const Row& r : rows) {
    scene->CurrentName.clear();
    qm.FBattleBlock = 7;
    TQM_Fight& f = Enter(r.kind, r.map);
    qm.BattleTick();
    EXPECT_EQ(scene->CurrentName, r.scene) << int(r.kind) << " " << r.map;
    EXPECT_EQ(qm.FBattleBlock, r.block) << r.map;
    EXPECT_EQ(f.SiegeLayout, r.hundreds) << r.map;
    EXPECT_EQ(f.SiegeSide, r.side) << r.map;
    EXPECT_EQ(f.MapLastTwo, r.lastTwo) << r.map;
    EXPECT_EQ(f.MapGroup, r.group) << r.map;
    qm.LeaveBattle();
  }
  // Kind 3 reads its scenario byte with the role data.
  TQM_Fight& f = Enter(3, 4501);
  qm.BattleTick();
  EXPECT_EQ(f.ScenarioByte, 6);
}

// The scenario byte request 219 reports is the battle's own: a war's mode
// lasts through the set-up at the first tick, and a later start without
// leaving the battle, of no war, reports 0 again.
TEST_F(BattleMapEntry, EachStartReportsItsOwnScenarioByte) {
  TKeld_War& war = w.War(12);
  war.Mode = 7;
  const auto scenario = [&] {
    w.Take();
    SendBattleRequest(219, 0, 0);
    return w.Take();
  };
  TQM_Fight& f = Enter(1, 180202, 0, 12);
  qm.BattleTick();
  ASSERT_GT(f.GridMax, 0) << "the set-up ran";
  EXPECT_EQ(scenario(), std::vector<std::string>{vdtest::Bytes({219, 7})});
  ASSERT_EQ(&Enter(1, 180202), &f) << "the battle state is kept";
  EXPECT_EQ(scenario(), std::vector<std::string>{vdtest::Bytes({219, 0})});
  qm.BattleTick();
  EXPECT_EQ(scenario(), std::vector<std::string>{vdtest::Bytes({219, 0})});
}

// A second start while the battle state is kept centres the view on the own
// fighter again, as the first did.
TEST_F(BattleMapEntry, ASecondStartCentresTheViewOnTheOwnFighterAgain) {
  TQM_Fight& f = Enter(1, 180202);
  qm.BattleTick();
  for (int k = 0; k < 6; ++k) f.FrameStep();
  const std::pair<int32_t, int32_t> centred{f.ViewX, f.ViewY};
  // The player scrolls the view away with the mouse at the screen's corner.
  f.MouseMoveOnView(798, 598);
  for (int k = 0; k < 6; ++k) f.FrameStep();
  f.MouseMoveOnView(400, 300);
  ASSERT_NE(std::make_pair(f.ViewX, f.ViewY), centred) << "scrolled away";
  ASSERT_EQ(f.ViewPhase, 2);
  ASSERT_EQ(&Enter(1, 180202), &f) << "the battle state is kept";
  EXPECT_EQ(f.ViewPhase, 0) << "the view counts as not centred";
  qm.BattleTick();
  for (int k = 0; k < 6; ++k) f.FrameStep();
  EXPECT_EQ(f.ViewPhase, 2);
  EXPECT_EQ(std::make_pair(f.ViewX, f.ViewY), centred) << "centred on the own fighter again";
}

TEST_F(BattleMapEntry, GeometryGridAndExitsOfTheBattleMap) {
  TQM_Fight& f = Enter(1, 180202);
  qm.BattleTick();
  EXPECT_EQ(f.AreaExtentX, 900);
  EXPECT_EQ(f.AreaExtentY, 900);
  EXPECT_EQ(f.MapOffsetX, -100);
  EXPECT_EQ(f.MapOffsetY, -50);
  EXPECT_EQ(f.GridOriginX, 354);
  EXPECT_EQ(f.GridOriginY, -450);
  EXPECT_EQ(f.GridMax, 56);
  EXPECT_EQ(f.CellRecord(3, 5).ScreenX, 354 + 48 * 5 - 48 * 3);
  EXPECT_EQ(f.CellRecord(3, 5).ScreenY, -450 + 16 * 8);
  // Stored by column: grid cell (5, 3) is the block's [3][5].
  EXPECT_EQ(f.Grid(5, 3), (BattleGridCell{3, 5, 2, 7}));
  qm.LeaveBattle();

  // Four exits or fewer: the start cells of both camps become exits.
  TQM_Fight& g = Enter(1, 180300);
  qm.BattleTick();
  EXPECT_EQ(g.GridMax, 6);
  EXPECT_EQ(g.Grid(1, 0), (BattleGridCell{1, 1, 1, 1}));
  EXPECT_EQ(g.Grid(2, 2), (BattleGridCell{1, 2, 1, 1}));
  EXPECT_EQ(g.Grid(1, 1), (BattleGridCell{1, 0, 1, 1}));
  EXPECT_EQ(g.Grid(0, 2), (BattleGridCell{1, 0, 0, 1}));
  qm.LeaveBattle();

  // A map taller than the grid is cut to its 251 rows.
  TQM_Fight& t = Enter(4, 30599);
  qm.BattleTick();
  EXPECT_EQ(t.AreaExtentY, 4100);
  EXPECT_EQ(t.GridMax, 250);
  EXPECT_EQ(t.Grid(250, 249), (BattleGridCell{249, 250, 0, 7}));
}

TEST_F(BattleMapEntry, TheOpeningReportsOfTheNpcHost) {
  struct Row {
    uint8_t entryMode, host;
    std::vector<int> codes;
  };
  // The set-up's own position report (227) comes first; an onlooker (entry
  // mode 6) reports no position.
  const Row rows[] = {
      {0, 1, {227, 217, 210, 218, 219}}, {0, 0, {227}}, {14, 1, {227}}, {6, 1, {238}}, {8, 0, {227, 238}}};
  for (const Row& r : rows) {
    Enter(4, 30512, r.entryMode, 0, r.host);
    qm.BattleTick();
    std::vector<int> codes;
    for (const std::string& sent : w.Take())
      if (!sent.empty() && static_cast<uint8_t>(sent[0]) >= 210) codes.push_back(static_cast<uint8_t>(sent[0]));
    EXPECT_EQ(codes, r.codes) << int(r.entryMode) << " host " << int(r.host);
    qm.LeaveBattle();
  }
  // The bytes: the start cells of columns 17 and 31 are the escape points.
  Enter(4, 30512, 0, 0, 1);
  qm.BattleTick();
  const std::vector<std::string> sent = w.Take();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[1], vdtest::P()
                         .Byte(217)
                         .Word(0x1234)
                         .Check()
                         .Byte(1)
                         .Byte(17)
                         .Byte(2)
                         .Byte(17)
                         .Byte(1)
                         .Byte(31)
                         .Byte(2)
                         .Byte(31)
                         .Build());
  EXPECT_EQ(sent[2], vdtest::P().Byte(210).DWord(0x1234).Byte(57).Build());
  EXPECT_EQ(static_cast<uint8_t>(sent[3][0]), 218) << "the NPC roster report";
  EXPECT_EQ(sent[4], vdtest::P().Byte(219).Byte(0).Build());
}

TEST_F(BattleMapEntry, DuelTalkLinesAndTheSectTables) {
  const auto line = [](const TQM_Fight& F, size_t N) {
    const auto& b = F.TalkScript[N].Bytes;
    return std::pair{b[0] | (b[1] << 8), b[2] | (b[3] << 8) | (b[4] << 16) | (b[5] << 24)};
  };
  TQM_Fight& duel = Enter(9, 30512);
  qm.BattleTick();
  EXPECT_EQ(line(duel, 0), (std::pair{0xFFFF, 50475}));
  EXPECT_EQ(line(duel, 1), (std::pair{38520, 50476}));
  qm.LeaveBattle();
  // No sect on either side: the closing line, then the end.
  TQM_Fight& plain = Enter(6, 180200);
  plain.TalkScript[1].Bytes.fill(9);
  qm.BattleTick();
  EXPECT_EQ(line(plain, 0), (std::pair{0xFFFF, 42234}));
  EXPECT_EQ(line(plain, 1), (std::pair{0, 0}));

  struct Row {
    int32_t sect, role, text0, text1;
  };
  for (const Row& r : {Row{10, 10002, 42211, 42223}, Row{25, 25002, 42224, 42224}, Row{36, 36001, 42221, 42233},
                       Row{13, 13001, 42224, 42224}, Row{53, 53001, 42224, 42224}, Row{19, 19001, 42215, 42227},
                       Row{9, 0, 0, 0}, Row{38, 0, 0, 0}}) {
    EXPECT_EQ(TQM::SectRoleId(r.sect), r.role) << r.sect;
    EXPECT_EQ(TQM::SectTalkText(r.sect, 0), r.text0) << r.sect;
    EXPECT_EQ(TQM::SectTalkText(r.sect, 1), r.text1) << r.sect;
  }
  EXPECT_EQ(TQM::SectTalkText(10, 2), 0) << "another variant";
}

// A talk line lasts by the length of its text: the line's text id is the
// 32-bit value the talk window draws the text of (bytes 2..5 of the line).
TEST_F(BattleMapEntry, ATalkLineLastsByTheTextItShows) {
  const std::string text(20, 'a');
  constexpr int32_t kWideId = 0x10005;  // its low word 5 names no text
  w.data.WriteFile("pic\\TextMrg.mrg",
                   vdtest::ArchiveWriter().Add("Text", vdtest::TextTableWriter().Add(kWideId, text).Build()).Build());
  w.ReopenArchives();
  const std::string lines =
      vdtest::Le16(0xFFFF) + vdtest::Le32(kWideId) + ".." + vdtest::Le16(0xFFFF) + vdtest::Le32(7) + "..";
  w.data.WriteFile("rol\\Tlk.mrg", vdtest::ArchiveWriter().Add("4501", lines).Build());
  TQM_Fight& f = Enter(3, 4501);
  int32_t shownMs = -1;
  for (int32_t ms = 0; ms <= 3000 && shownMs < 0; ms += 20) {
    w.scene.Update();
    w.ui.Frame();
    if (f.ScriptLine == 1) shownMs = ms;
  }
  ASSERT_EQ(qm.TalkShowing, 1);
  // 20 bytes x 38 ms + 800 ms; a line without text would last 800 ms.
  EXPECT_GE(shownMs, 20 * 38 + 800);
  EXPECT_LE(shownMs, 20 * 38 + 800 + 60);
}

// A talk line hides the control bar until the script's end shows it again.
// A battle that ends while a line is shown (the own fighter leaves the field,
// or is taken to another place), or a new battle that starts over it, gives
// the bar back: the player is not left without it.
TEST_F(BattleMapEntry, ABattleEndedDuringATalkLineGivesTheControlBarBack) {
  struct Way {
    const char* what;
    uint8_t code;
    std::string payload;
    bool over;  // the battle view ends
  };
  const Way ways[] = {
      {"the own fighter leaves the field (230)", 230, vdtest::PayloadBuilder().Int(5000), true},
      {"the own man is taken elsewhere (113)", 113,
       vdtest::PayloadBuilder().Int(5000).Word(1802).Word(100).Word(120).Byte(2), true},
      {"a battle without talk starts over it (209)", 209, vdtest::BattleStartPayload(1, 180202, 0x1234), false},
  };
  // The own man stands on scene map 1802, to which the battle's end returns;
  // the bar of that map, as the stage registers it.
  vr_Mans->MyRole->NowMap = 1802;
  w.ui.menus().RegisterForm(&w.controlBar);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    w.ui.menus().SetFormVisible(&w.controlBar, true);
    Enter(9, 30512);
    for (int k = 0; k < 3; ++k) {
      w.scene.Update();
      w.ui.Frame();
    }
    ASSERT_EQ(qm.TalkShowing, 1) << "the duel's first line is shown";
    ASSERT_EQ(w.controlBar.Visible, 0) << "the line hides the bar";
    w.stage.DispatchMessage(way.code, way.payload);
    w.scene.Update();
    w.ui.Frame();
    EXPECT_EQ(QMFight == nullptr, way.over);
    EXPECT_EQ(qm.TalkShowing, 0);
    EXPECT_EQ(w.controlBar.Visible, 1) << "the bar is back";
    qm.LeaveBattle();
  }
  w.ui.menus().UnregisterForm(&w.controlBar);
}

TEST(BattleCells, PointsCentresAndEdgesAsATable) {
  // A 960 x 640 grid: cell (0, 0)'s box starts at (384, -320).
  struct Row {
    int32_t x, y, offX, offY;
    int32_t row, col;
  };
  const Row rows[] = {
      {432, -304, 0, 0, 0, 0},                                     // the centre of (0, 0)
      {528, -176, 0, 0, 3, 5},                                     // the centre of (3, 5)
      {552, -168, 0, 0, 3, 5},                                     // the lower-right edge of (3, 5): inside
      {504, -184, 0, 0, 3, 4},                                     // its upper-left edge belongs to (3, 4)
      {480, -176, 0, 0, 4, 4},                                     // its left corner: the cell to the left
      {-5000, -5000, 0, 0, 0, 0},                                  // off the grid: never negative
      {9000, 9010, 0, 0, 202, 380}, {332, -354, -100, -50, 0, 0},  // negative offsets move the grid
      {-72, 124, -600, 300, 3, 5},
  };
  for (const Row& r : rows) {
    int32_t row = -1, col = -1;
    TQM::ScreenToCell(row, col, r.x, r.y, r.offX, r.offY, 960, 640);
    EXPECT_EQ((std::pair{row, col}), (std::pair{r.row, r.col})) << r.x << "," << r.y;
  }
  struct Centre {
    int32_t row, col, offX, offY, x, y;
  };
  for (const Centre& c : {Centre{0, 0, 0, 0, 432, -304}, Centre{3, 5, 0, 0, 528, -176},
                          Centre{0, 0, -100, -50, 332, -354}, Centre{-1, 0, 0, 0, 480, -320}}) {
    int32_t x = 0, y = 0;
    TQM::CellCentre(x, y, c.row, c.col, c.offX, c.offY, 960, 640);
    EXPECT_EQ((std::pair{x, y}), (std::pair{c.x, c.y})) << c.row << "," << c.col;
    EXPECT_TRUE(TQM::CellHit(c.row, c.col, x, y, c.offX, c.offY, 960, 640));
  }
  // The edges of (3, 5), box (480, -192): only the lower-right one is inside.
  struct Hit {
    int32_t dx, dy;
    bool in;
  };
  for (const Hit& h : {Hit{72, 24, true}, Hit{0, 16, false}, Hit{1, 16, true}, Hit{24, 8, false}, Hit{72, 8, false},
                       Hit{24, 24, false}, Hit{48, 0, false}, Hit{96, 16, false}, Hit{95, 16, true}})
    EXPECT_EQ(TQM::CellHit(3, 5, 480 + h.dx, -192 + h.dy, 0, 0, 960, 640), h.in) << h.dx << "," << h.dy;
  // Visible: the box's left edge from -296 to 999, its top from -32 to the
  // bands and extra rows below.
  EXPECT_TRUE(TQM::CellVisible(0, 0, -680, 320, 960, 640, 0, 1));
  EXPECT_FALSE(TQM::CellVisible(0, 0, -681, 320, 960, 640, 0, 1));
  EXPECT_TRUE(TQM::CellVisible(0, 0, 615, 288, 960, 640, 0, 1));
  EXPECT_FALSE(TQM::CellVisible(0, 0, 616, 288, 960, 640, 0, 1));
  EXPECT_TRUE(TQM::CellVisible(0, 0, 0, 919, 960, 640, 0, 1));
  EXPECT_FALSE(TQM::CellVisible(0, 0, 0, 920, 960, 640, 0, 1));
  EXPECT_TRUE(TQM::CellVisible(0, 0, 0, 920, 960, 640, 1, 1));
  EXPECT_TRUE(TQM::CellVisible(0, 0, 0, 1519, 960, 640, 0, 2));
  EXPECT_FALSE(TQM::CellVisible(0, 0, 0, 1520, 960, 640, 0, 2));
}

}  // namespace battle_map_entry_test
