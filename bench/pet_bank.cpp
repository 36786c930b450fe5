// Speed of the Q-pet bank and the errand window.
//
// The errand window's shop catalogue: SetupMode of the buy errand over an
// item table of 30,000 records (the walk of the whole table against the buy
// list), against a walk of the same table alone in the same run (goal: at
// most 3 ms).
//
// The pet bank's Paint with the pet's animated figure, its texts and 44
// filled cells (20 bag entries, 24 storage entries) drawn for real through
// the figure compositor, the picture cache, the item icons and the glyph
// renderer, against its background picture alone in the same run (goal: at
// most 0.1 ms over it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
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
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"

namespace {

constexpr uint8_t kThirdBagKind = 20;
constexpr int32_t kPetKind = 52003;  // appearance 20500
constexpr int32_t kTableRecords = 30000;

// 30,000 records: every 150th one is a good of the buy list of class 1, the
// others goods no errand buys.
std::vector<Item3Record> LargeTable() {
  std::vector<Item3Record> v;
  v.reserve(kTableRecords);
  for (int32_t k = 0; k < kTableRecords; ++k) {
    const bool listed = k % 150 == 0;
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(listed ? 32001 + (k / 150) % 11 : 60000 + k % 5000),
                                         kThirdBagKind, 1);
    r.TradeClass = static_cast<uint8_t>(listed ? 1 : 3);
    r.Price = 10 + k % 90;
    v.push_back(r);
  }
  return v;
}

struct CatalogueScreen {
  CatalogueScreen() : records(LargeTable()) {
    MenuHandler = &menus;
    QPetEntry& pet = world.role.FQPets[0];
    pet.Kind = kPetKind;
    pet.Name = "Bao";
    pet.Taken = 1;
    world.role.FCurQPet = 1;
    SetManQPet(world.ownMan, kPetKind, "Bao");
    world.role.SetCurQPetSkill(3, 50);  // the buying skill
    world.ownMan.FPet->FActivity[1] = 1;
    form = std::make_unique<Tsivo_PetLifeSkillForm>();
  }
  ~CatalogueScreen() {
    form.reset();
    MenuHandler = nullptr;
  }
  platform::ScopedHeadlessHost host;
  vdtest::ScopedItemRecords records;
  Tvr_MenuHandler menus;
  vdtest::RequestWorld world;
  std::unique_ptr<Tsivo_PetLifeSkillForm> form;
};

void BM_ErrandCatalogueSetup(benchmark::State& state) {
  CatalogueScreen s;
  if (s.form->FMode != 0 || s.form->FCatalogue[0][0].ItemId == 0)
    state.SkipWithError("the buy errand shows no catalogue");
  for (auto _ : state) {
    s.form->SetupMode();
    benchmark::DoNotOptimize(s.form->FCatalogue[0][0].ItemId);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ErrandCatalogueSetup)->Unit(benchmark::kMicrosecond);

// The baseline: the same table walked once, reading the two bytes the
// catalogue tests.
void BM_ItemTableWalkAlone(benchmark::State& state) {
  CatalogueScreen s;
  for (auto _ : state) {
    uint32_t sum = 0;
    for (size_t slot = 1; slot <= ItemTopSlot; ++slot) sum += ItemTable[slot].ItemId + ItemTable[slot].TradeClass;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ItemTableWalkAlone)->Unit(benchmark::kMicrosecond);

constexpr int32_t kBagGoods = 20;
constexpr int32_t kPetGoods = 24;
constexpr uint16_t kFirstGood = 30301;

std::vector<Item3Record> BankGoods() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < kBagGoods + kPetGoods; ++k) {
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(kFirstGood + k), kThirdBagKind, 1);
    r.PicNo = static_cast<uint16_t>(k + 1);
    v.push_back(r);
  }
  return v;
}

vdtest::SpriteArchives BankScreenRole() {
  vdtest::SpriteArchives role;
  role.Add("role\\npc11.mrg", "role\\20500s.cp", vdtest::ScatteredSet(4, 70, 80, 9, -35, -70));
  return role;
}

vdtest::ArchiveWriter BankScreenMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("ivt001", vdtest::SolidMenuPic(549, 435, 0x2222))
      .Add("pad023", vdtest::SolidMenuPic(200, 200, 0x3331))
      .Add("seaf05", vdtest::SolidMenuPic(17, 217, 0x3332))
      .Add("pad024", vdtest::SolidMenuPic(24, 32, 0x3333))
      .Add("seaf18", vdtest::SolidMenuPic(20, 20, 0x3334))
      .Add("cls002", vdtest::SolidMenuPic(32, 20, 0x3337))
      .Add("saf001", vdtest::SolidMenuPic(112, 30, 0x3338))
      .Add("saf002", vdtest::SolidMenuPic(112, 30, 0x3339))
      .Add("scr003", vdtest::SolidMenuPic(24, 20, 0x333C))
      .Add("seaf04", vdtest::SolidMenuPic(24, 20, 0x333D));
  for (const char* name : {"tab001", "tab002", "tab003", "tab004"}) {
    menu.Add(name, vdtest::SolidMenuPic(112, 20, 0x3330));
    menu.Add(std::string(name) + "s", vdtest::SolidMenuPic(112, 20, 0x3331));
  }
  return menu;
}

vdtest::ArchiveWriter BankScreenIcons() {
  vdtest::ArchiveWriter icons;
  for (int32_t k = 1; k <= kBagGoods + kPetGoods; ++k)
    icons.Add(ItemPictureName("bm", static_cast<uint16_t>(k)),
              vdtest::CornerCutIcon(static_cast<uint16_t>(0x0400 * k + 7)));
  return icons;
}

struct BankScreen : vdtest::WindowBenchScreen {
  BankScreen() : WindowBenchScreen(BankGoods(), BankScreenMenu(), BankScreenIcons(), BankScreenRole()) {
    QPetEntry& pet = world->role.FQPets[0];
    pet.Kind = kPetKind;
    pet.Name = "Bao";
    pet.Taken = 1;
    pet.Health = 80;
    pet.Mood = 2;
    pet.Money = 123456;
    pet.Strength = 120;
    pet.Stamina = 120;
    world->role.FCurQPet = 1;
    SetManQPet(world->ownMan, kPetKind, "Bao");
    for (int32_t k = 0; k < kBagGoods; ++k) world->role.AddBagItem(static_cast<uint16_t>(kFirstGood + k), 0, 1, 0);
    for (int32_t k = 0; k < kPetGoods; ++k)
      world->stage.FQPetStore[static_cast<size_t>(k % 4)][static_cast<size_t>(k / 4)].ItemId =
          static_cast<uint16_t>(kFirstGood + kBagGoods + k);
    form = std::make_unique<Tsivo_PetBankForm>();
    menus.RegisterForm(form.get());
    form->Id = 3;
    form->TabChanged();
    menus.ProcessQueues();
  }
  ~BankScreen() {
    menus.UnregisterForm(form.get());
    form.reset();
  }

  std::unique_ptr<Tsivo_PetBankForm> form;
};

void BM_PetBankPaint(benchmark::State& state) {
  BankScreen s;
  s.form->Paint(s.menus);  // loads the pictures, icons, figure set and glyphs once
  if (s.form->FPetItemCount != kPetGoods || s.form->FAppearance != 20500)
    state.SkipWithError("the bank does not show the pet's figure and its 24 goods");
  PaintEachIteration(state, s);
}
BENCHMARK(BM_PetBankPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_PetBankBackgroundOnly(benchmark::State& state) {
  BankScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_PetBankBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
