// The assistant's frame tick with nothing due: the assistant is granted and
// in use, a periodic item and the automatic synthesis are on, the place tree
// is enabled and a card batch waits for its next 300 ms slot, so the tick
// only looks at its timers. Beside it the baseline: an empty call.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless_host.h"
#include "screen_memcpy.h"
#include "support/temp_dir.h"
#include "tools/form3.h"
#include "tools/form4.h"

namespace {

struct AssistantBench {
  AssistantBench() {
    PlugInEnabled = 1;
    Form4 = &batch;
    Form3 = &assistant;
    batch[batch.Memo1].Items = {"1000000001 password01"};
    batch.Button1Click();
    assistant.ToggleShow(false);  // the first use starts the timers
    assistant[assistant.CheckBox[8]].Checked = true;
    assistant[assistant.Edit[10]].Text = "60";
    assistant[assistant.edt1].Text = "1000";
    assistant[assistant.cbb1].ItemIndex = 20;
    assistant.FChk1Checked = true;
  }
  ~AssistantBench() {
    Form3 = nullptr;
    Form4 = nullptr;
    PlugInEnabled = 0;
  }
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  TForm4 batch;
  TForm3 assistant;
};

void BM_AssistantTickNothingDue(benchmark::State& state) {
  AssistantBench bench;
  for (auto _ : state) {
    bench.assistant.PollTick();
    benchmark::DoNotOptimize(bench.batch.CurrentCard());
  }
  if (bench.batch.CurrentCard() != 0 || bench.assistant.FAutoSynthProduct != 0)
    state.SkipWithError("something was due");
}
BENCHMARK(BM_AssistantTickNothingDue);

__attribute__((noinline)) void AssistantBenchEmptyCall(int* sink) {
  benchmark::DoNotOptimize(sink);
}

void BM_AssistantEmptyCall(benchmark::State& state) {
  int sink = 0;
  for (auto _ : state) AssistantBenchEmptyCall(&sink);
}
BENCHMARK(BM_AssistantEmptyCall);

}  // namespace
