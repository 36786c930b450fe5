// The own child's record as the server sends it, its four bags and nine
// equipment slots, and the automatic use of its items for the own
// character's inner force in battle.
#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "world/own/child_manager.h"
#include "world/own/item_kind_lists.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"

namespace child_bags_detail {

// Tools are taken by their lowest durability, whatever the mode asks.
bool IsChildTool(uint16_t ItemId) {
  switch (ItemId) {
    case 45001:
    case 45002:
    case 45007:
    case 45010:
    case 45014:
    case 45018:
    case 45021:
    case 45023:
    case 45026:
      return true;
    default:
      // These eight consecutive ids join the nine single ones above.
      return ItemId >= 45033 && ItemId <= 45040;
  }
}

// A length byte and up to 16 bytes of room; a length past the room is cut to it.
std::string ChildRecordName(const TPayloadReader& R, size_t At) {
  const size_t n = std::min<size_t>(R.ByteAt(At), TMarn_ChildMan::kNameMax);
  return R.TextAt(At + 1, n);
}

// Low byte first, the order LoadBags reads: 45001 (0xAFC9) becomes C9 AF.
void AppendWord(std::string& Out, uint16_t V) {
  Out.push_back(static_cast<char>(V & 0xFF));
  Out.push_back(static_cast<char>(V >> 8));
}

}  // namespace child_bags_detail

// Gives the bag number 1 to 4, or 0 for no bag, on which the callers do nothing with the item.
// FBags starts at index 0, so callers subtract 1. The lists are tried in order, and a kind found
// in an earlier list goes to that bag.
int32_t TMarn_ChildManager::BagOfItem(uint16_t ItemId) {
  // An id that names no item of the table has no bag.
  const Item3Record* record = FindItemRecord(ItemId);
  if (!record) return 0;
  const int32_t kind = record->Kind;
  if (IsItemKindOfList1(kind)) return 1;
  if (IsItemKindOfList2(kind)) return 2;
  if (IsItemKindOfList3(kind)) return 3;
  if (IsItemKindOfList4(kind)) return 4;
  return 0;
}

// Reads the fixed offsets of the server's record, registers the child, fills the bags and then
// places and dresses it. The bags are loaded through BagOfItem, so the item table must be loaded
// before this runs.
void TMarn_ChildManager::LoadOwnChild(const std::string& Payload) {
  using namespace child_bags_detail;
  // A short record is refused before anything is stored, so the earlier state stays whole.
  if (Payload.size() < kOwnChildRecordSize) {
    WriteErrorLog("own child record refused: " + std::to_string(Payload.size()) + " bytes, " +
                  std::to_string(kOwnChildRecordSize) + " needed");
    return;
  }
  const TPayloadReader r(Payload);
  TOwnChildValues v;
  v.Value0 = r.UInt16At(0);
  v.MotherId = r.Int32At(3);
  v.FatherId = r.Int32At(7);
  v.ChildId = r.Int32At(11);
  FGuardianId = r.Int32At(15);
  v.Value19 = r.Int32At(19);
  v.Value23 = r.Int32At(23);
  v.Value27 = r.ByteAt(27);
  v.Figure = r.ByteAt(28);
  v.Sex = r.ByteAt(29);
  for (size_t i = 0; i < v.Bytes31.size(); ++i) v.Bytes31[i] = r.ByteAt(31 + i);
  v.X = r.UInt16At(38);
  v.Y = r.UInt16At(40);
  v.MapId = r.UInt16At(42);
  // Each name takes 17 bytes, a length byte and 16 of text, so the three stand at 44, 61 and 78
  // and the birthday follows at 95.
  v.Name = ChildRecordName(r, 44);
  v.FatherName = ChildRecordName(r, 61);
  v.MotherName = ChildRecordName(r, 78);
  v.Birthday = r.UInt32At(95);
  for (size_t i = 0; i < FEquip.size(); ++i) {
    // Five bytes per slot: item id, value, durability. The ninth slot starts at 139 and ends at
    // 143, just before the bags at 144.
    const size_t at = 99 + 5 * i;
    FEquip[i] = TChildEquip{r.UInt16At(at), r.UInt16At(at + 2), r.ByteAt(at + 4)};
  }
  for (size_t i = 0; i < FSkillBlock.size(); ++i) FSkillBlock[i] = r.ByteAt(1684 + i);
  // Two lists of the same length are read side by side, 20 bytes apart.
  for (size_t i = 0; i < v.KeptIds.size(); ++i) {
    v.KeptIds[i] = r.UInt16At(1708 + 2 * i);
    v.PickIds[i] = r.UInt16At(1728 + 2 * i);
  }
  FKeepResources = r.ByteAt(1748);
  FPickInBattle = r.ByteAt(1749);
  v.QiLimit = r.Int32At(1750);
  FAutoUseLimit = r.Int32At(1754);
  FOwnValues = std::move(v);

  const int32_t slot = AddChild(FOwnValues.ChildId);
  // With no slot for the child the values read so far stay stored, but bags, place and looks are
  // not touched.
  if (slot == -1) return;
  TMarn_ChildMan* child = ChildAt(slot);
  child->SetName(FOwnValues.Name);
  child->FFigure = FOwnValues.Figure;
  child->FSex = FOwnValues.Sex;
  child->FMapId = FOwnValues.MapId;
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // The child takes the own man's effective speed as it is at this moment.
  if (own) child->FSpeed = own->GetEffectiveSpeed();
  child->FDir = 4;
  LoadBags(reinterpret_cast<const uint8_t*>(Payload.data()) + 144, 5 * kOwnChildBagEntries, kOwnChildBagEntries - 1);
  int32_t x = FOwnValues.X, y = FOwnValues.Y;
  // When no walkable spot is found the child stands at the recorded point, whatever the search
  // left in x and y.
  if (!FindWalkableSpotAround(FOwnValues.X, FOwnValues.Y, 60, 4, x, y)) {
    x = FOwnValues.X;
    y = FOwnValues.Y;
  }
  child->FX = x;
  child->FY = y;
  // The visible looks come from equipment slots 1, 3 and 6, which are indexes 0, 2 and 5.
  child->FLooks[0] = TChildLook{FEquip[0].ItemId, FEquip[0].Value, FEquip[0].Durability};
  child->FLooks[1] = TChildLook{FEquip[2].ItemId, FEquip[2].Value, FEquip[2].Durability};
  child->FLooks[2] = TChildLook{FEquip[5].ItemId, FEquip[5].Value, FEquip[5].Durability};
  FOwnChild = child;
  if (own) own->FHasChild = 1;
}

// Replaces the content of all four bags. High is the last entry index, and an entry that would run
// past Size ends the loop. Each item goes to the bag of its kind, so its position in the data is
// not kept and empty entries leave no gaps.
void TMarn_ChildManager::LoadBags(const uint8_t* Entries, size_t Size, int32_t High) {
  ClearBags();
  for (int32_t i = 0; i <= High; ++i) {
    const size_t at = 5 * static_cast<size_t>(i);
    if (at + 5 > Size) break;
    // Low byte first: the bytes C9 AF give 0xAFC9, item 45001.
    const uint16_t id = static_cast<uint16_t>(Entries[at] | (Entries[at + 1] << 8));
    if (id == 0) continue;
    const uint16_t value = static_cast<uint16_t>(Entries[at + 2] | (Entries[at + 3] << 8));
    AddChildItem(id, value, Entries[at + 4]);
  }
}

void TMarn_ChildManager::ClearBags() {
  for (TChildBag& bag : FBags) bag.fill(TChildBagEntry{});
}

// Puts the item in the first free entry of its bag with State 0, that is unmarked. An item without
// a bag and an item for a full bag are dropped without a report.
void TMarn_ChildManager::AddChildItem(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  for (TChildBagEntry& e : FBags[static_cast<size_t>(bag - 1)]) {
    if (e.ItemId != 0) continue;
    e = TChildBagEntry{ItemId, Value, Durability, 0};
    return;
  }
}

// The payload is a row of four-byte pairs, item id and count; a shorter rest at the end is
// ignored. Each unit takes an entry of its own, as entries do not stack.
void TMarn_ChildManager::AddChildItemsByCount(const std::string& Payload) {
  const TPayloadReader r(Payload);
  for (size_t at = 0; at + 4 <= Payload.size(); at += 4) {
    const uint16_t id = r.UInt16At(at);
    const uint16_t count = r.UInt16At(at + 2);
    const int32_t bag = BagOfItem(id);
    if (bag == 0) continue;
    // New items start with the full durability of their table record and value 0.
    const uint8_t durability = ItemRecordOfId(id).FullDurability;
    const TChildBag& entries = FBags[static_cast<size_t>(bag - 1)];
    for (uint16_t k = 0; k < count; ++k) {
      // A full bag drops the rest.
      if (std::none_of(entries.begin(), entries.end(), [](const TChildBagEntry& e) { return e.ItemId == 0; })) break;
      AddChildItem(id, 0, durability);
    }
  }
}

// Returns the index of the entry with the lowest durability, or -1. On a tie the earlier one wins:
// durabilities 50, 20, 20 give index 1.
int32_t TMarn_ChildManager::FirstEntryOfItem(int32_t Bag, uint16_t ItemId) const {
  if (Bag < 1 || Bag > 4) return -1;
  const TChildBag& bag = FBags[static_cast<size_t>(Bag - 1)];
  int32_t best = -1;
  for (int32_t i = 0; i < kChildBagEntries; ++i) {
    const TChildBagEntry& e = bag[static_cast<size_t>(i)];
    // Free entries carry id 0, so a search for 0 must not match them.
    if (e.ItemId != ItemId || ItemId == 0) continue;
    if (best < 0 || e.Durability < bag[static_cast<size_t>(best)].Durability) best = i;
  }
  return best;
}

// Removes one entry and returns its index, or -1 when none fits. Mode 1 wants the same value and
// durability, mode 2 only the mark 16, mode 3 the same value and durability with the mark 18.
// Modes 2 and 3 therefore rely on an earlier MarkChildItem, except for tools.
int32_t TMarn_ChildManager::TakeChildItem(int32_t Mode, uint16_t ItemId, uint8_t Durability, uint16_t Value) {
  using namespace child_bags_detail;
  const int32_t bagNo = BagOfItem(ItemId);
  if (bagNo == 0) return -1;
  TChildBag& bag = FBags[static_cast<size_t>(bagNo - 1)];
  int32_t found = -1;
  if (IsChildTool(ItemId)) {
    found = FirstEntryOfItem(bagNo, ItemId);
  } else {
    for (int32_t i = 0; i < kChildBagEntries && found < 0; ++i) {
      const TChildBagEntry& e = bag[static_cast<size_t>(i)];
      if (e.ItemId != ItemId) continue;
      const bool same = e.Value == Value && e.Durability == Durability;
      if ((Mode == 1 && same) || (Mode == 2 && e.State == 16) || (Mode == 3 && same && e.State == 18)) found = i;
    }
  }
  // The entry is emptied in place, so the others keep their indexes; PackBags closes the gaps.
  if (found >= 0) bag[static_cast<size_t>(found)] = TChildBagEntry{};
  return found;
}

// Each five-byte record removes one entry in mode 2, so the item must carry the mark 16 unless it
// is a tool. The value and durability are passed along, but that mode does not compare them.
void TMarn_ChildManager::RemoveChildItems(const std::string& Payload) {
  const TPayloadReader r(Payload);
  for (size_t at = 0; at + 5 <= Payload.size(); at += 5)
    TakeChildItem(2, r.UInt16At(at), r.ByteAt(at + 4), r.UInt16At(at + 2));
}

int32_t TMarn_ChildManager::CountChildItems(uint16_t ItemId, uint8_t Durability) const {
  int32_t n = 0;
  for (const TChildBag& bag : FBags)
    for (const TChildBagEntry& e : bag)
      if (e.ItemId == ItemId && e.Durability == Durability) ++n;
  return n;
}

// Counts over all four bags whatever the durability; id 0 gives 0, since free entries carry it.
int32_t TMarn_ChildManager::CountChildItemsOfId(uint16_t ItemId) const {
  int32_t n = 0;
  for (const TChildBag& bag : FBags)
    for (const TChildBagEntry& e : bag)
      if (e.ItemId == ItemId && ItemId != 0) ++n;
  return n;
}

// Mode 1 counts every entry of the item, mode 2 only those with the same value and durability.
// These numbers do not mean the same as the modes of TakeChildItem. Only the item's own bag is
// searched.
int32_t TMarn_ChildManager::CountMatchingItems(int32_t Mode, uint16_t ItemId, uint8_t Durability,
                                               uint16_t Value) const {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0 || (Mode != 1 && Mode != 2)) return 0;
  int32_t n = 0;
  for (const TChildBagEntry& e : FBags[static_cast<size_t>(bag - 1)]) {
    if (e.ItemId != ItemId) continue;
    if (Mode == 1 || (e.Value == Value && e.Durability == Durability)) ++n;
  }
  return n;
}

// Marks one entry per call and passes over those already marked, so a second call with the same
// values marks the next copy. TakeChildItem looks for the marks 16 and 18.
void TMarn_ChildManager::MarkChildItem(uint16_t ItemId, uint16_t Value, uint8_t State, uint8_t Durability) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  for (TChildBagEntry& e : FBags[static_cast<size_t>(bag - 1)]) {
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == Durability && e.State == 0) {
      e.State = State;
      return;
    }
  }
}

// Changes only the first entry that has the old durability; equal copies keep theirs.
void TMarn_ChildManager::SetChildItemByte(uint16_t ItemId, uint16_t Value, uint8_t NewDurability,
                                          uint8_t OldDurability) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag == 0) return;
  for (TChildBagEntry& e : FBags[static_cast<size_t>(bag - 1)]) {
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == OldDurability) {
      e.Durability = NewDurability;
      return;
    }
  }
}

void TMarn_ChildManager::EquipChildItem(int32_t ChildId, uint16_t ItemId, int32_t Slot, uint8_t Durability,
                                        uint16_t Value) {
  SetChildLook(ChildId, ItemId, Slot, Durability, Value);
  // Slots outside 1..9 never touch the equipment.
  if (Slot >= 1 && Slot <= 9) {
    TChildEquip& equip = FEquip[static_cast<size_t>(Slot - 1)];
    if (equip.ItemId != 0) AddChildItem(equip.ItemId, equip.Value, equip.Durability);
    equip = TChildEquip{ItemId, Value, Durability};
  }
  // Mode 3 finds the entry by its mark 18, so an item other than a tool must have been marked
  // before this call.
  TakeChildItem(3, ItemId, Durability, Value);
}

void TMarn_ChildManager::UnequipChildItem(int32_t ChildId, uint16_t ItemId, int32_t Slot, uint8_t Durability,
                                          uint16_t Value) {
  // The look is cleared only for a child still in the table; the bag and the equipment are updated
  // either way.
  if (IndexOfChild(ChildId) != -1) SetChildLook(ChildId, 0, Slot, 0, 0);
  // The item returned to the bag is built from the arguments, not read from the equipment slot.
  AddChildItem(ItemId, Value, Durability);
  if (Slot >= 1 && Slot <= 9) FEquip[static_cast<size_t>(Slot - 1)] = TChildEquip{};
}

// Moves the used entries of each bag to the front and keeps their order: A, free, B, free, C
// becomes A, B, C and two free. The write index never passes the read index, so no unread entry is
// overwritten. Indexes obtained earlier no longer hold after this.
void TMarn_ChildManager::PackBags() {
  for (TChildBag& bag : FBags) {
    size_t to = 0;
    for (size_t from = 0; from < bag.size(); ++from)
      if (bag[from].ItemId != 0) bag[to++] = bag[from];
    for (; to < bag.size(); ++to) bag[to] = TChildBagEntry{};
  }
}

// Adds up the bags only; worn equipment adds no weight, and neither does an id the item table does
// not know.
int32_t TMarn_ChildManager::ChildCarriedWeight() const {
  int32_t sum = 0;
  for (const TChildBag& bag : FBags)
    for (const TChildBagEntry& e : bag)
      if (e.ItemId != 0)
        if (const Item3Record* record = FindItemRecord(e.ItemId)) sum += record->Weight;
  return sum;
}

int32_t TMarn_ChildManager::ChildItemCount() const {
  int32_t n = 0;
  for (const TChildBag& bag : FBags)
    for (const TChildBagEntry& e : bag)
      if (e.ItemId != 0) ++n;
  // Slot 9 is not counted.
  for (size_t i = 0; i < 8; ++i)
    if (FEquip[i].ItemId != 0) ++n;
  return n;
}

// Replaces the block that LoadOwnChild also fills. A short payload leaves the old one in place,
// and bytes past the block are ignored.
void TMarn_ChildManager::SetOwnChildBlock(const std::string& Payload) {
  if (Payload.size() < FSkillBlock.size()) {
    WriteErrorLog("own child skill block refused: " + std::to_string(Payload.size()) + " bytes");
    return;
  }
  for (size_t i = 0; i < FSkillBlock.size(); ++i) FSkillBlock[i] = static_cast<uint8_t>(Payload[i]);
}

// Uses up items of bag 3 that raise attribute Code, in bag order, until the next one would pass
// Limit. With Current 100, Limit 200 and items of 60, 30 and 40, the sums 160 and 190 fit and 230
// does not, so two are used. If the first gave 150 it would be used alone, although it reaches
// 250. Returns true when at least one item was used.
bool TMarn_ChildManager::UseItemsForAttribute(int32_t Code, int32_t Current, int32_t Limit) {
  using namespace child_bags_detail;
  struct TUseLine {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    int32_t Count = 0;
  };
  std::vector<TUseLine> lines;
  int64_t sum = 0;
  int32_t taken = 0;
  // Codes are compared by their low 16 bits on both sides.
  const uint16_t code = static_cast<uint16_t>(Code);
  for (TChildBagEntry& e : FBags[2]) {
    if (e.ItemId == 0) continue;
    const Item3Record* record = FindItemRecord(e.ItemId);
    if (!record) continue;
    int32_t amount = 0;
    // Only the first two attributes are looked at, and when both carry the code the first one
    // counts.
    if (static_cast<uint16_t>(record->Attrs[0].Code) == code)
      amount = record->Attrs[0].Value;
    else if (static_cast<uint16_t>(record->Attrs[1].Code) == code)
      amount = record->Attrs[1].Value;
    else
      continue;
    sum += amount;
    // Summed in 64 bits, so large amounts cannot overflow the comparison.
    if (static_cast<int64_t>(Current) + sum > Limit) {
      // Nothing used yet: the first fitting item is used even past the limit.
      if (taken == 0) {
        lines.push_back(TUseLine{e.ItemId, e.Value, e.Durability, 1});
        e = TChildBagEntry{};
      }
      break;
    }
    ++taken;
    // Equal items are gathered in one line with a count, so their payload is built once.
    auto same = std::find_if(lines.begin(), lines.end(), [&](const TUseLine& l) { return l.ItemId == e.ItemId; });
    if (same != lines.end() && same->Durability == e.Durability)
      ++same->Count;
    else
      lines.push_back(TUseLine{e.ItemId, e.Value, e.Durability, 1});
    e = TChildBagEntry{};
  }
  // The bag entries are already emptied here. The server gets one command per used item, each with
  // the five bytes id, value and durability; a line with Count 3 is sent three times.
  for (const TUseLine& line : lines) {
    std::string payload;
    AppendWord(payload, line.ItemId);
    AppendWord(payload, line.Value);
    payload.push_back(static_cast<char>(line.Durability));
    for (int32_t k = 0; k < line.Count; ++k)
      if (vr_MsgSender) vr_MsgSender->SendChildCommand(27, payload);
  }
  return !lines.empty();
}
