#pragma once
// Windows drawn for real: a test folder (the data root while the screen
// lives) holding one menu archive, the picture cache over it and an
// 800 x 600 back surface, each installed in its global, and the controls
// drawing onto that surface (the ones before are put back at the end). Make
// the screen before the window, whose pictures are looked up when it is
// made.
//
//   vdtest::MenuPictureScreen screen(vdtest::ArchiveWriter().Add("add011", vdtest::ColumnMenuPic(290, 8, 1)));
//   ...open and paint the window...
//   EXPECT_EQ(screen.At(x, y), 1 + column);
#include <cstdint>
#include <memory>

#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "ui/widget_canvas.h"

namespace vdtest {

class MenuPictureScreen {
 public:
  explicit MenuPictureScreen(const ArchiveWriter& Menu);
  ~MenuPictureScreen();
  MenuPictureScreen(const MenuPictureScreen&) = delete;
  MenuPictureScreen& operator=(const MenuPictureScreen&) = delete;

  // The back surface's pixel at (X, Y).
  uint16_t At(int32_t X, int32_t Y) const { return surface.PixelAt(X, Y); }

  // The data root while the screen lives.
  TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  Tvr_PlainPic surface;

 private:
  Tvr_CachePicDB* oldCache_ = nullptr;
  Tvr_PlainPic* oldBack_ = nullptr;
  Tvr_WidgetCanvas* oldCanvas_ = nullptr;
};

}  // namespace vdtest
