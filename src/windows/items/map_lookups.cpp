// The world map's two look-ups: whether the local map of a region replaces
// the world map when it opens, and the marker point of the maps that the
// world map's position tables leave out.
#include "features/economy/pages/pell_map_form.h"
#include "ui/menu_handler.h"
#include "windows/items/keld_map_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace map_lookups_detail {

// The map groups (map number div 100) whose scenes may have a local map.
bool MapLookupsRegionGroup(int32_t Group) {
  return Group == 0 || Group == 13 || Group == 28 || Group == 33 || Group == 81 || Group == 82;
}

}  // namespace map_lookups_detail

void TKeld_MapForm::ChooseMapWindow() {
  FLocalMapState = 1;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own || !vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 1) return;
  if (!map_lookups_detail::MapLookupsRegionGroup(own->NowMap / 100)) return;
  if (!vr_PellMapForm) {
    vr_PellMapForm = new TPell_MapForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PellMapForm);
  }
  if (!TPell_MapForm::IsRegionScene(own->NowMap)) return;
  FLocalMapState = 2;
  vr_PellMapForm->Open();
}

bool TKeld_MapForm::ExtraMapMarkerPoint(uint16_t MapId, int32_t H, int32_t V, TPoint& Point) {
  Point = TPoint{0, 0};
  if (MapId == 1368 || MapId == 1640 || (MapId >= 15935 && MapId <= 15950)) {
    Point = TPoint{215 - H, 86 - V};
    return true;
  }
  if (MapId >= 16081 && MapId <= 16100) {
    Point = TPoint{-250 - H, 110 - V};
    return true;
  }
  return false;
}
