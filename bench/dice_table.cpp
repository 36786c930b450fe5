// A single dice table frame in the betting phase: the background, the three
// buttons, the cup on its base, a chip on each of the 26 areas, the hover
// lines over the area under the mouse, the blinking call and the totals.
// Beside it the baseline: the bare background blitted into the back buffer.
#include <benchmark/benchmark.h>

#include "features/tablegames/vq_dice_handle.h"
#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/dice_fixtures.h"
#include "support/filler_glyph_text.h"
#include "support/temp_dir.h"

namespace {

struct DiceScreen {
  DiceScreen() {
    vdtest::WriteDiceArchives(dir.Path());
    BackBuffer.SetSize(800, 600);
    game = std::make_unique<TVQ_DiceHandle>();
    game->FPhase = TVQ_DiceHandle::phBetting;
    for (DiceBetArea& a : game->FAreas) a.Bet = 100;
    game->FTotalBet = 2600;
    game->MouseMove(0, 280, 180);
    game->Draw();
  }
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
  std::unique_ptr<TVQ_DiceHandle> game;
};

void BM_DiceTableFrame(benchmark::State& state) {
  DiceScreen screen;
  for (auto _ : state) {
    screen.host->Advance(20);
    screen.game->Draw();
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_DiceTableFrame);

void BM_DiceBackgroundBlit(benchmark::State& state) {
  DiceScreen screen;
  const Tvr_PlainPic& background = *screen.game->FBackground;
  for (auto _ : state) {
    BackBuffer.DrawPic(0, 0, background, 0);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_DiceBackgroundBlit);

}  // namespace
