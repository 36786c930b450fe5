#pragma once
// A player's house room for tests of the interior and its arrangement: the
// house world (handlers, housing state, furniture store, confirmation, own
// man, requests) with a data folder holding the interior tables, the house
// interior drawer over them (vr_SivoKDraw) and the own man standing in a
// room of a house of a given type.
//
// Templates 1..77 stand on one cell with one part, picture 100 + id; a few
// differ: 7 covers 2 x 2 cells, 9 is a variant the cursor skips (kind 2),
// 69 is a 2 x 2 rug (kind 7).
//
//   vdtest::HouseRoomWorld w;
//   w.EnterRoom(23005, 1);    // map, house type; the floor is x 17..23, y 18..25
//   w.Own(1, 3);              // a category's pieces in stock
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/sivo_kdraw.h"
#include "support/house_world.h"
#include "support/interior_table_writer.h"
#include "support/temp_dir.h"

namespace vdtest {

// The house templates described above, for the template file.
std::vector<TemplateRecord> HouseRoomTemplates();

class HouseRoomWorld : public HouseWorld {
 public:
  HouseRoomWorld();
  ~HouseRoomWorld();

  // The own man (id 500, the house's owner) enters Map of a house of Type:
  // the room is set up as the scene switch does it.
  void EnterRoom(uint16_t map, uint8_t type);
  // Category i (0..21) has Count pieces in stock.
  void Own(int32_t category, uint16_t count);
  // Arranging granted: the toolbar made, the room copied into the buffer,
  // scene kind 9.
  void StartArranging();
  // The mouse over cell (X, Y) of the arrangement view.
  void MouseOnCell(int32_t x, int32_t y);
  // A left press and its release over cell (X, Y), with a scene update between.
  void ClickCell(int32_t x, int32_t y);
  // A left press and its release over cell (X, Y) in one frame (a tap), then
  // the frame's scene update.
  void TapCell(int32_t x, int32_t y);

  TempDir dir;
  std::unique_ptr<TSIVO_KDraw> drawer;
};

}  // namespace vdtest
