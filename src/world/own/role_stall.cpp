// The personal stall: up to 50 entries of goods offered for sale, mirrored
// from the server's stall messages; the owner windows of both stalls follow
// every change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace role_stall_detail {

// Joins two bytes low byte first: 0x39 then 0x30 gives 0x3039, 12345. The casts to uint8_t keep a
// char of 0x80 or more from being sign-extended into the high byte. At + 1 is not checked here, so
// the caller must test the length first, as FromBytes does.
uint16_t StallWord(const std::string& B, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | (static_cast<uint8_t>(B[At + 1]) << 8));
}

// The inverse of StallWord: the low byte goes first, so 12345 is appended as 0x39, 0x30.
void PutStallWord(std::string& B, uint16_t V) {
  B.push_back(static_cast<char>(V & 0xFF));
  B.push_back(static_cast<char>(V >> 8));
}

// A slot is free both when it was never allocated and when its ItemId is 0, the mark
// RemoveStallCount leaves on an allocated entry.
bool StallUsed(const std::unique_ptr<StallEntry>& E) {
  return E && E->ItemId != 0;
}

// Each open owner window, of either stall, shows the changed kind.
void ShowStallChange(const StallEntry& Entry, bool BagReturn) {
  for (TStallInOutItemForm* form : {vr_StallInOutItemForm, vr_KStallInOutItemForm})
    if (form) form->UpdateRow(Entry, BagReturn);
}

}  // namespace role_stall_detail

// The field offsets must stay in step with ToBytes. A shorter input throws before any byte is
// read, and bytes beyond the last field are ignored.
StallEntry StallEntry::FromBytes(const std::string& Bytes) {
  using role_stall_detail::StallWord;
  if (Bytes.size() < kBytes)
    throw vd::RangeError("stall entry of " + std::to_string(Bytes.size()) + " bytes, 15 wanted");
  StallEntry e;
  e.ItemId = StallWord(Bytes, 0);
  e.Value = StallWord(Bytes, 2);
  e.Durability = static_cast<uint8_t>(Bytes[4]);
  e.Count = StallWord(Bytes, 5);
  e.Price1 = StallWord(Bytes, 7);
  e.Price2 = StallWord(Bytes, 9);
  // The halves are joined as unsigned, low word first, so a high word with its top bit set never
  // shifts into a sign bit. Words 1 and 2 give 0x00020001, 131073.
  e.Price3 = static_cast<int32_t>(static_cast<uint32_t>(StallWord(Bytes, 11)) |
                                  (static_cast<uint32_t>(StallWord(Bytes, 13)) << 16));
  return e;
}

// Writes 2 + 2 + 1 + 2 + 2 + 2 + 4 = 15 bytes in the order FromBytes reads them.
std::string StallEntry::ToBytes() const {
  using role_stall_detail::PutStallWord;
  std::string b;
  PutStallWord(b, ItemId);
  PutStallWord(b, Value);
  b.push_back(static_cast<char>(Durability));
  PutStallWord(b, Count);
  PutStallWord(b, Price1);
  PutStallWord(b, Price2);
  const uint32_t p3 = static_cast<uint32_t>(Price3);
  PutStallWord(b, static_cast<uint16_t>(p3 & 0xFFFF));
  PutStallWord(b, static_cast<uint16_t>(p3 >> 16));
  return b;
}

// A kind is the pair of ItemId and Value; durability and prices play no part in the match. Returns
// the 0-based slot, or -1 when the kind is not on the stall.
int32_t Tvr_Role::FindStallEntry(uint16_t ItemId, uint16_t Value) const {
  for (int32_t s = 0; s < kStallSlots; ++s) {
    const std::unique_ptr<StallEntry>& e = FStall[static_cast<size_t>(s)];
    if (role_stall_detail::StallUsed(e) && e->ItemId == ItemId && e->Value == Value) return s;
  }
  return -1;
}

// Gives the lowest free slot, which may lie between used ones, or -1 when the stall is full.
int32_t Tvr_Role::FreeStallSlot() const {
  for (int32_t s = 0; s < kStallSlots; ++s)
    if (!role_stall_detail::StallUsed(FStall[static_cast<size_t>(s)])) return s;
  return -1;
}

// A kind already on the stall gains the count but keeps its durability and prices; a new kind
// takes the whole entry. With no free slot a notice is raised and the windows are not updated.
void Tvr_Role::AddStallEntry(const StallEntry& Entry) {
  int32_t slot = FindStallEntry(Entry.ItemId, Entry.Value);
  if (slot < 0) {
    slot = FreeStallSlot();
    if (slot < 0) {
      vd::RaiseNotice(GBK("随身摊内的物品种类已达上限"), 0);
      return;
    }
    std::unique_ptr<StallEntry>& e = FStall[static_cast<size_t>(slot)];
    // A freed entry stays allocated and is taken again.
    if (!e) e = std::make_unique<StallEntry>();
    *e = Entry;
    // A kind holds at most 1000, however many the message names.
    if (e->Count > kStallMaxCount) {
      e->Count = kStallMaxCount;
      vd::RaiseNotice(GBK("再也放不下这样物品"), 0);
    }
  } else {
    StallEntry& e = *FStall[static_cast<size_t>(slot)];
    // The sum is taken in 32 bits so that two 16-bit counts cannot wrap before the limit is
    // tested. With the limit of 1000, 990 and 20 make 1010, so 1000 is stored and the notice
    // raised.
    const int32_t sum = int32_t{e.Count} + Entry.Count;
    if (sum <= kStallMaxCount) {
      e.Count = static_cast<uint16_t>(sum);
    } else {
      e.Count = kStallMaxCount;
      vd::RaiseNotice(GBK("再也放不下这样物品"), 0);
    }
  }
  role_stall_detail::ShowStallChange(*FStall[static_cast<size_t>(slot)], true);
}

void Tvr_Role::RemoveStallCount(uint16_t ItemId, uint16_t Value, int32_t BagReturn, int32_t Count) {
  const int32_t slot = FindStallEntry(ItemId, Value);
  if (slot < 0) return;
  StallEntry& e = *FStall[static_cast<size_t>(slot)];
  // Taking as many as there are, or more, ends at 0 instead of wrapping the unsigned count: 5 less
  // 8 leaves 0.
  if (Count < e.Count)
    e.Count = static_cast<uint16_t>(e.Count - Count);
  else
    e.Count = 0;
  // The windows are updated before the slot is freed, because they need the ItemId to know which
  // kind has dropped to 0.
  role_stall_detail::ShowStallChange(e, BagReturn != 0);
  if (e.Count == 0) e.ItemId = 0;
}

// Copies the three prices and leaves count and durability as they are. The owner windows are not
// updated from here.
void Tvr_Role::SetStallPrice(const StallEntry& Entry) {
  const int32_t slot = FindStallEntry(Entry.ItemId, Entry.Value);
  if (slot < 0) {
    vd::RaiseNotice(GBK("随身摊内无此样物品"), 0);
    return;
  }
  StallEntry& e = *FStall[static_cast<size_t>(slot)];
  e.Price1 = Entry.Price1;
  e.Price2 = Entry.Price2;
  e.Price3 = Entry.Price3;
}

// The first pending record of the kind wins and ends the search; later duplicates are ignored.
// With no such record, or no such kind on the stall, the prices stay and no notice is raised.
void Tvr_Role::SetStallPriceFromList(const std::vector<StallPriceRecord>& Pending, uint16_t ItemId, uint16_t Value) {
  const int32_t slot = FindStallEntry(ItemId, Value);
  if (slot < 0) return;
  for (const StallPriceRecord& r : Pending) {
    if (r.ItemId != ItemId || r.Value != Value) continue;
    StallEntry& e = *FStall[static_cast<size_t>(slot)];
    e.Price1 = r.Price1;
    e.Price2 = r.Price2;
    e.Price3 = r.Price3;
    return;
  }
}

uint8_t Tvr_Role::CountStallEntries() const {
  uint8_t n = 0;
  for (const std::unique_ptr<StallEntry>& e : FStall)
    n = static_cast<uint8_t>(n + (role_stall_detail::StallUsed(e) ? 1 : 0));
  return n;
}

// An entry must be in use as well, since a freed slot keeps its old prices until it is taken
// again.
uint8_t Tvr_Role::CountPricedStallEntries() const {
  uint8_t n = 0;
  for (const std::unique_ptr<StallEntry>& e : FStall)
    if (role_stall_detail::StallUsed(e) && e->Priced()) ++n;
  return n;
}
