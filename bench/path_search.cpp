// Path searches of the walkers and the camera's draw list.
//
// Goals: Tvr_FindPath on a 512 x 512 grid with room for a path through the
// whole grid, typical (20 % scattered blocks, From and To 64 cells apart)
// <= 100 us and worst (From walled in, so the wave floods the grid) <= 2 ms,
// both with the caller's preparation as the walkers do it: the cell test is
// handed over and the search asks it about the cells it reaches. The baseline
// is the same search over cells already written (their writing not timed).
// The diamond search on its 28 x 28 grid <= 100 us in its worst case (goal
// walled off), beside the walk of the reached list; 2,000 draw-list
// insertions in random key order <= 0.3 ms, beside whole entries moved.
#include <benchmark/benchmark.h>

#include <random>

#include "screen_memcpy.h"
#include "support/path_grids.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"
#include "world/scene/map_ctrl.h"

namespace {

constexpr int32_t kSide = 512;

struct WaveCase {
  vdtest::AsciiGrid grid;
  std::vector<uint8_t> blocked;  // row-major, for the textbook search
  TPoint from, to;
};

// The caller's copy of the walk grid into the finder (not timed).
void RefillFindPath(Tvr_FindPath& finder, const WaveCase& c) {
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x)
      finder.SetCell(x, y, c.blocked[static_cast<size_t>(y * kSide + x)] ? int16_t{-1} : int16_t{0});
}

WaveCase MakeWaveCase(bool walledIn) {
  WaveCase c;
  c.grid = vdtest::RandomBlocks(kSide, kSide, 20, 512);
  c.from = TPoint{224, 224};
  c.to = TPoint{288, 256};
  auto set = [&c](TPoint p, char v) { c.grid.rows[static_cast<size_t>(p.Y)][static_cast<size_t>(p.X)] = v; };
  set(c.from, '.');
  set(c.to, '.');
  if (walledIn)
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) set(TPoint{c.from.X + dx, c.from.Y + dy}, '#');
  for (const std::string& row : c.grid.rows)
    for (char ch : row) c.blocked.push_back(ch == '#' ? 1 : 0);
  return c;
}

const WaveCase& TypicalCase() {
  static const WaveCase c = MakeWaveCase(false);
  return c;
}
const WaveCase& WorstCase() {
  static const WaveCase c = MakeWaveCase(true);
  return c;
}

// The search over cells written beforehand (their writing not timed): the
// baseline, the search with nothing to prepare.
void RunFindPathPrefilled(benchmark::State& state, const WaveCase& c, bool expectFound) {
  Tvr_FindPath finder;
  finder.SetGridSize(kSide, kSide);
  finder.SetPathCapacity(kSide * kSide);
  for (auto _ : state) {
    state.PauseTiming();
    RefillFindPath(finder, c);
    state.ResumeTiming();
    const bool found = finder.SearchPath(c.from.X, c.from.Y, c.to.X, c.to.Y);
    if (found != expectFound) state.SkipWithError("unexpected search result");
    benchmark::DoNotOptimize(finder.FPathCount);
  }
}

// The walkers' way, all timed: the cell test handed over, then the search.
void RunFindPathWithCellTest(benchmark::State& state, const WaveCase& c, bool expectFound) {
  Tvr_FindPath finder;
  finder.SetGridSize(kSide, kSide);
  finder.SetPathCapacity(kSide * kSide);
  const uint8_t* blocked = c.blocked.data();
  for (auto _ : state) {
    finder.UseCells([blocked](int32_t X, int32_t Y) { return blocked[static_cast<size_t>(Y * kSide + X)] != 0; });
    const bool found = finder.SearchPath(c.from.X, c.from.Y, c.to.X, c.to.Y);
    if (found != expectFound) state.SkipWithError("unexpected search result");
    benchmark::DoNotOptimize(finder.FPathCount);
  }
}

void BM_FindPath_Typical(benchmark::State& state) {
  RunFindPathWithCellTest(state, TypicalCase(), true);
}
void BM_FindPathPrefilled_Typical(benchmark::State& state) {
  RunFindPathPrefilled(state, TypicalCase(), true);
}
void BM_FindPath_Worst(benchmark::State& state) {
  RunFindPathWithCellTest(state, WorstCase(), false);
}
void BM_FindPathPrefilled_Worst(benchmark::State& state) {
  RunFindPathPrefilled(state, WorstCase(), false);
}
BENCHMARK(BM_FindPath_Typical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathPrefilled_Typical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPath_Worst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathPrefilled_Worst)->Unit(benchmark::kMicrosecond);

// The interior grid, open with the goal walled off (every reachable cell is
// expanded), or open with the goal in the far corner.
vdtest::AsciiGrid DiamondGrid(bool walledOff) {
  vdtest::AsciiGrid grid{std::vector<std::string>(28, std::string(28, '.'))};
  if (walledOff) {
    grid.rows[23].replace(23, 3, "###");
    grid.rows[24].replace(23, 3, "#.#");
    grid.rows[25].replace(23, 3, "###");
  }
  return grid;
}

void RunDiamond(benchmark::State& state, bool walledOff) {
  const vdtest::AsciiGrid grid = DiamondGrid(walledOff);
  const TCellIJ goal = walledOff ? TCellIJ{24, 24} : TCellIJ{27, 27};
  Tvr_FindDiamondPath finder;
  finder.SetGridSize(28, 28);
  finder.SetPathCapacity(224);
  for (auto _ : state) {
    vdtest::FillDiamondPath(finder, grid);
    const bool found = finder.SearchPath(1, 2, goal.I, goal.J);
    if (found == walledOff) state.SkipWithError("unexpected search result");
    benchmark::DoNotOptimize(finder.FTurnCount);
  }
}

void RunDiamondListWalk(benchmark::State& state, bool walledOff) {
  const vdtest::AsciiGrid grid = DiamondGrid(walledOff);
  const TCellIJ goal = walledOff ? TCellIJ{24, 24} : TCellIJ{27, 27};
  vdtest::ReferenceDiamondSearch plain(28, 28);
  for (auto _ : state) {
    plain.Reset();
    for (int32_t i = 0; i < 28; ++i)
      for (int32_t j = 0; j < 28; ++j) plain.SetCell(i, j, grid.Blocked(j, i) ? 1 : 0);
    const bool found = plain.Search(1, 2, goal.I, goal.J);
    if (found == walledOff) state.SkipWithError("unexpected search result");
    benchmark::DoNotOptimize(plain.pathCount);
  }
}

void BM_DiamondPath_GoalWalledOff(benchmark::State& state) {
  RunDiamond(state, true);
}
void BM_DiamondListWalk_GoalWalledOff(benchmark::State& state) {
  RunDiamondListWalk(state, true);
}
void BM_DiamondPath_FarCorner(benchmark::State& state) {
  RunDiamond(state, false);
}
void BM_DiamondListWalk_FarCorner(benchmark::State& state) {
  RunDiamondListWalk(state, false);
}
BENCHMARK(BM_DiamondPath_GoalWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiamondListWalk_GoalWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiamondPath_FarCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiamondListWalk_FarCorner)->Unit(benchmark::kMicrosecond);

std::vector<TDrawEntry> RandomDrawEntries() {
  std::mt19937 random(2000);
  std::vector<TDrawEntry> entries;
  for (int32_t i = 0; i < Tvr_MapCtrl::kDrawListSize; ++i)
    entries.push_back(
        TDrawEntry{static_cast<int32_t>(random() % 4000), static_cast<int32_t>(random() % 3000), nullptr, i});
  return entries;
}

void BM_DrawList_2000RandomInsertions(benchmark::State& state) {
  const std::vector<TDrawEntry> entries = RandomDrawEntries();
  static Tvr_MapCtrl camera;
  for (auto _ : state) {
    camera.ClearDrawList();
    for (const TDrawEntry& e : entries) camera.AddToDrawList(e.Obj, e.Element, e.KeyX, e.KeyY);
    benchmark::DoNotOptimize(camera.FDrawCount);
  }
}

// The same insertions moving whole 24-byte entries in one array.
void BM_DrawListWholeEntries_2000RandomInsertions(benchmark::State& state) {
  const std::vector<TDrawEntry> entries = RandomDrawEntries();
  static std::array<TDrawEntry, Tvr_MapCtrl::kDrawListSize> list;
  auto before = [](const TDrawEntry& a, const TDrawEntry& b) {
    return a.KeyY < b.KeyY || (a.KeyY == b.KeyY && a.KeyX < b.KeyX);
  };
  for (auto _ : state) {
    int32_t n = 0;
    for (const TDrawEntry& e : entries) {
      int32_t at = 0;
      if (n == 0 || before(e, list[0])) {
        at = 0;
      } else if (before(list[static_cast<size_t>(n - 1)], e)) {
        at = n;
      } else {
        int32_t lo = 0, hi = n - 1;
        while (lo < hi - 1) {
          const int32_t mid = (lo + hi) / 2;
          if (before(list[static_cast<size_t>(mid)], e))
            lo = mid;
          else
            hi = mid;
        }
        at = lo + 1;
      }
      std::move_backward(list.begin() + at, list.begin() + n, list.begin() + n + 1);
      list[static_cast<size_t>(at)] = e;
      ++n;
    }
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_DrawList_2000RandomInsertions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListWholeEntries_2000RandomInsertions)->Unit(benchmark::kMicrosecond);

}  // namespace
