// A tile-table frame and a card-table frame of the game hall with full
// hands, the discard pile, the wall, the emote panel, the countdown and the
// hints, drawn into the back buffer. Beside them the baseline: the bare
// table background blitted at the same place.
#include <benchmark/benchmark.h>

#include <memory>

#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_poker.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "support/filler_glyph_text.h"
#include "support/pell_game_fixtures.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace {

struct PellScreen {
  PellScreen() {
    vdtest::WritePellGameArchive(dir);
    BackBuffer.SetSize(800, 600);
    MenuHandler = &menus;
    // The mouse rests on seat 2's chips label: its hint is drawn too.
    menus.FMouseX = 725;
    menus.FMouseY = 325;
    menus.FHoverTime = 0;
    vr_NowTime = 10000;
  }
  ~PellScreen() { MenuHandler = nullptr; }
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
  Tvr_MenuHandler menus;
};

std::unique_ptr<TPell_ChessMJ> TileTable() {
  auto table = std::make_unique<TPell_ChessMJ>();
  TPell_ChessMJ& t = *table;
  t.FState = TPell_ChessMJ::kPlaying;
  t.FChipKind = 2;
  for (int32_t s = 1; s <= TPell_ChessMJ::kSeats; ++s) {
    t.Seat(s).FChips = "123456";
    t.Seat(s).FPortrait = s * 4;
    t.Seat(s).FFifth.Tile = 1;
    for (size_t j = 0; j < 4; ++j) t.Seat(s).FTiles[j].Tile = static_cast<uint8_t>(1 + (s + j) % 14);
  }
  t.Seat(1).FFifth.Tile = 9;
  t.FPileCount = 16;
  for (int32_t k = 1; k <= 16; ++k) t.FPile[static_cast<size_t>(k)] = 1 + k % 14;
  t.FWallCount = 16;
  t.FDealerSeat = 2;
  t.FNewDiscard = 1;
  t.FLastTile = 5;
  t.FLastDiscarder = 3;
  t.FCountdown->Start(15);
  return table;
}

std::unique_ptr<TPell_Poker> CardTable() {
  auto table = std::make_unique<TPell_Poker>();
  TPell_Poker& t = *table;
  t.FState = TPell_Poker::kPlay;
  t.FCoinKind = 2;
  for (int32_t s = 1; s <= TPell_Poker::kSeats; ++s) {
    t.Seat(s).FFace = s * 4;
    t.Seat(s).FScore = "123456";
    t.Seat(s).FLastCount = 5;
    for (size_t k = 1; k <= 5; ++k) t.Seat(s).FLastPlay[k] = static_cast<uint8_t>(10 * s + k);
  }
  for (size_t j = 1; j <= 13; ++j) t.Seat(1).FCards[j].Value = static_cast<uint8_t>(4 * j);
  t.Seat(1).FCards[5].Selected = 1;
  t.FLatestSeat = 2;
  t.FShowLatest = 1;
  t.FCountdown->Start(15);
  return table;
}

void BM_TileTableFrame(benchmark::State& state) {
  PellScreen screen;
  auto table = TileTable();
  for (auto _ : state) {
    vr_NowTime += 20;
    // The newest discard stays enlarged and the countdown at 15.
    table->FStepTick = vr_NowTime;
    table->FCountdown->FStartTick = vr_NowTime;
    table->Draw(&screen.menus);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_TileTableFrame);

void BM_CardTableFrame(benchmark::State& state) {
  PellScreen screen;
  auto table = CardTable();
  for (auto _ : state) {
    vr_NowTime += 20;
    table->FLatestTime = vr_NowTime;
    table->FCountdown->FStartTick = vr_NowTime;
    table->Draw(&screen.menus);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_CardTableFrame);

void BM_TableBackgroundBlit(benchmark::State& state) {
  PellScreen screen;
  auto table = TileTable();
  const Tvr_Mem8bit& board = *table->FBoardPic;
  for (auto _ : state) {
    BackBuffer.DrawPic(265, 0, board, 1);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_TableBackgroundBlit);

}  // namespace
