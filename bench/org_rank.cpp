// Speed of the organisation's rank view: its Paint with all fifteen posts
// held (background, name and number labels, fifteen post labels, two
// buttons and the close button) drawn for real through the picture cache,
// against its background picture alone in the same run. Goal: at most
// 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"
#include "support/org_payloads.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/view_org_rank_form.h"
#include "world/people/org_manager.h"

namespace {

std::string RankViewArchive() {
  vdtest::ArchiveWriter archive;
  archive.Add("org004s", vdtest::NumberedMenuPic(692, 500, 1));
  archive.Add("org005s", vdtest::NumberedMenuPic(296, 28, 1));
  archive.Add("org006s", vdtest::NumberedMenuPic(296, 28, 1));
  archive.Add("cls002", vdtest::NumberedMenuPic(32, 16, 1));
  return archive.Build();
}

struct RankViewScreen {
  RankViewScreen() {
    dir.WriteFile("pic\\menu.mrg", RankViewArchive());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    vr_OrgManager = &orgs;
    world.role.SetMyId(500);
    world.role.SetMyOrgId(7);
    Tvr_Organization& org = *orgs.OrgAt(orgs.AddOrg(7));
    org.SetName("Seven Blades");
    org.FPlaces[0] = {500, 1};
    std::vector<vdtest::OrgRankRow> rows;
    for (int i = 1; i <= 15; ++i)
      rows.push_back({"Officer" + std::to_string(i), static_cast<uint8_t>(Tvr_Organization::PostOfPlace(i)), "title"});
    form = new Tvr_ViewOrgRankForm();
    menus.RegisterForm(form);
    form->FNumberA = 42;
    form->FNumberB = 123456789;
    form->FNumberC = 7;
    form->ShowRanks(vdtest::OrgRankEntries(rows), nullptr);
    menus.SetMousePos(65 + 8 + 266 + 20, 37 + 8 + 128 + 5);  // over the leader's label
  }
  ~RankViewScreen() {
    menus.UnregisterForm(form);
    delete form;
    vr_OrgManager = nullptr;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  vdtest::RequestWorld world;
  Tvr_OrgManager orgs;
  Tvr_ViewOrgRankForm* form = nullptr;
};

void BM_OrgRankViewPaint(benchmark::State& state) {
  RankViewScreen s;
  s.form->Paint(s.menus);  // loads the pictures once
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.form->Paint(s.menus);
    s.cache->Tick();
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_OrgRankViewPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the rank view's background picture alone.
void BM_OrgRankViewBackgroundOnly(benchmark::State& state) {
  RankViewScreen s;
  const Tvr_ViewOrgRankForm& form = *s.form;
  WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OrgRankViewBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
