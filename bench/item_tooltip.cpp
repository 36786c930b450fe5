// Speed of the item tooltip: its Draw and Paint with a full set of lines and
// a wrapped description, drawn for real through the picture cache, the item
// pictures and the glyph renderer, against its background picture alone in
// the same run (goal: at most 0.15 ms over it); and a hover that changes the
// item: ShowItem, the large picture's decode and the first Draw (goal: within
// the 2 ms frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/filler_glyph_text.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace {

Item3Record TooltipItem(uint16_t id, uint16_t picture) {
  Item3Record r = vdtest::MakeItem(id, GBK("精钢长剑"));
  r.Kind = 2;
  r.PicNo = picture;
  r.FullDurability = 100;
  r.Price = 12000;
  r.Weight = 12;
  r.Attrs[0] = {30, 5};
  r.Attrs[1] = {41, 120};
  r.Attrs[2] = {31, -3};
  r.NeedKind = 170;
  r.NeedValue = 20;
  r.Description.assign(GBK("以精钢打造的长剑，剑身轻薄，挥动时寒光闪烁，适合初入江湖的剑客使用。"));
  return r;
}

struct TipScreen {
  TipScreen() : records({TooltipItem(5000, 1), TooltipItem(5001, 2)}) {
    dir.WriteFile("pic\\menu.mrg",
                  vdtest::ArchiveWriter().Add("add014", vdtest::SolidMenuPic(316, 288, 0x1111)).Build());
    dir.WriteFile("pic\\items.mrg", vdtest::ArchiveWriter()
                                        .Add("jg00001", vdtest::PatternJpeg(120, 120, 3, vdtest::JpegSampling::k420))
                                        .Add("jg00002", vdtest::PatternJpeg(120, 120, 3, vdtest::JpegSampling::k420))
                                        .Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    BindItemPictures();
    items = std::make_unique<Tvr_DXSurItemDB>(true);
    items->OpenArchives(DataRoot + "pic\\items.mrg");
    vr_DXSurItemDB = items.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    tip = std::make_unique<Tvr_ItemInfoForm>();
    menus.RegisterForm(tip.get());
  }
  ~TipScreen() {
    menus.UnregisterForm(tip.get());
    tip.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_DXSurItemDB = nullptr;
    vr_CachePicDB = nullptr;
  }
  void Show(uint16_t id) {
    tip->ShowItem(id, 0, 80, 400, 300, 15000);
    tip->SetVisible(true);
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::ScopedItemRecords records;
  std::unique_ptr<Tvr_CachePicDB> cache;
  std::unique_ptr<Tvr_DXSurItemDB> items;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<Tvr_ItemInfoForm> tip;
};

void BM_ItemTooltipDraw(benchmark::State& state) {
  TipScreen s;
  s.Show(5000);
  s.tip->Paint(s.menus);  // loads the pictures and glyphs once
  for (auto _ : state) {
    s.tip->Paint(s.menus);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemTooltipDraw)->Unit(benchmark::kMicrosecond);

// The baseline: the tooltip's background picture alone.
void BM_ItemTooltipBackgroundOnly(benchmark::State& state) {
  TipScreen s;
  s.Show(5000);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(s.tip->Picture, s.tip->Left, s.tip->Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemTooltipBackgroundOnly)->Unit(benchmark::kMicrosecond);

// The mouse moves onto another item: every hover decodes a new large picture.
void BM_ItemTooltipHoverNewItem(benchmark::State& state) {
  TipScreen s;
  s.Show(5000);
  s.tip->Paint(s.menus);
  uint16_t id = 5000;
  for (auto _ : state) {
    id = id == 5000 ? 5001 : 5000;
    s.Show(id);
    s.tip->Paint(s.menus);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemTooltipHoverNewItem)->Unit(benchmark::kMicrosecond);

}  // namespace
