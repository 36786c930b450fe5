#include "features/housing/home_handle.h"

#include <algorithm>

Ttolv_homeHandle* vr_HomeHandle = nullptr;

bool Ttolv_homeHandle::IsHouseMapOpen(int32_t Map) const {
  return std::find(FOpenHouseMaps.begin(), FOpenHouseMaps.end(), Map) != FOpenHouseMaps.end();
}
