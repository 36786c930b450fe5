// The drawing of what lies and stands on battle cells: the ground items by
// battle kind, the fixed cell figures, the timed cell effects counted in
// drawn frames, the kill-value line and the snake parade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_structure_world.h"
#include "support/payload_builder.h"
#include "world/own/role.h"

namespace battle_cell_figures_test {

using vdtest::BattleStructureWorld;

// The battle drawing's notes, kept while it lives.
class NoteRecorder {
 public:
  // The drawing finds the recorder through one global hook and its context pointer, so only one
  // recorder can be alive at a time: a second would take over the notes, and the first to die
  // would end the recording for both.
  NoteRecorder() {
    BattleDrawProbe = [](const TBattleDrawNote& Note, void* Self) {
      static_cast<NoteRecorder*>(Self)->Notes.push_back(Note);
    };
    BattleDrawProbeContext = this;
  }
  ~NoteRecorder() {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
  }
  // A copy's destructor would clear the hook while the original is still recording, so copying is
  // ruled out.
  NoteRecorder(const NoteRecorder&) = delete;
  NoteRecorder& operator=(const NoteRecorder&) = delete;

  // The ground items drawn: "item@x,y".
  std::vector<std::string> Items() const {
    // For the "item" sheet, Col carries the item number, so item 24025 drawn at (129,194) becomes
    // "24025@129,194". The order of drawing is kept, and the expected lists depend on it.
    std::vector<std::string> out;
    for (const TBattleDrawNote& n : Notes)
      if (n.Kind == TBattleDrawNote::Picture && n.Sheet == "item")
        out.push_back(std::to_string(n.Col) + "@" + std::to_string(n.X) + "," + std::to_string(n.Y));
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TBattleDrawNote& n : Notes)
      if (n.Kind == TBattleDrawNote::Styled) out.push_back(n.Text);
    return out;
  }
  std::vector<TBattleDrawNote> Notes;
};

// A shown cell at screen point (X, Y) under a view at the origin.
BattleCellRecord& ShownCell(TQM_Fight& F, int32_t Row, int32_t Col, int32_t X, int32_t Y) {
  BattleCellRecord& c = F.CellRecord(Row, Col);
  c.BaseX = X;
  c.BaseY = Y;
  c.OnScreen = 1;
  return c;
}

// Expected points are the cell's screen point plus a shift. The cell at (100,200) puts item 24025
// at (129,194), 29 right and 6 up; the spots of kinds 13 and 15 stand 5 up, and item 58027 of kind
// 3 stays level with its cell, (200,300) giving (229,300).
TEST(BattleGroundItemDrawing, ItemsByBattleKind) {
  struct Row {
    const char* name;
    uint8_t kind;
    bool ctrl;
    std::vector<std::string> items;
    size_t texts;
  };
  const Row rows[] = {
      {"objective and listed cells of kind 7", 7, false, {"24025@129,194", "12001@229,294"}, 0},
      {"the spots of kind 13 with names", 13, true, {"41000@129,195"}, 1},
      {"bomb and power-up of kind 15 on one spot", 15, true, {"58029@129,195", "28056@129,195"}, 2},
      {"placed items of other kinds", 3, false, {"12001@129,194", "58027@229,300"}, 0},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(r.kind, 100);
    TQM_Fight& f = *w.fight;
    // Ctrl is held in the two rows that expect texts; the rows without it expect none.
    f.CtrlHeld = r.ctrl ? 1 : 0;
    ShownCell(f, 10, 11, 100, 200).CellItem = 24025;
    ShownCell(f, 20, 21, 200, 300);
    // Cell (10,11) is given a lying item, the objective's place, a ground picture and a mark for
    // all kinds alike, so each row's list shows which of these sources its kind draws and which it
    // ignores.
    f.ItemCellRow = 10;
    f.ItemCellCol = 11;
    f.FGroundPictures[3] = {10, 11, 41000};
    w.role.CellMarkAt(10, 11) = {5, 2};
    if (r.kind == 3) {
      f.CellRecord(10, 11).CellItem = 12001;
      ShownCell(f, 30, 31, 300, 400).CellItem = 58028;  // a flag of no camp of the own side
      // This recorder has to die with the block, because its destructor clears the global hook and
      // would otherwise silence the recorder made further down.
      NoteRecorder before;
      w.qm.DrawGroundItems();
      EXPECT_TRUE(before.Items().empty()) << "hidden until the battle placed items";
    }
    // Laid by the own side on (20, 21) (183/52): the cell takes the item and
    // the own camp, the mine list the cell, and the items are shown.
    const uint16_t laid = r.kind == 3 ? 58027 : 12001;
    w.stage.DispatchMessage(183, vdtest::PayloadBuilder().Byte(52).Word(laid).Byte(20).Byte(21));
    NoteRecorder notes;
    w.qm.DrawGroundItems();
    EXPECT_EQ(notes.Items(), r.items) << r.name;
    EXPECT_EQ(notes.Texts().size(), r.texts) << r.name;
  }
}

// The effect sits at (40,40), far enough from the edges that no arm is cut. Frames are counted by
// what was drawn, so a call that draws nothing adds none, and the bound of 120 ends the loop even
// if the effect never stops.
TEST(BattleCellEffects, RunForOneHundredAndOneDrawnFramesAndStop) {
  BattleStructureWorld w(3, 100);
  TQM_Fight& f = *w.fight;
  vdtest::BattleFigureRecorder figures;
  f.CellEffects(40, 40) = {7, 1, 0};
  int32_t frames = 0;
  for (int32_t k = 0; k < 120 && f.CellEffects(40, 40).Active != 0; ++k) {
    // The recorder adds up figures over calls, so it is emptied first and the 18 belongs to a
    // single frame.
    figures.Drawn.clear();
    w.qm.RunCellEffects();
    if (!figures.Drawn.empty()) {
      ++frames;
      EXPECT_EQ(figures.Drawn.size(), 18u) << "two arms of nine cells, the centre twice";
    }
  }
  EXPECT_EQ(frames, 101);
  EXPECT_EQ(f.CellEffects(40, 40).Active, 0);
  EXPECT_EQ(f.CellEffects(40, 40).Counter, 0);
}

TEST(BattleCellEffects, CoveredCellsByKindAndPlace) {
  struct Row {
    const char* name;
    uint8_t kind, row, col;
    size_t drawn;
  };
  // An arm of reach 7 has 7 + 1 + 7 = 15 cells and a cross has two arms, hence 30. Kind 6 has a
  // cross of reach 8, 2 * 17 = 34, and four quarters of 1 + 2 + ... + 7 = 28 cells. At (2,2) an
  // arm of reach 7 would run from -5 to 9, and the cells 0 to 9 remain, 10 for each arm.
  const Row rows[] = {
      {"cross of reach 7", 5, 40, 40, 30},
      {"cross and diamond", 6, 40, 40, 34 + 4 * 28},
      {"rows of 90 and more hidden", 6, 100, 40, 0},
      {"cut at the grid's edge", 5, 2, 2, 10 + 10},
      {"another kind draws nothing", 8, 40, 40, 0},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(3, 100);
    vdtest::BattleFigureRecorder figures;
    w.qm.DrawCellEffect(r.kind, r.row, r.col);
    EXPECT_EQ(figures.Drawn.size(), r.drawn) << r.name;
    for (const vdtest::RecordedFigure& d : figures.Drawn) EXPECT_EQ(d.Code, 42007) << r.name;
  }
  // The point of a covered cell: its map point, the view and 50.
  BattleStructureWorld w(3, 100);
  TQM_Fight& f = *w.fight;
  f.ViewX = 7;
  f.ViewY = 9;
  f.CellRecord(40, 40).BaseX = 300;
  f.CellRecord(40, 40).BaseY = 200;
  vdtest::BattleFigureRecorder figures;
  // Index 4 is the middle of the first arm's nine cells and so the centre (40,40): x is 300 + 7 +
  // 50 = 357 and y is 200 + 9 + 50 = 259. The check relies on the arm being drawn from end to end.
  w.qm.DrawCellEffect(9, 40, 40);
  ASSERT_EQ(figures.Drawn.size(), 18u);
  EXPECT_EQ(figures.Drawn[4].X, 357);
  EXPECT_EQ(figures.Drawn[4].Y, 259);
  EXPECT_EQ(figures.Drawn[4].Action, 3);
}

TEST(BattleCellFigures, FigureOfACellByKindAndMap) {
  struct Row {
    uint8_t kind;
    int32_t battleMap, ownMap;
    uint8_t row, col;
    uint16_t figure;
  };
  const Row rows[] = {
      {13, 9601, 1000, 20, 51, 41133},    {13, 9603, 1000, 75, 84, 41130},   {13, 9604, 1000, 20, 51, 0},
      {14, 1713400, 1000, 27, 49, 41145}, {14, 1713401, 1000, 27, 49, 0},    {20, 5, 1000, 90, 73, 41131},
      {20, 5, 1000, 90, 74, 0},           {19, 9601, 17128, 37, 76, 10763},  {19, 9601, 17129, 72, 73, 10763},
      {19, 17128, 1000, 37, 76, 0},       {3, 9601, 1000, 20, 51, 0},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(r.kind, r.battleMap);
    // The own map is not an argument of CellFigureId, so it has to be set in the world first. The
    // rows of kind 19 turn on it: own map 17128 or 17129 gives a figure, while 17128 as the battle
    // map gives none.
    w.ownMan.NowMap = static_cast<uint16_t>(r.ownMap);
    // The call takes the column before the row, the reverse of the order in the table.
    EXPECT_EQ(TQM::CellFigureId(r.kind, r.col, r.row, r.battleMap), r.figure)
        << int(r.kind) << " " << r.battleMap << " " << r.ownMap << " " << int(r.row) << "," << int(r.col);
  }
}

TEST(BattleCellFigures, FiguresKillValueAndSnakeParade) {
  BattleStructureWorld w(15, 100);
  TQM_Fight& f = *w.fight;
  w.role.FKillTally15 = 321;
  ShownCell(f, 89, 52, 100, 200);
  ShownCell(f, 89, 53, 300, 400);
  vdtest::BattleFigureRecorder figures;
  NoteRecorder notes;
  w.qm.DrawCellFigures();
  // Every cell of the grid lies at the screen origin but the two placed.
  size_t atPlaced = 0;
  // The cell placed at (100,200) must give a figure at (140,215), 40 right and 15 down.
  for (const vdtest::RecordedFigure& d : figures.Drawn) {
    EXPECT_EQ(d.Code, 41131);
    if (d.X == 140 && d.Y == 215) ++atPlaced;
  }
  EXPECT_EQ(figures.Drawn.size(), 7u) << "seven cells of row 89";
  EXPECT_EQ(atPlaced, 1u);
  EXPECT_EQ(notes.Texts(), std::vector<std::string>{GBK("『 累计人斩值 』:") + "321"});

  // The parade: the loaded pictures only, then the figure; past step 40 it
  // ends and its pictures go.
  f.SnakeRunning = 1;
  // Step 41 is the first past the end, so this one call both draws the parade and closes it.
  w.qm.FSnakeStep = 41;
  w.qm.FSnakeFrame = 1;
  w.qm.FPicSnake[1] = std::make_unique<Tvr_Mem8bit>();
  // The reference is good only until DrawSnakeParade, which resets the owning pointer.
  Tvr_Mem8bit& pic = *w.qm.FPicSnake[1];
  pic.Width = 144;
  pic.Height = 384;
  pic.AllocPixels();
  figures.Drawn.clear();
  notes.Notes.clear();
  w.qm.DrawSnakeParade();
  std::vector<std::string> drawn;
  // Slot 1 holds the single loaded picture and appears as "Snake2", so its four places are drawn
  // and the other sheets are passed over. The 1 after the slash is the frame set above.
  for (const TBattleDrawNote& n : notes.Notes)
    if (n.Kind == TBattleDrawNote::Picture)
      drawn.push_back(n.Sheet + "@" + std::to_string(n.X) + "," + std::to_string(n.Y) + "/" + std::to_string(n.Col));
  EXPECT_EQ(drawn, (std::vector<std::string>{"Snake2@280,287/1", "Snake2@20,317/1", "Snake2@610,277/1",
                                             "Snake2@440,167/1"}));
  ASSERT_EQ(figures.Drawn.size(), 1u);
  EXPECT_EQ(figures.Drawn[0].Code, 10614);
  EXPECT_EQ(figures.Drawn[0].X, 410);
  EXPECT_EQ(figures.Drawn[0].Y, 357);
  EXPECT_EQ(figures.Drawn[0].Facing, 4);
  EXPECT_EQ(figures.Drawn[0].Action, 2);
  EXPECT_EQ(f.SnakeRunning, 0);
  EXPECT_EQ(w.qm.FSnakeStep, 0);
  EXPECT_EQ(w.qm.FPicSnake[1], nullptr);
}

}  // namespace battle_cell_figures_test
