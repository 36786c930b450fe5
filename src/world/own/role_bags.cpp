// The own character's bags and equipment lists and the operations on their
// entries: counting, adding, removing, finding and re-stating entries. Every
// operation works on the bag the item's kind chooses; scans run from index 0
// up to the bag's used length and the first match wins (bit 7 of a state byte
// is never compared).
#include <algorithm>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "platform/range_error.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace role_bags_detail {

using namespace entry_state;

constexpr uint16_t kWarningLetter = 58137;

// The escort goods of bag 3 (IsEscorting) and of bag 5.
bool IsBag3EscortGoods(uint16_t Id, uint16_t LastOfFourthRange) {
  // The end of the fourth range differs by caller: EscortGoodsKind passes 47161, IsEscorting and
  // IsBagEntryUsable pass 47160. Item 47161 thus has a goods kind but neither counts as escorting
  // nor blocks use.
  return (Id >= 47037 && Id <= 47072) || (Id >= 47085 && Id <= 47090) || (Id >= 47115 && Id <= 47138) ||
         (Id >= 47147 && Id <= LastOfFourthRange);
}
bool IsBag5EscortGoods(uint16_t Id) {
  return (Id >= 51019 && Id <= 51054) || (Id >= 51204 && Id <= 51209) || (Id >= 51283 && Id <= 51320) || Id == 51501;
}

int32_t Used(const Tvr_Role::TBag& Bag) {
  // The clamp keeps scans inside the entry array even if the stored length is negative or too
  // large.
  return std::clamp<int32_t>(Bag.UsedLength, 0, Tvr_Role::kBagEntries);
}

bool Matches(const BagEntry& E, uint16_t Id, uint16_t Value, uint8_t Durability, uint8_t State) {
  return E.ItemId == Id && E.Value == Value && E.Durability == Durability && Of(E.State) == State;
}

// Entries whose removal at state 20 also removes their shortcut.
bool HasShortcutHook(int32_t Bag, uint16_t Id, bool With48036) {
  // With48036 separates the two callers: RemoveBagItem also drops the shortcut of item 48036,
  // RemoveBagItems doesn't.
  if (Bag == 1) return Id == 16013 || Id == 16016 || Id == 16017 || Id == 16020;
  if (Bag == 3) return (Id >= 45001 && Id <= 45999) || (Id >= 54001 && Id <= 54010) || (With48036 && Id == 48036);
  return false;
}

int32_t CountTo16Bits(int64_t N) {
  return vd::Narrow<uint16_t>(N);
}

}  // namespace role_bags_detail

using namespace role_bags_detail;

// -- Bags and counts ----------------------------------------------------------------------

int32_t Tvr_Role::BagOfItem(uint16_t ItemId) {
  // Bags are numbered from 1 while FBags starts at 0, and 0 means that the item has no bag.
  // Callers must rule out 0 before they subtract one, or the index wraps around. The lists are
  // tried in order, so a kind found in two lists would go to the lower bag.
  const uint8_t kind = ItemRecordOfId(ItemId).Kind;
  if (IsItemKindOfList1(kind)) return 1;
  if (IsItemKindOfList2(kind)) return 2;
  if (IsItemKindOfList3(kind)) return 3;
  if (IsItemKindOfList4(kind)) return 4;
  if (IsItemKindOfList5(kind)) return 5;
  return 0;
}

// The bag part relies on FilledCount instead of a scan, so code that fills or empties an entry has
// to keep that counter in step. CountCarriedItems does scan, and it judges entries by IsCarried,
// so the two totals can differ.
int32_t Tvr_Role::ItemCountNoBag5() const {
  int32_t n = 0;
  for (const EquipSlot& e : FEquip) n += e.ItemId != 0 ? 1 : 0;
  for (size_t b = 0; b < 4; ++b) n += FBags[b].FilledCount;
  return n;
}

int32_t Tvr_Role::TotalItemCount() const {
  return ItemCountNoBag5() + FBags[4].FilledCount;
}

int32_t Tvr_Role::CountItemEntries(uint16_t ItemId) const {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return 0;
  const TBag& b = FBags[static_cast<size_t>(bag - 1)];
  int32_t n = 0;
  // Entries count in whatever state they are, also those waiting for an answer;
  // CountFreeItemEntries is the narrower count.
  for (int32_t k = 0; k < Used(b); ++k) n += b.Entries[static_cast<size_t>(k)].ItemId == ItemId ? 1 : 0;
  return n;
}

namespace role_bags_detail {
// Free entries of the item that pass Filter, in the item's bag; none in bag 5.
template <class F>
int32_t CountFree(const Tvr_Role& Role, uint16_t ItemId, F Filter) {
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  if (bag == 0 || bag == 5) return 0;
  const Tvr_Role::TBag& b = Role.FBags[static_cast<size_t>(bag - 1)];
  int64_t n = 0;
  for (int32_t k = 0; k < Used(b); ++k) {
    const BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId || !Filter(e)) continue;
    if (Of(e.State) == kFree || (bag == 3 && e.State == kBag3Free)) ++n;
  }
  return CountTo16Bits(n);
}
}  // namespace role_bags_detail

int32_t Tvr_Role::CountFreeItemEntries(uint16_t ItemId) const {
  return CountFree(*this, ItemId, [](const BagEntry&) { return true; });
}

int32_t Tvr_Role::CountItemExact(uint16_t ItemId, uint16_t Value, uint8_t Durability) const {
  return CountFree(*this, ItemId, [&](const BagEntry& e) { return e.Value == Value && e.Durability == Durability; });
}

int32_t Tvr_Role::CountItemWithDurability(uint16_t ItemId, uint8_t Durability) const {
  return CountFree(*this, ItemId, [&](const BagEntry& e) { return e.Durability == Durability; });
}

uint8_t Tvr_Role::Bag5ItemByte(uint16_t ItemId) const {
  if (BagOfItem(ItemId) != 5) return 0;
  const TBag& b = FBags[4];
  // The byte handed back is the durability of the first matching entry. A result of 0 can
  // therefore mean an entry with durability 0 as well as no entry.
  for (int32_t k = 0; k < Used(b); ++k)
    if (b.Entries[static_cast<size_t>(k)].ItemId == ItemId) return b.Entries[static_cast<size_t>(k)].Durability;
  return 0;
}

int32_t Tvr_Role::CountCarriedItems(bool WithoutBag5) const {
  int32_t n = 0;
  for (size_t bag = 0; bag < (WithoutBag5 ? 4u : 5u); ++bag)
    for (int32_t k = 0; k < Used(FBags[bag]); ++k) n += IsCarried(FBags[bag].Entries[static_cast<size_t>(k)]) ? 1 : 0;
  for (const EquipSlot& e : FEquip) n += e.ItemId != 0 ? 1 : 0;
  return n;
}

int32_t Tvr_Role::CarriedWeight() const {
  int32_t weight = 0;
  for (const TBag& b : FBags)
    for (int32_t k = 0; k < Used(b); ++k) {
      const BagEntry& e = b.Entries[static_cast<size_t>(k)];
      // An entry adds its record's weight once, whatever its Value is. Bag 5 is included, and worn
      // items are added after the bags.
      if (IsCarried(e)) weight += ItemRecordOfId(e.ItemId).Weight;
    }
  for (const EquipSlot& e : FEquip)
    if (e.ItemId != 0) weight += ItemRecordOfId(e.ItemId).Weight;
  return weight;
}

uint16_t Tvr_Role::MaxLoad() const {
  // Strength 20 and constitution 10, for example, give 20 * 5 + 10 * 3 = 130 before the additions
  // below.
  int32_t load = FStrength * 5 + FConstitution * 3;
  // Each pack item counts once, when ready for use.
  constexpr std::array<uint16_t, 3> kPackItems = {40331, 40515, 37387};
  std::array<bool, 3> found{};
  int32_t left = 3;
  const TBag& bag3 = FBags[2];
  for (int32_t k = 0; k < Used(bag3) && left > 0; ++k) {
    const BagEntry& e = bag3.Entries[static_cast<size_t>(k)];
    const uint8_t state = Of(e.State);
    // An entry is ready when its state is kFree or above 15; the states between are passed over.
    // HasReadyItem40333 uses the same test.
    if (state != kFree && state <= 15) continue;
    for (size_t i = 0; i < kPackItems.size(); ++i) {
      if (found[i] || e.ItemId != kPackItems[i]) continue;
      found[i] = true;
      load += 100;
      --left;
    }
  }
  // The bonus rises by 2 for every twelve levels, as the division drops the remainder: levels 13
  // to 24 give 2, and level 25 gives (12 / 12) * 2 + 2 = 4.
  if (MyFactionId() == 15 && FSectSkillLevel >= 13) load += ((FSectSkillLevel - 13) / 12) * 2 + 2;
  // FCurQPet counts from 1, and values outside the list add nothing.
  if (FCurQPet >= 1 && FCurQPet <= static_cast<int32_t>(FQPets.size()))
    load += FQPets[static_cast<size_t>(FCurQPet - 1)].Kind == 52008 ? 20 : 10;
  load += FBaseLoad;
  return vd::Narrow<uint16_t>(load);
}

// Filled entries slide down over the holes in one pass and keep their order. With entries A,
// empty, B, empty, C the first hole is 1, B moves to 1, C moves to 2 and UsedLength becomes 3.
// FilledCount stays as it is, since nothing is added or lost. Indices taken before the call may
// point at other entries afterwards.
void Tvr_Role::CloseBagGaps() {
  for (size_t bag = 0; bag < FBags.size(); ++bag) {
    TBag& b = FBags[bag];
    const int32_t used = Used(b);
    int32_t free = 0;
    while (free < used && b.Entries[static_cast<size_t>(free)].ItemId != 0) ++free;
    // Without a hole nothing has to move, and UsedLength is already right.
    if (free == used) continue;
    for (int32_t k = free + 1; k < used; ++k) {
      BagEntry& e = b.Entries[static_cast<size_t>(k)];
      if (e.ItemId == 0) continue;
      b.Entries[static_cast<size_t>(free)] = e;
      // Clearing the id is enough to empty the old place, because an entry counts as free when its
      // ItemId is 0.
      e.ItemId = 0;
      const BagEntry& moved = b.Entries[static_cast<size_t>(free)];
      // Belt slots refer to a bag entry by its index, so a moved entry on the belt needs its slot
      // pointed from the old index k to the new one. This has to run before free moves on, as free
      // still names the new place.
      if ((bag == 0 || bag == 2) && moved.State == kOnBelt)
        RepointBeltSlot(moved.ItemId, moved.Value, static_cast<uint16_t>(free), static_cast<uint16_t>(k),
                        moved.Durability);
      ++free;
    }
    b.UsedLength = free;
  }
}

void Tvr_Role::ClearBags() {
  for (TBag& b : FBags) b = TBag{};
  // The total is kept apart from the bags' own counts, so it has to be reset together with them;
  // AddBagItem refuses items by this total.
  FTotalFilled = 0;
  FBelt.fill(BeltSlot{});
  FEquip.fill(EquipSlot{});
}

void Tvr_Role::ClearExtraMarks() {
  // Only the mark in bit 7 goes; the state in the lower bits and the Extra value stay.
  for (TBag& b : FBags)
    for (int32_t k = 0; k < Used(b); ++k) b.Entries[static_cast<size_t>(k)].State &= 0x7F;
}

namespace role_bags_detail {
// The id of the first entry of the bag that Pick accepts, 0 when none.
template <class F>
const BagEntry* FirstOf(const Tvr_Role::TBag& Bag, F Pick) {
  // The result points into the bag itself, or is nullptr when nothing fits, which lets callers
  // look at the entry's other fields. It mustn't be kept across CloseBagGaps or a removal.
  for (int32_t k = 0; k < Used(Bag); ++k)
    if (Pick(Bag.Entries[static_cast<size_t>(k)])) return &Bag.Entries[static_cast<size_t>(k)];
  return nullptr;
}
uint16_t IdWhenDurable(const BagEntry* E) {
  // Durability 0 is treated like no item at all, and no later entry is tried in its place.
  return E && E->Durability != 0 ? E->ItemId : 0;
}
}  // namespace role_bags_detail

uint16_t Tvr_Role::EscortGoodsKind() const {
  const BagEntry* e = FirstOf(FBags[2], [](const BagEntry& x) { return IsBag3EscortGoods(x.ItemId, 47161); });
  // Bag 5 is searched only when bag 3 holds no goods whatsoever. Goods with durability 0 in bag 3
  // thus give 0, even if bag 5 has goods with durability left.
  if (!e) e = FirstOf(FBags[4], [](const BagEntry& x) { return IsBag5EscortGoods(x.ItemId); });
  return IdWhenDurable(e);
}

uint16_t Tvr_Role::MercenaryContractItem() const {
  return IdWhenDurable(FirstOf(FBags[2], [](const BagEntry& x) { return x.ItemId >= 43001 && x.ItemId <= 43010; }));
}

uint16_t Tvr_Role::QPetItemInBag() const {
  return IdWhenDurable(FirstOf(FBags[4], [](const BagEntry& x) { return x.ItemId >= 52001 && x.ItemId <= 52019; }));
}

uint8_t Tvr_Role::Bag5MarkItem() const {
  const BagEntry* e = FirstOf(FBags[4], [](const BagEntry& x) { return x.ItemId == 50060 || x.ItemId == 50521; });
  if (!e) return 0;
  // Whichever of the two items lies first in the bag decides the answer when both are there.
  return e->ItemId == 50060 ? 1 : 2;
}

bool Tvr_Role::HasReadyItem40333() const {
  return FirstOf(FBags[2], [](const BagEntry& x) {
           return x.ItemId == 40333 && (Of(x.State) == kFree || Of(x.State) > 15);
         }) != nullptr;
}

// -- Adding, finding and removing entries -----------------------------------------------

bool Tvr_Role::HasItemCountEx(int32_t ItemId, int32_t Mode, int32_t N, bool FullDurabilityOnly) const {
  // The range test must come before the cast, which would otherwise wrap: 65537 would be looked up
  // as item 1.
  if (ItemId < 0 || ItemId > UINT16_MAX) return false;
  const auto id = static_cast<uint16_t>(ItemId);
  const int32_t bag = BagOfItem(id);
  int32_t count = 0;
  if (bag != 0) {
    const uint8_t full = ItemRecordOfId(id).FullDurability;
    const TBag& b = FBags[static_cast<size_t>(bag - 1)];
    for (int32_t k = 0; k < Used(b); ++k) {
      const BagEntry& e = b.Entries[static_cast<size_t>(k)];
      if (e.ItemId != id) continue;
      const uint8_t s = Of(e.State);
      // Which states count depends on the bag: kUnequipped only in bags 1 and 2, kBag3Free only in
      // bag 3, kFree and kOnBelt in all of them.
      const bool usable = s == kFree || s == kOnBelt || (s == kUnequipped && bag <= 2) || (s == kBag3Free && bag == 3);
      if (usable && (!FullDurabilityOnly || e.Durability == full)) ++count;
    }
  }
  // Worn pieces are added even when the item has no bag, and FullDurabilityOnly doesn't apply to
  // them.
  for (const EquipSlot& e : FEquip) count += e.ItemId == id ? 1 : 0;
  return CompareSigned64(count, Mode, N);
}

// A positive Delta adds that many separate entries at full durability through AddBagItem, which
// turns away those that don't fit. A negative Delta removes entries in two passes, and Value plays
// no part in choosing them.
void Tvr_Role::ChangeItemCount(uint16_t ItemId, int32_t Delta, uint16_t Value) {
  if (Delta > 0) {
    const uint8_t full = ItemRecordOfId(ItemId).FullDurability;
    for (int32_t i = 0; i < Delta; ++i) AddBagItem(ItemId, Value, full, kFree);
    return;
  }
  if (Delta == 0) return;
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  // The negation is done in 64 bits because the lowest 32-bit number has no positive counterpart
  // in 32 bits.
  const int64_t owed = -static_cast<int64_t>(Delta);
  int64_t removed = 0;
  for (int32_t k = 0; k < Used(b) && removed < owed; ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId) continue;
    const uint8_t s = Of(e.State);
    if (s == kOnBelt) {
      // The belt slot that shows this entry is emptied along with it. The loop stops at the first
      // slot with equal id, value and durability, so a second identical slot keeps its item.
      for (BeltSlot& slot : FBelt) {
        if (slot.ItemId == e.ItemId && slot.Value == e.Value && slot.Durability == e.Durability) {
          slot.ItemId = 0;
          break;
        }
      }
    } else if (s != kFree) {
      continue;
    }
    e.ItemId = 0;
    ++removed;
  }
  // The second pass takes entries in state kCarried21, and only if the first came up short. For a
  // Delta of -3 with two free entries and one in kCarried21, the first pass removes two and this
  // one the third.
  if (removed < owed && bag <= 4) {
    for (int32_t k = 0; k < Used(b) && removed < owed; ++k) {
      BagEntry& e = b.Entries[static_cast<size_t>(k)];
      if (e.ItemId != ItemId || Of(e.State) != kCarried21) continue;
      e.ItemId = 0;
      e.State = 0;
      ++removed;
    }
  }
  // The counters drop by what was really removed, which may be less than was asked for. UsedLength
  // stays, so the holes remain until AddBagItem refills them or CloseBagGaps closes them.
  b.FilledCount -= static_cast<int32_t>(removed);
  FTotalFilled -= static_cast<int32_t>(removed);
}

// Returns 1 when the entry was stored and 0 when it was refused, in which case no bag or counter
// has changed.
int32_t Tvr_Role::AddBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  // Items of group 1 are refused as long as any equipment slot is in state kEquipSent.
  if (SpecialItemGroup(ItemId) == 1)
    for (const EquipSlot& e : FEquip)
      if (e.State == kEquipSent) return 0;
  // The limit applies to all bags together, although each bag has room for kBagEntries by itself.
  if (FTotalFilled >= kBagEntries) return 0;
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return 0;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  int32_t index = 0;
  while (index < Used(b) && b.Entries[static_cast<size_t>(index)].ItemId != 0) ++index;
  // A hole is reused before the bag grows: with a used length of 5 and a hole at 2 the item goes
  // to 2 and the length stays 5. Only a bag without holes gets a new entry at its end, and the
  // check stops a write past the array.
  if (index == Used(b)) {
    vd::CheckIndex(index, 0, kBagEntries - 1);
    ++b.UsedLength;
  }
  BagEntry& e = b.Entries[static_cast<size_t>(index)];
  e.ItemId = ItemId;
  e.Value = Value;
  e.Durability = Durability;
  e.Written = 1;
  e.State = State;
  ++b.FilledCount;
  ++FTotalFilled;
  // Adding to bag 5 leaves FLastBag at its former value.
  if (bag <= 4) FLastBag = static_cast<uint8_t>(bag);
  if (bag == 3 && (ItemId == 48012 || ItemId == 48015)) {
    if (Tvr_Man* own = OwnMan()) own->FBankItemIndex = index;
  }
  return 1;
}

int32_t Tvr_Role::RemoveBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  uint8_t state = State;
  // For group 1 a Value of 1000, or a pair that combines to 1000, makes the search use kEquipSent
  // instead of the given state, provided an equipment slot is in that state. Value 7 with
  // durability 232 qualifies: 7 & 3 is 3, and 3 * 256 + 232 = 1000. Value 3 itself is excluded.
  if (SpecialItemGroup(ItemId) == 1 && (Value == 1000 || (Value != 3 && (Value & 3) * 256 + Durability == 1000)))
    for (const EquipSlot& e : FEquip)
      if (e.State == kEquipSent) {
        state = kEquipSent;
        break;
      }
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return 0;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = 0; k < Used(b); ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (!Matches(e, ItemId, Value, Durability, state)) continue;
    e.ItemId = 0;
    --b.FilledCount;
    --FTotalFilled;
    // Only the id has been cleared so far, so the entry's state, value and durability can still be
    // read here. The id has to come from the parameter.
    if (Of(e.State) == kOnBelt && HasShortcutHook(bag, ItemId, true))
      RemoveEntryShortcut(ItemId, e.Value, e.Durability, static_cast<uint16_t>(k));
    return 1;
  }
  return 0;
}

// Removes up to N equal entries and stops quietly when there are fewer. The given state is used as
// it is, without the kEquipSent replacement of RemoveBagItem.
void Tvr_Role::RemoveBagItems(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, int32_t N) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  int32_t removed = 0;
  for (int32_t k = 0; k < Used(b) && removed < N; ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (!Matches(e, ItemId, Value, Durability, State)) continue;
    e.ItemId = 0;
    --b.FilledCount;
    --FTotalFilled;
    ++removed;
    if (Of(e.State) == kOnBelt && HasShortcutHook(bag, ItemId, false))
      RemoveEntryShortcut(ItemId, e.Value, e.Durability, static_cast<uint16_t>(k));
  }
}

void Tvr_Role::RemoveItemsInState(uint16_t ItemId, uint8_t State, int32_t N) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  int32_t removed = 0;
  for (int32_t k = 0; k < Used(b) && removed < N; ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    // Value and durability are ignored here, so entries of the item that differ in them are
    // removed alike, lowest index first.
    if (e.ItemId != ItemId || Of(e.State) != State) continue;
    e.ItemId = 0;
    --b.FilledCount;
    --FTotalFilled;
    ++removed;
  }
}

void Tvr_Role::RemoveItemsByClass(uint8_t PlaceMask, uint8_t ClassByte, uint8_t Options) {
  const uint16_t school = MyFactionId();
  // An item is hit when its UseClass equals ClassByte. Bit 0 of Options narrows this to records
  // whose PoisonLevel equals the own faction id.
  auto hit = [&](uint16_t Id) {
    if (Id == 0) return false;
    const Item3Record& r = ItemRecordOfId(Id);
    if (r.UseClass != ClassByte) return false;
    return (Options & 1) == 0 || r.PoisonLevel == school;
  };
  // Bags 1 to 4 use bits 1, 2, 4 and 8, but bag 5 uses 32, since 16 stands for the waist pack. A
  // PlaceMask of 37 is 1 + 4 + 32 and clears bags 1, 3 and 5.
  constexpr std::array<uint8_t, 5> kBagMasks = {1, 2, 4, 8, 32};
  for (size_t bag = 0; bag < FBags.size(); ++bag) {
    if ((PlaceMask & kBagMasks[bag]) == 0) continue;
    TBag& b = FBags[bag];
    for (int32_t k = 0; k < Used(b); ++k) {
      BagEntry& e = b.Entries[static_cast<size_t>(k)];
      if (!hit(e.ItemId)) continue;
      e = BagEntry{};
      --b.FilledCount;
      --FTotalFilled;
    }
  }
  // The waist pack, equipment and belt have no part in FilledCount or FTotalFilled, so no counter
  // changes for them.
  if (PlaceMask & 16)
    for (WaistSlot& slot : FWaistPack)
      if (hit(slot.ItemId)) slot.ItemId = 0;
  if (PlaceMask & 64)
    for (EquipSlot& e : FEquip)
      if (hit(e.ItemId)) e = EquipSlot{};
  if (PlaceMask & 128)
    for (BeltSlot& e : FBelt)
      if (hit(e.ItemId)) e = BeltSlot{};
}

void Tvr_Role::RemoveBagEntry(int32_t Bag, int32_t Index) {
  // Bag 5 is outside the accepted range here, unlike in IsBagEntryUsable. An empty entry, or one
  // in a state other than kFree, is left alone without any sign to the caller.
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  TBag& b = FBags[static_cast<size_t>(Bag - 1)];
  BagEntry& e = b.Entries[static_cast<size_t>(Index)];
  if (e.ItemId == 0 || Of(e.State) != kFree) return;
  e.ItemId = 0;
  --b.FilledCount;
  --FTotalFilled;
}

int32_t Tvr_Role::ClearEntryState(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return 0;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = 0; k < Used(b); ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (!Matches(e, ItemId, Value, Durability, State)) continue;
    // The lower bits equal State at this point, so subtracting it leaves just the mark in bit 7: a
    // stored 131 with State 3 becomes 128.
    e.State = static_cast<uint8_t>(e.State - State);
    return 1;
  }
  return 0;
}

void Tvr_Role::EndItemState3(uint16_t ItemId, uint16_t Value, uint8_t Durability, bool Accepted) {
  // Accepting keeps the item and ends its waiting state; refusing takes the entry out of the bag
  // again.
  if (Accepted)
    ClearEntryState(ItemId, Value, Durability, kPickedUp);
  else
    RemoveBagItem(ItemId, Value, Durability, kPickedUp);
}

// The answer works the other way round than in EndItemState3: here acceptance removes the entry
// and refusal keeps it.
void Tvr_Role::EndItemState19(uint16_t ItemId, uint16_t Value, uint8_t Durability, bool Accepted) {
  if (!Accepted) {
    ClearEntryState(ItemId, Value, Durability, kDropSent);
    return;
  }
  // If no entry is waiting in kDropSent, an equal free entry is removed instead, so an accepted
  // drop still takes one item from the bag.
  if (RemoveBagItem(ItemId, Value, Durability, kDropSent) == 0) RemoveBagItem(ItemId, Value, Durability, kFree);
}

void Tvr_Role::SetEntryExtraValue(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Extra) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = 0; k < Used(b); ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId || e.Value != Value || e.Durability != Durability) continue;
    // There is no return in this loop, so every equal entry gets the mark and the value, whatever
    // its state.
    e.State |= kExtraBit;
    e.Extra = Extra;
  }
}

// Only entries on the belt are found. Bag and Index are written on success alone, so the caller
// must not read them after false.
bool Tvr_Role::FindBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t& Bag, int32_t& Index) const {
  const int32_t bag = BagOfItem(ItemId);
  if (bag < 1 || bag > 4) return false;
  const TBag& b = FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = 0; k < Used(b); ++k) {
    if (!Matches(b.Entries[static_cast<size_t>(k)], ItemId, Value, Durability, kOnBelt)) continue;
    Bag = bag;
    Index = k;
    return true;
  }
  return false;
}

bool Tvr_Role::IsBagEntryUsable(int32_t Bag, int32_t Index) const {
  vd::CheckIndex(Bag, 1, 5);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  const BagEntry& e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  if (e.ItemId == 0 || Of(e.State) >= 16) return false;
  // The escort goods of bag 3 can't be used even when their state would allow it.
  return !(Bag == 3 && IsBag3EscortGoods(e.ItemId, 47160));
}

bool Tvr_Role::IsBagEntryWithExtra(int32_t Bag, int32_t Index) const {
  vd::CheckIndex(Bag, 1, 5);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  const BagEntry& e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  if (e.ItemId == 0 || (e.State & kExtraBit) == 0 || Of(e.State) >= 16) return false;
  // In bag 3 only kinds up to 39 qualify; other bags have no such limit.
  return !(Bag == 3 && ItemRecordOfId(e.ItemId).Kind > 39);
}

// Durability isn't looked at, so this can be true while EscortGoodsKind returns 0 for worn-out
// goods.
bool Tvr_Role::IsEscorting() const {
  return FirstOf(FBags[2], [](const BagEntry& x) { return IsBag3EscortGoods(x.ItemId, 47160); }) ||
         FirstOf(FBags[4], [](const BagEntry& x) { return IsBag5EscortGoods(x.ItemId); });
}

// This search changes the bag: an entry found in bag 4 is set to kUseSent, with its mark in bit 7
// kept, while one in bag 3 stays as it was. The first entry with the id is taken in any state, and
// Value and Durability are filled only on success.
bool Tvr_Role::FindWorkItem(uint16_t ItemId, uint16_t& Value, uint8_t& Durability) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag != 3 && bag != 4) return false;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = 0; k < Used(b); ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId) continue;
    Value = e.Value;
    Durability = e.Durability;
    if (bag == 4) e.State = static_cast<uint8_t>((e.State & kExtraBit) | kUseSent);
    return true;
  }
  return false;
}
