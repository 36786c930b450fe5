// Wear and durability of the own character's items: the server's wear and
// spoilage steps, the new durability of one item, and keeping the belt and
// the shortcut pages in step with the bag entries they point to.
#include <cstdint>
#include <string>

#include "battle/engine/qm_fight.h"
#include "data/escort_goods.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "windows/control/shortcut_pages.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"

namespace role_wear_detail {

// An entry with this durability is passed over by both the wear step and the spoilage step.
constexpr uint8_t kNeverWears = 200;
constexpr uint16_t kHistoryKind = 11;

struct TIdRange {
  uint16_t Low, High;
};

// Both ends of a range count, so a single id is written with Low equal to High. The {0, 0} range
// at the head of both skip lists matches empty entries, which is why the bag-3 loops have no
// separate test for them.
template <size_t N>
bool InRanges(const TIdRange (&Ranges)[N], uint16_t Id) {
  for (const TIdRange& r : Ranges)
    if (Id >= r.Low && Id <= r.High) return true;
  return false;
}

// Bag-3 items the wear step leaves alone.
constexpr TIdRange kWearSkip[] = {
    {0, 0},         {11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094}, {15118, 15118}, {18119, 18119},
    {33550, 33557}, {33618, 33622}, {33624, 33635}, {33727, 33728}, {33742, 33742}, {33782, 33813}, {35053, 35053},
    {40781, 40781}, {40840, 40840}, {48040, 48040}, {48042, 48043}, {57001, 57999}, {58134, 58134}, {58204, 58204},
    {58514, 58517}, {58522, 58525}, {58527, 58527}, {58536, 58538}, {63031, 63036}, {63531, 63531}};
// Bag-3 items the spoilage step leaves alone.
constexpr TIdRange kSpoilSkip[] = {{0, 0},         {33788, 33813}, {35053, 35053}, {40781, 40781}, {40840, 40840},
                                   {57001, 57999}, {58134, 58134}, {58204, 58204}, {58527, 58527}, {63031, 63036}};

bool SkippedKind(uint8_t Kind) {
  return Kind == 18 || Kind == 19 || Kind == 20 || Kind == 28 || Kind == 35 || Kind == 38;
}

// Id 0 gives null without a lookup. Callers must test the result before using the record.
const Item3Record* WearRecord(uint16_t ItemId) {
  return ItemId == 0 ? nullptr : FindItemRecord(ItemId);
}

// Without a record the name is empty, and a notice built from it shows only its fixed words.
std::string WearItemName(uint16_t ItemId) {
  const Item3Record* r = WearRecord(ItemId);
  return r ? r->Name.str() : std::string();
}

void WearNotice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

void WearHistory(const std::string& Text, bool Links) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, kHistoryKind, -1, Links);
}

// A bag-5 item's own end message: kind 1 on the notice line, kind 2 in the
// history with its links.
void ShowEndMessage(uint16_t ItemId) {
  const Item3Record* r = WearRecord(ItemId);
  if (!r) return;
  // PicNo chooses where the description goes; with any value but 1 or 2 nothing is shown.
  if (r->PicNo == 1) WearNotice(r->Description.str(), 0);
  if (r->PicNo == 2) WearHistory(r->Description.str(), true);
}

}  // namespace role_wear_detail

namespace {

// Empties an entry of bag Bag (0-based): the item id and the counts.
void WearEmptyEntry(Tvr_Role& Role, size_t Bag, BagEntry& E) {
  // Call this only for a filled entry, because both counts fall unconditionally. The id is gone
  // afterwards, so callers that name the item in a notice copy it first. Bag counts from 0 here,
  // whereas SetBagEntry counts from 1.
  E.ItemId = 0;
  --Role.FBags[Bag].FilledCount;
  --Role.FTotalFilled;
}

}  // namespace

// Goes through bags 3, 4 and 5 in turn, taking one point of durability from each entry that can
// wear. Bags 3 and 4 act on the entry state through byState; bag 5 ignores the state and has its
// own end messages.
void Tvr_Role::WearItems() {
  using namespace role_wear_detail;
  auto endEntry = [this](size_t Bag, BagEntry& E) {
    const uint16_t id = E.ItemId;
    WearEmptyEntry(*this, Bag, E);
    // Only bag 3 (index 2) is asked for an escort text, and that text replaces the usual broken
    // notice instead of following it.
    const std::string escort = Bag == 2 ? EscortFailureNotice(id) : std::string();
    WearNotice(escort.empty() ? WearItemName(id) + GBK("损坏") : escort, 2);
  };
  // A worn-out entry ends; one already at 0 (never sent so by the server)
  // ends the same way rather than stopping the whole step.
  auto wear = [&](size_t Bag, BagEntry& E) {
    // Durability 2 drops to 1 and the entry stays; at 1 the item ends, so the step itself never
    // leaves a filled entry at 0.
    if (E.Durability > 1)
      --E.Durability;
    else
      endEntry(Bag, E);
  };
  auto byState = [&](size_t Bag, BagEntry& E) {
    // The extra bit is saved because the cases below reset the state. Assigning keep makes the
    // entry free again without losing that mark.
    const uint8_t keep = E.State & entry_state::kExtraBit;
    switch (entry_state::Of(E.State)) {
      case 0:
      case entry_state::kCarried21:
        wear(Bag, E);
        break;
      case entry_state::kCarried16:
      case entry_state::kUseSent:
        E.State = keep;
        wear(Bag, E);
        break;
      case entry_state::kDropSent:
        // The drop is looked up by its triple, so this must run before wear lowers the durability
        // in it.
        if (vr_GdItemManager) vr_GdItemManager->RemoveOwnDrop(E.ItemId, E.Value, E.Durability);
        E.State = keep;
        wear(Bag, E);
        break;
      case entry_state::kOnBelt:
        // The belt slot is matched by the durability the entry still has. With both at 7, the belt
        // goes to 6 and then the entry does; in the other order the entry would already be 6 and
        // the belt slot would not be found.
        UseBeltCharge(E.ItemId, E.Value, E.Durability);
        wear(Bag, E);
        break;
      // An entry in any other state keeps both its durability and its state in this step.
      default:
        break;
    }
  };

  TBag& bag3 = FBags[2];
  for (int32_t i = 0; i < bag3.UsedLength && i < kBagEntries; ++i) {
    BagEntry& e = bag3.Entries[static_cast<size_t>(i)];
    if (InRanges(kWearSkip, e.ItemId) || e.Durability == kNeverWears) continue;
    const Item3Record* r = WearRecord(e.ItemId);
    // An item without a record is not skipped; it wears like any other.
    if (r && SkippedKind(r->Kind)) continue;
    byState(2, e);
  }
  // Bag 4 has no escort goods and no skip list.
  for (BagEntry& e : FBags[3].Entries)
    if (e.ItemId != 0 && e.Durability != kNeverWears) byState(3, e);
  for (BagEntry& e : FBags[4].Entries) {
    if (e.ItemId == 0 || e.Durability == kNeverWears) continue;
    if (e.Durability > 1) {
      --e.Durability;
      continue;
    }
    // Kept for the messages below, since emptying the entry clears its id. A bag-5 item can show
    // both an escort text and its own end message, and gets no general broken notice.
    const uint16_t id = e.ItemId;
    WearEmptyEntry(*this, 4, e);
    if (!EscortFailureNotice(id).empty()) WearNotice(EscortFailureNotice(id), 2);
    ShowEndMessage(id);
  }
}

// Takes Amount from each entry that can spoil. With Amount 4, a durability of 10 becomes 6, while
// 4 or less ends the item; the comparison comes before the subtraction, so the byte cannot wrap
// below 0.
void Tvr_Role::SpoilItems(int32_t Amount) {
  using namespace role_wear_detail;
  auto spoil = [&](size_t Bag, BagEntry& E) {
    if (E.Durability > Amount) {
      E.Durability = static_cast<uint8_t>(E.Durability - Amount);
      return;
    }
    const uint16_t id = E.ItemId;
    WearEmptyEntry(*this, Bag, E);
    WearNotice(WearItemName(id) + GBK("腐坏"), 2);
    if (Bag == 4) {
      if (!EscortFailureNotice(id).empty()) WearNotice(EscortFailureNotice(id), 2);
      ShowEndMessage(id);
    }
  };
  TBag& bag3 = FBags[2];
  for (int32_t i = 0; i < bag3.UsedLength && i < kBagEntries; ++i) {
    BagEntry& e = bag3.Entries[static_cast<size_t>(i)];
    if (InRanges(kSpoilSkip, e.ItemId) || e.Durability == kNeverWears) continue;
    const Item3Record* r = WearRecord(e.ItemId);
    if (r && SkippedKind(r->Kind)) continue;
    spoil(2, e);
  }
  // Indexes 3 and 4 are bags 4 and 5. They have no skip list or skipped kinds, so empty entries
  // are tested for here.
  for (size_t b = 3; b <= 4; ++b)
    for (BagEntry& e : FBags[b].Entries)
      if (e.ItemId != 0 && e.Durability != kNeverWears) spoil(b, e);
  CloseBagGaps();
  const Tvr_Man* own = OwnMan();
  // The lower bound of 5 keeps the result at 1 or more: 5 becomes 1, and 4 is left alone.
  if (own && own->FHorse && FHorseExp >= 5 && FHorseExp <= 9999999) FHorseExp -= 4;
}

// The item is found by id, value and its old durability, first among the worn slots and then, for
// kinds below 18, among bag entries in the unequipped state. Only the first match changes.
void Tvr_Role::ChangeEquipDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability) {
  using namespace role_wear_detail;
  const std::string name = WearItemName(ItemId);
  // This warning depends only on the new durability and comes before the search, so it is given
  // even if no item matches. A durability of 0 gets the broken message further down instead.
  if (NewDurability >= 1 && NewDurability <= 5) {
    WearNotice(name + GBK(" 快要损坏"), 1);
    WearHistory(name + GBK(" 快要损坏"), false);
  }
  bool matched = false;
  for (EquipSlot& s : FEquip) {
    // A slot with an equip request under way is passed over, so the search goes on to the other
    // slots and the bag.
    if (s.State == entry_state::kEquipSent) continue;
    if (s.ItemId != ItemId || s.Value != Value || s.Durability != OldDurability) continue;
    s.Durability = NewDurability;
    if (NewDurability == 0) s.ItemId = 0;
    matched = true;
    break;
  }
  const Item3Record* r = WearRecord(ItemId);
  if (!matched && r && r->Kind < 18) {
    // Kinds below 10 are looked for in bag 1, kinds 10 to 17 in bag 2.
    const size_t bag = r->Kind < 10 ? 0 : 1;
    TBag& b = FBags[bag];
    for (BagEntry& e : b.Entries) {
      if (e.ItemId != ItemId || e.Value != Value || e.Durability != OldDurability) continue;
      if (entry_state::Of(e.State) != entry_state::kUnequipped) continue;
      e.Durability = NewDurability;
      if (NewDurability == 0) {
        e.ItemId = 0;
        e.Value = 0;
        e.Durability = 0;
        e.State = 0;
        --b.FilledCount;
        --FTotalFilled;
      }
      matched = true;
      break;
    }
  }
  if (!matched || NewDurability != 0) return;
  WearNotice(GBK("!$*!") + name + GBK("损坏"), 2);
  WearHistory(QMFight ? name + GBK(" 在战斗中损坏") : name + GBK("损坏"), false);
  // The place comes from the item record, as the matched slot or entry has already lost its id.
  // Without a record it is 0.
  const int32_t place = r ? r->EquipSlotKind : 0;
  if (Tvr_Man* own = OwnMan()) own->ClearEquipLook(place);
  if (QMFight && place == 6) QMFight->FillCommandSkills();
}

// The tool copy is updated on its own, whatever the bag holds. In bag 3 only one entry changes,
// tried in a fixed order of states: kBag3Free, then on the belt, then free.
void Tvr_Role::ChangeItemDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability) {
  if (FToolId == ItemId && FToolValue == Value && FToolByte == OldDurability) FToolByte = NewDurability;
  auto first = [&](uint8_t State) -> BagEntry* {
    for (BagEntry& e : FBags[2].Entries)
      if (e.ItemId == ItemId && e.Value == Value && e.Durability == OldDurability && entry_state::Of(e.State) == State)
        return &e;
    return nullptr;
  };
  if (BagEntry* e = first(entry_state::kBag3Free)) {
    e->Durability = NewDurability;
    // Leaves only the extra bit, so the entry becomes free along with its new durability.
    e->State &= entry_state::kExtraBit;
    return;
  }
  if (BagEntry* e = first(entry_state::kOnBelt)) {
    e->Durability = NewDurability;
    // The old durability is handed on because the belt slot still holds it and is matched by it.
    ChangeBeltDurability(ItemId, Value, NewDurability, OldDurability);
    return;
  }
  if (BagEntry* e = first(0)) e->Durability = NewDurability;
}

void Tvr_Role::ChangeBeltDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability) {
  // Only the belt slot named by the cursor is considered; a number at or past the slot count means
  // there is none.
  if (!vr_Cursor || vr_Cursor->BeltSlot >= kBeltSlots) return;
  const int32_t slot = vr_Cursor->BeltSlot;
  BeltSlot& b = FBelt[static_cast<size_t>(slot)];
  if (b.ItemId == 0 || b.ItemId != ItemId || b.Value != Value || b.Durability != OldDurability) return;
  b.Durability = NewDurability;
  const int32_t page = shortcut_pages::Current();
  // The page slot is read, changed in one field and written back, so its other fields stay as the
  // page has them.
  BeltSlot p = shortcut_pages::Read(page, slot);
  p.Durability = NewDurability;
  shortcut_pages::Write(page, slot, p);
}

// The slot at index 5 is tried first, and a match there leaves the bags untouched. Otherwise only
// the bag that BagOfItem names is searched, and only its first match changes.
void Tvr_Role::ChangeItemValue(uint16_t ItemId, uint16_t OldValue, uint16_t NewValue, uint8_t Durability) {
  EquipSlot& weapon = FEquip[5];
  if (weapon.ItemId == ItemId && weapon.Value == OldValue && weapon.Durability == Durability) {
    weapon.Value = NewValue;
    return;
  }
  const int32_t bag = BagOfItem(ItemId);
  if (bag < 1 || bag > 5) return;
  for (BagEntry& e : FBags[static_cast<size_t>(bag - 1)].Entries)
    if (e.ItemId == ItemId && e.Value == OldValue && e.Durability == Durability) {
      e.Value = NewValue;
      return;
    }
}

// There is no stop at the first match: every belt slot holding this triple loses one charge. Count
// must be the durability before the use, or no slot matches.
void Tvr_Role::UseBeltCharge(uint16_t ItemId, uint16_t Value, uint8_t Count) {
  for (BeltSlot& b : FBelt) {
    if (b.ItemId != ItemId || b.Value != Value || b.Durability != Count) continue;
    // A slot already at 0 empties like one at 1 instead of wrapping.
    if (b.Durability <= 1)
      b.ItemId = 0;
    else
      --b.Durability;
  }
}

void Tvr_Role::RefreshBeltSlot(uint8_t Slot) {
  // 255 stands for no slot and has to leave before the index check, which it would not pass.
  if (Slot == 255) return;
  vd::CheckIndex(Slot, 0, kBeltSlots - 1);
  BeltSlot& b = FBelt[Slot];
  if (b.ToolFlag == 0) return;
  vd::CheckIndex(b.EntryIndex, 0, kBagEntries - 1);
  BagEntry& e = FBags[2].Entries[b.EntryIndex];
  b.ItemId = e.ItemId;
  b.Value = e.Value;
  b.Durability = e.Durability;
  b.KindFlag = 1;
  // Marks the entry as on the belt, which is what makes WearItems and ChangeItemDurability carry
  // later changes over to the belt slot.
  e.State = entry_state::kOnBelt;
}

int32_t Tvr_Role::RepointShortcutPages(uint16_t ItemId, uint16_t Value, uint16_t NewIndex, uint16_t OldIndex,
                                       uint8_t Durability) {
  // Every page: a page past the ninth keeps a stale index otherwise.
  int32_t last = -1;
  // Pages count from 1 and slots from 0, hence the different loop bounds. The result is the last
  // page changed, or -1 if none was.
  for (int32_t page = 1; page <= kShortcutPages; ++page)
    for (int32_t slot = 0; slot < kBeltSlots; ++slot) {
      BeltSlot s = shortcut_pages::Read(page, slot);
      if (s.ItemId != ItemId || s.Value != Value || s.Durability != Durability || s.EntryIndex != OldIndex) continue;
      s.EntryIndex = NewIndex;
      shortcut_pages::Write(page, slot, s);
      last = page;
    }
  return last;
}

void Tvr_Role::RepointBeltSlot(uint16_t ItemId, uint16_t Value, uint16_t NewIndex, uint16_t OldIndex,
                               uint8_t Durability) {
  const int32_t page = RepointShortcutPages(ItemId, Value, NewIndex, OldIndex, Durability);
  if (page == -1 || page != shortcut_pages::Current()) return;
  for (BeltSlot& b : FBelt)
    if (b.ItemId == ItemId && b.Value == Value && b.Durability == Durability && b.EntryIndex == OldIndex) {
      b.EntryIndex = NewIndex;
      return;
    }
}

// Answers -1 when neither bag 3 nor bag 5 holds the item, else 0 for good, 1 for worn and 2 for
// nearly worn out. The first entry found decides, with bag 3 searched first.
int32_t Tvr_Role::ToolWearClass(uint16_t ItemId) const {
  int32_t durability = -1;
  for (size_t bag : {size_t{2}, size_t{4}}) {
    for (const BagEntry& e : FBags[bag].Entries)
      if (e.ItemId == ItemId && ItemId != 0) {
        durability = e.Durability;
        break;
      }
    if (durability >= 0) break;
  }
  if (durability < 0) return -1;
  const Item3Record* r = role_wear_detail::WearRecord(ItemId);
  const int32_t full = r ? r->FullDurability : 0;
  // An item without a full durability shows as new.
  if (full == 0) return 0;
  // The cast avoids an integer division, which would give 0 for nearly every worn item. With a
  // full durability of 100, 67 gives class 0, 50 gives 1 and 33 gives 2.
  const double ratio = static_cast<double>(durability) / full;
  if (ratio > 0.66) return 0;
  if (ratio > 0.33) return 1;
  return 2;
}
