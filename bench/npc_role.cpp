// Speed of the NPC contest's role choice: its Paint with five team members
// looked up in the man table (four shown on the page), the nine role rows,
// the countdown, the chosen role's texts and its animated figure, drawn for
// real through the picture cache, the glyph renderer and the figure
// compositor, against its background picture alone in the same run (goal:
// at most 0.1 ms over it per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/contest_tables.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/mainrole.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/request_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/social/sivo_select_npc_role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace {

constexpr uint8_t kChosenRole = 4;
constexpr int32_t kFirstMate = 901;

struct RoleScreen {
  RoleScreen() {
    // The chosen role's figure, action 1: four frames per direction.
    vdtest::SpriteArchives role;
    role.Add("role\\npc11.mrg", "role\\" + std::to_string(NpcContestRoleFigures()[kChosenRole - 1]) + "w.cp",
             vdtest::ScatteredSet(4, 70, 80, 9, -35, -70));
    role.WriteTo(dir);
    vdtest::ArchiveWriter menu;
    menu.Add("merc02", vdtest::SolidMenuPic(599, 422, 0x2222))
        .Add("map013", vdtest::SolidMenuPic(25, 50, 0x3331))
        .Add("map014", vdtest::SolidMenuPic(25, 50, 0x3332))
        .Add("saf001", vdtest::SolidMenuPic(112, 30, 0x3333))
        .Add("saf002", vdtest::SolidMenuPic(112, 30, 0x3334));
    dir.WriteFile("pic\\menu.mrg", menu.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    mr = std::make_unique<Tmainrole>();
    mr->SetBudgets(3);
    MainRole = mr.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    world = std::make_unique<vdtest::RequestWorld>();
    // Five members: four on page 1, one on page 3.
    const uint8_t roles[] = {2, 5, 7, 9, 20};
    for (int32_t k = 0; k < Tsivo_SelectNpcRole::kTeamEntries; ++k) {
      const int32_t id = kFirstMate + k;
      players.push_back(std::make_unique<Tvr_Player>(id, "Member" + std::to_string(k + 1)));
      Tvr_Man& man = *world->men.ManAt(world->men.AddMan(id));
      man.FPlayer = players.back().get();
      world->scene.ContestPickSlots[static_cast<size_t>(k)] = {id, roles[k]};
    }
    form = new Tsivo_SelectNpcRole();
    vr_SelectNpcRole = form;
    menus.RegisterForm(form);
    form->Open(0);
    form->FChosen = kChosenRole;
    menus.ProcessQueues();
    menus.SetMousePos(100 + 90, 60 + 80 + 25 * 2 + 4);  // over row 2
  }
  ~RoleScreen() {
    menus.UnregisterForm(form);
    delete form;
    world.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    MainRole = nullptr;
    vr_CachePicDB = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  std::unique_ptr<Tmainrole> mr;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<vdtest::RequestWorld> world;
  std::vector<std::unique_ptr<Tvr_Player>> players;
  Tsivo_SelectNpcRole* form = nullptr;
};

void BM_NpcRolePaint(benchmark::State& state) {
  RoleScreen s;
  s.form->Paint(s.menus);  // loads the pictures, the figure set and the glyphs once
  bool figureLoaded = false;
  for (const TSpecialSlot& slot : s.mr->SpecialCache().Slots)
    figureLoaded = figureLoaded || slot.Id == NpcContestRoleFigures()[kChosenRole - 1];
  if (s.form->FInUse.size() != 5 || !figureLoaded) {
    state.SkipWithError("the window does not show five members and the chosen role's figure");
    return;
  }
  uint32_t& tick = vr_NowTime;
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.form->Paint(s.menus);
    s.cache->Tick();
    // The figure steps now and then, as in play; the countdown never ends.
    s.form->FFrameTick = tick - 151;
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_NpcRolePaint)->Unit(benchmark::kMicrosecond);

// The baseline: the role window's background picture alone.
void BM_NpcRoleBackgroundOnly(benchmark::State& state) {
  RoleScreen s;
  const Tsivo_SelectNpcRole& form = *s.form;
  WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NpcRoleBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
