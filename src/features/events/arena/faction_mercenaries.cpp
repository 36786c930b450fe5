/*
 * Builds the 20-entry mercenary list once, on the first call, from the hiring table; entry k gets
 * id kHireFighterNpcBase + k + 1, so the table's order fixes the ids.
 */
#include "features/events/arena/faction_mercenaries.h"

#include "features/events/famous_fight_tables.h"

static_assert(kHireFighterCount == 20, "the mercenary list has one entry per fighter for hire");

const std::array<TFactionMercenary, 20>& FactionMercenaryList() {
  static const std::array<TFactionMercenary, 20> list = [] {
    std::array<TFactionMercenary, 20> made;
    for (size_t k = 0; k < made.size(); ++k) {
      made[k].Name = FightTableText(HireFighters[k].Name);
      made[k].Id = kHireFighterNpcBase + static_cast<int32_t>(k) + 1;
    }
    return made;
  }();
  return list;
}
