// Server message 169, sub-code 42 (life of players and NPCs): 100 entries
// against full fighter tables (250 players, 250 NPCs, 500 merged entries),
// within 0.5 ms; the same entries without a battle as the baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/engine/qm_fight.h"
#include "screen_memcpy.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"

namespace {

constexpr int32_t kPlayers = 250;
constexpr int32_t kNpcType = 58128;  // a maximum-life rule, no behaviour profile

struct LifeTables {
  explicit LifeTables(bool battle) {
    for (int32_t i = 0; i < kPlayers; ++i) {
      w.PlayerFighter(i, 1000 + i, 5000);
      const Human& npc = w.NpcFighter(i, kNpcType, 5000, 5000);
      w.MergedFighter(i, 1000 + i, 5000);
      w.MergedFighter(kPlayers + i, npc.ManId, 5000);
    }
    if (!battle) QMFight = nullptr;
    vdtest::PayloadBuilder p;
    p.Byte(42);
    // Entries from the far ends of the tables, so that every search is long.
    for (int32_t k = 0; k < 50; ++k) {
      p.Int(1000 + kPlayers - 1 - k).Int(4000 + k);
      p.Int(w.fight->NpcTable[static_cast<size_t>(kPlayers - 1 - k)].ManId).Int(4000 + k);
    }
    payload = p.Bytes();
  }
  vdtest::BattleEventWorld w;
  std::string payload;
};

void RunLife(benchmark::State& state, bool battle) {
  LifeTables t(battle);
  for (auto _ : state) {
    t.w.Send(t.payload);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_Code169LifeFullTables(benchmark::State& state) {
  RunLife(state, true);
}
BENCHMARK(BM_Code169LifeFullTables)->Unit(benchmark::kMicrosecond);

void BM_Code169LifeNoBattle(benchmark::State& state) {
  RunLife(state, false);
}
BENCHMARK(BM_Code169LifeNoBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
