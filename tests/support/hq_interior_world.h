#pragma once
// An organisation headquarters for tests of its interior: the house world
// (handlers, object stores, confirmation, own man, requests) with a data
// folder holding the headquarters tables and the three room scenes, the
// headquarters renderer over them (vr_KDraw) and the own man on a
// headquarters map.
//
// Templates 1..162 stand on one cell with one part, picture 100 + id, kind 0
// (standing); a few differ: 27 is a flat rug (kind 7), 79 a trap (kind 4),
// 12 a tower (kind 2), 36 covers 2 x 2 cells, the wooden gate 76 3 x 3 and
// the stone gate 78 4 x 3. Scenes "1234" and "1235" have a first battle-grid
// block that makes a 2400 x 1600 grid, the hall scenes "9606".."9613" one of
// 3200 x 2400.
//
//   vdtest::HqInteriorWorld w;
//   w.Enter(9603);                 // own man's map, scene kind 6, EnterZoneMap
//   w.Send(180, vdtest::HqLayoutPayload({{7, 10, 20}}));
//   EXPECT_EQ(w.Objects(6).front(), "7 10 20");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/keld_kdraw.h"
#include "support/house_world.h"
#include "support/interior_table_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"

namespace vdtest {

class HqInteriorWorld : public HouseWorld {
 public:
  HqInteriorWorld();
  ~HqInteriorWorld();

  // The own man (id 500) enters headquarters map Map: scene kind 6 and the
  // renderer's EnterZoneMap.
  void Enter(uint16_t map);
  // The objects of layout slot S as "template x y", in entry order.
  std::vector<std::string> Objects(int32_t slot) const;

  TempDir dir;
  Tvr_MenuHandler menus;
  std::unique_ptr<TKeld_KDraw> drawer;
};

// The headquarters object tables above (Pic\Keld_Kbjs.pkb, pic\keld_Kcbs.pkb) written into Dir.
std::vector<TemplateRecord> HqTemplates();
void WriteHqTables(TempDir& dir);

struct HqLayoutEntry {
  uint8_t templateId = 0, x = 0, y = 0;
};
// Sub-code 8 of code 180, the stored layout of the map: the sub-code and
// three bytes per entry.
std::string HqLayoutPayload(const std::vector<HqLayoutEntry>& entries);

}  // namespace vdtest
