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

bool Ttolv_HighLevelSkill::Bag56Full(int32_t Mode) const {
  if (!vr_Role1 || (Mode != 1 && Mode != 2)) return false;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId >= 56000 && e.ItemId <= 56999) ++n;
  return Mode == 1 ? n > 14 : n >= 20;
}

int32_t Ttolv_HighLevelSkill::CountBagItem(uint16_t ItemId) const {
  if (!vr_Role1) return 0;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId == ItemId) ++n;
  return n;
}
