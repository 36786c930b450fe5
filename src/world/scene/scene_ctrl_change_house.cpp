// Entering a house interior (scene kind 8): the layout slot of the map, the
// template room of the house's grade and the own man on a free cell.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/text_format.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_change_detail.h"

void Tvr_SceneCtrl::EnterHouse(uint16_t MapId) {
  uint8_t grade = 0;
  if (vr_HomeHandle) {
    vr_HomeHandle->LoadCurrentHouse();
    grade = vr_HomeHandle->FHouseType;
  }
  // The room shows its last known layout at once.
  const int32_t slot = TSIVO_KBuildingNPC::SlotOfMap(MapId);
  if (vr_SivoBuildingNpc && slot >= 0) {
    TSIVO_KBuildingNPC& building = *vr_SivoBuildingNpc;
    building.FCurrentSlot = slot;
    building.SnapshotLayout();
    building.ClearMapLayout();
    for (int32_t i = 0; i < building.FRestoreCount; ++i) {
      const TSIVO_KBuildingNPC::TPlacement& p = building.FRestore[static_cast<size_t>(i)];
      building.PlaceTemplate(p.Template, p.X, p.Y);
    }
    building.UpdateModuleFlags();
  } else if (slot < 0) {
    WriteErrorLog(vd::Format("house map %d holds no layout", int{MapId}));
  }
  const uint16_t roomTemplate = TSIVO_KDraw::RoomSceneOfType(grade, MapId % 2 == 1);
  // The house scene whose map objects the room has: the layout message
  // reloads it, and keeps it for a house type of no group.
  if (vr_StageCtrl) vr_StageCtrl->FHouseSceneId = roomTemplate;
  if (Keld_ObjArray) {
    // A house without its template's objects is still a house to enter.
    try {
      Keld_ObjArray->LoadMap(roomTemplate);
    } catch (const std::exception& e) {
      WriteErrorLog(vd::Format("house template %d: %s", int{roomTemplate}, e.what()));
    }
  }
  if (vr_SivoKDraw) {
    TSIVO_KDraw& house = *vr_SivoKDraw;
    house.EnterHouseMap(MapId);
    if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->SyncMapCount();
    if (const uint8_t kind = TSIVO_KDraw::RoomKindOfType(grade)) house.FRoomKind = kind;
    house.RebuildBlockMap();
    scene_change_detail::SnapIndoors([](int32_t X, int32_t Y) { return vr_SivoKDraw->IsPixelBlocked(X, Y); });
    if (vr_MapCtrl) vr_MapCtrl->SetMapSize(house.FBlocks.GridWidth(), house.FBlocks.GridHeight());
  }
  scene_change_detail::CentreOnOwnMan();
}
