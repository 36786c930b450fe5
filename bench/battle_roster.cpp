// The fighter roster and moves: code 220 bringing 250 players and 250 NPC
// fighters into empty tables, and code 211 moving the last of 250 players
// (the search runs over the whole table), each within 1 ms; an empty battle
// message through the same receiver as the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "screen_memcpy.h"
#include "support/battle_roster_world.h"
#include "support/payload_builder.h"

namespace {

constexpr int32_t kTable = 250;
constexpr uint16_t kNpcType = 41000;

struct RosterBattle {
  RosterBattle() {
    w.AddFighterNpc({.type = kNpcType, .name = GBK("野狼"), .maxLife = 900, .shape = 0});
    TQM_Fight& f = w.Enter(4);
    std::vector<vdtest::RosterRecord> records;
    // The own hero is the first record, so the loop below starts at 1 and adds 249 others, ids
    // 6001 to 6249, which makes kTable players.
    records.push_back({.id = vdtest::BattleRosterWorld::kOwnId, .camp = 1, .row = 1, .col = 1, .life = 100});
    for (int32_t i = 1; i < kTable; ++i) {
      w.AddPlayerMan({.id = 6000 + i, .name = GBK("侠客"), .figure = 3, .maxLife = 500});
      records.push_back({.id = 6000 + i,
                         .camp = 2,
                         .row = static_cast<uint8_t>(i % 40),
                         .col = static_cast<uint8_t>(i / 40),
                         .life = 100,
                         .states = 0x0011});
    }
    // Each id packs the table index and the type: i = 249 gives 100,000,000 + 24,900,000 + 41,000
    // = 124,941,000. Columns 20 to 26 keep the NPCs apart from the players in columns 0 to 6.
    for (int32_t i = 0; i < kTable; ++i)
      records.push_back({.id = 100'000'000 + i * 100'000 + kNpcType,
                         .camp = 3,
                         .row = static_cast<uint8_t>(i % 40),
                         .col = static_cast<uint8_t>(20 + i / 40),
                         .life = 90});
    roster = vdtest::RosterPayload(records);
    (void)f;
  }
  // Resets only the Present flags and leaves the other fields as they were. It works through
  // QMFight, so a battle must have been entered first.
  void Clear() {
    for (Human& h : QMFight->PlayerTable) h.Present = 0;
    for (Human& h : QMFight->NpcTable) h.Present = 0;
  }
  vdtest::BattleRosterWorld w;
  std::string roster;
};

void BM_BattleRoster500(benchmark::State& state) {
  RosterBattle b;
  for (auto _ : state) {
    // Clearing is kept off the clock; without it, later iterations would meet fighters still
    // marked present.
    state.PauseTiming();
    b.Clear();
    state.ResumeTiming();
    HandleBattleMessage(220, b.roster);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2 * kTable);
}
BENCHMARK(BM_BattleRoster500)->Unit(benchmark::kMicrosecond);

void BM_BattleMoveLastOf250(benchmark::State& state) {
  RosterBattle b;
  HandleBattleMessage(220, b.roster);
  const int32_t last = 6000 + kTable - 1;
  // Row 30, column 30 lies outside the roster's cells; the way back is the roster cell of index
  // 249: 249 % 40 = 9, 249 / 40 = 6.
  const std::string there = vdtest::PayloadBuilder().Int(last).Byte(30).Byte(30).Byte(1);
  const std::string back = vdtest::PayloadBuilder().Int(last).Byte(9).Byte(6).Byte(1);
  bool out = false;
  for (auto _ : state) {
    // The flag flips before it is tested, so the first message goes out and successive messages
    // always name different cells.
    HandleBattleMessage(211, (out = !out) ? there : back);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleMoveLastOf250)->Unit(benchmark::kMicrosecond);

void BM_BattleEmptyMessage(benchmark::State& state) {
  RosterBattle b;
  // Loads the same roster as the move benchmark, so both loops start from equally full tables.
  HandleBattleMessage(220, b.roster);
  for (auto _ : state) {
    HandleBattleMessage(253, {});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleEmptyMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
