// The grid marks, the cursor cell, the overhead labels, the information
// panels and the pop-up numbers of the battle view, through a recording
// drawer that keeps every sprite cell, text, digit picture and picture the
// drawing hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/arena_payloads.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/contest_payloads.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace battle_labels_test {

using vdtest::BattleRosterWorld;

std::string G(const char* Text) {
  return platform::Utf8ToGbk(Text);
}

using DrawRecorder = vdtest::BattleDrawRecorder;

class BattleLabels : public ::testing::Test {
 protected:
  BattleLabels() {
    BattleBackPicture().SetSize(800, 600);
    vr_GameSet = &gameSet;
    gameSet.SetSpecial(TSpecialOption::DamageNumbers, 1);
    gameSet.SetSpecial(TSpecialOption::GainAsPicture, 0);
  }
  ~BattleLabels() override { vr_GameSet = nullptr; }

  // A battle of Kind on Map whose grid holds no walkable cell yet; the
  // sprites the marks and labels use exist (without sheets).
  TQM_Fight& Battle(uint8_t Kind, int32_t Map = 0) {
    TQM_Fight& f = w.Enter(Kind, Map);
    f.GridMax = 250;
    for (int32_t r = 0; r < TQM_Fight::kGridSide; ++r)
      for (int32_t c = 0; c < TQM_Fight::kGridSide; ++c) f.Grid(r, c) = BattleGridCell{};
    f.ViewX = 0;
    f.ViewY = 0;
    TQM& q = w.qm;
    q.FPicChip2 = std::make_unique<TMyImage>(q, "Chip2", 1);
    q.FPicChip2g = std::make_unique<TMyImage>(q, "Chip2g", 1);
    q.FPicTiger = std::make_unique<TMyImage>(q, "Tiger", 1);
    q.FPicArrow1 = std::make_unique<TMyImage>(q, "Arrow1", 1);
    q.FPicTalkWin2 = std::make_unique<TMyImage>(q, "TalkWin2", 1);
    return f;
  }
  // A walkable cell whose screen point is (X, Y) at the view origin.
  BattleCellRecord& Cell(TQM_Fight& F, int32_t R, int32_t C, int32_t X, int32_t Y) {
    F.Grid(R, C).Usable = 1;
    BattleCellRecord& cell = F.CellRecord(R, C);
    cell.BaseX = X;
    cell.BaseY = Y;
    return cell;
  }
  // Merged fighter Index: present, drawn at (DrawX, DrawY) = (100, 200).
  Human& Fighter(TQM_Fight& F, int32_t Index, int32_t Id, int32_t Type, uint8_t Camp, const char* Name) {
    Human& h = F.MergedTable[static_cast<size_t>(Index)];
    h = Human{};
    h.Present = 1;
    h.ManId = Id;
    h.TypeId = Type;
    h.Camp = Camp;
    h.Name = G(Name);
    h.DrawX = 100;
    h.DrawY = 200;
    h.OwnerIndex = -1;
    h.TableNo = Id > 100000000 ? 2 : 1;
    F.MergedCount = std::max<uint8_t>(F.MergedCount, static_cast<uint8_t>(Index + 1));
    return h;
  }
  // The anchor of a fighter drawn at (100, 200) at the view origin.
  static constexpr int32_t kCx = 230, kLy = 300;

  Tvr_GameSet gameSet;
  BattleRosterWorld w;
  vdtest::BattleFigureRecorder figures;
  DrawRecorder drawn;
};

TEST_F(BattleLabels, ACellIsOnScreenUpToItsBoundsInclusive) {
  TQM_Fight& f = Battle(4);
  struct Row {
    int32_t X, Y;
    bool On;
  };
  const Row rows[] = {{-96, 100, true}, {-97, 100, false}, {899, 100, true}, {900, 100, false},
                      {100, -32, true}, {100, -33, false}, {100, 699, true}, {100, 700, false}};
  for (size_t n = 0; n < std::size(rows); ++n) Cell(f, 1, static_cast<int32_t>(n), rows[n].X, rows[n].Y).OnScreen = 7;
  f.ViewX = 0;
  w.qm.FPicChip2->DrawCellMarks();
  for (size_t n = 0; n < std::size(rows); ++n) {
    const BattleCellRecord& cell = f.CellRecord(1, static_cast<int32_t>(n));
    EXPECT_EQ(cell.OnScreen, rows[n].On ? 1 : 0) << rows[n].X << "," << rows[n].Y;
    EXPECT_EQ(cell.ScreenX, rows[n].X);
  }
  // The view moves the screen point.
  f.ViewX = -5;
  w.qm.FPicChip2->DrawCellMarks();
  EXPECT_EQ(f.CellRecord(1, 0).OnScreen, 0) << "-101 is off screen";
}

TEST_F(BattleLabels, MarkStepsAreShownAndSkippedByKind) {
  struct Row {
    const char* What;
    uint8_t Kind;
    int32_t R, C;
    void (*Setup)(TQM_Fight&, BattleCellRecord&);
    const char* Sheet;
    int32_t Col, Dx;
    bool Shown;
  };
  const Row rows[] = {
      {"the Ctrl grid", 4, 5, 5, [](TQM_Fight& F, BattleCellRecord&) { F.CtrlHeld = 1; }, "Chip2", 4, 0, true},
      {"an aimed cell gets the aim mark", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord& C) {
         F.Command.CommandMode = 2;
         C.ReachMark3 = 1;
         C.ReachMark1 = 1;
       },
       "Chip2", 7, -1, true},
      {"an aimed cell gets no reach mark", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord& C) {
         F.Command.CommandMode = 2;
         C.ReachMark3 = 1;
       },
       "Chip2", 4, 0, false},
      {"an aimed cell gets no movement tint", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord& C) {
         F.Command.CommandMode = 2;
         C.ReachMark3 = 1;
         C.ReachMark1 = 1;
       },
       "Chip2g", 0, 0, false},
      {"a target cell gets the reach mark", 4, 5, 5, [](TQM_Fight&, BattleCellRecord& C) { C.ReachMark2 = 1; }, "Chip2",
       4, 0, true},
      {"continuous action hides the reach mark", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord& C) {
         C.ReachMark2 = 1;
         F.ContinuousOn = 1;
       },
       "Chip2", 4, 0, false},
      {"an exit in reach with Ctrl", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord&) {
         F.CtrlHeld = 1;
         F.Grid(5, 5).ExitMark = 1;
         F.PlayerTable[0].MoveRange = 3;
         F.MoveCost(5, 5) = 2;
       },
       "Chip2", 9, 0, true},
      {"no exits in reach in battle kind 11", 11, 5, 5,
       [](TQM_Fight& F, BattleCellRecord&) {
         F.CtrlHeld = 1;
         F.Grid(5, 5).ExitMark = 1;
         F.PlayerTable[0].MoveRange = 3;
         F.MoveCost(5, 5) = 2;
       },
       "Chip2", 9, 0, false},
      {"the movement tint", 4, 5, 5, [](TQM_Fight&, BattleCellRecord& C) { C.ReachMark1 = 1; }, "Chip2g", 0, 0, true},
      {"no tint while the turn is not granted", 4, 5, 5,
       [](TQM_Fight&, BattleCellRecord& C) {
         C.ReachMark1 = 1;
         vr_Role1->FTurnGrantBattle = 1;
       },
       "Chip2g", 0, 0, false},
      {"the tint once the turn is granted", 4, 5, 5,
       [](TQM_Fight& F, BattleCellRecord& C) {
         C.ReachMark1 = 1;
         vr_Role1->FTurnGrantBattle = 1;
         F.PlayerTable[0].TurnGranted = 1;
       },
       "Chip2g", 0, 0, true},
      {"the goal of battle kind 11", 11, 26, 66, [](TQM_Fight&, BattleCellRecord&) {}, "Chip2", 7, -1, true},
      {"battle kind 15's last rows", 15, 93, 10, [](TQM_Fight&, BattleCellRecord&) {}, "Chip2", 9, -1, true},
      {"row 89 of battle kind 15", 15, 89, 10, [](TQM_Fight&, BattleCellRecord&) {}, "Chip2", 7, -1, false},
  };
  for (const Row& row : rows) {
    drawn.Notes.clear();
    TQM_Fight& f = Battle(row.Kind);
    vr_Role1->FTurnGrantBattle = 0;
    BattleCellRecord& cell = Cell(f, row.R, row.C, 300, 200);
    row.Setup(f, cell);
    w.qm.FPicChip2->DrawCellMarks();
    EXPECT_EQ(drawn.HasCell(row.Sheet, row.Col, 300 + row.Dx, row.Sheet == std::string("Chip2g") ? 201 : 200),
              row.Shown)
        << row.What;
    w.qm.LeaveBattle();
  }
  vr_Role1->FTurnGrantBattle = 0;
  drawn.Notes.clear();
  TQM_Fight& f = Battle(11);
  Cell(f, 26, 66, 300, 200);
  w.qm.FPicChip2->DrawCellMarks();
  const TBattleDrawNote* goal = drawn.FindText(G("终点"));
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->X, 330);
  EXPECT_EQ(goal->Y, 210);
}

// The keep battles (kind 5 on maps 9606..9613): the keep cells, where a
// click does nothing, show no move tint; the safe-zone rows behind the keep
// show it like any other cell. The marks come from the move command's reach
// marking and the frame draws them.
TEST_F(BattleLabels, TheKeepCellsOfTheKeepBattlesShowNoMoveTint) {
  struct Row {
    const char* What;
    int32_t OwnRow, R, C;
    bool Shown;
  };
  const Row rows[] = {
      {"a keep cell", 84, 84, 103, false},
      {"the keep's excepted cell", 84, 82, 101, true},
      {"a cell beside the keep", 84, 84, 108, true},
      {"a safe-zone row the fighter stands in", 150, 150, 104, true},
  };
  for (const Row& row : rows) {
    drawn.Notes.clear();
    TQM_Fight& f = Battle(5, 9606);
    Cell(f, row.OwnRow, 110, 500, 200);
    Cell(f, row.R, row.C, 300, 200);
    // The roster puts the own fighter of camp 2 on its cell.
    w.stage.DispatchMessage(220, vdtest::RosterPayload({{.id = BattleRosterWorld::kOwnId,
                                                         .camp = 2,
                                                         .row = static_cast<uint8_t>(row.OwnRow),
                                                         .col = 110,
                                                         .life = 100}}));
    Human& own = f.PlayerTable[0];
    ASSERT_EQ(own.Row, row.OwnRow) << row.What;
    own.AtRest = 1;
    own.MoveRange = 10;
    f.MoveCost(row.R, row.C) = 1;
    f.Command.CommandMode = 1;
    f.Command.CommandBarShown = 0;
    f.MarkReach(1, 0);
    ASSERT_EQ(f.CellRecord(row.R, row.C).ReachMark1, 1) << row.What << ": the move reach covers the cell";
    // Kind 5 waits for the server's grant of the turn before the tint shows.
    w.stage.DispatchMessage(198, std::string());
    w.qm.DrawBattleScene();
    EXPECT_EQ(drawn.HasCell("Chip2g", 0, 300, 201), row.Shown) << row.What;
    w.qm.LeaveBattle();
  }
}

// The floating gain of message 184/173: "+" and the gain over the fighter,
// held for 200 ms, then 5 pixels higher every frame until it is gone after
// 24 rises.
TEST_F(BattleLabels, TheFloatingGainHoldsThenClimbsEveryFrame) {
  TQM_Fight& f = Battle(4);
  Fighter(f, 0, BattleRosterWorld::kOwnId, BattleRosterWorld::kOwnId, 1, "甲");
  w.stage.DispatchMessage(184, vdtest::PayloadBuilder().Byte(173).Int(BattleRosterWorld::kOwnId).Word(350).Bytes());
  struct Row {
    int32_t Frame;
    bool Drawn;
    int32_t Rise;
  };
  const Row rows[] = {{1, true, 0},  {10, true, 0},  {11, true, 0}, {12, true, 1},
                      {20, true, 9}, {35, true, 24}, {36, false, 0}};
  int32_t frame = 0;
  for (const Row& row : rows) {
    while (frame < row.Frame) {
      drawn.Notes.clear();
      w.ui.Advance(20);
      w.qm.DrawBattleScene();
      ++frame;
    }
    const TBattleDrawNote* gain = drawn.FindText("+350");
    ASSERT_EQ(gain != nullptr, row.Drawn) << "frame " << row.Frame;
    if (gain) {
      EXPECT_EQ(gain->Y, kLy - 5 * row.Rise - 50) << "frame " << row.Frame;
    }
  }
}

TEST_F(BattleLabels, AnAreaEffectRunsItsFramesAndThenShowsOnlyItsCentre) {
  TQM_Fight& f = Battle(19);
  Cell(f, 10, 10, 300, 200);
  Cell(f, 11, 10, 260, 220);
  w.qm.FMarkers[0] = {60267, 10, 10, 1, 0, 0};
  for (int32_t frame : {5, 15, 30, 42}) {
    drawn.Notes.clear();
    figures.Drawn.clear();
    w.qm.FAreaEffectFrame = frame;
    w.qm.FPicChip2->DrawCellMarks();
    const auto pictures = drawn.OfKind(TBattleDrawNote::Picture);
    ASSERT_EQ(figures.Drawn.size(), 1u) << frame;
    EXPECT_EQ(figures.Drawn[0].Code, 41132);
    EXPECT_EQ(figures.Drawn[0].X, 346);
    if (frame >= 42) {
      EXPECT_TRUE(pictures.empty()) << "past frame 41 only the centre figure";
      continue;
    }
    ASSERT_EQ(pictures.size(), 2u) << "both cells within the radius";
    const char* sheet = frame < 12 ? "twelveU5" : frame <= 21 ? "twelveU6" : "twelveU7";
    EXPECT_EQ(pictures[0].Sheet, sheet);
    EXPECT_EQ(pictures[0].Col, frame < 12 ? frame : frame <= 21 ? frame - 12 : frame - 22);
    EXPECT_EQ(pictures[0].X, 250);
    EXPECT_EQ(pictures[0].Y, -180);
  }
}

// On arena map 17340 the upper gate (row 33, columns 54..62) is marked for
// passage once both of the map's buildings (NPC types 60880 and 60881, the
// slot fighters 6 and 7) are gone, as the arena's messages add and remove
// them.
TEST_F(BattleLabels, TheUpperGateOfMap17340OpensOnceBothBuildingsAreGone) {
  TQM_Fight& f = Battle(19);
  w.ownMan.NowMap = 17340;
  Cell(f, 33, 58, 300, 200);
  const auto gateShown = [&] {
    drawn.Notes.clear();
    w.qm.FPicChip2->DrawCellMarks();
    const TBattleDrawNote* label = drawn.FindText(G("传送"));
    return label && label->X == 330 && label->Y == 210;
  };
  EXPECT_TRUE(gateShown()) << "no building on the map";
  const uint32_t building6 = vdtest::ArenaNpcId(3, 60880), building7 = vdtest::ArenaNpcId(4, 60881);
  for (uint32_t id : {building6, building7})
    w.stage.DispatchMessage(252, vdtest::ArenaNpcAdded(id, 2, 20, 20, 0, 0, 0, 500, 500));
  ASSERT_EQ(f.NpcTable[4].Present, 1);
  EXPECT_FALSE(gateShown()) << "both buildings stand";
  w.stage.DispatchMessage(252, vdtest::PayloadBuilder().Byte(30).DWord(building6).Bytes());
  EXPECT_FALSE(gateShown()) << "building 7 still stands";
  w.stage.DispatchMessage(252, vdtest::PayloadBuilder().Byte(30).DWord(building7).Bytes());
  EXPECT_TRUE(gateShown());
}

TEST_F(BattleLabels, AGroundEffectLaidInTheArenaStartsAtARandomFrame) {
  TQM_Fight& f = Battle(19);
  Cell(f, 10, 10, 300, 200);
  for (uint32_t seed : {1u, 2u, 3u}) {
    const int32_t phase = static_cast<int32_t>(vd::Random(seed).Next(30));
    vd::Rng().Seed(seed);
    // Skill 4086 on (row 10, column 10), radius 0: slot 1.
    w.stage.DispatchMessage(252, vdtest::PayloadBuilder().Byte(31).Word(10).Word(10).Word(4086).Byte(0).Bytes());
    drawn.Notes.clear();
    w.qm.FPicChip2->DrawCellMarks();
    const auto pictures = drawn.OfKind(TBattleDrawNote::Picture);
    ASSERT_EQ(pictures.size(), 1u) << seed;
    EXPECT_EQ(pictures[0].Sheet, phase < 12 ? "twelveU5" : phase <= 21 ? "twelveU6" : "twelveU7") << phase;
    EXPECT_EQ(pictures[0].Col, phase < 12 ? phase : phase <= 21 ? phase - 12 : phase - 22) << phase;
  }
}

TEST_F(BattleLabels, TheCursorCellShowsItsMarkAndItsItemName) {
  TZeroedTable<Item3Record> savedItems = ItemTable;
  const uint16_t savedSlot = ItemIdMap[30123];
  ItemIdMap[30123] = 37;
  if (ItemTable.size() <= 37) ItemTable.Reset(38);
  ItemTable[37] = Item3Record{};
  ItemTable[37].ItemId = 30123;
  ItemTable[37].Name.assign(G("铁剑"));
  TQM_Fight& f = Battle(4);
  BattleCellRecord& cell = Cell(f, 7, 8, 300, 200);
  cell.CellItem = 30123;
  f.HoverRow = 7;
  f.HoverCol = 8;
  w.qm.FPicChip2->DrawCellMarks();
  w.qm.FPicChip2->DrawCellCursor();
  EXPECT_TRUE(drawn.HasCell("Chip2", 5, 300, 200));
  const TBattleDrawNote* label = drawn.FindText(G("铁剑"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->X, 300 + 48 - 16);
  EXPECT_EQ(label->Y, 185);
  EXPECT_EQ(label->Colour, 0xFFE0);

  // The flash on the own cell after an act: frame kind + 4, no label.
  drawn.Notes.clear();
  f.BlinkPhase = 2;
  f.PlayerTable[0].Row = 7;
  f.PlayerTable[0].Col = 8;
  w.qm.FPicChip2->DrawCellCursor();
  EXPECT_TRUE(drawn.HasCell("Chip2", 6, 300, 200));
  EXPECT_EQ(drawn.FindText(G("铁剑")), nullptr);
  ItemTable = savedItems;
  ItemIdMap[30123] = savedSlot;
}

TEST_F(BattleLabels, TheNameRowFollowsTheKindOfFighterAndBattle) {
  struct Row {
    const char* What;
    uint8_t Kind;
    int32_t Id, Type;
    const char* Expected;
    int32_t X, Y;
  };
  const Row rows[] = {
      {"a player", 4, 6001, 6001, "甲", kCx - 8, kLy - 131},
      {"battle kind 26 masks players", 26, 6001, 6001, "蒙面人", kCx - 24, kLy - 131},
      {"an arena hero NPC", 19, 100000000 + 60330, 60330, "甲", kCx - 8 - 48, kLy - 151},
      {"a large NPC on land", 4, 100000000 + 40001, 40001, "甲", kCx - 8, kLy + 20 + 30 - 131},
  };
  for (const Row& row : rows) {
    drawn.Notes.clear();
    TQM_Fight& f = Battle(row.Kind);
    Fighter(f, 1, row.Id, row.Type, 2, "甲");
    w.qm.DrawLabels();
    const TBattleDrawNote* name = drawn.FindText(G(row.Expected));
    ASSERT_NE(name, nullptr) << row.What;
    EXPECT_EQ(name->X, row.X) << row.What;
    EXPECT_EQ(name->Y, row.Y) << row.What;
    EXPECT_EQ(name->Colour, w.qm.CampColour(2)) << row.What;
    w.qm.LeaveBattle();
  }
  // A large NPC on water sits 40 pixels higher than on land.
  drawn.Notes.clear();
  TQM_Fight& f = Battle(4);
  Human& big = Fighter(f, 1, 100000000 + 40001, 40001, 2, "甲");
  big.Row = 3;
  big.Col = 4;
  f.Grid(3, 4).TerrainCost = 99;
  w.qm.DrawLabels();
  ASSERT_NE(drawn.FindText(G("甲")), nullptr);
  EXPECT_EQ(drawn.FindText(G("甲"))->Y, kLy + 20 - 10 - 131);
}

// Battle kind 13: the role kind the contest message gives a player is the
// duel master he plays, whose name the label row shows over him (the name
// the duel choice announced).
TEST_F(BattleLabels, ASectContestFighterShowsHisMastersName) {
  struct Row {
    uint8_t Kind;
    const char* Name;
  };
  const Row rows[] = {{1, "演武名家一"}, {10, "演武名家十"}, {22, "演武英雄甲"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.Kind));
    TQM_Fight& f = w.Enter(13);
    w.AddPlayerMan({.id = 6001, .name = G("甲")});
    w.stage.DispatchMessage(169, vdtest::RoleKindPayload(6001, r.Kind, 0, 3));
    HandleBattleMessage(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 14, .col = 6, .life = 100}}));
    f.RebuildFighterList();
    drawn.Notes.clear();
    w.qm.DrawLabels();
    const TBattleDrawNote* name = drawn.FindText(G(r.Name));
    ASSERT_NE(name, nullptr);
    const Human& h = f.PlayerTable[1];
    EXPECT_EQ(name->Y, h.DrawY + f.ViewY + 100 - 146);
    w.qm.LeaveBattle();
  }
}

// Battle kind 26 masks the players; the contest's label list gives a known
// player his label, shown in brackets over the mask.
TEST_F(BattleLabels, AMaskedFighterShowsHisContestLabelInBrackets) {
  // The player is in the known-player table.
  Tvr_PlayerManager known;
  vr_PlayerManager = &known;
  struct Uninstall {
    ~Uninstall() { vr_PlayerManager = nullptr; }
  } uninstall;
  known.PlayerAt(known.AddPlayer(6001))->SetName(G("甲"));
  TQM_Fight& f = w.Enter(26);
  w.AddPlayerMan({.id = 6001, .name = G("甲")});
  w.stage.DispatchMessage(169, vdtest::ContestLabelsPayload({{6001, G("青龙")}}));
  HandleBattleMessage(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 14, .col = 6, .life = 100}}));
  f.RebuildFighterList();
  drawn.Notes.clear();
  w.qm.DrawLabels();
  const TBattleDrawNote* label = drawn.FindText(G("[青龙]"));
  ASSERT_NE(label, nullptr);
  int32_t under = 0;
  for (const TBattleDrawNote& n : drawn.Notes)
    // Both centred on the fighter, the label a row above the mask.
    under += n.Text == G("蒙面人") && n.X == label->X && n.Y == label->Y + 20 ? 1 : 0;
  EXPECT_EQ(under, 1);
  EXPECT_EQ(drawn.FindText(G("甲")), nullptr) << "the name stays masked";
}

TEST_F(BattleLabels, AStealthedFighterShowsItsNoteOnlyToItself) {
  TQM_Fight& f = Battle(4);
  Human& own = Fighter(f, 0, BattleRosterWorld::kOwnId, BattleRosterWorld::kOwnId, 1, "我");
  own.ServerMark = 1;
  Human& other = Fighter(f, 1, 6001, 6001, 2, "他");
  other.ServerMark = 2;
  other.DrawX = 300;
  w.qm.DrawLabels();
  const TBattleDrawNote* note = drawn.FindText(G("隐身中"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->X, kCx - 20);
  EXPECT_EQ(note->Colour, 0x001F);
  EXPECT_NE(drawn.FindText(G("我")), nullptr);
  EXPECT_EQ(drawn.FindText(G("他")), nullptr) << "hidden from the others";
  EXPECT_EQ(drawn.FindText("ID:6001"), nullptr) << "ids only in the game-master view";

  drawn.Notes.clear();
  f.PlayerTable[0].SeesCloaked = 1;
  w.qm.FGmViewIds = TStaffSet::Parse("5000");
  w.qm.DrawLabels();
  EXPECT_NE(drawn.FindText(G("他")), nullptr) << "a viewer who sees hidden fighters";
  EXPECT_NE(drawn.FindText("ID:6001"), nullptr);
}

TEST_F(BattleLabels, TheBarsShowTheirValuesInWidth) {
  TQM_Fight& f = Battle(4);
  Human& h = Fighter(f, 1, 6001, 6001, 2, "甲");
  h.Readiness = 43;
  h.Life = 50;
  h.MaxLife = 100;
  w.qm.DrawLabels();
  std::vector<TBattleDrawNote> bars;
  for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Sprite))
    if (n.Sheet == "Chip2" && n.H == 3 && n.X == kCx - 18) bars.push_back(n);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].W, 35) << "a full gauge is 35 wide";
  EXPECT_EQ(bars[0].Y, kLy - 116);
  EXPECT_EQ(bars[1].W, 16) << "50 of 100 in steps of 3";
  EXPECT_EQ(bars[1].Y, kLy - 112);

  struct Cast {
    int32_t Seconds, Width;
  };
  for (const Cast c : {Cast{0, 5}, Cast{3, 26}, Cast{5, 40}, Cast{60, 40}})
    EXPECT_EQ(TQM::CastBarWidth(c.Seconds), c.Width) << c.Seconds;
}

TEST_F(BattleLabels, FloatingTextsTakeTheirColourFromTheirAge) {
  struct Row {
    int32_t Age;
    uint16_t A, B;
  };
  const Row rows[] = {{0, 0xF800, 0xFC00},  {3, 0x0000, 0x8410},  {7, 0xFFFF, 0x07E0},
                      {11, 0xFFE0, 0x07FF}, {12, 0xF800, 0xFC00}, {36, 0xFFFF, 0x07E0}};
  for (const Row& r : rows) {
    EXPECT_EQ(TQM::FloatAgeColour(r.Age, false), r.A) << r.Age;
    EXPECT_EQ(TQM::FloatAgeColour(r.Age, true), r.B) << r.Age;
  }
  TQM_Fight& f = Battle(4);
  Human& h = Fighter(f, 1, 6001, 6001, 2, "甲");
  h.FloatTicksA = 7;
  h.FloatTexts[0] = G("内力");
  h.FloatXs[0] = 40;
  h.FloatOffsetA = 50;
  h.FloatTicksD = 1;
  h.FloatTexts[3] = G("护体");
  h.FloatXs[3] = 60;
  h.FloatOffsetD = 70;
  w.qm.DrawLabels();
  const TBattleDrawNote* one = drawn.FindText(G("内力"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Colour, 0xFFFF);
  EXPECT_EQ(one->X, 40);
  const TBattleDrawNote* four = drawn.FindText(G("护体"));
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->Kind, TBattleDrawNote::Glyphs);
  EXPECT_EQ(four->Colour, 0xFC00);
  EXPECT_EQ(four->Back, 0x07E0);
  EXPECT_EQ(four->X, 30);
  EXPECT_EQ(four->Y, 40);
  // Text 1 past the palette keeps the colour last chosen in the pass:
  // black at its start, text 4's of a fighter drawn before it.
  drawn.Notes.clear();
  h.FloatTicksA = 40;
  w.qm.DrawLabels();
  EXPECT_EQ(drawn.FindText(G("内力"))->Colour, 0x0000);
  Human& first = Fighter(f, 0, 6002, 6002, 2, "乙");
  first.FloatTicksD = 1;
  first.FloatTexts[3] = G("先");
  drawn.Notes.clear();
  w.qm.DrawLabels();
  EXPECT_EQ(drawn.FindText(G("内力"))->Colour, 0xFC00);
}

TEST_F(BattleLabels, NumbersArePlacedByModeInGlyphsOrDigitPictures) {
  struct Row {
    const char* What;
    uint8_t Pictures;
    int32_t Mode, Colour;
    const char* Text;
    std::vector<std::pair<int32_t, std::string>> Glyphs;  // x, text
    std::vector<std::pair<int32_t, int32_t>> Digits;      // x, strip row
  };
  const Row rows[] = {
      {"a number", 0, 0, 4, "123", {{115, "1"}, {125, "2"}, {135, "3"}}, {}},
      {"a heal loses its minus", 0, 0, 3, "-35", {{127, "3"}, {137, "5"}}, {}},
      {"a sign alone", 0, 1, 3, "", {{126, "+"}}, {}},
      {"a minus alone", 0, 1, 3, "x", {{100, "-"}}, {}},
      {"a miss", 0, 2, 13, "", {{96, "未命中"}}, {}},
      {"digit pictures", 1, 0, 4, "12", {}, {{115, 45}, {130, 60}}},
      {"digits and at signs", 1, 100, 5, "@1", {}, {{115, 15}, {130, 45}}},
      {"a sign picture", 1, 1, 3, "", {}, {{100, 0}}},
      {"a miss in glyphs even with pictures", 1, 2, 13, "", {{100, "未命中"}}, {}},
  };
  for (const Row& row : rows) {
    drawn.Notes.clear();
    gameSet.SetSpecial(TSpecialOption::GainAsPicture, row.Pictures);
    w.qm.DrawNumber(100, 50, row.Colour, row.Text, row.Mode);
    std::vector<std::pair<int32_t, std::string>> glyphs;
    for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Glyphs)) {
      glyphs.emplace_back(n.X, n.Text);
      EXPECT_EQ(n.Colour, TQM::NumberColour(row.Colour)) << row.What;
    }
    std::vector<std::pair<int32_t, std::string>> expected;
    for (const auto& [x, t] : row.Glyphs) expected.emplace_back(x, G(t.c_str()));
    EXPECT_EQ(glyphs, expected) << row.What;
    std::vector<std::pair<int32_t, int32_t>> digits;
    for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Digit)) digits.emplace_back(n.X, n.Row);
    EXPECT_EQ(digits, row.Digits) << row.What;
  }
  drawn.Notes.clear();
  gameSet.SetSpecial(TSpecialOption::DamageNumbers, 0);
  w.qm.DrawNumber(100, 50, 4, "123", 0);
  w.qm.DrawNumber(100, 50, 13, "", 2);
  EXPECT_TRUE(drawn.Notes.empty()) << "battle numbers switched off";
}

TEST_F(BattleLabels, TheContestsStateMarksShowAPictureRisingOrStandingOverTheFighter) {
  TQM_Fight& f = Battle(4);
  Human& own = f.PlayerTable[0];
  own.DrawX = 100;
  own.DrawY = 200;
  const auto pictures = [&]() {
    drawn.Notes.clear();
    f.RebuildFighterList();  // the battle step's copy for the drawing
    w.qm.DrawLabels();
    return drawn.OfKind(TBattleDrawNote::Picture);
  };
  const auto send = [&](const std::string& Payload) { w.stage.DispatchMessage(169, Payload); };
  // 119 kind 3 on fighter A: picture 3 starts its rise one row up.
  send(vdtest::PayloadBuilder().Byte(119).Int(BattleRosterWorld::kOwnId).Int(0).Byte(3));
  std::vector<TBattleDrawNote> shown = pictures();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Sheet, "thirteen");
  EXPECT_EQ(shown[0].Col, 3);
  EXPECT_EQ(shown[0].X, kCx - 30);
  EXPECT_EQ(shown[0].Y, kLy - 1 - 67);
  // 118 kind 1: picture 6 stands at the head; kind 2 takes it away.
  send(vdtest::PayloadBuilder().Byte(118).Int(BattleRosterWorld::kOwnId).Byte(1));
  shown = pictures();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Col, 6);
  EXPECT_EQ(shown[0].Y, kLy - 67);
  send(vdtest::PayloadBuilder().Byte(118).Int(BattleRosterWorld::kOwnId).Byte(2));
  EXPECT_TRUE(pictures().empty());
}

// The contest's state label (169/191) is floating text 3, where the event
// messages' martial-art captions rise: a label started over a caption takes
// its place (the eight state labels are texts the client does not carry, so
// nothing is left to draw), and the battle step ends it after 35 steps.
TEST_F(BattleLabels, TheContestsStateLabelTakesThePlaceOfTheArtCaption) {
  TQM_Fight& f = Battle(4);
  Human& own = f.PlayerTable[0];
  own.DrawX = 100;
  own.DrawY = 200;
  const auto caption = [&]() {
    drawn.Notes.clear();
    f.RebuildFighterList();
    w.qm.DrawLabels();
    return drawn.FindText(G("铁砂掌"));
  };
  f.RebuildFighterList();
  HandleBattleMessage(239, vdtest::PayloadBuilder().Int(BattleRosterWorld::kOwnId).Byte(49).Bytes());
  const TBattleDrawNote* art = caption();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->X, 100 + 120 - 30);
  EXPECT_EQ(art->Y, 200 + 30 - 30);
  for (int step = 0; step < 3; ++step) f.RunStep();
  ASSERT_NE(caption(), nullptr);
  w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(191).Int(BattleRosterWorld::kOwnId).Byte(9).Bytes());
  ASSERT_NE(caption(), nullptr) << "a state outside 1..8 changes nothing";
  w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(191).Int(BattleRosterWorld::kOwnId).Byte(2).Bytes());
  EXPECT_EQ(caption(), nullptr) << "the label took the slot";
  EXPECT_EQ(own.FloatTicksC, 1) << "it starts afresh";
  EXPECT_EQ(own.FloatXs[2], own.DrawX + 120) << "over the fighter as it stands now";
  EXPECT_EQ(own.FloatY3, own.DrawY + 30);
  for (int step = 0; step < 40 && own.FloatTicksC != 0; ++step) f.RunStep();
  EXPECT_EQ(own.FloatTicksC, 0) << "the battle step ends it";
}

TEST_F(BattleLabels, TheEventMarksCarriedShapeShowsTheDamageItTakes) {
  TQM_Fight& f = Battle(4);
  Human& own = f.PlayerTable[0];
  own.DrawX = 100;
  own.DrawY = 200;
  const auto send = [&](const std::string& Payload) { w.stage.DispatchMessage(50, Payload); };
  // Code 50, 79 kind 4: a shape of NPC type 41000 with life 100; 81: its life
  // falls to 80.
  send(vdtest::PayloadBuilder().Byte(79).Int(BattleRosterWorld::kOwnId).Byte(4).Word(41000).Int(100).Word(0));
  send(vdtest::PayloadBuilder().Byte(81).Int(BattleRosterWorld::kOwnId).Int(80));
  f.RebuildFighterList();
  w.qm.DrawLabels();
  const TBattleDrawNote* hit = drawn.FindText("-20");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->X, 100 + 126);
  EXPECT_EQ(hit->Y, 200 + 60);
  EXPECT_EQ(hit->Colour, 0xFFE0);
  // The battle step ages the pop-up: it rises one row a step and ends at 29.
  f.RunStep();
  drawn.Notes.clear();
  w.qm.DrawLabels();
  ASSERT_NE(drawn.FindText("-20"), nullptr);
  const Human& shown = f.MergedTable[0];
  EXPECT_EQ(drawn.FindText("-20")->Y, shown.DrawY + f.ViewY + 60 - 1);
  for (int k = 0; k < 29; ++k) f.RunStep();
  drawn.Notes.clear();
  w.qm.DrawLabels();
  EXPECT_EQ(drawn.FindText("-20"), nullptr);
  // 85 mode 2 takes the shape away: a later fall shows nothing.
  send(vdtest::PayloadBuilder().Byte(85).Int(BattleRosterWorld::kOwnId).Byte(4).Byte(2));
  send(vdtest::PayloadBuilder().Byte(81).Int(BattleRosterWorld::kOwnId).Int(-5));
  f.RebuildFighterList();
  drawn.Notes.clear();
  w.qm.DrawLabels();
  EXPECT_EQ(drawn.FindText("-5"), nullptr);
}

TEST_F(BattleLabels, TheHitHistorySplitsATwoHitAndShowsHealingWithItsSign) {
  TQM_Fight& f = Battle(4);
  Human& h = Fighter(f, 1, 6001, 6001, 2, "甲");
  h.TrailTicks = 3;
  h.Trail[0] = 7;
  h.Trail[1] = -35;
  h.TrailFlag = 20;
  w.qm.DrawLabels();
  std::vector<std::pair<int32_t, std::string>> at;
  for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Glyphs))
    if (n.Text.size() == 1) at.emplace_back(n.Y, n.Text);
  // 7 as 3 and 4, the second 25 lower; -35 as "+" then 35, one row up.
  const int32_t y0 = kLy - 65, y1 = kLy - 68;
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {y0, "3"}, {y0 + 25, "4"}, {y1, "+"}, {y1, "3"}, {y1, "5"}};
  EXPECT_EQ(at, expected);
}

// Message 239's two-hit mark goes with the hit history it came in: while
// that runs a hit shows as two numbers; the battle steps that run it out (at
// the 30th) end the mark too, so the next life update shows its hit whole.
// The server's effect list (189/20) writes its slot code into the same byte
// and so ends a split as well.
TEST_F(BattleLabels, ATwoHitMarkEndsWithItsHitHistory) {
  TQM_Fight& f = w.Enter(4);
  w.AddPlayerMan({.id = 6001, .name = G("甲")});
  HandleBattleMessage(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 14, .col = 6, .life = 500}}));
  // The damage numbers drawn (red), one string per row, top row first.
  const auto hitRows = [&] {
    f.RebuildFighterList();
    drawn.Notes.clear();
    w.qm.DrawLabels();
    std::map<int32_t, std::string> rows;
    for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Glyphs))
      if (n.Colour == 0xF800 && n.Text.size() == 1) rows[n.Y] += n.Text;
    std::vector<std::string> out;
    for (const auto& [y, text] : rows) out.push_back(text);
    return out;
  };
  const auto life = [](int32_t V) { HandleBattleMessage(216, vdtest::PayloadBuilder().Byte(0).Int(6001).Int(V)); };
  const auto twoHits = [] { HandleBattleMessage(239, vdtest::PayloadBuilder().Int(6001).Byte(20)); };
  life(439);
  twoHits();
  f.RunStep();
  EXPECT_EQ(hitRows(), (std::vector<std::string>{"30", "31"})) << "a hit of 61 split";
  for (int32_t step = 2; step <= 30; ++step) f.RunStep();
  life(378);
  f.RunStep();
  EXPECT_EQ(hitRows(), (std::vector<std::string>{"61"})) << "after the history ran out";
  twoHits();
  EXPECT_EQ(hitRows(), (std::vector<std::string>{"30", "31"}));
  w.stage.DispatchMessage(189, vdtest::PayloadBuilder().Byte(20).Byte(1).Int(6001).Int(7));
  EXPECT_EQ(hitRows(), (std::vector<std::string>{"61"})) << "the effect list's code ends the split";
}

TEST_F(BattleLabels, PanelsStackFiveStatesAndLowerCampOnesLifeNumbers) {
  TQM_Fight& f = Battle(5);
  Human& h = Fighter(f, 1, 6001, 6001, 1, "甲");
  for (size_t k : {1, 2, 3, 4, 5, 6}) h.StatusCounters[k] = 1;
  h.StatusCounters[13] = 1;
  h.StatusCounters[14] = 1;
  // The numbers come from the own character's status counters: the item
  // poison's grade is counter 14, the poison degree counter 13 (the labels
  // the character sheet gives them).
  vdtest::ReceiveStatusCounter(13, 3);
  vdtest::ReceiveStatusCounter(14, 250);
  h.Life = 70;
  h.MaxLife = 90;
  w.qm.DrawStateLines(1, kCx, kLy);
  EXPECT_EQ(drawn.FindText(G("中物品毒") + "250" + G("等")), nullptr) << "only the first five states";
  h.StatusCounters[1] = 0;
  h.StatusCounters[2] = 0;
  w.qm.DrawStateLines(1, kCx, kLy);
  const TBattleDrawNote* poison = drawn.FindText(G("中物品毒") + "250" + G("等"));
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(poison->Y, kLy - 30 + 17 * 4) << "the fifth line of an organisation battle";
  EXPECT_EQ(drawn.FindText(G("中毒程度") + "3"), nullptr) << "a sixth line is not drawn";
  h.StatusCounters[3] = 0;
  w.qm.DrawStateLines(1, kCx, kLy);
  EXPECT_NE(drawn.FindText(G("中毒程度") + "3"), nullptr);

  w.qm.DrawLifeNumbers(1, kCx, kLy);
  const TBattleDrawNote* life = drawn.FindText("70/90");
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->X, kCx - 20);
  EXPECT_EQ(life->Y, kLy + 10 - 55) << "camp 1 sits 10 pixels lower";
  EXPECT_EQ(life->Colour, 0xF800);
}

}  // namespace battle_labels_test
