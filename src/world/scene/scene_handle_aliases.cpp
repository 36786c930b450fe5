// Map ids that read the scene entry of another map: the copies of a base
// scene (stage maps, numbered house interiors and others). Only the entry is
// shared; the map id the rest of the program uses stays.
#include <algorithm>
#include <iterator>

#include "world/scene/scene_handle.h"

namespace scene_alias_detail {

// Runs of consecutive map ids and the scene each reads, in increasing order
// of map id. No scene of the table is itself a map of the table, so one
// lookup is final.
struct TSceneAlias {
  int32_t FirstMap;
  int32_t LastMap;
  int32_t Scene;
};

constexpr TSceneAlias kSceneAliases[] = {
    {67, 69, 15},          {10804, 10811, 10802}, {10823, 10823, 10800}, {13000, 13000, 1802},  {13020, 13020, 2607},
    {13040, 13040, 3602},  {15319, 15320, 15028}, {15433, 15433, 15028}, {15451, 15451, 15028}, {17176, 17195, 17152},
    {17196, 17215, 17153}, {17216, 17235, 17154}, {17236, 17255, 17155}, {17256, 17275, 17156}, {17276, 17295, 17157},
    {17296, 17315, 17158}, {17370, 17379, 2410},  {17380, 17389, 15045}, {21001, 21009, 21000}, {22001, 22006, 22000},
};

static_assert(std::is_sorted(std::begin(kSceneAliases), std::end(kSceneAliases),
                             [](const TSceneAlias& a, const TSceneAlias& b) { return a.LastMap < b.FirstMap; }));

}  // namespace scene_alias_detail

void TVQ_SceneHandle::ResolveSceneId(int32_t& Id) {
  using scene_alias_detail::kSceneAliases;
  const auto* it =
      std::lower_bound(std::begin(kSceneAliases), std::end(kSceneAliases), Id,
                       [](const scene_alias_detail::TSceneAlias& run, int32_t id) { return run.LastMap < id; });
  if (it != std::end(kSceneAliases) && Id >= it->FirstMap) Id = it->Scene;
}
