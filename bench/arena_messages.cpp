// The arena battleground's move message (252, sub-code 22): one message of
// 250 moves (249 other heroes and an NPC, each walking one cell with a move
// range of 5) against the same message while no battle runs, in the same
// run; the goal is at most 2 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "screen_memcpy.h"
#include "support/arena_payloads.h"
#include "support/arena_world.h"

namespace {

void RunArenaMoves(benchmark::State& state, bool battle) {
  vdtest::ArenaWorld w;
  w.men.MyRole->NowMap = 17011;  // no minimap markers on map set B
  std::vector<vdtest::ArenaMove> moves;
  TQM_Fight* fight = battle ? &w.ArenaBattle() : nullptr;
  for (int32_t i = 1; i < TQM_Fight::kTableSize; ++i) {
    const uint16_t row = static_cast<uint16_t>(10 + (i % 23) * 10);
    const uint16_t col = static_cast<uint16_t>(10 + (i / 23) * 20);
    moves.push_back({static_cast<uint32_t>(7000 + i), row, col, static_cast<uint16_t>(row + 1), col});
    if (!fight) continue;
    Human& h = fight->PlayerTable[static_cast<size_t>(i)];
    h.Present = 1;
    h.ManId = 7000 + i;
    h.Camp = static_cast<uint8_t>(1 + i % 2);
    h.MoveRange = 5;
  }
  const uint32_t npc = vdtest::ArenaNpcId(3, 60100);
  moves.push_back({npc, 0, 0, 100, 101});
  if (fight) {
    Human& n = fight->NpcTable[3];
    n.Present = 1;
    n.ManId = static_cast<int32_t>(npc);
    n.Row = 100;
    n.Col = 100;
    n.MoveRange = 5;
    for (int32_t r = 0; r <= 250; ++r)
      for (int32_t c = 0; c <= 250; ++c) fight->Grid(r, c).Usable = 1;
    fight->RecountFighters();
  }
  const std::string payload = vdtest::ArenaMoves(moves);
  for (auto _ : state) {
    HandleArenaMessage(payload);
    benchmark::ClobberMemory();
  }
}

void BM_ArenaMovesInBattle(benchmark::State& state) {
  RunArenaMoves(state, true);
}
BENCHMARK(BM_ArenaMovesInBattle)->Unit(benchmark::kMicrosecond);

void BM_ArenaMovesNoBattle(benchmark::State& state) {
  RunArenaMoves(state, false);
}
BENCHMARK(BM_ArenaMovesNoBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
