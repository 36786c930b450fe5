/*
 * Sorts item ids into work categories: ToolResourceKind matches a tool against the four tool
 * lists, and IsSeedItem matches an id against ranges of seeds.
 */
#include "data/work_tools.h"

#include <algorithm>

namespace {

struct TItemRange {
  uint16_t First, Last;
};

// Both ends belong to a range, so {44211, 44211} is a single id, while 59631..59633 fall between
// two ranges and are no seeds.
constexpr std::array<TItemRange, 11> kSeedRanges = {{{16121, 16125},
                                                     {44201, 44205},
                                                     {44211, 44211},
                                                     {44218, 44222},
                                                     {44226, 44229},
                                                     {44231, 44231},
                                                     {55001, 55003},
                                                     {55028, 55048},
                                                     {59601, 59630},
                                                     {59634, 59663},
                                                     {59667, 59696}}};

template <size_t N>
bool Listed(const std::array<uint16_t, N>& List, uint16_t Id) {
  return std::find(List.begin(), List.end(), Id) != List.end();
}

}  // namespace

uint8_t ToolResourceKind(uint16_t ItemId) {
  // The lists are tried in turn and the first hit decides; an id in none of them gives
  // kResourceNone.
  if (Listed(kAxeTools, ItemId)) return kResourceTrees;
  if (Listed(kRodTools, ItemId)) return kResourceWater;
  if (Listed(kPickTools, ItemId)) return kResourceRock;
  if (Listed(kHoeTools, ItemId)) return kResourceField;
  return kResourceNone;
}

bool IsSeedItem(uint16_t ItemId) {
  return std::any_of(kSeedRanges.begin(), kSeedRanges.end(),
                     [ItemId](const TItemRange& r) { return ItemId >= r.First && ItemId <= r.Last; });
}
