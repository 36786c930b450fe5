#include "support/window_bench_screen.h"

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "resources/display_surfaces.h"
#include "support/menu_pic_writer.h"

namespace vdtest {

WindowBenchScreen::WindowBenchScreen(const std::vector<Item3Record>& Records, const ArchiveWriter& Menu,
                                     const ArchiveWriter& Icons, const SpriteArchives& Role)
    : records(Records) {
  // The compositor reads the role sets when it is made: they come first.
  Role.WriteTo(dir);
  dir.WriteFile("pic\\menu.mrg", Menu.Build());
  dir.WriteFile("pic\\items.mrg", Icons.Build());
  cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
  vr_CachePicDB = cache.get();
  BindItemPictures();
  items = std::make_unique<Tvr_DXSurItemDB>(true);
  items->OpenArchives(DataRoot + "pic\\items.mrg");
  vr_DXSurItemDB = items.get();
  mr = std::make_unique<Tmainrole>();
  mr->SetBudgets(3);
  MainRole = mr.get();
  surface.SetSize(800, 600);
  BackSurface = &surface;
  MenuHandler = &menus;
  world = std::make_unique<RequestWorld>();
}

WindowBenchScreen::~WindowBenchScreen() {
  // The stage controller of the world frees the item pictures it finds in
  // the global; these are the screen's own.
  vr_DXSurItemDB = nullptr;
  world.reset();
  MenuHandler = nullptr;
  BackSurface = nullptr;
  MainRole = nullptr;
  vr_DXSurItemDB = nullptr;
  vr_CachePicDB = nullptr;
}

std::string CornerCutIcon(uint16_t Colour) {
  std::vector<uint16_t> px(static_cast<size_t>(kItemIconSize) * kItemIconSize, Colour);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) px[static_cast<size_t>(y * kItemIconSize + x)] = 0;
  return Pic16Entry(kItemIconSize, kItemIconSize, px);
}

}  // namespace vdtest
