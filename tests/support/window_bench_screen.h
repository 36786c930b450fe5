#pragma once
// The screen a window benchmark draws on: a test folder holding the given
// role sets, menu archive and item icons, the picture cache, the item
// pictures, the figure compositor, filler glyphs, an 800 x 600 back surface,
// the window manager and the request world, each installed in its global
// and removed at the end. The window itself is the benchmark's.
//
//   struct TradeScreen : vdtest::WindowBenchScreen {
//     TradeScreen() : WindowBenchScreen(Goods(), Menu(), Icons(), Role()) { ...make the window... }
//     ~TradeScreen() { menus.UnregisterForm(form.get()); }
//     std::unique_ptr<Tqe_PetTradeForm> form;
//   };
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/filler_glyph_text.h"
#include "support/request_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"

namespace vdtest {

class WindowBenchScreen {
 public:
  WindowBenchScreen(const std::vector<Item3Record>& Records, const ArchiveWriter& Menu, const ArchiveWriter& Icons,
                    const SpriteArchives& Role);
  ~WindowBenchScreen();
  WindowBenchScreen(const WindowBenchScreen&) = delete;
  WindowBenchScreen& operator=(const WindowBenchScreen&) = delete;

  platform::ScopedHeadlessHost host;
  TempDir dir;
  ScopedItemRecords records;
  std::unique_ptr<Tvr_CachePicDB> cache;
  std::unique_ptr<Tvr_DXSurItemDB> items;
  std::unique_ptr<Tmainrole> mr;
  FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<RequestWorld> world;
};

// An item icon of one colour with a transparent 6 x 6 corner.
std::string CornerCutIcon(uint16_t Colour);

}  // namespace vdtest
