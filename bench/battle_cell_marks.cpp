// The grid-mark pass of the battle view over a full 251 x 251 grid, every
// cell walkable, a third of them carrying reach and movement marks, with the
// Ctrl grid held: beside a loop that only visits the cells, and the cell
// passes of one frame together (the marks, the cell objects and the cursor)
// with sprites that have no sheet, so that no blit is counted. Also the
// cell-figure and cell-effect passes over the same grid in battle kind 13 on
// map 9601, whose cells carry fixed figures, with twenty timed cell effects
// running (no compositor: no figure is blitted).
//
// Goal: the cell passes of a frame <= 1.5 ms; the figure and effect passes
// <= 1.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/battle_state_builder.h"

namespace {

struct FullGrid {
  explicit FullGrid(uint8_t Kind = 4, int32_t Map = 100) {
    BackBuffer.SetSize(800, 600);
    QM = &manager;
    vdtest::BattleStateBuilder b;
    b.Kind(Kind).Map(Map).Grid(std::vector<std::string>(251, std::string(251, '.')));
    fight = b.Build();
    QMFight = fight.get();
    TQM_Fight& f = *fight;
    f.PlayerTable[0].Present = 1;
    f.PlayerTable[0].MoveRange = 8;
    f.CtrlHeld = 1;
    for (int32_t r = 0; r <= f.GridMax; ++r)
      for (int32_t c = 0; c <= f.GridMax; ++c) {
        BattleCellRecord& cell = f.CellRecord(r, c);
        if ((r + c) % 3 == 0) cell.ReachMark1 = 1;
        if ((r * 7 + c) % 5 == 0) cell.ReachMark2 = 1;
      }
    manager.FPicChip2 = std::make_unique<TMyImage>(manager, "none", 1);
    manager.FPicChip2g = std::make_unique<TMyImage>(manager, "none", 1);
  }
  ~FullGrid() {
    QMFight = nullptr;
    QM = nullptr;
  }
  TQM manager;
  std::unique_ptr<TQM_Fight> fight;
};

FullGrid& Grid() {
  static FullGrid g;
  return g;
}

void BM_BattleCellMarksFullGrid(benchmark::State& state) {
  FullGrid& g = Grid();
  for (auto _ : state) {
    g.manager.FPicChip2->DrawCellMarks();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleCellMarksFullGrid);

// The same cells visited, their screen points written, nothing decided.
void BM_BattleCellLoopEmpty(benchmark::State& state) {
  FullGrid& g = Grid();
  TQM_Fight& f = *g.fight;
  for (auto _ : state) {
    for (int32_t r = 0; r <= f.GridMax; ++r)
      for (int32_t c = 0; c <= f.GridMax; ++c)
        if (f.Grid(r, c).Usable != 0) {
          BattleCellRecord& cell = f.CellRecord(r, c);
          cell.ScreenX = cell.BaseX + f.ViewX;
          cell.ScreenY = cell.BaseY + f.ViewY;
        }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleCellLoopEmpty);

void BM_BattleCellPassesFullGrid(benchmark::State& state) {
  FullGrid& g = Grid();
  for (auto _ : state) {
    g.manager.FPicChip2->DrawCellMarks();
    g.manager.DrawCellObjects();
    g.manager.FPicChip2->DrawCellCursor();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleCellPassesFullGrid);

void BM_BattleCellFiguresAndEffectsFullGrid(benchmark::State& state) {
  static FullGrid g(13, 9601);
  QMFight = g.fight.get();
  QM = &g.manager;
  for (auto _ : state) {
    // Twenty effects of the four kinds, started again once they ended.
    for (int32_t k = 0; k < 20; ++k) {
      TCellEffect& e = g.fight->CellEffects(10 + 3 * k, 20 + 4 * k);
      if (e.Active == 0) e = {static_cast<uint8_t>(k % 4 == 3 ? 9 : 5 + k % 4), 1, 0};
    }
    g.manager.RunCellEffects();
    g.manager.DrawCellFigures();
    benchmark::ClobberMemory();
  }
  QMFight = Grid().fight.get();
  QM = &Grid().manager;
}
BENCHMARK(BM_BattleCellFiguresAndEffectsFullGrid);

}  // namespace
