#pragma once
// The gathering tools and the seeds: the tool items of each resource kind of
// the outdoor work areas, and the item ranges that are sown. The work cursor,
// the start of gathering work, its continuation, the automatic work types
// and the tools' reach all read these.
#include <array>
#include <cstdint>

// The resource kinds of the work areas: 1 trees, 2 water, 3 rock, 4 farm field.
enum : uint8_t { kResourceNone = 0, kResourceTrees = 1, kResourceWater = 2, kResourceRock = 3, kResourceField = 4 };

inline constexpr std::array<uint16_t, 6> kAxeTools = {45010, 45023, 45035, 45039, 45403, 45423};
inline constexpr std::array<uint16_t, 7> kRodTools = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
inline constexpr std::array<uint16_t, 6> kPickTools = {45007, 45021, 45034, 45038, 45401, 45421};
inline constexpr std::array<uint16_t, 9> kHoeTools = {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428};

// The resource kind the tool gathers (axe 1, rod 2, pick 3, hoe 4); 0 for
// any other item.
uint8_t ToolResourceKind(uint16_t ItemId);
inline bool IsHoeTool(uint16_t ItemId) {
  return ToolResourceKind(ItemId) == kResourceField;
}
// A seed: 16121-16125, 44201-44205, 44211, 44218-44222, 44226-44229, 44231,
// 55001-55003, 55028-55048, 59601-59630, 59634-59663, 59667-59696.
bool IsSeedItem(uint16_t ItemId);
