#pragma once
// The assistant's own requests and fixed lists: the place move and the
// materials it hands in to the organisation.
#include <array>
#include <cstdint>

// The request to move the own character to a stored place (193, 3, 2): the
// guard value, the place's position in the place file, the map as 16 bits,
// x and y. It carries no serial and no check byte.
void SendPlugInMoveMap(int32_t PlaceIndex, uint16_t MapId, int32_t X, int32_t Y);

// The materials of the hand-in list, in list order (GBK), and the item each
// stands for.
struct PlugInMaterial {
  const char* Name;
  uint16_t ItemId;
};
const std::array<PlugInMaterial, 4>& PlugInMaterialNames();

// The headquarters products of the automatic synthesis list, in list order.
// The first eleven are listed but never requested.
const std::array<uint16_t, 34>& PlugInSynthesisProducts();
inline constexpr uint16_t kPlugInUnrequestedFirst = 49053, kPlugInUnrequestedLast = 49063;
