/*
 * Sets up a house interior with a small set of furniture templates and plays the mouse on its
 * grid. A test enters a room, gives itself pieces, starts arranging and then clicks or taps cells.
 * The drawer, the house objects and the scene kind have to change together, which EnterRoom and
 * StartArranging take care of.
 */
#include "support/house_room_world.h"

#include "battle/client/qm.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "support/interior_table_writer.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

std::vector<TemplateRecord> HouseRoomTemplates() {
  // Index 0 stays blank; ids 1 to 77 get one part each, numbered 101 to 177.
  std::vector<TemplateRecord> t(78);
  for (uint16_t id = 1; id < 78; ++id) t[id].parts = {{static_cast<uint16_t>(100 + id), 0, 0, 0}};
  t[7].width = t[7].depth = 2;
  t[9].kind = 2;
  t[69].kind = 7;
  t[69].width = t[69].depth = 2;
  return t;
}

HouseRoomWorld::HouseRoomWorld() {
  dir.WriteFile("Pic\\Sivo_Kbjs.pkb", PictureTableBytes({{101, 0, 1, 0}}));
  dir.WriteFile("pic\\Sivo_Kcbs.pkb", TemplateFileBytes(HouseRoomTemplates()));
  drawer = std::make_unique<TSIVO_KDraw>();
  vr_SivoKDraw = drawer.get();
  PlaceOwn(500, 100, 100);
  if (vr_Role1) vr_Role1->SetMyId(500);
  home.FHouseOwnerId = 500;
}

HouseRoomWorld::~HouseRoomWorld() {
  // Cleared here because the drawer itself is destroyed only after this body.
  vr_SivoKDraw = nullptr;
}

void HouseRoomWorld::EnterRoom(uint16_t map, uint8_t type) {
  men.MyRole->SetMapId(map);
  home.FHouseType = type;
  scene.FSceneKind = 8;
  drawer->FBlocks.SetRoomSize(2880, 1920);
  // The slot follows from the map and is set before the drawer enters it.
  houseObjects.FCurrentSlot = TSIVO_KBuildingNPC::SlotOfMap(map);
  drawer->EnterHouseMap(map);
}

void HouseRoomWorld::Own(int32_t category, uint16_t count) {
  drawer->FCategories[static_cast<size_t>(category)].Owned = count;
}

void HouseRoomWorld::StartArranging() {
  // Created only when there is none yet, so a second call reuses the form.
  if (!vr_HomeWorkForm) vr_HomeWorkForm = new TSIVO_HomeWorkForm();
  houseObjects.CopyLayoutToBuffer();
  scene.FSceneKind = 9;
  drawer->SelectTemplate(0);
  houseObjects.BackupEditLayout();
}

void HouseRoomWorld::MouseOnCell(int32_t x, int32_t y) {
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, x, y, -drawer->FViewX, -drawer->FViewY, drawer->FBlocks.GridWidth(),
                  drawer->FBlocks.GridHeight());
  drawer->SetMousePoint(sx, sy);
}

void HouseRoomWorld::ClickCell(int32_t x, int32_t y) {
  MouseOnCell(x, y);
  drawer->ArrangePress();
  // The update runs between press and release, so it sees the button held; TapCell releases first
  // and updates afterwards.
  drawer->UpdateArrangement();
  drawer->ArrangeRelease();
}

void HouseRoomWorld::TapCell(int32_t x, int32_t y) {
  MouseOnCell(x, y);
  drawer->ArrangePress();
  drawer->ArrangeRelease();
  drawer->UpdateArrangement();
}

}  // namespace vdtest
