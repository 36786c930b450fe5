// The two full-screen frames of a self-made art's lights: the light choice
// (the 800x600 background, the page number, the title, four filled slots,
// sixteen icons and the dragged icon added at the mouse) and the light
// preview (the 1200x600 background, two 350x350 layers added with
// saturation, the gauges and the target figures' calls). Each beside the
// bare background blitted into the back buffer in the same run (goal: at
// most 2 ms per frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "platform/headless_host.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/filler_glyph_text.h"
#include "support/temp_dir.h"
#include "support/wugon_fixtures.h"
#include "ui/now_time.h"

namespace {

struct LightScreen {
  LightScreen() {
    vdtest::WriteWugonData(dir.Path());
    BackBuffer.SetSize(800, 600);
    vr_BuildLight = new TMarn_BuildLight();
    vr_LightForm = new TMarn_LightForm();
    for (int32_t s = 1; s <= 4; ++s) {
      const TRect icon = TMarn_BuildLight::IconRect(s + 4), slot = TMarn_BuildLight::SlotRect(s);
      vr_BuildLight->ClickLightIcon(icon.Left + 1, icon.Top + 1);
      vr_BuildLight->DropLightIcon(slot.Left + 1, slot.Top + 1);
    }
    const TRect dragged = TMarn_BuildLight::IconRect(12);
    vr_BuildLight->ClickLightIcon(dragged.Left + 1, dragged.Top + 1);
    vr_BuildLight->TrackDrag(420, 150);
  }
  ~LightScreen() {
    delete vr_LightForm;
    delete vr_BuildLight;
  }
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
};

void BM_WugonLightChoiceFrame(benchmark::State& state) {
  LightScreen screen;
  for (auto _ : state) {
    screen.host->Advance(20);
    vr_BuildLight->Animate();
    vr_BuildLight->Draw();
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_WugonLightChoiceFrame);

void BM_WugonLightChoiceBackground(benchmark::State& state) {
  LightScreen screen;
  for (auto _ : state) {
    BackBuffer.DrawPic(0, 0, vr_BuildLight->FBack, 0);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_WugonLightChoiceBackground);

struct PreviewScreen {
  PreviewScreen() {
    vdtest::WriteWugonData(dir.Path());
    BackBuffer.SetSize(800, 600);
    // The figure compositor opens the three body palettes when it is made.
    for (const char* palette : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) dir.WriteFile(palette, "");
    role = std::make_unique<Tmainrole>();
    MainRole = role.get();
    OpenLightPreview(0, 0, "100602A", {1, 2, 3, 4}, 1);
    // Into the overlap of the first two effects: both layers drawn.
    while (vr_EditLight->FLayerB != 1) {
      vr_NowTime += 20;
      vr_EditLight->Animate();
    }
  }
  ~PreviewScreen() {
    delete vr_EditLight;
    delete vr_KFDemo;
    MainRole = nullptr;
  }
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tmainrole> role;
};

void BM_WugonPreviewFrame(benchmark::State& state) {
  PreviewScreen screen;
  TSIVO_EditLight& stage = *vr_EditLight;
  for (auto _ : state) {
    stage.Draw();
    stage.FBarStep = (stage.FBarStep + 1) % 36;
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_WugonPreviewFrame);

void BM_WugonPreviewBackground(benchmark::State& state) {
  PreviewScreen screen;
  for (auto _ : state) {
    BackBuffer.DrawPic(-300, -100, *vr_EditLight->FBackground, 0);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_WugonPreviewBackground);

}  // namespace
