// Speed of the pet trade window: its Paint with the traded pet's animated
// figure, both names and the first page of values, and twelve offered items
// in its cells, drawn for real through the figure compositor, the picture
// cache, the item icons and the glyph renderer, against its background
// picture alone in the same run (goal: at most 0.1 ms over it).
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
#include "windows/social/qe_pet_trade_form.h"

namespace {

constexpr int32_t kIcons = 12;
constexpr uint8_t kThirdBagKind = 20;
constexpr uint16_t kFirstGood = 30201;
constexpr int32_t kPetKind = 52009;  // appearance 20507

std::vector<Item3Record> Goods() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < kIcons; ++k) {
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(kFirstGood + k), kThirdBagKind);
    r.PicNo = static_cast<uint16_t>(k + 1);
    v.push_back(r);
  }
  return v;
}

vdtest::SpriteArchives PetRole() {
  // The pet's standing set (action 2): four frames per direction.
  vdtest::SpriteArchives role;
  role.Add("role\\npc11.mrg", "role\\20507s.cp", vdtest::ScatteredSet(4, 70, 80, 9, -35, -70));
  return role;
}

vdtest::ArchiveWriter TradeMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("pad012", vdtest::SolidMenuPic(536, 425, 0x2222)).Add("scr004", vdtest::SolidMenuPic(10, 300, 0x3336));
  for (const char* name : {"pad013", "pad014", "pad015", "pad016", "pad018", "pad019", "pad23", "cls002"})
    menu.Add(name, vdtest::SolidMenuPic(76, 30, 0x3330));
  menu.Add("sil001", vdtest::SolidMenuPic(76, 23, 0x3331))
      .Add("sil001s", vdtest::SolidMenuPic(76, 23, 0x3331))
      .Add("scr003", vdtest::SolidMenuPic(10, 10, 0x333C));
  return menu;
}

vdtest::ArchiveWriter GoodIcons() {
  vdtest::ArchiveWriter icons;
  for (int32_t k = 1; k <= kIcons; ++k)
    icons.Add(ItemPictureName("bm", static_cast<uint16_t>(k)),
              vdtest::CornerCutIcon(static_cast<uint16_t>(0x0800 * k + 7)));
  return icons;
}

struct TradeScreen : vdtest::WindowBenchScreen {
  TradeScreen() : WindowBenchScreen(Goods(), TradeMenu(), GoodIcons(), PetRole()) {
    form = std::make_unique<Tqe_PetTradeForm>();
    menus.RegisterForm(form.get());
    form->Open(1);
    form->SetPet(kPetKind, 55, 123456, 70, 30, 12, 20, 21, 22, 80, 0, 5, "Owner", "Buyer");
    for (int32_t k = 0; k < kIcons; ++k)
      form->AddTradeEntry(static_cast<uint16_t>(kFirstGood + k), static_cast<uint16_t>(k), "", 100, 1);
    menus.ProcessQueues();
  }
  ~TradeScreen() {
    menus.UnregisterForm(form.get());
    form.reset();
  }

  std::unique_ptr<Tqe_PetTradeForm> form;
};

void BM_PetTradePaint(benchmark::State& state) {
  TradeScreen s;
  s.form->Paint(s.menus);  // loads the pictures, icons, figure set and glyphs once
  bool figureLoaded = false;
  for (const TSpecialSlot& slot : s.mr->SpecialCache().Slots) figureLoaded = figureLoaded || slot.Id == 20507;
  if (s.form->FOfferCount != kIcons || !figureLoaded)
    state.SkipWithError("the window does not show the pet's figure and twelve offered items");
  PaintEachIteration(state, s);
}
BENCHMARK(BM_PetTradePaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_PetTradeBackgroundOnly(benchmark::State& state) {
  TradeScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_PetTradeBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
