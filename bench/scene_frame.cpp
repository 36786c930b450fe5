// One whole game-stage frame of the world on a generated outdoor map: the
// light map, the scene (ground, 300 depth-sorted map pictures in view), the
// present through the light map and the tint, and the overlay with fireworks
// running; beside it the same frame without the world (clear, neutral light
// map, present). Goal: the world's share of the frame at most 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "platform/headless_host.h"
#include "resources/display_surfaces.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/outdoor_draw_fixtures.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kMapCols = 120, kMapRows = 90;

struct SceneFrameBench {
  SceneFrameBench() {
    if (!BackBuffer.Pixels) BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    if (!LightMap.Pixels) LightMap.SetSize(kBackBufferWidth, kBackBufferHeight);
    Screen.SetSize(kBackBufferWidth, kBackBufferHeight);
    vdtest::OutdoorFiles f = vdtest::OutdoorDrawFiles();
    f.Texture("Grass1", vdtest::BandedTextureJpeg(40, 120, 40, 60, 140, 50));
    vdtest::OutdoorMapBuilder map(kMapCols, kMapRows);
    map.Fill(44);
    // 300 pictures of list 1 inside the view around (2000, 1500), so all of
    // them are sorted by depth every frame.
    for (int k = 0; k < 300; ++k) map.Place(1, static_cast<uint32_t>(1 + k % 8), 41 + (k * 7) % 17, 31 + (k * 5) % 13);
    f.Map("1000", map).WriteTo(Dir);
    UpdateFrameTick();
    Scene = std::make_unique<Tvr_SceneCtrl>();
    vr_SceneCtrl = Scene.get();
    Scene->FSceneKind = 0;
    Scene->FMapId = 1000;
    Scene->FLight = 40;
    Scene->FTint = 0x0841;
    Drawer = std::make_unique<TKeld_Draw>();
    Drawer->SetPictureBudget(3145728);
    Drawer->LoadMap("1000");
    vr_KeldDraw = Drawer.get();
    Camera = std::make_unique<Tvr_MapCtrl>();
    Camera->FViewX = 41 * 48 - 40;
    Camera->FViewY = 31 * 48 - 40;
    vr_MapCtrl = Camera.get();
  }
  ~SceneFrameBench() {
    vr_MapCtrl = nullptr;
    vr_KeldDraw = nullptr;
    vr_SceneCtrl = nullptr;
  }
  // Rockets keep flying over the view.
  void KeepFireworks() {
    if (ParticleSystem && ParticleSystem->Count < 100)
      ParticleSystem->LaunchFireworks(Camera->FViewX + 400, Camera->FViewY + 300, 20, 1);
    if (ParticleSystem) ParticleSystem->Update();
  }
  void Present() {
    ShadeRows800(BackBuffer.Pixels, Screen.Pixels, LightMap.Pixels, static_cast<uint16_t>(Scene->FTint),
                 kBackBufferHeight, kBackBufferWidth * 2);
  }

  platform::ScopedHeadlessHost Host;
  vdtest::TempDir Dir;
  Tvr_PlainPic Screen;
  std::unique_ptr<Tvr_SceneCtrl> Scene;
  std::unique_ptr<TKeld_Draw> Drawer;
  std::unique_ptr<Tvr_MapCtrl> Camera;
};

SceneFrameBench& Bench() {
  static SceneFrameBench bench;
  return bench;
}

void BM_GameFrameWithoutWorld(benchmark::State& state) {
  SceneFrameBench& b = Bench();
  for (auto _ : state) {
    FillRows800(BackBuffer.Pixels, 0, kBackBufferHeight);
    FillRows800(LightMap.Pixels, 64, kBackBufferHeight);
    b.Present();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GameFrameWithoutWorld)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithWorld(benchmark::State& state) {
  SceneFrameBench& b = Bench();
  b.Scene->DrawScene();
  for (auto _ : state) {
    state.PauseTiming();
    b.KeepFireworks();
    state.ResumeTiming();
    FillRows800(BackBuffer.Pixels, 0, kBackBufferHeight);
    b.Scene->DrawScene();
    b.Present();
    b.Scene->DrawSceneOverlay();
    benchmark::ClobberMemory();
  }
  state.counters["draw_list"] = static_cast<double>(b.Camera->FDrawCount);
  state.counters["particles"] = static_cast<double>(ParticleSystem ? ParticleSystem->Count : 0);
}
BENCHMARK(BM_GameFrameWithWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
