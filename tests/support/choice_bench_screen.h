#pragma once
// The screen a benchmark of the shared choice window draws on: a test folder
// with the choice window's pictures (its background of the given size, the
// scroll bar, the close button, the yes/no buttons and the note pop-up's
// background), the picture cache, filler glyphs, an 800 x 600 back surface,
// the window manager and the choice window itself in vr_MarnForm, each
// installed in its global and removed at the end. The benchmark fills the
// window.
#include <cstdint>
#include <memory>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/filler_glyph_text.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"

namespace vdtest {

class ChoiceBenchScreen {
 public:
  ChoiceBenchScreen(int32_t BackgroundWidth, int32_t BackgroundHeight);
  ~ChoiceBenchScreen();
  ChoiceBenchScreen(const ChoiceBenchScreen&) = delete;
  ChoiceBenchScreen& operator=(const ChoiceBenchScreen&) = delete;

  // Puts the mouse on the window's row Row (0-based, as shown) and lets the
  // window manager show what was opened.
  void PointAtRow(int32_t Row);

  platform::ScopedHeadlessHost host;
  TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<TMarn_Form> window;
};

}  // namespace vdtest
