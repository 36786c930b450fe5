/*
 * Puts a real map window into a test's request world, feeds it named pictures of fixed sizes and
 * reads back what it painted. A test places the own man with OnMap, paints with Open or
 * FrameWithMarks, then asks Drawn or Backgrounds. The window and the cart manager are reached
 * through global pointers, which the constructor sets and the destructor clears.
 */
#include "support/world_map_world.h"

#include "features/economy/pages/pell_map_form.h"
#include "ui/now_time.h"

namespace vdtest {

const std::vector<std::string>& WorldMapWorld::PageNames() {
  static const std::vector<std::string> names = {"Map024", "Map025", "Map026", "Map027", "Map028",
                                                 "Map029", "Map030", "Map031", "Map032"};
  return names;
}

WorldMapWorld::WorldMapWorld() {
  // The pictures are on the canvas before the window is made and before anything looks them up by
  // name.
  for (const std::string& name : PageNames()) ui.canvas().AddPicture(name, 800, 600);
  ui.canvas().AddPicture("Map018", 30, 20);
  ui.canvas().AddPicture("inf005", 24, 12);
  ui.canvas().AddPicture("inf006", 24, 12);
  ui.canvas().AddPicture("fpoint", 12, 12);
  for (const char* name : {"map011", "map012", "map013", "map014"}) ui.canvas().AddPicture(name, 50, 25);
  vr_CartManager = &carts;
  map = new TKeld_MapForm();
  vr_KeldMapForm = map;
  ui.menus().RegisterForm(map);
}

WorldMapWorld::~WorldMapWorld() {
  // A second map window may have been opened during the test; it leaves the window manager before
  // it is deleted, so the manager keeps no dangling form.
  if (vr_PellMapForm) {
    ui.menus().UnregisterForm(vr_PellMapForm);
    delete vr_PellMapForm;
    vr_PellMapForm = nullptr;
  }
  ui.menus().UnregisterForm(map);
  delete map;
  vr_KeldMapForm = nullptr;
  vr_CartManager = nullptr;
}

void WorldMapWorld::OnMap(uint16_t mapId, uint8_t sceneKind, int32_t x, int32_t y) {
  PlaceOwnMan(x, y, mapId);
  scene.FMapId = mapId;
  scene.FSceneKind = sceneKind;
}

void WorldMapWorld::Open() {
  ui.menus().SetFocus(map);
  ui.Frame();
}

std::vector<RecordingCanvas::Op> WorldMapWorld::Drawn(const std::string& name) {
  return ui.canvas().PicturesDrawn(ui.canvas().PictureId(name));
}

std::vector<std::string> WorldMapWorld::Backgrounds() {
  std::vector<std::string> out;
  for (const RecordingCanvas::Op& op : ui.canvas().OfKind(RecordingCanvas::OpKind::Picture))
    for (const std::string& name : PageNames())
      if (op.id == ui.canvas().PictureId(name))
        out.push_back(name + "@" + std::to_string(op.x) + "," + std::to_string(op.y));
  return out;
}

// A frame moves the clock by 20 ms, so the parity of now + 20 decides. At 1001 the next frame
// would fall on 1021, so one extra millisecond makes it 1022, and the second frame stays even as
// well.
void WorldMapWorld::FrameWithMarks() {
  // Targets are drawn on even ticks only.
  if ((vr_NowTime + 20) % 2 != 0) ui.Advance(1);
  for (int i = 0; i < 2; ++i) {
    ui.Frame();
    if (!Drawn("inf005").empty()) return;
  }
}

}  // namespace vdtest
