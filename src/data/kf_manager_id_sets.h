#pragma once
// Fixed sets of skill ids, written as inclusive ranges in ascending order.
#include <algorithm>
#include <cstdint>
#include <span>

struct KFIdRange {
  int32_t Low;
  int32_t High;
};

inline bool InIdSet(std::span<const KFIdRange> set, int32_t id) {
  auto it = std::lower_bound(set.begin(), set.end(), id, [](const KFIdRange& r, int32_t v) { return r.High < v; });
  return it != set.end() && it->Low <= id;
}
