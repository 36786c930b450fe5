#include "features/housing/home_handle.h"

#include <algorithm>

#include "world/scene/scene_ctrl.h"

Ttolv_homeHandle* vr_HomeHandle = nullptr;

bool Ttolv_homeHandle::IsHouseMapOpen(int32_t Map) const {
  return std::find(FOpenHouseMaps.begin(), FOpenHouseMaps.end(), Map) != FOpenHouseMaps.end();
}

uint16_t Ttolv_homeHandle::HouseMapOf(int32_t LandMap, uint8_t HouseNumber) {
  int32_t base = 0;
  if (LandMap / 1000 == 21)
    base = 23000;
  else if (LandMap / 1000 == 22)
    base = 24000;
  else
    return 0;
  const int32_t number = HouseNumber == 0 || HouseNumber > 23 ? 1 : HouseNumber;
  return static_cast<uint16_t>(base + (LandMap % 1000) * 100 + 2 * number - 1);
}

void Ttolv_homeHandle::SelectCurrentHouse() {
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  for (size_t i = 0; i < FMapHouses.size(); ++i) {
    Rtolv_EmptySpace& house = FMapHouses[i];
    if (house.GroundMap != map && house.UpperMap != map) continue;
    FCurrentHouse = static_cast<uint8_t>(i);
    house.LoanInstalments = FLoanInstalments;
    FCurrent = house;
    FOwnerId = house.OwnerId;
    FTenantId = house.TenantId;
    return;
  }
}
