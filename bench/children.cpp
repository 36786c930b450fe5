// The child table's part of a frame: the per-frame update and the draw-list
// pass over 300, 1,000 and 2,800 walking children, a tenth of them in an
// appear effect, against the baseline in the same run of a bare loop that
// steps the same timed legs. The goals: the time per child stays flat from
// 300 to 2,800 children, and 2,800 children take under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "screen_memcpy.h"
#include "support/people_world.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"

namespace {

constexpr int32_t kField = 4000;  // children walk over a field of 4000 x 4000 pixels
constexpr int32_t kViewX = 1600, kViewY = 1600;

struct BenchLeg {
  int32_t StartX = 0, StartY = 0, TargetX = 0, TargetY = 0, Speed = 260;
  uint32_t StepTime = 0;
  int32_t X = 0, Y = 0;
};

// N children on map 1000 walking to random points; every tenth in a fade-in.
struct ChildField {
  explicit ChildField(int32_t n) : place(7) {
    world.Camera();
    for (int32_t i = 0; i < n; ++i) {
      TMarn_ChildMan& c = *world.children.ChildAt(world.children.AddChild(40000000 + i));
      c.FMapId = 1000;
      c.PlaceAt(Coord(), Coord(), 4);
      if (i % 10 == 0)
        world.children.StartEffect(i, 2);
      else
        c.WalkTo(Coord(), Coord());
      kids.push_back(&c);
    }
  }
  int32_t Coord() { return static_cast<int32_t>(place() % kField); }
  // Children that arrived walk on and finished effects start again, so each
  // frame does the same work.
  void KeepBusy() {
    for (size_t i = 0; i < kids.size(); ++i) {
      TMarn_ChildMan& c = *kids[i];
      if (i % 10 == 0) {
        if ((c.FEffectFlags & 2) == 0) world.children.StartEffect(static_cast<int32_t>(i), 2);
      } else if (c.FAction == 0) {
        c.WalkTo(Coord(), Coord());
      }
    }
  }
  vdtest::PeopleWorld world;
  std::mt19937 place;
  std::vector<TMarn_ChildMan*> kids;
};

void BM_ChildTableFrame(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  ChildField f(n);
  Tvr_MapCtrl& cam = f.world.Camera();
  for (auto _ : state) {
    f.world.Frame();
    f.world.children.Update();
    cam.ClearDrawList();
    f.world.children.AddToDrawList(kViewX, kViewY);
    benchmark::ClobberMemory();
    state.PauseTiming();
    f.KeepBusy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChildTableFrame)->Arg(300)->Arg(1000)->Arg(2800)->Unit(benchmark::kMicrosecond);

// The baseline: the same number of legs stepped by a bare loop (position by
// time and speed, even sum, no overshoot) and the same view test.
void BM_ChildBareLegs(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  vdtest::PeopleWorld world;
  std::mt19937 place(7);
  std::vector<BenchLeg> legs(static_cast<size_t>(n));
  auto coord = [&] { return static_cast<int32_t>(place() % kField); };
  for (BenchLeg& l : legs) {
    l.X = l.StartX = coord();
    l.Y = l.StartY = coord();
    l.TargetX = coord();
    l.TargetY = coord();
    l.StepTime = vr_NowTime;
  }
  int32_t inView = 0;
  for (auto _ : state) {
    world.Frame();
    inView = 0;
    for (BenchLeg& l : legs) {
      const int64_t dx = l.TargetX - l.StartX, dy = l.TargetY - l.StartY;
      if (dx != 0 || dy != 0) {
        const uint32_t e = vr_NowTime - l.StepTime;
        const float len = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        int64_t nx =
            static_cast<int64_t>(std::trunc(static_cast<double>(dx * l.Speed * e) / (len * 2000.0) + l.StartX));
        int64_t ny =
            static_cast<int64_t>(std::trunc(static_cast<double>(dy * l.Speed * e) / (len * 2000.0) + l.StartY));
        if (((nx + ny) & 1) != 0) ++nx;
        if ((dx >= 0 && nx >= l.TargetX) || (dx <= 0 && nx <= l.TargetX)) nx = l.TargetX;
        if ((dy >= 0 && ny >= l.TargetY) || (dy <= 0 && ny <= l.TargetY)) ny = l.TargetY;
        l.X = static_cast<int32_t>(nx);
        l.Y = static_cast<int32_t>(ny);
      }
      if (l.X >= kViewX - 45 && l.X < kViewX + 845 && l.Y >= kViewY && l.Y < kViewY + 630) ++inView;
    }
    benchmark::DoNotOptimize(inView);
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (BenchLeg& l : legs) {
      if (l.X == l.TargetX && l.Y == l.TargetY) {
        l.StartX = l.X;
        l.StartY = l.Y;
        l.TargetX = coord();
        l.TargetY = coord();
        l.StepTime = vr_NowTime;
      }
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChildBareLegs)->Arg(300)->Arg(1000)->Arg(2800)->Unit(benchmark::kMicrosecond);

}  // namespace
