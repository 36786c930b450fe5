/*
 * Works out which headquarters the own man stands in and fills item grids from the own bags. The
 * map helpers turn a map id into a headquarters number, and a grid is emptied separately, since
 * filling only adds to it.
 */
#include "features/growth/headquarters_kit.h"

#include "ui/marn_grid.h"
#include "world/own/role.h"
#include "world/people/man.h"

uint16_t OwnHeadquartersMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? static_cast<uint16_t>(own->NowMap) : 0;
}

bool IsHeadquartersMap(uint16_t Map) {
  return Map >= 9601 && Map <= 9613;
}

int32_t HeadquartersNumber(uint16_t Map) {
  if (!IsHeadquartersMap(Map)) return 0;
  const int32_t n = Map % 9600;
  // Maps 9601 to 9605 give 1 to 5, and 9606 to 9613 give 1 to 8, so numbers 1 to 5 each have two
  // maps.
  return n > 5 ? n - 5 : n;
}

void EmptyGridTabs(TMarn_Grid& Grid) {
  for (auto& list : Grid.Lists) list.clear();
  for (uint16_t& count : Grid.Counts) count = 0;
}

void PutBagEntries(TMarn_Grid& Grid, int32_t Bag, int32_t Tab, const std::function<bool(const BagEntry&)>& Accept) {
  if (!vr_Role1 || Bag < 1 || Bag > static_cast<int32_t>(vr_Role1->FBags.size())) return;
  for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries)
    if (e.ItemId != 0 && Accept(e)) Grid.PutItem(Tab, e.ItemId, e.Value, e.Durability, e.State);
}
