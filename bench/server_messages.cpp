// Server messages of the men and items: code 6 with 30 and with 300 walk
// entries over a map of 300 men (the larger should stay within 12 times the
// smaller: the walk is linear in its entries), and the burst after a world
// entry: code 2 with 300 men, code 64 with 300 players and code 61 with 500
// ground items, together well under 5 ms. Each burst meets the tables as a
// world entry leaves them: none of its men on the map and none of its players
// known (code 64 adds a record for every entry it reads, so the same burst
// read again and again would fill the known-player table). And the member
// list (code 173 sub-code 16) with 300 and with 32,767 members: its ordering
// grows with the members, not their square, so a list as long as a frame
// can carry is shown within the frame.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>
#include <vector>

#include "screen_memcpy.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"

namespace {

constexpr int kMapMen = 300;

struct WalkMap {
  WalkMap() {
    w.PlaceOwn(1, 400, 300);
    for (int i = 0; i < kMapMen - 1; ++i) w.AddManAt(1000 + i, 10 + i, 20 + i);
  }
  std::string Walks(int count) const {
    std::vector<vdtest::WalkEntry> entries;
    // The walkers are spread over the whole table, as on a real map: the
    // look-up of a man costs the same whichever count walks.
    for (int k = 0; k < count; ++k) {
      const int i = k * (kMapMen - 1) / count;
      const uint16_t x = static_cast<uint16_t>(10 + i);
      entries.push_back(
          {1000 + i, x, static_cast<uint16_t>(20 + i), static_cast<uint16_t>(x + 40), static_cast<uint16_t>(60 + i)});
    }
    return vdtest::MenWalkPayload(entries);
  }
  vdtest::HandlerWorld w;
};

void RunWalks(benchmark::State& state, int count) {
  WalkMap map;
  const std::string payload = map.Walks(count);
  for (auto _ : state) {
    map.w.stage.DispatchMessage(6, payload);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Code6Walk30(benchmark::State& state) {
  RunWalks(state, 30);
}
BENCHMARK(BM_Code6Walk30);

void BM_Code6Walk300(benchmark::State& state) {
  RunWalks(state, 300);
}
BENCHMARK(BM_Code6Walk300);

constexpr int kBurstMen = 300;
constexpr int32_t kBurstFirstId = 2000;

void BM_LoginBurst(benchmark::State& state) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(1, 400, 300);
  std::vector<vdtest::ManEntry> men;
  vdtest::PayloadBuilder players;
  for (int i = 0; i < kBurstMen; ++i) {
    vdtest::ManEntry e;
    e.id = kBurstFirstId + i;
    e.record.x = static_cast<uint16_t>(i);
    e.record.y = static_cast<uint16_t>(i);
    e.record.name = "man" + std::to_string(i);
    men.push_back(e);
    players.Int(kBurstFirstId + i).PlayerInfo("man" + std::to_string(i), "", 1, 1, 0, 0, 0);
  }
  std::vector<vdtest::GroundEntry> items;
  for (int i = 0; i < 500; ++i)
    items.push_back({static_cast<uint16_t>(100 + i), 2, 0, static_cast<uint16_t>(i), static_cast<uint16_t>(i)});
  const std::string menPayload = vdtest::MenInfoPayload(men);
  const std::string playerPayload = players;
  const std::string itemPayload = vdtest::GroundItemsPayload(items);
  const int32_t knownBefore = w.players.Count();
  for (auto _ : state) {
    try {
      w.stage.DispatchMessage(2, menPayload);
      w.stage.DispatchMessage(64, playerPayload);
      w.stage.DispatchMessage(61, itemPayload);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    benchmark::ClobberMemory();
    // The burst's men leave the map first: a man on the map would link his
    // id to a fresh record as soon as his player's record went.
    state.PauseTiming();
    for (int i = 0; i < kBurstMen; ++i) {
      const int32_t id = kBurstFirstId + i;
      w.men.RemoveMan(id);
      while (w.players.IndexOfPlayer(id) >= 0) w.players.RemovePlayer(id);
    }
    state.ResumeTiming();
    if (w.players.Count() != knownBefore) {
      state.SkipWithError("the burst's players stayed in the known-player table");
      break;
    }
  }
}
BENCHMARK(BM_LoginBurst)->Unit(benchmark::kMicrosecond);

// Ranks of every first digit in an order that makes the exchanges many: the
// ranks fall and rise through the list, and each name is different.
std::string MemberList(int count) {
  vdtest::PayloadBuilder list;
  list.Byte(16);
  for (int i = 0; i < count; ++i)
    list.Byte(static_cast<uint8_t>((i * 37 + (count - i) * 11) % 256)).LText("m" + std::to_string(i));
  return list;
}

void BM_Code173MemberList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  vdtest::OrgMsgWorld w;
  const std::string payload = MemberList(count);
  for (auto _ : state) {
    if (!w.Send(173, payload)) {
      state.SkipWithError("the member list was refused");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Code173MemberList)->Arg(300)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
