#pragma once
// The world map window among the game it reads, for tests: the request world
// (own man, own character, scene controller, stage controller and request
// builder), a window manager with a recording canvas and a 20 ms clock, the
// cart manager, and the map window made over named test pictures (the nine
// page pictures, the landmark, the three marks and the scroll buttons) and
// registered hidden, as the game stage does.
//
//   vdtest::WorldMapWorld w;
//   w.OnMap(6000, 0, 100, 200);  // tile map 6000, own man at (100, 200)
//   w.Open();                    // shown, and one frame painted
//   auto marks = w.Drawn("inf006");
#include <cstdint>
#include <string>
#include <vector>

#include "features/transport/cart_manager.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "support/ui_recording_canvas.h"
#include "windows/items/keld_map_form.h"

namespace vdtest {

class WorldMapWorld : public RequestWorld {
 public:
  WorldMapWorld();
  ~WorldMapWorld();

  // The own man on a map of a scene kind, at map pixels (x, y).
  void OnMap(uint16_t map, uint8_t sceneKind, int32_t x = 0, int32_t y = 0);
  // Gives the map window the focus (which shows it) and paints one frame.
  void Open();
  // The pictures of a name drawn in the last frame.
  std::vector<RecordingCanvas::Op> Drawn(const std::string& name);
  // The background pictures of the last frame, as "name@x,y" in order.
  std::vector<std::string> Backgrounds();
  // Paints frames until the marks show (at most two), on even ticks.
  void FrameWithMarks();

  // The names of the page pictures.
  static const std::vector<std::string>& PageNames();

  UiDriver ui;
  TMarn_CartManager carts;
  TKeld_MapForm* map = nullptr;
};

}  // namespace vdtest
