// The people pass of one frame: 300 men with names, titles and speech
// queued into the draw list and drawn into the 800 x 600 back buffer
// (figures, activity icons, speech, overlays, caption columns), against the
// baseline of the same 300 figures drawn by the compositor alone. Beside it
// the man table's per-frame update over 300, 1,000 and 2,800 walking men,
// whose time per man should stay flat.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/item_picture_binding.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/filler_glyph_text.h"
#include "support/people_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "world/people/man_draw_hooks.h"

namespace {

constexpr int kMen = 300;
constexpr uint16_t kW = 80, kH = 110;

// The walking set of figure code 1 and a street of 300 men on map 1000.
struct Crowd {
  Crowd() : dir(true) {
    vdtest::SpriteArchives role;
    role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::FigureLikeSet(11, kW, kH, 8, -kH + 10));
    role.WriteTo(dir);
    dir.WriteFile("dat\\item3.dat", "");
    BindItemPictures();
    mr = std::make_unique<Tmainrole>();
    mr->SetBudgets(3);
    MainRole = mr.get();
    world = std::make_unique<vdtest::PeopleWorld>();
    world->AddOwnMan(1).NowMap = 1000;
    std::mt19937 place(5);
    for (int i = 0; i < kMen - 1; ++i) {
      Tvr_Man& man =
          world->AddManAt(100000 + i, static_cast<int32_t>(place() % 800), static_cast<int32_t>(60 + place() % 560));
      man.SetFigureCode(1);
      man.SetName(GBK("江湖客") + std::to_string(i));
      man.SetNickname(GBK("无名"));
      man.FLooks[0].ItemId = kNoLookId;
      man.FAction = 1;
      man.FDir = static_cast<uint8_t>(place() % 8);
      man.FFrame = static_cast<uint8_t>(place() % 8);
      man.FLifeTitle = 15;
      man.FMode = i % 5 == 0 ? 3 : 0;
      man.FPlayer->FSchoolId = 10;
      man.Say(GBK("今天天气不错"), false);
    }
    world->Camera();
  }
  ~Crowd() { MainRole = nullptr; }
  vdtest::TempDir dir;
  std::unique_ptr<Tmainrole> mr;
  vdtest::FillerGlyphText text;
  std::unique_ptr<vdtest::PeopleWorld> world;
};

// One world at a time: the crowd goes before the update benchmark makes its own.
std::unique_ptr<Crowd> gCrowd;
Crowd& TheCrowd() {
  if (!gCrowd) {
    gCrowd = std::make_unique<Crowd>();
    // The crowd's glyph text frees the glyph surfaces, which are statics of
    // the text library: let it go before they are destroyed.
    static const bool released = std::atexit([] { gCrowd.reset(); }) == 0;
    (void)released;
  }
  return *gCrowd;
}

void PeoplePass(Tvr_ManManager& men, Tvr_MapCtrl& cam) {
  cam.ClearDrawList();
  men.QueueVisibleMen(0, 0);
  for (int32_t i = 0; i < cam.FDrawCount; ++i) static_cast<Tvr_Man*>(cam.DrawEntry(i).Obj)->Draw(0, 0);
  for (int32_t i = 0; i < cam.FDrawCount; ++i) {
    Tvr_Man* man = static_cast<Tvr_Man*>(cam.DrawEntry(i).Obj);
    man->DrawActivityIcon(0, 0);
    man->DrawSpeech(0, 0);
    man->DrawOverlays(0, 0);
    man->DrawCaptions(0, 0);
  }
}

void BM_PeoplePass(benchmark::State& state) {
  Crowd& c = TheCrowd();
  PeoplePass(c.world->men, c.world->Camera());  // composes and decodes every frame once
  for (auto _ : state) {
    PeoplePass(c.world->men, c.world->Camera());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMen);
}
BENCHMARK(BM_PeoplePass)->Unit(benchmark::kMillisecond);

// The baseline: the same figures, straight through the compositor.
void BM_PeopleFiguresAlone(benchmark::State& state) {
  Crowd& c = TheCrowd();
  std::array<uint16_t, 3> looks{};
  auto draw = [&] {
    for (int32_t slot = 0; slot < c.world->men.Top(); ++slot) {
      const Tvr_Man* m = c.world->men.ManAt(slot);
      looks = {kNoLookId, 0, 0};
      c.mr->DrawRoleSmall(m->GetX(), m->GetY(), nullptr, 1, 1, m->FDir, m->FFrame, looks, BackBuffer, 0, 0, 1, 1, 0, 0);
    }
  };
  draw();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMen);
}
BENCHMARK(BM_PeopleFiguresAlone)->Unit(benchmark::kMillisecond);

// The frame update over N walking men; the items are men, so the time per
// item should not grow with N.
void BM_ManTableUpdate(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  gCrowd.reset();
  vdtest::PeopleWorld w;
  w.AddOwnMan(1);
  std::mt19937 place(9);
  std::vector<Tvr_Man*> men;
  for (int32_t i = 1; i < n; ++i) {
    Tvr_Man& man = w.AddManAt(1000 + i, static_cast<int32_t>(place() % 4000), static_cast<int32_t>(place() % 4000));
    man.WalkTo(static_cast<int32_t>(place() % 4000), static_cast<int32_t>(place() % 4000));
    men.push_back(&man);
  }
  for (auto _ : state) {
    w.Frame();
    w.men.Update();
    state.PauseTiming();
    for (Tvr_Man* man : men)
      if (man->FAction == 0) man->WalkTo(static_cast<int32_t>(place() % 4000), static_cast<int32_t>(place() % 4000));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ManTableUpdate)->Arg(300)->Arg(1000)->Arg(2800)->Unit(benchmark::kMicrosecond);

}  // namespace
