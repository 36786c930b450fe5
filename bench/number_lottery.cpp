// The number lottery's largest wheel: all 49 numbers, 13,983,816 groups,
// listed by the combination worker into the ticket window's group list while
// the main thread takes them over frame by frame. Beside it the baseline: a
// plain loop over the same combinations into one byte array. Also timed: one
// frame's hand-over of the groups listed in 20 ms, and stopping a running
// worker.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "features/tablegames/b_select_num_form.h"
#include "screen_memcpy.h"
#include "ui/button.h"

namespace {

using LotteryClock = std::chrono::steady_clock;

double LotteryMs(LotteryClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Resident memory of the process in MiB (0 where /proc is missing).
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

TB_SelectNumForm& WheelOf49() {
  TB_SelectNumForm& form = TB_SelectNumForm::EnsureCreated();
  form.StopWorker();
  form.SetKind(tkFullWheel);
  form.SelectAllClick();
  form.Compose();
  return form;
}

void BM_LotteryFullWheelIntoList(benchmark::State& state) {
  double slowestDrain = 0, grownMiB = 0;
  int64_t groups = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    TB_SelectNumForm& form = WheelOf49();
    while (!form.FComposeButton->Visible) {
      const auto t0 = LotteryClock::now();
      form.TakeWorkerGroups();
      slowestDrain = std::max(slowestDrain, LotteryMs(LotteryClock::now() - t0));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    groups = form.FGroups->GroupCount();
    grownMiB = std::max(grownMiB, ResidentMiB() - before);
    form.StopWorker();
    form.FGroups->ClearGroups();
  }
  state.counters["groups"] = static_cast<double>(groups);
  state.counters["slowest_take_ms"] = slowestDrain;
  state.counters["grown_MiB"] = grownMiB;
}
BENCHMARK(BM_LotteryFullWheelIntoList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LotteryFullWheelPlainLoop(benchmark::State& state) {
  std::vector<uint8_t> bytes(static_cast<size_t>(CountCombinations(49, 6)) * 6);
  for (auto _ : state) {
    size_t at = 0;
    for (uint8_t a = 1; a <= 44; ++a)
      for (uint8_t b = a + 1; b <= 45; ++b)
        for (uint8_t c = b + 1; c <= 46; ++c)
          for (uint8_t d = c + 1; d <= 47; ++d)
            for (uint8_t e = d + 1; e <= 48; ++e)
              for (uint8_t f = e + 1; f <= 49; ++f) {
                uint8_t* g = &bytes[at];
                g[0] = a, g[1] = b, g[2] = c, g[3] = d, g[4] = e, g[5] = f;
                at += 6;
              }
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_LotteryFullWheelPlainLoop)->Unit(benchmark::kMillisecond);

// One frame's take-over of what the worker listed in the 20 ms before it.
void BM_LotteryTakeOneFrame(benchmark::State& state) {
  TB_SelectNumForm* form = &WheelOf49();
  for (auto _ : state) {
    if (form->FComposeButton->Visible) {
      form->FGroups->ClearGroups();
      form = &WheelOf49();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto t0 = LotteryClock::now();
    form->TakeWorkerGroups();
    state.SetIterationTime(std::chrono::duration<double>(LotteryClock::now() - t0).count());
  }
  form->StopWorker();
  form->FGroups->ClearGroups();
}
BENCHMARK(BM_LotteryTakeOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_LotteryStopWorker(benchmark::State& state) {
  for (auto _ : state) {
    TB_SelectNumForm& form = WheelOf49();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto t0 = LotteryClock::now();
    form.StopWorker();
    state.SetIterationTime(std::chrono::duration<double>(LotteryClock::now() - t0).count());
    form.FGroups->ClearGroups();
  }
}
BENCHMARK(BM_LotteryStopWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
