/*
 * Puts a test archive, its cache and a black surface into the drawing globals and restores the
 * former ones.
 */
#include "support/menu_picture_screen.h"

#include <algorithm>

#include "resources/display_surfaces.h"

namespace vdtest {

MenuPictureScreen::MenuPictureScreen(const ArchiveWriter& Menu) {
  dir.WriteFile("pic\\menu.mrg", Menu.Build());
  cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
  oldCache_ = vr_CachePicDB;
  vr_CachePicDB = cache.get();
  surface.SetSize(800, 600);
  std::fill_n(surface.Pixels, 800 * 600, uint16_t{0});
  oldBack_ = BackSurface;
  BackSurface = &surface;
  oldCanvas_ = &WidgetCanvas();
  SetWidgetCanvas(nullptr);
}

MenuPictureScreen::~MenuPictureScreen() {
  // The globals are put back before the cache and surface members are destroyed, so none keeps
  // pointing at them.
  SetWidgetCanvas(oldCanvas_);
  BackSurface = oldBack_;
  vr_CachePicDB = oldCache_;
}

}  // namespace vdtest
