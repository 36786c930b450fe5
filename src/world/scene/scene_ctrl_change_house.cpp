// Entering a house interior (scene kind 8): the layout slot of the map, the
// template room of the house's grade and the own man on a free cell.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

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
  uint8_t State;
  uint16_t EvenTemplate;
  uint16_t OddTemplate;
};

// By house type; type 0 and grades above 20 load no template room.
constexpr THouseRoom kHouseRooms[] = {
    {0, 0, 0, 0},          {2, 1, 23002, 23001},  {6, 4, 23002, 23004},  {8, 1, 23038, 23037},  {11, 4, 23038, 23006},
    {13, 5, 24002, 24001}, {16, 7, 24002, 24003}, {18, 5, 24026, 24025}, {20, 7, 24026, 24007},
};

THouseRoom RoomOfGrade(uint8_t Grade) {
  for (const THouseRoom& row : kHouseRooms)
    if (Grade <= row.LastGrade) return row;
  return THouseRoom{255, 0, 0, 0};
}

}  // namespace scene_house_detail

void Tvr_SceneCtrl::EnterHouse(uint16_t MapId) {
  using namespace scene_house_detail;
  uint8_t grade = 0;
  if (vr_HomeHandle) {
    vr_HomeHandle->LoadCurrentHouse();
    grade = vr_HomeHandle->FHouseType;
  }
  // Interiors 23xxx take the even layout slots, 24xxx the odd ones.
  const int32_t slot = (MapId % 100) * 2 + (MapId / 1000 == 24 ? 1 : 0);
  if (vr_SivoBuildingNpc) {
    TSIVO_KBuildingNPC& building = *vr_SivoBuildingNpc;
    building.FCurrentSlot = slot;
    building.CopySlotToBuffer();
    building.ClearMapLayout();
    const std::vector<TSIVO_KBuildingNPC::TPlacement>& saved = building.SlotPlacements(slot);
    const size_t count = std::min(saved.size(), TSIVO_KBuildingNPC::kMaxPlacements);
    for (size_t i = 0; i < count; ++i) building.PlaceTemplate(saved[i].Template, saved[i].X, saved[i].Y);
    building.UpdateModuleFlags();
  }
  const THouseRoom room = RoomOfGrade(grade);
  const uint16_t roomTemplate = MapId % 2 == 0 ? room.EvenTemplate : room.OddTemplate;
  FHouseTemplate = roomTemplate;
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
    house.FHouseState = room.State;
    house.RebuildBlockMap();
    scene_change_detail::SnapIndoors([](int32_t X, int32_t Y) { return vr_SivoKDraw->IsPixelBlocked(X, Y); });
    if (vr_MapCtrl) vr_MapCtrl->SetMapSize(house.FInteriorWidth, house.FInteriorHeight);
  }
  scene_change_detail::CentreOnOwnMan();
}
