// Speed of the inventory window: its Draw and Paint with 20 item icons on the
// shown page, the equipment slots, the tabs, the scroll bar and the
// statistics block, drawn for real through the picture cache, the item icons
// and the glyph renderer, against its background picture alone in the same
// run (goal: at most 0.25 ms over it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"

namespace {

// The count ties the fixture together: it sets how many item records, icon entries and bag pieces
// are made, and how many filled slots the paint benchmark demands before timing. WindowScreen
// writes the archives, opens the picture stores on them, points the globals at its members, fills
// the role's bag and only then creates and opens the window. One benchmark times the window's
// whole Paint, the other a single DrawPicture of its background. Both paint once untimed first and
// tick the cache in every iteration.
constexpr int32_t kIcons = 20;

// Record k gets id 1001 + k and picture k + 1, so k = 0 gives item 1001 with picture 1 and k = 19
// gives item 1020 with picture 20. The icon loop and the AddBagItem loop in WindowScreen use the
// same numbering and must change with it.
std::vector<Item3Record> WindowItems() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < kIcons; ++k) {
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(1001 + k), 1);
    r.PicNo = static_cast<uint16_t>(k + 1);
    v.push_back(r);
  }
  return v;
}

std::string BenchIcon(uint16_t Colour) {
  std::vector<uint16_t> px(static_cast<size_t>(kItemIconSize) * kItemIconSize, Colour);
  // A keyed corner, as icons have.
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) px[static_cast<size_t>(y * kItemIconSize + x)] = 0;
  return vdtest::Pic16Entry(kItemIconSize, kItemIconSize, px);
}

struct WindowScreen {
  WindowScreen() : records(WindowItems()) {
    vdtest::ArchiveWriter menu;
    menu.Add("frm004", vdtest::SolidMenuPic(523, 458, 0x2222))
        .Add("Nfrm004", vdtest::SolidMenuPic(523, 458, 0x2223))
        .Add("scr001", vdtest::SolidMenuPic(18, 20, 0x3333))
        .Add("scr002", vdtest::SolidMenuPic(18, 20, 0x3334))
        .Add("scr003", vdtest::SolidMenuPic(24, 20, 0x3335))
        .Add("scr009", vdtest::SolidMenuPic(24, 12, 0x3336))
        .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337))
        .Add("btn176", vdtest::SolidMenuPic(72, 36, 0x3338));
    // Each tab gets a plain entry and one ending in "s": i = 3 adds tab003 and tab003s. The fixed
    // "00" prefix keeps three digits only up to 9.
    for (int32_t i = 1; i <= 4; ++i) {
      menu.Add("tab00" + std::to_string(i), vdtest::SolidMenuPic(112, 20, 0x4440));
      menu.Add("tab00" + std::to_string(i) + "s", vdtest::SolidMenuPic(112, 20, 0x4441));
    }
    dir.WriteFile("pic\\menu.mrg", menu.Build());
    vdtest::ArchiveWriter icons;
    // Every icon has its own nonzero colour: k = 1 gives 0x0807 and k = 20 gives 0xA007. The value
    // fits 16 bits up to k = 31; at 32 the cast would wrap it to 7.
    for (int32_t k = 1; k <= kIcons; ++k)
      icons.Add(ItemPictureName("bm", static_cast<uint16_t>(k)), BenchIcon(static_cast<uint16_t>(0x0800 * k + 7)));
    dir.WriteFile("pic\\items.mrg", icons.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    BindItemPictures();
    items = std::make_unique<Tvr_DXSurItemDB>(true);
    items->OpenArchives(DataRoot + "pic\\items.mrg");
    vr_DXSurItemDB = items.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    vr_Role1 = &role;
    vr_HighLevelSkill = &professions;
    for (int32_t k = 0; k < kIcons; ++k) role.AddBagItem(static_cast<uint16_t>(1001 + k), 0, 1, 0);
    window = std::make_unique<Tvr_ItemForm>();
    menus.RegisterForm(window.get());
    window->Open();
    menus.ProcessQueues();
  }
  ~WindowScreen() {
    // The window is unregistered while its pointer is still valid, then destroyed while the
    // globals still point at live objects; only after that are they cleared.
    menus.UnregisterForm(window.get());
    window.reset();
    vr_HighLevelSkill = nullptr;
    vr_Role1 = nullptr;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_DXSurItemDB = nullptr;
    vr_CachePicDB = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::ScopedItemRecords records;
  std::unique_ptr<Tvr_CachePicDB> cache;
  std::unique_ptr<Tvr_DXSurItemDB> items;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  Tvr_Role role;
  Ttolv_HighLevelSkill professions;
  std::unique_ptr<Tvr_ItemForm> window;
};

void BM_ItemWindowPaint(benchmark::State& state) {
  WindowScreen s;
  s.window->Paint(s.menus);  // loads the pictures, icons and glyphs once
  int32_t drawn = 0;
  for (Tvr_ItemImage* slot : s.window->FBagSlots) drawn += slot->Empty ? 0 : 1;
  // An incomplete page would make the timing meaningless; after SkipWithError the loop below runs
  // no iterations and the row reports the error.
  if (drawn != kIcons) state.SkipWithError("the page does not show 20 icons");
  for (auto _ : state) {
    s.window->Paint(s.menus);
    s.cache->Tick();
    // Forces pending writes out to memory, so the compiler cannot discard drawing whose pixels are
    // never read here.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_ItemWindowBackgroundOnly(benchmark::State& state) {
  WindowScreen s;
  s.window->Paint(s.menus);
  for (auto _ : state) {
    // Takes picture and position from the opened window itself, so the baseline follows the window
    // if either changes.
    WidgetCanvas().DrawPicture(s.window->FBackPicture, s.window->Left, s.window->Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemWindowBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
