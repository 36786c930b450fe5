/*
 * Searches the fixed list from front to back for the map number.
 */
#include "data/closed_maps.h"

#include <algorithm>

bool IsClosedMap(int32_t MapId) {
  return std::find(kClosedMaps.begin(), kClosedMaps.end(), MapId) != kClosedMaps.end();
}
