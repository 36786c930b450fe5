// One frame of the battle: the battle step with every fighter's effect
// counters, the NPC step with the AI of every NPC, the readiness gauges and
// the action frames. The window keeps the focus, so the fighters are not
// snapped back to their cells (that runs for four frames after the window
// regains it).
//
// Goal: FrameStep with 250 players and 250 NPCs present, every effect
// counter running and all 250 NPCs driven by this client <= 2 ms, beside the
// same frame with the own fighter alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "screen_memcpy.h"
#include "support/battle_state_builder.h"

namespace {

std::unique_ptr<TQM_Fight> StepBattle(bool crowded) {
  std::mt19937 rng(97);
  vdtest::BattleStateBuilder b;
  b.Kind(1).Grid(std::vector<std::string>(251, std::string(251, '.')));
  b.Player(0, 125, 125, 1);
  if (crowded)
    for (int n = 0; n < 250; ++n) {
      if (n > 0) b.Player(n, static_cast<int>(rng() % 251), static_cast<int>(rng() % 251), 1);
      b.Npc(n, static_cast<int>(rng() % 251), static_cast<int>(rng() % 251), 2);
    }
  auto f = b.Build();
  for (Human& h : f->PlayerTable) h.SpeedDivisor = 10;
  for (Human& h : f->NpcTable) h.SpeedDivisor = 10;
  for (Human& h : f->PlayerTable) h.AtRest = 1;
  for (int32_t n = 0; n < TQM_Fight::kTableSize; ++n) {
    Human& h = f->NpcTable[static_cast<size_t>(n)];
    h.AtRest = 1;
    h.MoveRange = 3;
    h.Life = h.MaxLife = 1000;
    h.TargetIndex = -1;
    h.OwnerIndex = -1;
    h.TypeId = 20001;
    f->SetNpcAiProfile(n);
    h.Profile = f->NpcProfiles[static_cast<size_t>(n)];
  }
  f->DrivesNpcs = crowded ? 1 : 0;
  f->RecountFighters();
  f->RebuildFighterList();
  return f;
}

// Every counter of the step running, as in a busy fight.
void ArmCounters(TQM_Fight& F) {
  const auto arm = [](uint8_t& Ticks) {
    if (Ticks == 0) Ticks = 1;
  };
  for (int32_t i = 0; i < F.PlayerCount; ++i) {
    Human& h = F.PlayerTable[static_cast<size_t>(i)];
    for (uint8_t* t :
         {&h.TrailTicks, &h.EffectTicksB, &h.EffectTicksC, &h.EffectTicksD, &h.EffectTicksE, &h.EffectTicksF,
          &h.EffectTicksH, &h.BounceTicks, &h.FloatTicksA, &h.FloatTicksB, &h.FloatTicksC, &h.FloatTicksD})
      arm(*t);
    h.ShieldNpc = 1;
    h.ShieldLife = 1;
    if (h.StreakTicks == 0) h.StreakTicks = 1;
  }
  for (int32_t i = 0; i < F.NpcCount; ++i) {
    Human& h = F.NpcTable[static_cast<size_t>(i)];
    arm(h.TrailTicks);
    arm(h.EffectTicksB);
    arm(h.BounceTicks);
  }
}

void FrameWith(benchmark::State& state, bool crowded) {
  platform::ScopedHeadlessHost host;
  Tvr_Commute commute;
  commute.FGameConnected = true;
  vr_Commute = &commute;
  TQM manager;
  QM = &manager;
  auto f = StepBattle(crowded);
  QMFight = f.get();
  for (auto _ : state) {
    ArmCounters(*f);
    host->Advance(20);
    benchmark::DoNotOptimize(f->FrameStep());
  }
  QMFight = nullptr;
  QM = nullptr;
  vr_Commute = nullptr;
}

void BM_BattleFrameStep500(benchmark::State& state) {
  FrameWith(state, true);
}
void BM_BattleFrameStepOwnAlone(benchmark::State& state) {
  FrameWith(state, false);
}

BENCHMARK(BM_BattleFrameStep500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameStepOwnAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
