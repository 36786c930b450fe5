// The battle scene of a headquarters siege composed by the battle drawing
// entry: 250 fighters and 1,500 placed objects (their pictures drawn by the
// headquarters drawer) through the draw list, its depth sort and the fighter
// pass, the ruins and the sprites, beside a plain
// copy of a full-screen picture; and the depth sort of 2,000 entries beside
// copying their keys.
//
// Goals: the siege frame <= 2 ms; the sort of 2,000 entries <= 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "screen_memcpy.h"
#include "support/battle_state_builder.h"
#include "support/effect_writer.h"
#include "support/hq_interior_world.h"
#include "support/temp_dir.h"

namespace {

constexpr int32_t kW = 800, kH = 600;

std::unique_ptr<Tvr_Mem8bit> Sheet(int32_t W, int32_t H, uint32_t Seed) {
  auto sheet = std::make_unique<Tvr_Mem8bit>();
  sheet->Width = W;
  sheet->Height = H;
  sheet->AllocPixels();
  std::mt19937 rng(Seed);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) sheet->Row(y)[x] = (x / 7 + y) % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
  return sheet;
}

struct SiegeScene {
  SiegeScene() {
    // The headquarters tables and the pictures of template 5 (picture 105)
    // and of the ruins (916), which the drawer opens as it is made.
    vdtest::WriteHqTables(dir);
    std::vector<uint16_t> piece(96 * 64), ruin(96 * 64);
    for (size_t i = 0; i < piece.size(); ++i) {
      piece[i] = i % 7 == 0 ? 0 : static_cast<uint16_t>(0x0841 * (i % 5 + 1));
      ruin[i] = i % 5 == 0 ? 0 : static_cast<uint16_t>(0x1082 * (i % 3 + 1));
    }
    dir.WriteFile("pic\\KComMrg.Mrg", vdtest::ArchiveWriter()
                                          .Add("t00105", vdtest::Pixels8(96, 64, piece))
                                          .Add("t00916", vdtest::Pixels8(96, 64, ruin))
                                          .Build());
    hq = std::make_unique<TKeld_KDraw>();
    BackBuffer.SetSize(kW, kH);
    QM = &manager;
    vr_KDraw = hq.get();
    vr_KBuildingNPC = &store;
    std::mt19937 rng(11);
    vdtest::BattleStateBuilder b;
    b.Kind(5).Map(9606).Grid(std::vector<std::string>(251, std::string(251, '.')));
    for (int n = 0; n < 125; ++n) {
      b.Player(n, static_cast<int>(rng() % 40), static_cast<int>(rng() % 40), 1);
      b.Npc(n, static_cast<int>(rng() % 40), static_cast<int>(rng() % 40), 2);
    }
    fight = b.Build();
    QMFight = fight.get();
    TQM_Fight& f = *fight;
    for (int32_t n = 0; n < 125; ++n) {
      Human& h = f.NpcTable[static_cast<size_t>(n)];
      h.ManId = 100000000 + n * 100000 + 41000;
      h.TypeId = 41000;
      h.Figure = 20100;
    }
    f.RecountFighters();
    f.RebuildFighterList();
    // 1,500 placed objects of the layout, bound to the zone objects as the
    // battle sets them up; every tenth a ruin.
    for (int32_t z = 0; z < TKeld_KBuildingNPC::kSlotSize; ++z)
      store.PlaceTemplate(5, static_cast<int32_t>(rng() % 60), static_cast<int32_t>(rng() % 60));
    f.SetupSiegeObjects();
    for (int32_t z = 0; z < f.SiegeObjectCount; ++z) {
      SiegeObject& o = f.SiegeObjects[static_cast<size_t>(z)];
      o.Present = 1;
      o.Life = 30;
      if (z % 10 == 0) {
        o.State = 2;
        store.SetObjectState(z, 2);
      }
    }
    for (int32_t r = 0; r <= f.GridMax; ++r)
      for (int32_t c = 0; c <= f.GridMax; ++c) f.CellRecord(r, c).OnScreen = 1;
    manager.FPicBreak3 = std::make_unique<TMyImage>(manager, "none", 1);
    manager.FPicBreak3->FPic = Sheet(108, 57, 3);
    manager.FPicBar1 = std::make_unique<TMyImage>(manager, "none", 1);
    manager.FPicBar1->FPic = Sheet(60, 20, 4);
    manager.FPicChip2 = std::make_unique<TMyImage>(manager, "none", 1);
    manager.FPicChip2->FPic = Sheet(840, 20, 5);
    screen = Sheet(kW, kH, 6);
  }
  ~SiegeScene() {
    vr_KDraw = nullptr;
    vr_KBuildingNPC = nullptr;
    QMFight = nullptr;
    QM = nullptr;
  }
  vdtest::TempDir dir;
  TQM manager;
  TKeld_KBuildingNPC store;
  std::unique_ptr<TKeld_KDraw> hq;
  std::unique_ptr<TQM_Fight> fight;
  std::unique_ptr<Tvr_Mem8bit> screen;
};

SiegeScene& Scene() {
  static SiegeScene s;
  return s;
}

void BM_BattleSceneSiegeFrame(benchmark::State& state) {
  SiegeScene& s = Scene();
  for (auto _ : state) {
    s.manager.DrawBattleScene();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleSceneSiegeFrame);

void BM_BattleScenePlainCopy(benchmark::State& state) {
  SiegeScene& s = Scene();
  for (auto _ : state) {
    BackBuffer.DrawPicRect(0, 0, *s.screen, TRect{0, 0, kW, kH}, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleScenePlainCopy);

std::vector<int32_t> SortKeys() {
  std::mt19937 rng(21);
  std::vector<int32_t> keys(2000);
  // Screen rows of a crowded view: many equal keys.
  for (int32_t& k : keys) k = static_cast<int32_t>(rng() % 700);
  return keys;
}

void BM_BattleDrawSort2000(benchmark::State& state) {
  const std::vector<int32_t> keys = SortKeys();
  std::vector<int32_t> order;
  for (auto _ : state) {
    TQM::SortDrawOrder(keys, order);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_BattleDrawSort2000);

void BM_BattleDrawKeysCopy2000(benchmark::State& state) {
  const std::vector<int32_t> keys = SortKeys();
  std::vector<int32_t> order(keys.size());
  for (auto _ : state) {
    std::iota(order.begin(), order.end(), 0);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_BattleDrawKeysCopy2000);

}  // namespace
