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

namespace scene_house_detail {

struct THouseRoom {
  uint8_t LastGrade;  // the row holds house types up to this one
  uint16_t EvenTemplate;
  uint16_t OddTemplate;
};

// By house type; type 0 and grades above 20 load no template room.
constexpr THouseRoom kHouseRooms[] = {
    {0, 0, 0},          {2, 23002, 23001},  {6, 23002, 23004},  {8, 23038, 23037},  {11, 23038, 23006},
    {13, 24002, 24001}, {16, 24002, 24003}, {18, 24026, 24025}, {20, 24026, 24007},
};

THouseRoom RoomOfGrade(uint8_t Grade) {
  for (const THouseRoom& row : kHouseRooms)
    if (Grade <= row.LastGrade) return row;
  return THouseRoom{255, 0, 0};
}

}  // namespace scene_house_detail

void Tvr_SceneCtrl::EnterHouse(uint16_t MapId) {
  using namespace scene_house_detail;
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
  const THouseRoom room = RoomOfGrade(grade);
  const uint16_t roomTemplate = MapId % 2 == 0 ? room.EvenTemplate : room.OddTemplate;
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
