/*
 * Writes a small picture archive, opens it as the picture cache and installs the globals before
 * the choice window is made, so the window is constructed with its surroundings in place. The
 * destructor undoes these steps in reverse order.
 */
#include "support/choice_bench_screen.h"

#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"

namespace vdtest {

ChoiceBenchScreen::ChoiceBenchScreen(int32_t BackgroundWidth, int32_t BackgroundHeight) {
  ArchiveWriter menu;
  menu.Add("cwugon2", SolidMenuPic(BackgroundWidth, BackgroundHeight, 0x2222))
      .Add("cwugon21", SolidMenuPic(15, 200, 0x3333))
      .Add("cwugon22", SolidMenuPic(15, 15, 0x3334))
      .Add("cwugon23", SolidMenuPic(15, 15, 0x3335))
      .Add("cwugon24", SolidMenuPic(13, 13, 0x3336))
      .Add("cls002", SolidMenuPic(32, 16, 0x3337))
      .Add("yes001", SolidMenuPic(48, 20, 0x3338))
      .Add("yes002", SolidMenuPic(48, 20, 0x3339))
      .Add("add004", SolidMenuPic(200, 120, 0x333A))
      .Add("add007", SolidMenuPic(254, 300, 0x333A));
  // The archive has to be on disk before the cache is constructed on its path.
  dir.WriteFile("pic\\menu.mrg", menu.Build());
  cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
  vr_CachePicDB = cache.get();
  surface.SetSize(800, 600);
  BackSurface = &surface;
  MenuHandler = &menus;
  window = std::make_unique<TMarn_Form>();
  menus.RegisterForm(window.get());
  vr_MarnForm = window.get();
}

ChoiceBenchScreen::~ChoiceBenchScreen() {
  vr_MarnForm = nullptr;
  // The manager outlives the window, so the window is unregistered before it is freed.
  menus.UnregisterForm(window.get());
  window.reset();
  MenuHandler = nullptr;
  BackSurface = nullptr;
  vr_CachePicDB = nullptr;
}

void ChoiceBenchScreen::PointAtRow(int32_t Row) {
  // Two pixels in from the top left corner keeps the point off the row's edge.
  const TRect row = window->RowRect(Row);
  menus.FMouseX = row.Left + 2;
  menus.FMouseY = row.Top + 2;
  menus.ProcessQueues();
}

}  // namespace vdtest
