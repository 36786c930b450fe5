// The battle scene: the layers of a frame in their order, the draw list and
// its depth order, the fighters' colour and action codes, the NPC and big
// creature rules and the player figures, through a recording figure drawer
// and the back picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/moving_pic.h"
#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/game_keyboard.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"
#include "world/scene/world_draw_probe.h"

namespace battle_scene_draw_test {

using vdtest::BattleRosterWorld;

class BattleSceneDraw : public ::testing::Test {
 protected:
  // The back picture comes from a free function and outlives the fixture, so its size is set again
  // before each test.
  BattleSceneDraw() { BattleBackPicture().SetSize(800, 600); }
  // The probe is a global holding a lambda that refers to a test's local vector, so it must not
  // stay installed after the test. The moving picture is allocated by the frame test and released
  // here; deleting null is harmless for the other tests.
  ~BattleSceneDraw() override {
    WorldDrawProbe = nullptr;
    delete vr_MovingPic;
    vr_MovingPic = nullptr;
  }
  // NPC fighter Index (merged, after the own fighter) of type Type with the
  // appearance Look.
  Human& Npc(TQM_Fight& F, int32_t Index, int32_t Type, uint16_t Look) {
    // The reference points into the merged table, so callers can set further fields on the slot
    // before drawing, and can read what the drawing changed. The whole record is reset first, so
    // nothing carries over from the previous case in the same slot.
    Human& h = F.MergedTable[static_cast<size_t>(Index)];
    h = Human{};
    h.Present = 1;
    // The id is offset from the type, so 41000 becomes 100041000. The player fighters below use
    // the same number for ManId and TypeId instead.
    h.ManId = 100000000 + Type;
    h.TypeId = Type;
    h.Figure = Look;
    h.TableNo = 2;
    return h;
  }
  BattleRosterWorld w;
  // Figures accumulate in Drawn across calls, so tests clear it before a draw whose figures they
  // index from 0.
  vdtest::BattleFigureRecorder figures;
};

TEST_F(BattleSceneDraw, TheFrameCallsItsLayersInOrderAndTheFogLast) {
  TQM_Fight& f = w.Enter(4);
  (void)f;
  std::vector<std::string> calls;
  // emplace_back builds a std::string from the view, which keeps the name after the call returns;
  // that conversion is explicit, so push_back would not compile.
  WorldDrawProbe = [&](std::string_view Call, const void*) { calls.emplace_back(Call); };
  // Comparing whole vectors checks the order and also catches a layer that is missing, extra or
  // called twice.
  const std::vector<std::string> layers = {
      "TQM.DrawBattleScene",        "TQM.DrawBattleGround", "TQM.DrawKind4Panel",  "TMyImage.DrawCellMarks",
      "TQM.DrawCellObjects",        "TQM.DrawGroundItems",  "TQM.BuildDrawList",   "TQM.DrawArenaCellFigures",
      "TQM.RunCellEffects",         "TQM.DrawDepthSorted",  "TQM.DrawCellFigures", "TQM.DrawLabels",
      "TQM.DrawCollapsingObjects",  "TQM.DrawTopLayers",    "TQM.DrawBossEffects", "TMyImage.DrawCellCursor",
      "TMyImage.DrawBattleOverlay", "TQM.RunFighterEffects"};
  w.qm.DrawBattleScene();
  EXPECT_EQ(calls, layers) << "no fog without the battle's flag";

  // The picture alone is not enough: FMovingPicShown is still unset, so the frame must stay at the
  // same 18 calls. The fixture's destructor frees the object.
  vr_MovingPic = new Ttolv_MovingPic();
  calls.clear();
  w.qm.DrawBattleScene();
  EXPECT_EQ(calls, layers) << "a fog of another battle is not drawn";
  w.qm.FMovingPicShown = 1;
  calls.clear();
  w.qm.DrawBattleScene();
  // With both the picture and the flag present, the fog becomes the 19th call, after the fighter
  // effects.
  std::vector<std::string> withFog = layers;
  withFog.emplace_back("Ttolv_MovingPic.Draw");
  EXPECT_EQ(calls, withFog);
}

// The order the neighbour-exchange sort leaves: N passes over neighbours,
// swapping when the later key is smaller.
std::vector<int32_t> ExchangeSorted(const std::vector<int32_t>& Keys) {
  // The result holds indices, not keys. Because the comparison is strict, equal keys keep their
  // index order: {5, 3, 5, 1, 3, 5, 0, 3} gives 6, 3, 1, 4, 7, 0, 2, 5.
  std::vector<int32_t> order(Keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  // Each pass carries the largest remaining key to the end, so as many passes as entries are
  // enough. The inner loop starts at 1, and an empty list skips both loops.
  for (size_t pass = 0; pass < order.size(); ++pass)
    for (size_t j = 1; j < order.size(); ++j)
      if (Keys[static_cast<size_t>(order[j])] < Keys[static_cast<size_t>(order[j - 1])])
        std::swap(order[j], order[j - 1]);
  return order;
}

TEST_F(BattleSceneDraw, TheDepthOrderIsTheExchangeSortsOnEqualKeys) {
  // The tables cover mixed ties, all keys equal, negative keys and no keys. Ties are the point,
  // because any correct sort agrees on distinct keys.
  const std::vector<std::vector<int32_t>> tables = {
      {5, 3, 5, 1, 3, 5, 0, 3},
      {7, 7, 7, 7},
      {-2, 9, -2, 9, 0, 0, -2},
      {},
  };
  // The same vector is reused for all tables, so the sort must replace its content: the empty
  // table has to leave it empty after the seven entries of the one before.
  std::vector<int32_t> order;
  for (const auto& keys : tables) {
    TQM::SortDrawOrder(keys, order);
    EXPECT_EQ(order, ExchangeSorted(keys));
  }
  std::vector<int32_t> many(600);
  // 7919 leaves 2 modulo 13, so the keys run 0, 2, 4 up to 12, then 1, 3 and so on. Only 13 values
  // occur among 600 entries, which gives long runs of ties.
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int32_t>((i * 7919) % 13);
  TQM::SortDrawOrder(many, order);
  EXPECT_EQ(order, ExchangeSorted(many));
}

TEST_F(BattleSceneDraw, TheDrawListKeysObjectsAndFightersAndStaysWithinItsTable) {
  TQM_Fight& f = w.Enter(4);
  // The view offsets are added to map positions, so negative values shift the scene left and up: a
  // fighter at DrawY 200 lands at 180 before its key offset.
  f.ViewX = -10;
  f.ViewY = -20;
  BattleCellRecord& cell = f.CellRecord(3, 4);
  cell.OnScreen = 1;
  cell.TerrainType = 2;
  cell.TerrainVariant = 5;
  // The two fighters follow the single object, at entries 1 and 2. Their ids are their merged
  // indices, while the first object's id is 1000.
  f.MergedCount = 2;
  f.MergedTable[0].DrawX = 300;
  f.MergedTable[0].DrawY = 200;
  w.qm.BuildDrawList();
  ASSERT_EQ(f.ObjectCount, 1);
  const TQM_Fight::TDrawListEntry& obj = f.DrawList[0];
  EXPECT_EQ(obj.ListId, 1000);
  EXPECT_EQ(obj.ListX, cell.BaseX - 10);
  EXPECT_EQ(obj.ListKey, cell.BaseY - 20 + 16);
  EXPECT_EQ(f.ObjectSlots[0].SlotFrame, 5);
  EXPECT_EQ(f.DrawList[1].ListId, 0);
  EXPECT_EQ(f.DrawList[1].ListKey, 200 - 20 + 100) << "fighters of kind 4 are keyed 100 below";
  EXPECT_EQ(f.DrawList[2].ListId, 1);
  EXPECT_EQ(f.DrawList[3].ListId, -1) << "the entry after the last is cleared";

  // Another kind takes the ground's element count: cut so that objects and
  // fighters stay within the 2,751 entries.
  f.BattleKind = 1;
  f.MergedCount = 250;
  f.ObjectCount = 2700;
  w.qm.BuildDrawList();
  EXPECT_EQ(f.ObjectCount + f.MergedCount, 2750);
  EXPECT_EQ(f.DrawList[2749].ListId, 249);
  EXPECT_EQ(f.DrawList[2749].ListKey, f.MergedTable[249].DrawY - 20 + 143);
  EXPECT_EQ(f.DrawList[2750].ListId, -1);
}

// The cell objects of battle kinds 4 and 9 stand in the frame unless a game
// master of the battle view (the staff who see the fighters' ids) holds Ctrl
// down on the keyboard.
TEST_F(BattleSceneDraw, AGameMasterHoldingCtrlHidesTheCellObjects) {
  struct Row {
    const char* What;
    const char* Staff;
    bool Ctrl;
    bool Drawn;
  };
  // The four rows are all combinations of staff and Ctrl, so neither condition alone may hide the
  // objects.
  const Row rows[] = {{"a player", "", false, true},
                      {"a player holding Ctrl", "", true, true},
                      {"a game master", "5000", false, true},
                      {"a game master holding Ctrl", "5000", true, false}};
  for (const Row& row : rows) {
    // A new recorder for each row keeps the notes of earlier frames out of the search below.
    vdtest::BattleDrawRecorder drawn;
    TQM_Fight& f = w.Enter(4);
    w.qm.FGmViewIds = TStaffSet::Parse(row.Staff);
    // The sheet name given here is what the notes carry, so the search for Obj0 below depends on
    // it.
    w.qm.FPicChip2 = std::make_unique<TMyImage>(w.qm, "Chip2", 1);
    w.qm.FPicObj0 = std::make_unique<TMyImage>(w.qm, "Obj0", 1);
    BattleCellRecord& cell = f.CellRecord(3, 4);
    cell.TerrainType = 1;
    // Solving for the view puts the cell's base at 300, 200, inside the 800 by 600 picture.
    f.ViewX = 300 - cell.BaseX;
    f.ViewY = 200 - cell.BaseY;
    vdtest::GameKeyboard keys(w.stage);
    if (row.Ctrl) keys.Press(17, vdtest::GameKeyboard::kCtrl);
    // This confirms that the key press reached the battle before the drawing is judged by it.
    ASSERT_EQ(f.CtrlHeld, row.Ctrl ? 1 : 0) << row.What;
    w.qm.DrawBattleScene();
    const bool objects =
        std::any_of(drawn.Notes.begin(), drawn.Notes.end(), [](const TBattleDrawNote& n) { return n.Sheet == "Obj0"; });
    EXPECT_EQ(objects, row.Drawn) << row.What;
    // Leaving the battle ends the row, so the next one enters a new battle.
    w.qm.LeaveBattle();
  }
}

TEST_F(BattleSceneDraw, ColourAndActionCodesTakeTheFirstRuleThatApplies) {
  TQM_Fight& f = w.Enter(4);
  // One merged slot serves all the rows. It is reset before each, otherwise conditions would pile
  // up and an earlier rule would hide the one under test.
  Human& h = f.MergedTable[1];
  struct Row {
    const char* what;
    uint8_t kind;
    void (*set)(Human&);
    int32_t colour;
  };
  // Rows that set two conditions show which one wins: CommandCode 8 beats the area mark and gives
  // 10, and the area mark beats state 21 and gives 8. The arena names count effects from 1, so
  // effect 8 is ItemEffects[7]. For type 60399 with state 5, life of 1000000 still gives 1 and
  // 1000001 gives 2.
  const Row rows[] = {
      {"natural", 4, [](Human&) {}, 0},
      {"frame 8 first", 4, [](Human& H) { H.CommandCode = 8, H.InArea = 1; }, 10},
      {"footprint", 4, [](Human& H) { H.InArea = 1, H.StatusCounters[21] = 1; }, 8},
      {"hover", 4, [](Human& H) { H.UnderCursor = 1; }, 8},
      {"hover over a boat", 4, [](Human& H) { H.UnderCursor = 1, H.TypeId = 50003; }, 0},
      {"state 21 before 5", 4, [](Human& H) { H.StatusCounters[5] = 1, H.StatusCounters[21] = 3; }, 28},
      {"state 16", 4, [](Human& H) { H.StatusCounters[16] = 2; }, 4},
      {"state 19", 4, [](Human& H) { H.StatusCounters[19] = 1; }, 22},
      {"arena 8 after 15", 19, [](Human& H) { H.ItemEffects[7] = 1, H.ItemEffects[14] = 2, H.StatusCounters[7] = 1; },
       2},
      {"arena 74", 19, [](Human& H) { H.ItemEffects[73] = 1; }, 7},
      {"60399 weakened", 4,
       [](Human& H) { H.ManId = 100000001, H.TypeId = 60399, H.Life = 1000000, H.StatusCounters[5] = 1; }, 1},
      {"60399 strong", 4,
       [](Human& H) { H.ManId = 100000001, H.TypeId = 60399, H.Life = 1000001, H.StatusCounters[5] = 1; }, 2},
  };
  for (const Row& r : rows) {
    h = Human{};
    f.BattleKind = r.kind;
    r.set(h);
    EXPECT_EQ(w.qm.FighterColorCode(0, 1), r.colour) << r.what;
  }
  h = Human{};
  h.UnderCursor = 1;
  h.StatusCounters[5] = 1;
  EXPECT_EQ(w.qm.FighterColorCode(1, 1), 8) << "highlight only";
  // The fighter's own state 5 is still set, yet the code must come from merged slot 0, its owner,
  // whose state 7 gives 3.
  h.OwnerIndex = 0;
  h.UnderCursor = 0;
  f.MergedTable[0].StatusCounters[7] = 1;
  EXPECT_EQ(w.qm.FighterColorCode(2, 1), 3) << "a companion takes its owner's states";

  struct ActionRow {
    uint8_t kind;
    uint8_t state, stage, frame;
    int32_t input, code;
  };
  // Columns are kind, pending action, stage, command code, requested action and expected action.
  // In kind 19 a requested 7 becomes 2 when idle, 1 for pending action 1 and 3 for 172. In kind 5,
  // stages 1 and 2 override the request, and stage 0 leaves it alone.
  const ActionRow actions[] = {
      {4, 0, 0, 8, 3, 1},  {11, 4, 0, 0, 7, 7}, {19, 0, 0, 0, 7, 2}, {19, 1, 0, 0, 7, 1}, {19, 172, 0, 0, 7, 3},
      {19, 9, 0, 0, 7, 2}, {5, 0, 1, 0, 4, 3},  {5, 0, 2, 0, 5, 1},  {5, 0, 0, 0, 5, 5},  {4, 0, 0, 0, 6, 6},
  };
  for (const ActionRow& a : actions) {
    h = Human{};
    f.BattleKind = a.kind;
    h.PendingAction = a.state;
    h.Kind5Stage = a.stage;
    h.CommandCode = a.frame;
    // The casts make the values print as numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(w.qm.FighterActionCode(a.input, 1), a.code) << int{a.kind} << " " << int{a.state};
  }
}

TEST_F(BattleSceneDraw, NpcFightersFollowTheirTypesRules) {
  TQM_Fight& f = w.Enter(4);
  Npc(f, 1, 41000, 0);
  // The first argument picks the way of drawing: 1 for these NPCs, 2 for the big creatures and 0
  // for players. The second is the merged index.
  w.qm.DrawFighter(1, 1, 300, 400, 5, 2);
  EXPECT_TRUE(figures.Drawn.empty()) << "an NPC without a look draws nothing";

  Human& walker = Npc(f, 1, 40022, 20100);
  w.qm.DrawFighter(1, 1, 300, 400, 5, 2);
  EXPECT_EQ(walker.PendingAction, 1) << "an idle 40022 always walks";
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Action, 1);
  EXPECT_EQ(figures.Drawn[0].Code, 20100);

  figures.Drawn.clear();
  // The copies are entries 0 to 2 and the body is entry 3, so the body is painted over them. The
  // second copy stands 2 left of and 52 below the given point. Frame 6 modulo 4 gives the body
  // frame 2.
  Npc(f, 1, 40036, 20101);
  w.qm.DrawFighter(1, 1, 300, 400, 6, 2);
  ASSERT_EQ(figures.Drawn.size(), 4u) << "three copies of 20452 before the body";
  EXPECT_EQ(figures.Drawn[1].Code, 20452);
  EXPECT_EQ(figures.Drawn[1].X, 298);
  EXPECT_EQ(figures.Drawn[1].Y, 452);
  EXPECT_EQ(figures.Drawn[1].Colour, 7);
  EXPECT_EQ(figures.Drawn[3].Frame, 2) << "an idle look's frame runs modulo 4";

  figures.Drawn.clear();
  Human& jumper = Npc(f, 1, 41000, 20102);
  // In flight the fighter is drawn twice. The shadow comes first and stays near the ground at 400
  // + 10, then the body is raised by its height to 400 - 130 = 270.
  jumper.FlightMode = 1;
  jumper.FlightHeight = 130;
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 2u);
  EXPECT_EQ(figures.Drawn[0].Style, TFigureStyle::Shadow);
  EXPECT_EQ(figures.Drawn[0].Y, 410);
  EXPECT_EQ(figures.Drawn[1].Style, TFigureStyle::Raised);
  EXPECT_EQ(figures.Drawn[1].Y, 270);

  figures.Drawn.clear();
  // The veil is tested in kind 19, and the kind is put back to 4 afterwards for the remaining
  // cases.
  f.BattleKind = 19;
  Human& veiled = Npc(f, 1, 41000, 20103);
  veiled.Veiled = 1;
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  EXPECT_TRUE(figures.Drawn.empty()) << "a veiled NPC is hidden from who cannot see it";
  // The right to see veiled fighters is read from player slot 0, not from the veiled NPC. Once
  // granted, the figure appears in colour 10.
  f.PlayerTable[0].SeesVeiled = 1;
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Colour, 10);
  f.BattleKind = 4;

  figures.Drawn.clear();
  Npc(f, 1, 42102, 20104);
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_TRUE(figures.Drawn[0].Small);
  EXPECT_EQ(figures.Drawn[0].Y, 425);

  figures.Drawn.clear();
  Human& off = Npc(f, 1, 41000, 20105);
  off.Untargetable = 1;
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  EXPECT_TRUE(figures.Drawn.empty()) << "an NPC off the field is not drawn";
}

// The headquarters' structures stand as its holy beast once 169/51 has
// raised it: the beast of the headquarters the own man is in, moved by its
// growth stage. Before that every structure keeps its own look and place.
TEST_F(BattleSceneDraw, SiegeStructuresStandAsTheRaisedHolyBeast) {
  ASSERT_NE(vr_StageCtrl, nullptr);
  // SiegeOffset changes x and y in place, so both are set again for each type. With no beast
  // raised, all six types must come back unmoved.
  for (const int32_t type : {44003, 41392, 44005, 44007, 41393, 45000}) {
    int32_t x = 100, y = 200;
    TQM::SiegeOffset(type, x, y);
    EXPECT_EQ(x, 100) << type;
    EXPECT_EQ(y, 200) << type;
  }
  TQM_Fight& f = w.Enter(4);
  w.PlaceOwnMan(10, 10, 9608);  // headquarters 3
  Npc(f, 1, 44005, 20110);
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Code, 20110) << "no beast raised: the structure's own look";
  // The unmoved position is kept, because the check after the growth is relative to it.
  const int32_t x0 = figures.Drawn[0].X, y0 = figures.Drawn[0].Y;

  vdtest::ReceiveHolyBeastGrowth(3, 2, 4);  // figure 44039
  // A later growth for headquarters 8 must not displace the one for 3: the choice follows the own
  // man's headquarters, not the last message received.
  vdtest::ReceiveHolyBeastGrowth(8, 1, 1);
  figures.Drawn.clear();
  w.qm.DrawFighter(1, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Code, 44039);
  EXPECT_EQ(figures.Drawn[0].X, x0 + 20) << "stage 4 of the beast of headquarters 3";
  EXPECT_EQ(figures.Drawn[0].Y, y0 + 50);

  struct Row {
    int32_t type, dx, dy;
  };
  // With the beast raised the offset depends on the structure's type, and 44003 stays in place
  // even now.
  for (const Row& r : {Row{44005, 20, 50}, Row{41393, 20, 70}, Row{44003, 0, 0}}) {
    int32_t x = 100, y = 200;
    TQM::SiegeOffset(r.type, x, y);
    EXPECT_EQ(x, 100 + r.dx) << r.type;
    EXPECT_EQ(y, 200 + r.dy) << r.type;
  }
}

// A boat's body is the pose its drawing last showed: the frame of the
// creature's sheet (by its action and animation counter, and for type 50002
// by its NPC index) picks the cells an area strike finds it on.
TEST_F(BattleSceneDraw, ABoatsBodyIsThePoseItsDrawingLastShowed) {
  TQM_Fight& f = w.Enter(8);
  // With one player, NPC n sits at merged index n + 1. Drawing takes the merged index, while the
  // NPC table and InBoatFootprint take n.
  f.PlayerCount = 1;
  struct Row {
    const char* what;
    int32_t type, npc, action, counter;
    uint8_t frame;
    int32_t cells;
  };
  // When striking, two counter steps make one frame. Type 50001 starts at frame 2, so counters 0,
  // 2, 4 and 6 give 2, 3, 4 and 5. Type 50002 starts at 1 for index 1 and at 2 for index 3. The
  // first row with cells adds up to 37.
  const Row rows[] = {
      {"50001 still", 50001, 0, 1, 0, 0, 0},
      {"50001 striking, frame 2", 50001, 0, 3, 0, 2, 3 + 5 + 5 + 6 + 6 + 4 + 4 + 4},
      {"50001 striking, frame 3", 50001, 0, 3, 2, 3, 4 + 4 + 6 + 6 + 6 + 6 + 6},
      {"50001 striking, frame 4", 50001, 0, 3, 4, 4, 7 * 4},
      {"50001 striking, frame 5 has no body", 50001, 0, 3, 6, 5, 0},
      {"50003 striking, frame 3", 50003, 0, 3, 0, 3, 6 + 7 + 6 + 4},
      {"50003 striking, frame 4", 50003, 0, 3, 2, 4, 4 + 3 * 8},
      {"50003 still, frame 2", 50003, 0, 1, 6, 2, 4 * 4},
      {"50002 index 1, frame 1", 50002, 1, 3, 0, 1, 0},
      {"50002 index 1, frame 2", 50002, 1, 3, 2, 2, 3},
      {"50002 index 2, frame 3", 50002, 2, 3, 6, 3, 4 + 6 + 6 + 4},
      {"50002 index 3, frame 2", 50002, 3, 3, 0, 2, 0},
      {"50002 index 3, frame 3", 50002, 3, 3, 2, 3, 2 + 2 + 3 + 2 + 2 + 2},
  };
  for (const Row& r : rows) {
    Human& boat = f.NpcTable[static_cast<size_t>(r.npc)];
    boat.Present = 1;
    boat.TypeId = r.type;
    boat.Row = boat.Col = 40;
    // The merged record supplies action and counter, but the frame shown is written to the NPC
    // table's record, which is why that one is checked.
    Human& drawn = Npc(f, r.npc + 1, r.type, 30001);
    drawn.PendingAction = r.action;
    drawn.FrameCounter = r.counter;
    w.qm.DrawFighter(2, r.npc + 1, 300, 900, 0, 0);
    EXPECT_EQ(boat.BodyFrame, r.frame) << r.what;
    int32_t cells = 0;
    // The scan covers rows 19 to 53 and columns 20 to 60 around the boat at 40, 40, so the count
    // is of cells near the boat and not of the whole map.
    for (int32_t row = 40 - 21; row <= 40 + 13; ++row)
      for (int32_t col = 40 - 20; col <= 40 + 20; ++col) cells += f.InBoatFootprint(r.npc, row, col) ? 1 : 0;
    EXPECT_EQ(cells, r.cells) << r.what;
  }
}

TEST_F(BattleSceneDraw, ADeadCreatureFadesAndTheStrip9FrameOutsideItsSheetDrawsNothing) {
  TQM_Fight& f = w.Enter(8);
  f.PlayerCount = 1;
  w.qm.FPicDinosaur = std::make_unique<TMyImage>(w.qm, "Nowhere", 1);
  Human& dino = Npc(f, 1, 50001, 30001);
  dino.Dead = 1;
  f.NpcTable[0].Present = 1;
  f.NpcTable[0].TypeId = 50001;
  // Each draw takes 5 off: 17, 12, 7, 2. It then rests at 2, where another 5 would go below zero.
  f.NpcTable[0].SinkCount = 17;
  const uint8_t fades[] = {12, 7, 2, 2};
  for (uint8_t expected : fades) {
    // The drawing lowers the counter in the NPC table only as far as this test relies on, so the
    // merged copy is refreshed by hand before each draw.
    f.MergedTable[1].SinkCount = f.NpcTable[0].SinkCount;
    w.qm.DrawFighter(2, 1, 300, 900, 0, 0);
    EXPECT_EQ(f.NpcTable[0].SinkCount, expected);
  }
  dino.Dead = 0;
  // Action 3 at counter 6 gives 6 / 2 = 3, and 3 % 5 + 2 = 5. The change flag is cleared just
  // before the draw, so a 1 afterwards comes from this new frame.
  dino.PendingAction = 3;
  dino.FrameCounter = 6;
  f.NpcsMoved = 0;
  w.qm.DrawFighter(2, 1, 300, 900, 0, 0);
  EXPECT_EQ(f.NpcTable[0].BodyFrame, (6 / 2) % 5 + 2);
  EXPECT_EQ(f.NpcsMoved, 1) << "a new creature frame marks the NPCs changed";

  // Type 60443 adds the strip's frame n mod 20; frame 20 lies before it.
  auto strip = std::make_unique<Tvr_Mem8bit>();
  // The dimensions are set before AllocPixels, and the whole strip is then filled with one
  // non-zero value, so a painted pixel stands out from the cleared picture.
  strip->Width = 500;
  strip->Height = 390;
  strip->AllocPixels();
  for (int32_t y = 0; y < 390; ++y)
    for (int32_t x = 0; x < 500; ++x) strip->Row(y)[x] = 0x0801;
  w.qm.FPicTwelve9 = std::move(strip);
  Npc(f, 1, 60443, 30002);
  Tvr_PlainPic& back = BattleBackPicture();
  back.SetSize(800, 600);
  const auto clear = [&] {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) back.Row(y)[x] = 0;
  };
  clear();
  w.qm.FTwelve9Frame = 20;
  w.qm.DrawFighter(1, 1, 300, 500, 0, 0);
  EXPECT_EQ(back.PixelAt(170, 170), 0);
  EXPECT_EQ(back.PixelAt(400, 400), 0) << "nothing of the strip is drawn";
  // Frame 21 counts as 1, so the strip is drawn. Column 419 is painted and 420 is not, which fixes
  // the right edge of the piece.
  w.qm.FTwelve9Frame = 21;
  w.qm.DrawFighter(1, 1, 300, 500, 0, 0);
  EXPECT_EQ(back.PixelAt(170, 170), 0x0801);
  EXPECT_EQ(back.PixelAt(419, 170), 0x0801);
  EXPECT_EQ(back.PixelAt(420, 170), 0);
}

// Every id of the prize table glows on a fighter in battle, the 30 ids of
// its last row as well; other equipment does not.
// In the sea battles the depth list holds the map's elements near the view;
// each entry draws its own element with that element's object record, also
// when elements farther off were left out of the list.
TEST_F(BattleSceneDraw, ASeaBattleDrawsTheElementOfEachListEntry) {
  TQM_Fight& f = w.Enter(8);
  f.MapId = 990000;
  TVQ_SceneHandle scene;
  TVQ_SceneHandle* const savedScene = vr_SceneHandle;
  vr_SceneHandle = &scene;
  scene.LayerCountOf(3) = 2;
  // The far element takes index 0 and is left out, so list entry 0 stands for element 1. Using the
  // entry number as the element number would pick the wrong object record.
  TElmHandle& far = scene.Element(3, 0);
  far.SetName("6");  // a boat-stage piece, drawn at no stage
  far.X = 5000;      // far beyond the view: not in the frame's list
  TElmHandle& near = scene.Element(3, 1);
  near.SetName("105");
  near.X = 100;
  near.Y = 100;
  f.PlacedObjects[1].State = 1;  // the near element's record: variant 1 + 1
  // The starting 9 differs from the expected 2, so the final value can only come from drawing the
  // near element: its state 1 plus 1.
  scene.ElementBandMode = 9;
  w.qm.DrawBattleScene();
  ASSERT_EQ(f.ObjectCount, 1);
  EXPECT_EQ(scene.ElementBandMode, 2) << "the near element, drawn with its own record's state";
  vr_SceneHandle = savedScene;
  BattleElementList.clear();
}

TEST_F(BattleSceneDraw, ThePrizeTableGlowsInBattle) {
  TQM_Fight& f = w.Enter(4);
  Tvr_Man& man = w.AddPlayerMan({.id = 6001, .figure = 3});
  f.MergedCount = 2;
  Human& h = f.MergedTable[1];
  h.Present = 1;
  h.ManId = h.TypeId = 6001;
  h.Figure = 3;
  // The id that must not glow comes last, after 18133 has set the flag, so the draw has to put
  // ItemGlow back to 0 rather than merely leave it unset.
  for (const auto& [item, glows] :
       {std::pair<uint16_t, bool>{12020, true}, {12847, true}, {14830, true}, {18133, true}, {12001, false}}) {
    man.FLooks[1].ItemId = item;
    w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
    EXPECT_EQ(h.ItemGlow, glows ? 1 : 0) << item;
  }
}

TEST_F(BattleSceneDraw, PlayerFiguresJumpHideAndGlow) {
  TQM_Fight& f = w.Enter(4);
  Tvr_Man& man = w.AddPlayerMan({.id = 6001, .figure = 3});
  const uint16_t prize = PrizeItemTable()[0][0];
  // Zero would mean no item, and the glow check below would then prove nothing.
  ASSERT_NE(prize, 0);
  man.FLooks[2].ItemId = prize;
  Human& p = f.PlayerTable[1];
  p = Human{};
  p.Present = 1;
  p.ManId = p.TypeId = 6001;
  p.Figure = 3;
  f.MergedCount = 2;
  // This copies the record, so p and h are separate from here on. The glow is written to the
  // merged record h, while the weapon id and the reveal counter are written to the player record
  // p.
  f.MergedTable[1] = p;
  Human& h = f.MergedTable[1];

  w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_TRUE(figures.Drawn[0].Role);
  EXPECT_EQ(figures.Drawn[0].Code, 3);
  EXPECT_EQ(figures.Drawn[0].Looks[2], prize);
  EXPECT_EQ(figures.Drawn[0].Action, 7) << "an idle player stands";
  EXPECT_EQ(h.ItemGlow, 1) << "a prize item glows";
  EXPECT_EQ(p.WeaponId, prize);
  EXPECT_EQ(f.OwnActed, 1) << "the weapon look changed";

  figures.Drawn.clear();
  h.FlightMode = 1;
  h.FlightHeight = 130;
  w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 2u);
  EXPECT_EQ(figures.Drawn[0].Style, TFigureStyle::Shadow);
  EXPECT_EQ(figures.Drawn[0].ShadowKind, 4);
  EXPECT_EQ(figures.Drawn[0].Y, 410);
  EXPECT_EQ(figures.Drawn[1].Style, TFigureStyle::Raised);
  EXPECT_EQ(figures.Drawn[1].Y, 270);
  h.FlightMode = 0;

  // A hidden player who just acted shows for the reveal counter's 2, 3, 4.
  h.ServerMark = 1;
  // Each draw advances the counter: 1 becomes 2, 3 and 4 on the first three draws, which show the
  // player. After that it returns to 0 and does not start again, so the last three draws show
  // nothing.
  p.RevealCount = 1;
  std::vector<size_t> shown;
  for (int frame = 0; frame < 6; ++frame) {
    figures.Drawn.clear();
    w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
    shown.push_back(figures.Drawn.size());
  }
  EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(p.RevealCount, 0);
  // Mark 2 still draws the player, but as a ghost whose first look is 65534, the 16-bit form of
  // -2.
  h.ServerMark = 2;
  figures.Drawn.clear();
  w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Style, TFigureStyle::Ghost);
  EXPECT_EQ(figures.Drawn[0].Looks[0], static_cast<uint16_t>(-2));
  f.PlayerTable[0].SeesCloaked = 1;
  figures.Drawn.clear();
  w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Style, TFigureStyle::Full) << "the own fighter sees hidden fighters";

  // A fighter whose man the man table does not hold draws nothing.
  figures.Drawn.clear();
  // Only man 6001 was added, so looking up 6002 finds nobody.
  h.ManId = h.TypeId = 6002;
  w.qm.DrawFighter(0, 1, 300, 400, 0, 2);
  EXPECT_TRUE(figures.Drawn.empty());
}

TEST_F(BattleSceneDraw, ContestRolesTakeTheirAppearance) {
  TQM_Fight& f = w.Enter(11);
  w.AddPlayerMan({.id = 6001, .figure = 3});
  Human& h = f.MergedTable[1];
  h = Human{};
  h.Present = 1;
  h.ManId = h.TypeId = 6001;
  // The hero index alone decides the look: index 2 writes 10369 into the merged record, although
  // the man's own figure is 3. It is then drawn as a plain figure code, not as a player role with
  // looks.
  h.HeroIndex = 2;
  w.qm.DrawFighter(0, 1, 300, 400, 1, 2);
  EXPECT_EQ(h.Figure, 10369);
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_FALSE(figures.Drawn[0].Role);
  EXPECT_EQ(figures.Drawn[0].Code, 10369);
  EXPECT_EQ(figures.Drawn[0].Action, 2) << "idle contest fighters stand";
}

}  // namespace battle_scene_draw_test
