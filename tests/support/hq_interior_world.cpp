/*
 * Builds a headquarters on disk and in memory for interior tests. The constructor writes object
 * tables and scenes into the temporary folder, then creates the renderer and places the own man.
 * Enter switches the map, layout messages fill the object store inherited from HouseWorld, and
 * Objects reads a slot of it back as text.
 */
#include "support/hq_interior_world.h"

#include "features/housing/keld_kbuilding_npc.h"
#include "support/interior_table_writer.h"
#include "support/scene_writer.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

std::vector<TemplateRecord> HqTemplates() {
  // One entry more than the highest id, so that the index equals the template id. Entry 0 has no
  // parts, and id 7 gets picture 107.
  std::vector<TemplateRecord> t(163);
  for (uint16_t id = 1; id < 163; ++id) t[id].parts = {{static_cast<uint16_t>(100 + id), 0, 0, 0}};
  t[27].kind = 7;
  t[79].kind = 4;
  t[36].width = t[36].depth = 2;
  t[12].kind = 2;
  t[76].width = t[76].depth = 3;
  t[78].width = 4;
  t[78].depth = 3;
  return t;
}

void WriteHqTables(TempDir& dir) {
  dir.WriteFile("Pic\\Keld_Kbjs.pkb", PictureTableBytes({{101, 0, 1, 0}}));
  dir.WriteFile("pic\\keld_Kcbs.pkb", TemplateFileBytes(HqTemplates()));
}

// The files are written before the renderer is created, so they are there however early it reads
// them.
HqInteriorWorld::HqInteriorWorld() {
  WriteHqTables(dir);
  SceneFiles files;
  // W = x2 - x1 + 100, H = y2 - y1 + 100.
  const SceneBattleBlockSpec ground{100, 50, 2400, 1550, 0, {}};
  // By this formula the hall is 3100 - 0 + 100 = 3200 wide and 2300 - 0 + 100 = 2400 high; the
  // ground is 2400 - 100 + 100 = 2400 by 1550 - 50 + 100 = 1600.
  const SceneBattleBlockSpec hall{0, 0, 3100, 2300, 0, {}};
  files.Scene("1234", SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(ground));
  files.Scene("1235", SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(ground));
  for (int map = 9606; map <= 9613; ++map)
    files.Scene(std::to_string(map), SceneEntryBuilder(3200, 2400, 120, 160).BattleBlock(hall));
  files.WriteTo(dir);
  MenuHandler = &menus;
  drawer = std::make_unique<TKeld_KDraw>();
  vr_KDraw = drawer.get();
  UseScene(0, 0);
  PlaceOwn(500, 100, 100);
}

// Runs before the HouseWorld destructor, which then finds no MenuHandler and skips its queues.
HqInteriorWorld::~HqInteriorWorld() {
  vr_KDraw = nullptr;
  MenuHandler = nullptr;
}

// The man's map and the scene's map and kind are set first, so the renderer meets a consistent
// state when it enters the zone.
void HqInteriorWorld::Enter(uint16_t map) {
  men.MyRole->SetMapId(map);
  scene.FMapId = map;
  scene.FSceneKind = 6;
  drawer->EnterZoneMap(map);
}

// Entries with template id 0 count as empty and are left out, so a position in the result may
// differ from the index in the slot.
std::vector<std::string> HqInteriorWorld::Objects(int32_t slot) const {
  std::vector<std::string> out;
  for (const RPlacedObject& o : hqObjects.Slot(slot))
    if (o.TemplateId != 0)
      out.push_back(std::to_string(o.TemplateId) + " " + std::to_string(o.CellX) + " " + std::to_string(o.CellY));
  return out;
}

// Each field is one byte, so two entries give 1 + 2 * 3 = 7 bytes.
std::string HqLayoutPayload(const std::vector<HqLayoutEntry>& entries) {
  std::string out(1, '\x08');
  for (const HqLayoutEntry& e : entries) {
    out.push_back(static_cast<char>(e.templateId));
    out.push_back(static_cast<char>(e.x));
    out.push_back(static_cast<char>(e.y));
  }
  return out;
}

}  // namespace vdtest
