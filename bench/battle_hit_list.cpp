// The hit list of an own art: the merged fighter table of 250 players and
// 250 NPCs, every fighter under the art's reach marks, and 1,501 zone
// objects on the field, beside the same list with the own fighter alone.
//
// Goal: the list over the full tables <= 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "screen_memcpy.h"
#include "support/battle_state_builder.h"

namespace {

std::unique_ptr<TQM_Fight> HitBattle(bool crowded) {
  std::mt19937 rng(131);
  vdtest::BattleStateBuilder b;
  b.Kind(5).Grid(std::vector<std::string>(251, std::string(251, '.')));
  b.Player(0, 40, 40, 1);
  if (crowded)
    for (int n = 0; n < 250; ++n) {
      if (n > 0) b.Player(n, 34 + static_cast<int>(rng() % 13), 34 + static_cast<int>(rng() % 13), 2);
      b.Npc(n, 34 + static_cast<int>(rng() % 13), 34 + static_cast<int>(rng() % 13), 2);
    }
  auto f = b.Build();
  for (int32_t n = 0; n < TQM_Fight::kTableSize; ++n) {
    Human& h = f->NpcTable[static_cast<size_t>(n)];
    h.TypeId = 20001;
    h.ManId = 100'000'000 + n * 100'000 + 20001;
  }
  if (crowded) {
    f->SiegeObjectCount = TQM_Fight::kSiegeObjects;
    for (SiegeObject& o : f->SiegeObjects) {
      o.Present = 1;
      o.Kind = 45006;
    }
  }
  f->RecountFighters();
  f->RebuildFighterList();
  Human& own = f->PlayerTable[0];
  own.ManId = own.TypeId = 4711;
  own.PendingAction = 3;
  own.EffectKind = 0;
  own.RangeSize = 8;
  own.AreaReach = 8;
  own.ActionRow = own.AimRow = 40;
  own.ActionCol = own.AimCol = 40;
  for (int32_t r = 30; r <= 50; ++r)
    for (int32_t c = 30; c <= 50; ++c) f->CellRecord(r, c).ReachMark2 = 1;
  return f;
}

void RunHitList(benchmark::State& state, bool crowded) {
  auto f = HitBattle(crowded);
  std::string ids;
  int32_t listed = 0;
  for (auto _ : state) {
    ids.clear();
    listed = OwnHitList(*f, ids);
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["listed"] = listed;
}

void BM_BattleHitList500(benchmark::State& state) {
  RunHitList(state, true);
}
BENCHMARK(BM_BattleHitList500)->Unit(benchmark::kMicrosecond);

void BM_BattleHitListEmpty(benchmark::State& state) {
  RunHitList(state, false);
}
BENCHMARK(BM_BattleHitListEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace
