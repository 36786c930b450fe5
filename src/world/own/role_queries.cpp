// Small queries and actions on the own character for the windows of other
// subsystems: craft-skill levels, belt counts, the special-art points, the
// total combat experience, the sorting of item lists 1..4, the use of an item
// by id, the base load and the stage controller's item records.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/stage_ctrl.h"
#include "features/growth/list_menus.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"

namespace role_queries_detail {

// The list (1..4) of an item by the kind code of its record; 0 for none.
int32_t QueryListOfItem(uint16_t ItemId) {
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  return bag >= 1 && bag <= 4 ? bag : 0;
}

uint16_t WordAt(const std::array<uint8_t, Tvr_StageCtrl::kItemRecordBytes>& R, size_t At) {
  return static_cast<uint16_t>(R[At] | (R[At + 1] << 8));
}

}  // namespace role_queries_detail

uint16_t Tvr_Role::CraftSkillLevel(uint8_t Group, uint8_t Code) const {
  for (const TCraftSkill& c : FWorkSkillsB) {
    if (c.Code != Code) continue;
    if (Group == 0 ? c.Level != 0 : c.Group == Group) return c.Level;
  }
  return 0;
}

uint8_t Tvr_Role::CraftSkillIndex(uint8_t Group, uint8_t Code) const {
  for (size_t i = 0; i < FWorkSkillsB.size(); ++i) {
    const TCraftSkill& c = FWorkSkillsB[i];
    if (c.Code == Code && (Group == 0 || c.Group == Group)) return static_cast<uint8_t>(i);
  }
  return 255;
}

uint16_t Tvr_Role::CountBeltStateItems(uint16_t ItemId) const {
  const int32_t list = role_queries_detail::QueryListOfItem(ItemId);
  if (list == 0) return 0;
  uint16_t n = 0;
  for (const BagEntry& e : FBags[static_cast<size_t>(list - 1)].Entries)
    if (e.ItemId == ItemId && entry_state::Of(e.State) == entry_state::kOnBelt) ++n;
  return n;
}

uint16_t Tvr_Role::CountBeltStateEntries(uint16_t ItemId, uint16_t Value, uint8_t Durability) const {
  const int32_t list = role_queries_detail::QueryListOfItem(ItemId);
  if (list == 0) return 0;
  uint16_t n = 0;
  for (const BagEntry& e : FBags[static_cast<size_t>(list - 1)].Entries)
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == Durability &&
        entry_state::Of(e.State) == entry_state::kOnBelt)
      ++n;
  return n;
}

uint16_t Tvr_Role::SpecialArtPointTotal() const {
  uint16_t total = 0;
  for (uint8_t p : FSpecialSkillPoints) total = static_cast<uint16_t>(total + p);
  return total;
}

int64_t Tvr_Role::RoleTotalCombatExp() const {
  const int64_t overflow = vr_StageCtrl ? vr_StageCtrl->FCombatExpOverflow : 0;
  return overflow * 2000000000LL + static_cast<int64_t>(FCombatExp);
}

void Tvr_Role::SortItemLists() {
  for (size_t bag = 0; bag < 4; ++bag) {
    TBag& b = FBags[bag];
    const int32_t used = std::min(std::max(b.UsedLength, 0), kBagEntries);
    // Where each entry came from, so that the belt can follow the entries
    // it names.
    std::array<uint16_t, kBagEntries> from{};
    for (int32_t k = 0; k < used; ++k) from[static_cast<size_t>(k)] = static_cast<uint16_t>(k);
    for (int32_t i = 0; i < used; ++i) {
      for (int32_t j = i + 1; j < used; ++j) {
        BagEntry& a = b.Entries[static_cast<size_t>(i)];
        BagEntry& c = b.Entries[static_cast<size_t>(j)];
        if (a.ItemId == 0 || entry_state::Of(a.State) == entry_state::kUseSent ||
            (c.ItemId != 0 && c.ItemId < a.ItemId)) {
          std::swap(a, c);
          std::swap(from[static_cast<size_t>(i)], from[static_cast<size_t>(j)]);
        }
      }
    }
    if (bag != 0 && bag != 2) continue;
    // The belt and every shortcut page name entries of bags 1 and 3 by item,
    // value, durability and index: each slot that named a moved entry
    // follows it, whichever page it is on. One pass from the old places, so
    // that two entries that changed places are not mistaken for each other.
    std::array<int32_t, kBagEntries> to;
    to.fill(-1);
    for (int32_t k = 0; k < used; ++k) {
      const uint16_t old = from[static_cast<size_t>(k)];
      if (b.Entries[static_cast<size_t>(k)].ItemId != 0 && old != k) to[old] = k;
    }
    auto follow = [&](BeltSlot& Slot) {
      if (Slot.KindFlag == 0 || Slot.EntryIndex >= kBagEntries) return false;
      const int32_t target = to[Slot.EntryIndex];
      if (target < 0) return false;
      const BagEntry& e = b.Entries[static_cast<size_t>(target)];
      if (e.ItemId != Slot.ItemId || e.Value != Slot.Value || e.Durability != Slot.Durability) return false;
      Slot.EntryIndex = static_cast<uint16_t>(target);
      return true;
    };
    for (BeltSlot& slot : FBelt) follow(slot);
    for (int32_t page = 1; page <= kShortcutPages; ++page)
      for (int32_t s = 0; s < kBeltSlots; ++s) {
        BeltSlot copy = shortcut_pages::Read(page, s);
        if (follow(copy)) shortcut_pages::Write(page, s, copy);
      }
  }
}

void Tvr_Role::UseItemById(int32_t Mode, uint16_t ItemId) {
  auto useFrom = [&](int32_t Bag) {
    const TBag& b = FBags[static_cast<size_t>(Bag - 1)];
    for (int32_t k = 0; k < kBagEntries; ++k) {
      if (b.Entries[static_cast<size_t>(k)].ItemId != ItemId) continue;
      UseBagEntry(Bag, k);
      return true;
    }
    return false;
  };
  if (ItemId == 0) return;
  switch (Mode) {
    case 1:
      useFrom(3);
      break;
    case 2:
      useFrom(4);
      break;
    case 3:
      if (!useFrom(3)) useFrom(4);
      break;
    default:
      break;
  }
}

void Tvr_Role::SetMaxLoadBase(uint16_t Value) {
  SetAttributeByCondition(53, Value);
}

uint8_t Tvr_Role::CountFilledItemRecords() const {
  if (!vr_StageCtrl) return 0;
  uint8_t n = 0;
  for (size_t r = 0; r < 20; ++r)
    if (role_queries_detail::WordAt(vr_StageCtrl->AncientWeaponTable[r], 6) != 0) ++n;
  return n;
}

void Tvr_Role::OfferWornItemChoice() const {
  using role_queries_detail::WordAt;
  if (!vr_StageCtrl) return;
  const EquipSlot& worn = FEquip[5];
  for (const auto& r : vr_StageCtrl->AncientWeaponTable) {
    if (WordAt(r, 6) != worn.ItemId || WordAt(r, 0) != worn.Value) continue;
    if ((r[9] == 11 || r[11] == 11) && WordAt(r, 23) == 0) FillListMenu(0, 23, std::to_string(WordAt(r, 0)));
    return;
  }
}
