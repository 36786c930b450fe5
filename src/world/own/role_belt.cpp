// The belt (8 shortcut slots of the control bar) and the 50 shortcut pages
// behind it. A bag entry is in state 20 exactly while one belt or page slot
// names it: every way onto the belt sets the state, every way off it returns
// the entry to state 0 (or the entry is removed).
#include <array>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "windows/control/shortcut_pages.h"

namespace role_belt_detail {

using namespace entry_state;

// Excluded from IsKindToolItem by id, whatever kind its record carries.
constexpr uint16_t kNoToolKindException = 45005;
constexpr uint8_t kToolKindCode = 35;
constexpr uint16_t kBeltToolItem = 48005;
constexpr uint16_t kPageIndexedTool = 48036;
// For these ids the removal code compares id, value and durability only and ignores the entry
// index.
constexpr std::array<uint16_t, 5> kAnyIndexShortcutItems = {16013, 16016, 16017, 16020, 58216};

bool IsKindToolItem(uint16_t Id) {
  return Id != kNoToolKindException && ItemRecordOfId(Id).Kind == kToolKindCode;
}

bool MatchesAnyIndex(uint16_t Id) {
  for (uint16_t id : kAnyIndexShortcutItems)
    if (id == Id) return true;
  return false;
}

// Replaces the state but keeps kExtraBit, so whatever that bit records about the entry survives
// the move onto the belt.
void SetOnBelt(BagEntry& E) {
  E.State = static_cast<uint8_t>((E.State & kExtraBit) | kOnBelt);
}

}  // namespace role_belt_detail

using namespace role_belt_detail;

// Takes the first free slot of the current page, turning pages forward while the belt is full. On
// the last page it searches all pages from 1 and jumps to the first gap. Returns the slot on the
// page that is then current, or -1 when every page slot is taken. The current page may have
// changed by the time it returns.
int32_t Tvr_Role::PutOnBelt(int32_t Bag, int32_t Index) {
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  BagEntry& e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  // One pass per page at most, plus the jump back from page 50.
  for (int32_t pass = 0; pass <= kShortcutPages + 1; ++pass) {
    for (int32_t s = 0; s < kBeltSlots; ++s) {
      BeltSlot& b = FBelt[static_cast<size_t>(s)];
      if (b.ItemId != 0) continue;
      const int32_t page = shortcut_pages::Current();
      b.ItemId = e.ItemId;
      b.Value = e.Value;
      b.Durability = e.Durability;
      b.KindFlag = 1;
      if (Bag != 3)
        b.ToolFlag = 0;
      else if (IsKindToolItem(e.ItemId) || e.ItemId == kBeltToolItem)
        b.ToolFlag = 1;
      b.EntryIndex = static_cast<uint16_t>(Index);
      b.Page = static_cast<uint8_t>(page);
      SetOnBelt(e);
      // Starts from the stored page record, so fields not assigned below, such as ToolFlag, keep
      // the value the page already had.
      BeltSlot copy = shortcut_pages::Read(page, s);
      copy.ItemId = b.ItemId;
      copy.Value = b.Value;
      copy.Durability = b.Durability;
      copy.KindFlag = b.KindFlag;
      copy.EntryIndex = b.EntryIndex;
      copy.Page = b.Page;
      shortcut_pages::Write(page, s, copy);
      return s;
    }
    if (shortcut_pages::Current() < kShortcutPages) {
      shortcut_pages::Next(*this);
      // The page just turned to may be full as well, so the slot scan starts over from slot 0.
      continue;
    }
    int32_t page = 0, slot = 0;
    if (!FindFreeShortcutSlot(page, slot)) return -1;
    shortcut_pages::SetCurrent(page);
    // The belt has to be filled from the chosen page before the next pass, because the scan looks
    // at FBelt and not at the page store.
    shortcut_pages::LoadCurrent(*this);
  }
  return -1;
}

// Puts the entry into a given slot of the current page, replacing what is there. Unlike PutOnBelt
// it never turns the page.
void Tvr_Role::PutOnBeltSlot(int32_t Slot, int32_t Bag, int32_t Index) {
  vd::CheckIndex(Slot, 0, kBeltSlots - 1);
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  BeltSlot& b = FBelt[static_cast<size_t>(Slot)];
  // The old occupant's entry is released first. It is found by the slot's id, value and
  // durability, which the assignments below overwrite.
  if (b.ItemId != 0) ClearEntryState(b.ItemId, b.Value, b.Durability, kOnBelt);
  BagEntry& e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  const int32_t page = shortcut_pages::Current();
  b.ItemId = e.ItemId;
  b.Value = e.Value;
  b.Durability = e.Durability;
  b.KindFlag = 1;
  b.Page = static_cast<uint8_t>(page);
  SetOnBelt(e);
  BeltSlot copy = shortcut_pages::Read(page, Slot);
  copy.ItemId = b.ItemId;
  copy.Value = b.Value;
  copy.Durability = b.Durability;
  copy.KindFlag = b.KindFlag;
  copy.Page = b.Page;
  if (Bag == 2 || Bag == 4) b.ToolFlag = 0;
  if (Bag == 3 && IsKindToolItem(e.ItemId)) {
    b.ToolFlag = 1;
    b.EntryIndex = static_cast<uint16_t>(Index);
  }
  if (e.ItemId == kPageIndexedTool) {
    // The page's copy finds the entry again; the belt slot keeps its index.
    b.ToolFlag = 1;
    copy.EntryIndex = static_cast<uint16_t>(Index);
  }
  shortcut_pages::Write(page, Slot, copy);
}

namespace role_belt_detail {

// Empties belt slot Slot; with ReturnEntry its bag entry goes back to state 0
// (by the slot's index for tools, else the first entry that matches). An
// entry that has already left its bag has nothing to return: matching would
// hit an identical entry that another slot still names.
void ClearBeltSlotOf(Tvr_Role& Role, int32_t Slot, bool ReturnEntry) {
  if (Slot < 0 || Slot >= Tvr_Role::kBeltSlots) return;
  BeltSlot& b = Role.FBelt[static_cast<size_t>(Slot)];
  const uint16_t id = b.ItemId;
  b.ItemId = 0;
  // With ReturnEntry false this starts out true, so both ways of returning the entry are skipped
  // and its state is left to the caller.
  bool returned = !ReturnEntry;
  // A page slot may name any index; only one inside the bag is looked at.
  if (!returned && b.ToolFlag != 0 && b.EntryIndex < Tvr_Role::kBagEntries) {
    // Index 2 is bag 3, the bag whose tools are given ToolFlag when they are put on the belt.
    BagEntry& e = Role.FBags[2].Entries[b.EntryIndex];
    if (e.State == kOnBelt) {
      e.State = kFree;
      returned = true;
    }
  }
  // Reached when the slot had no usable index or the entry there was not in the belt state. The
  // search uses the saved id, since the slot's own is already 0.
  if (!returned) Role.ClearEntryState(id, b.Value, b.Durability, kOnBelt);
  b.ToolFlag = 0;
  b.EntryIndex = 0;
  // The current page can change here, so callers must not assume after the call that the belt
  // still shows the same page.
  if (Role.BeltIsEmpty()) shortcut_pages::Next(Role);
}

}  // namespace role_belt_detail

void Tvr_Role::ClearBeltSlot(int32_t Slot) {
  ClearBeltSlotOf(*this, Slot, true);
}

// Wipes the belt record alone: the bag entry keeps its state and the page store is not written. A
// slot out of range is ignored.
void Tvr_Role::ClearBeltSlotRecord(int32_t Slot) {
  if (Slot < 0 || Slot >= kBeltSlots) return;
  FBelt[static_cast<size_t>(Slot)] = BeltSlot{};
}

// An id of 0 is not enough for a slot to count as empty. A remaining value, entry index or tool
// flag also makes the belt non-empty, which decides whether ClearBeltSlotOf turns the page.
bool Tvr_Role::BeltIsEmpty() const {
  for (const BeltSlot& b : FBelt)
    if (b.ItemId + b.Value + b.EntryIndex != 0 || b.ToolFlag != 0) return false;
  return true;
}

// Exchanges two belt records in FBelt without writing the page store. Bag entries need no change,
// as each is still named by one slot. With A equal to B only the page number is stamped again.
void Tvr_Role::SwapBeltSlots(int32_t A, int32_t B) {
  vd::CheckIndex(A, 0, kBeltSlots - 1);
  vd::CheckIndex(B, 0, kBeltSlots - 1);
  BeltSlot& a = FBelt[static_cast<size_t>(A)];
  BeltSlot& b = FBelt[static_cast<size_t>(B)];
  if (vr_Cursor && a.ToolFlag != 0 && (vr_Cursor->BeltSlot == A || vr_Cursor->BeltSlot == B)) vr_Cursor->Reset();
  const BeltSlot keptA = a;
  const BeltSlot keptB = b;
  a = keptB;
  b = keptA;
  const uint8_t page = static_cast<uint8_t>(shortcut_pages::Current());
  a.Page = page;
  b.Page = page;
}

// Searches the stored pages, not FBelt, lowest page first and then lowest slot. Page and Slot are
// left untouched when it returns false.
bool Tvr_Role::FindFreeShortcutSlot(int32_t& Page, int32_t& Slot) const {
  for (int32_t p = 1; p <= kShortcutPages; ++p)
    for (int32_t s = 0; s < kBeltSlots; ++s)
      if (shortcut_pages::Read(p, s).ItemId == 0) {
        Page = p;
        Slot = s;
        return true;
      }
  return false;
}

void Tvr_Role::ClearPageSlot(int32_t Page, int32_t Slot) {
  BeltSlot s = shortcut_pages::Read(Page, Slot);
  // These are copied before the record is wiped, because releasing the entry of a page not on show
  // needs them.
  const uint16_t id = s.ItemId, value = s.Value;
  const uint8_t durability = s.Durability;
  s.ItemId = 0;
  s.Value = 0;
  s.Durability = 0;
  s.KindFlag = 0;
  s.EntryIndex = 0;
  FReturnPage = s.Page;
  s.Page = 0;
  // Written before the belt is cleared, since ClearBeltSlot may turn to another page.
  shortcut_pages::Write(Page, Slot, s);
  if (Page == shortcut_pages::Current())
    ClearBeltSlot(Slot);
  else
    ClearEntryState(id, value, durability, kOnBelt);
}

// Finds the first page slot that names the entry and clears it. Returns the page when it is the
// current one, in which case the belt slot is still filled and the caller must clear it. Returns
// -1 when nothing matched, or when the slot was on another page and has been dealt with
// completely. The bag entry's state is not touched.
int32_t Tvr_Role::ClearShortcutOfEntry(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint16_t EntryIndex) {
  const bool anyIndex = MatchesAnyIndex(ItemId);
  for (int32_t p = 1; p <= kShortcutPages; ++p)
    for (int32_t s = 0; s < kBeltSlots; ++s) {
      const BeltSlot slot = shortcut_pages::Read(p, s);
      if (slot.ItemId != ItemId || slot.Value != Value || slot.Durability != Durability) continue;
      if (!anyIndex && slot.EntryIndex != EntryIndex) continue;
      if (p != shortcut_pages::Current()) {
        // The belt on show is saved before the page number changes; afterwards its contents would
        // no longer belong to the current page.
        shortcut_pages::SaveCurrent(*this);
        shortcut_pages::SetCurrent(p);
        shortcut_pages::LoadCurrent(*this);
        ClearBeltSlotOf(*this, s, false);
        // Names page p explicitly, because the call above may already have turned to the next
        // page.
        shortcut_pages::Write(p, s, BeltSlot{});
        return -1;
      }
      shortcut_pages::Write(p, s, BeltSlot{});
      return p;
    }
  return -1;
}

// Removes the shortcut of an entry that is leaving its bag, first from the pages and then, if it
// was on the current page, from the belt. Needs the entry's values as they were on the belt, so
// call it before the entry is wiped.
void Tvr_Role::RemoveEntryShortcut(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint16_t EntryIndex) {
  if (ClearShortcutOfEntry(ItemId, Value, Durability, EntryIndex) == -1) return;
  // PutOnBeltSlot stores the index of kPageIndexedTool in the page copy only, so the belt slot
  // cannot be compared by index.
  const bool byValues = MatchesAnyIndex(ItemId) || ItemId == kPageIndexedTool;
  // Tools must match by index too. For item 45010 at index 12, a flagged slot with index 12 is
  // cleared, while one with equal values and index 13 stays.
  const bool tool = ItemId >= 45001 && ItemId <= 45999;
  const bool indexed = ItemId >= 54001 && ItemId <= 54009;
  for (int32_t s = 0; s < kBeltSlots; ++s) {
    const BeltSlot& b = FBelt[static_cast<size_t>(s)];
    if (b.ItemId != ItemId || b.Value != Value || b.Durability != Durability) continue;
    const bool hit =
        byValues || (tool && b.ToolFlag != 0 && b.EntryIndex == EntryIndex) || (indexed && b.EntryIndex == EntryIndex);
    if (!hit) continue;
    ClearBeltSlotOf(*this, s, false);
    return;
  }
}

void Tvr_Role::RemoveShortcutsOfItem(uint16_t ItemId, int32_t Count) {
  // Brings the page store up to date with the belt before the walk below loads other pages over
  // it.
  shortcut_pages::SaveCurrent(*this);
  const bool selectedOnly = SpecialItemGroup(ItemId) == 1;
  int32_t cleared = 0;
  for (int32_t p = 1; p <= kShortcutPages; ++p) {
    // Each page is made current and loaded, so that ClearPageSlot clears the belt along with the
    // page record.
    shortcut_pages::SetCurrent(p);
    shortcut_pages::LoadCurrent(*this);
    // 255 lies outside slots 0 to 7, so the cursor names no belt slot while pages change beneath
    // it.
    if (vr_Cursor) vr_Cursor->BeltSlot = 255;
    for (int32_t s = 0; s < kBeltSlots; ++s) {
      const BeltSlot slot = shortcut_pages::Read(p, s);
      if (slot.ItemId != ItemId) continue;
      // Group-1 items differ by value and durability: only the one selected
      // in the item window goes.
      if (selectedOnly &&
          (!vr_ItemForm || slot.ItemId != vr_ItemForm->PickedItemId || slot.Value != vr_ItemForm->PickedValue ||
           slot.Durability != vr_ItemForm->PickedByte))
        continue;
      ClearPageSlot(p, s);
      // Counted after clearing, so a Count of 0 or less still removes one shortcut, just as 1
      // does.
      if (++cleared >= Count) {
        shortcut_pages::LoadCurrent(*this);
        return;
      }
    }
  }
}
