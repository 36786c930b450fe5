// Speed of the Q-pet window: its Paint with the pet's animated figure, the
// eleven values and the name, and twelve feed cells with their icons, drawn
// for real through the figure compositor, the picture cache, the item icons
// and the glyph renderer, against its background picture alone in the same
// run (goal: at most 0.1 ms over it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mainrole.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/request_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "support/window_bench_screen.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "window_bench_loops.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kIcons = 12;
constexpr uint8_t kThirdBagKind = 20;
constexpr int32_t kPetKind = 52009;  // appearance 20507

std::vector<Item3Record> FeedItems() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < kIcons; ++k) {
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(Tqe_PetForm::kFirstFeed + k), kThirdBagKind);
    r.PicNo = static_cast<uint16_t>(k + 1);
    v.push_back(r);
  }
  return v;
}

vdtest::SpriteArchives PetScreenRole() {
  // The pet's standing set (action 2): four frames per direction.
  vdtest::SpriteArchives role;
  role.Add("role\\npc11.mrg", "role\\20507s.cp", vdtest::ScatteredSet(4, 70, 80, 9, -35, -70));
  return role;
}

vdtest::ArchiveWriter PetScreenMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("pad001", vdtest::SolidMenuPic(535, 421, 0x2222)).Add("pad001s", vdtest::SolidMenuPic(535, 421, 0x2222));
  for (const char* name : {"pad006", "pad007", "pad008", "pad022", "pad010", "pad011", "pet002", "pet003"}) {
    menu.Add(name, vdtest::SolidMenuPic(96, 20, 0x3330));
    menu.Add(std::string(name) + "s", vdtest::SolidMenuPic(96, 20, 0x3331));
  }
  menu.Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337))
      .Add("pad002", vdtest::SolidMenuPic(32, 20, 0x3338))
      .Add("pad003", vdtest::SolidMenuPic(32, 20, 0x3339))
      .Add("pad004", vdtest::SolidMenuPic(42, 18, 0x333A))
      .Add("pad005", vdtest::SolidMenuPic(42, 18, 0x333B))
      .Add("scr003", vdtest::SolidMenuPic(10, 10, 0x333C));
  return menu;
}

vdtest::ArchiveWriter PetScreenIcons() {
  vdtest::ArchiveWriter icons;
  for (int32_t k = 1; k <= kIcons; ++k)
    icons.Add(ItemPictureName("bm", static_cast<uint16_t>(k)),
              vdtest::CornerCutIcon(static_cast<uint16_t>(0x0800 * k + 7)));
  return icons;
}

struct PetScreen : vdtest::WindowBenchScreen {
  PetScreen() : WindowBenchScreen(FeedItems(), PetScreenMenu(), PetScreenIcons(), PetScreenRole()) {
    QPetEntry& pet = world->role.FQPets[0];
    pet.Kind = kPetKind;
    pet.Name = "Bao";
    pet.Taken = 1;
    pet.Health = 80;
    pet.Satiety = 45;
    pet.Fatigue = 130;
    pet.Mood = 2;
    world->role.FCurQPet = 1;
    SetManQPet(world->ownMan, kPetKind, "Bao");
    for (int32_t k = 0; k < kIcons; ++k)
      world->role.AddBagItem(static_cast<uint16_t>(Tqe_PetForm::kFirstFeed + k), 0, 1, 0);
    form = std::make_unique<Tqe_PetForm>();
    menus.RegisterForm(form.get());
    form->Open();
    menus.ProcessQueues();
  }
  ~PetScreen() {
    menus.UnregisterForm(form.get());
    form.reset();
  }

  std::unique_ptr<Tqe_PetForm> form;
};

void BM_QPetWindowPaint(benchmark::State& state) {
  PetScreen s;
  s.form->Paint(s.menus);  // loads the pictures, icons, figure set and glyphs once
  bool figureLoaded = false;
  for (const TSpecialSlot& slot : s.mr->SpecialCache().Slots) figureLoaded = figureLoaded || slot.Id == 20507;
  if (s.form->FFeedCount != kIcons || !figureLoaded)
    state.SkipWithError("the window does not show the pet's figure and twelve feed items");
  PaintEachIteration(state, s);
}
BENCHMARK(BM_QPetWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_QPetWindowBackgroundOnly(benchmark::State& state) {
  PetScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_QPetWindowBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
