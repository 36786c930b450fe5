#include "features/professions/high_level_skill.h"

#include "world/own/role.h"

Ttolv_HighLevelSkill* vr_HighLevelSkill = nullptr;

bool Ttolv_HighLevelSkill::Bag57Full() const {
  if (!vr_Role1) return false;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId >= 57001 && e.ItemId <= 57499) ++n;
  return n >= 20;
}
