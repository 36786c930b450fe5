// A Go table frame: the board, 361 stones, the point marker, both panels
// with their texts, portraits and hints, the four buttons and an open
// question box, drawn into the back buffer. Beside it the baseline: the bare
// board picture blitted at the same place.
#include <benchmark/benchmark.h>

#include <memory>

#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/board_game_fixtures.h"
#include "support/filler_glyph_text.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace {

struct GoScreen {
  GoScreen() {
    vdtest::WriteGoArchives(dir);
    BackBuffer.SetSize(800, 600);
    MenuHandler = &menus;
    game = std::make_unique<TB_GoGame>();
    game->NewGame(1, 1200, 800);
    for (int c = 0; c < TB_GoGame::kLines; ++c)
      for (int r = 0; r < TB_GoGame::kLines; ++r) game->FCells[c][r].Stone = static_cast<uint8_t>(1 + (c + r) % 2);
    game->PlaceStone(1, 9, 9, 2);
    vr_SGameMsgForm->Show(GBK("要求和局...，同意吗？"), 1, 12, nullptr);
    // The mouse rests on the top panel's score: the hint is drawn too.
    menus.FMouseX = 720;
    menus.FMouseY = 20;
    menus.FHoverTime = 0;
    vr_NowTime = 10000;
    game->Draw(&menus);
  }
  ~GoScreen() {
    game.reset();
    delete vr_SGameMsgForm;
    vr_SGameMsgForm = nullptr;
    MenuHandler = nullptr;
  }
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
  Tvr_MenuHandler menus;
  std::unique_ptr<TB_GoGame> game;
};

void BM_GoFrame(benchmark::State& state) {
  GoScreen screen;
  for (auto _ : state) {
    vr_NowTime += 20;
    screen.game->Draw(&screen.menus);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_GoFrame);

void BM_GoBoardBlit(benchmark::State& state) {
  GoScreen screen;
  const Tvr_Mem8bit& board = *screen.game->FBoardPic;
  for (auto _ : state) {
    BackBuffer.DrawPicRect(263, 0, board, TRect{0, 0, 537, 487}, 1);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_GoBoardBlit);

}  // namespace
