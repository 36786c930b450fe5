// The waist pack (seven slots of item 40943, worn in the third bag) and the
// material store (65 item ids with a quantity each), both kept by the server
// and mirrored here. A put leaves the pack slot in state 22 and an exchanged
// bag item in state 5 until the server confirms them.
#include <algorithm>
#include <array>

#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "features/events/famous_fight_tables.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace role_waist_pack_detail {

using namespace entry_state;

// While a slot holds this state, PutOnWaistPack will not replace its item and TakeFromWaistPack
// ignores it. ClearWaistPending, or a sub-code 17 listing that covers the slot, sets it back to 0.
constexpr uint8_t kPackPutWaiting = 22;
constexpr uint16_t kWaistPackItem = 40943;
constexpr int32_t kPackSlots = 7;
constexpr int32_t kMostCarriedItems = 300;
constexpr uint8_t kPackSubPut = 14;
constexpr uint8_t kPackSubTake = 15;
// Items of the special arenas' uniform.
constexpr uint16_t kUniformFirst = 58404, kUniformLast = 58406;

bool IsUniform(uint16_t Id) {
  return Id >= kUniformFirst && Id <= kUniformLast;
}

void PackNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Packs the triple as five bytes, each word low byte first: id 40943 (0x9FEF) goes out as EF 9F.
// The pack entries in ReadPackOrStoreMessage have the same field order and sizes.
std::string PackTripleText(uint16_t Id, uint16_t Value, uint8_t Durability) {
  std::string t;
  t.push_back(static_cast<char>(Id & 0xFF));
  t.push_back(static_cast<char>(Id >> 8));
  t.push_back(static_cast<char>(Value & 0xFF));
  t.push_back(static_cast<char>(Value >> 8));
  t.push_back(static_cast<char>(Durability));
  return t;
}

void SendPackRequest(uint8_t Sub, uint16_t Id, uint16_t Value, uint8_t Durability) {
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(Sub, PackTripleText(Id, Value, Durability));
}

// Reaching the maximum load exactly is still allowed; only going past it counts as overload.
bool OverLoadWith(const Tvr_Role& Role, uint16_t Id) {
  return Role.CarriedWeight() + ItemRecordOfId(Id).Weight > Role.MaxLoad();
}

}  // namespace role_waist_pack_detail

using namespace role_waist_pack_detail;

// Works in three steps: every refusal comes first, then the requests go out, then the local pack
// and bag are changed without waiting for the answer. A refusal placed after a request would leave
// this mirror and the server apart.
void Tvr_Role::PutOnWaistPack(int32_t PackSlot, int32_t Bag, int32_t Index) {
  if (vr_NowTime - FLastEquipTime < kEquipSpacingMs) return;
  // The time is stamped before the other checks, so an attempt refused further down also uses up
  // the spacing interval.
  FLastEquipTime = vr_NowTime;
  if (Bag < 1 || Bag > 4) return;
  vd::CheckIndex(PackSlot, 0, kPackSlots - 1);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  const BagEntry e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  // The entry state is the low seven bits: a shop's price mark (bit 7) does
  // not keep an item out of the pack.
  if (Of(e.State) != kFree || RefuseActivatedItem(e.ItemId, e.Value, e.Durability)) return;
  const uint8_t dropClass = ItemRecordOfId(e.ItemId).TradeClass;
  // Uniform pieces skip this whole test, whatever their trade class. The pack's own item is
  // refused so that the pack cannot be put inside itself.
  if (!IsUniform(e.ItemId) && (dropClass == 4 || dropClass == 8 || dropClass == 12 || e.ItemId == kWaistPackItem))
    return PackNotice(GBK("此物品不可存放"));
  WaistSlot& slot = FWaistPack[static_cast<size_t>(PackSlot)];
  // Copied before the slot is overwritten, because the former item still has to go back to the bag
  // at the end.
  const WaistSlot former = slot;
  if (former.ItemId != 0) {
    if (former.State == kPackPutWaiting) return;
    if (OverLoadWith(*this, former.ItemId)) return PackNotice(GBK("负重超载，无法拿霹雳腰包上的东西"));
    // Neither request names a pack slot; the server gets only the id, value and durability. In a
    // swap the take of the old item is sent ahead of the put of the new one.
    SendPackRequest(kPackSubTake, former.ItemId, former.Value, former.Durability);
  }
  SendPackRequest(kPackSubPut, e.ItemId, e.Value, e.Durability);
  slot = WaistSlot{e.ItemId, e.Value, e.Durability, kPackPutWaiting, static_cast<uint8_t>(Bag)};
  // Id 0 empties the entry. This comes before the former item is added, so the filled counts have
  // already been lowered by then.
  SetBagEntry(Bag, 0, e.Value, e.Durability, Index);
  if (former.ItemId != 0) AddBagItem(former.ItemId, former.Value, former.Durability, kWaistLent);
}

// Refusals come first, as in the put: map rules, then weight, then the number of carried items.
// After that the request is sent and the item moves to the bag at once in the lent state, which
// ClearExchangeState later ends.
void Tvr_Role::TakeFromWaistPack(int32_t PackSlot) {
  vd::CheckIndex(PackSlot, 0, kPackSlots - 1);
  WaistSlot& slot = FWaistPack[static_cast<size_t>(PackSlot)];
  if (slot.ItemId == 0 || slot.State == kPackPutWaiting) return;
  // Without a scene the map counts as 0, which matches none of the map rules below.
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  if ((map == 1744 || map == 1755) && IsUniform(slot.ItemId)) return PackNotice(GBK("特殊场景,请装备统一装备"));
  if (map >= 1706 && map <= 1721 && IsUniform(slot.ItemId)) return PackNotice(GBK("特殊场景,不能取出此物品"));
  if (map == 1750 || map == 1751) {
    const Item3Record& r = ItemRecordOfId(slot.ItemId);
    bool restricted = r.Kind == 18;
    // The faction battle's shop items stay in the pack there.
    for (const TBattleShopItem& item : BattleShopItems) restricted = restricted || r.ItemId == item.ItemId;
    if (restricted) return PackNotice(GBK("特殊场景不能使用此物品"));
  }
  if (OverLoadWith(*this, slot.ItemId)) return PackNotice(GBK("负重超载，无法拿霹雳腰包上的东西"));
  // The limit is tested before the item is added: with 299 carried the take goes through, with 300
  // it is refused.
  if (CountCarriedItems(false) >= kMostCarriedItems) return PackNotice(GBK("空间不足，无法拿霹雳腰包上的东西"));
  SendPackRequest(kPackSubTake, slot.ItemId, slot.Value, slot.Durability);
  const WaistSlot taken = slot;
  // Clearing the id alone is enough to empty the slot, since the checks for an occupied slot look
  // only at the id.
  slot.ItemId = 0;
  AddBagItem(taken.ItemId, taken.Value, taken.Durability, kWaistLent);
}

void Tvr_Role::SetBagEntry(int32_t Bag, uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Index) {
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  TBag& bag = FBags[static_cast<size_t>(Bag - 1)];
  BagEntry& e = bag.Entries[static_cast<size_t>(Index)];
  // Read before the id is overwritten. Emptying an entry that was already empty must not lower the
  // two filled counts a second time.
  const bool wasFilled = e.ItemId != 0;
  e.ItemId = ItemId;
  e.Value = Value;
  e.Durability = Durability;
  e.Written = 1;
  if (ItemId == 0) {
    e.State = kFree;
    if (wasFilled) {
      --bag.FilledCount;
      --FTotalFilled;
    }
  } else {
    e.State = kWaistLent;
  }
}

// Overwrites the whole slot, including a waiting put. The source bag is not part of the message,
// so FLastBag is stored for it.
void Tvr_Role::SetWaistSlot(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, int32_t PackSlot) {
  vd::CheckIndex(PackSlot, 0, kPackSlots - 1);
  FWaistPack[static_cast<size_t>(PackSlot)] = WaistSlot{ItemId, Value, Durability, State, FLastBag};
}

// Equal items cannot be told apart by their triple, so one confirmation releases only the first
// waiting match. Two identical puts need two confirmations.
void Tvr_Role::ClearWaistPending(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  for (WaistSlot& s : FWaistPack)
    if (s.ItemId == ItemId && s.Value == Value && s.Durability == Durability && s.State == kPackPutWaiting) {
      s.State = 0;
      return;
    }
}

void Tvr_Role::ClearExchangeState(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  const int32_t bag = BagOfItem(ItemId);
  if (bag < 1 || bag > 4) return;
  TBag& b = FBags[static_cast<size_t>(bag - 1)];
  // Capped at the array size, so a larger used length cannot carry the loop past the entries.
  const int32_t used = std::min(b.UsedLength, kBagEntries);
  for (int32_t k = 0; k < used; ++k) {
    BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == Durability && e.State == kWaistLent) {
      e.State = 0;
      return;
    }
  }
}

void Tvr_Role::AddToStore(uint16_t ItemId, uint16_t Quantity) {
  const int32_t at = StoreIndexOf(ItemId);
  if (at >= 0) {
    TMedicineEntry& e = FMedicineBox[static_cast<size_t>(at)];
    // Added in 32 bits so that the sum cannot wrap: 65000 plus 600 gives 65600, and the count then
    // stays at 65000. An id not yet held takes the first empty entry; with none left nothing is
    // stored.
    const int32_t sum = int32_t{e.Count} + Quantity;
    if (sum < 65536) e.Count = static_cast<uint16_t>(sum);
    return;
  }
  for (TMedicineEntry& e : FMedicineBox)
    if (e.ItemId == 0) {
      e = TMedicineEntry{ItemId, Quantity};
      return;
    }
}

void Tvr_Role::TakeFromStore(uint16_t ItemId, uint16_t Quantity) {
  const int32_t at = StoreIndexOf(ItemId);
  if (at < 0) return;
  TMedicineEntry& e = FMedicineBox[static_cast<size_t>(at)];
  // Taking the whole quantity or more frees the entry: 30 less 10 leaves 20, while 30 less 30
  // resets it, so no entry stays behind with a count of 0.
  if (e.Count > Quantity)
    e.Count = static_cast<uint16_t>(e.Count - Quantity);
  else
    e = TMedicineEntry{};
}

int32_t Tvr_Role::StoreQuantity(uint16_t ItemId) const {
  const int32_t at = StoreIndexOf(ItemId);
  // The answer is -1 for an item the store does not hold, which keeps it apart from a real count
  // of 0 to 65535.
  return at < 0 ? -1 : FMedicineBox[static_cast<size_t>(at)].Count;
}

// Sub-codes 17 to 19: 5-byte pack entries; 151 to 154: 4-byte store
// entries. Entries are read whole; a cut one is a range error after the ones
// before it have been applied.
void Tvr_Role::ReadPackOrStoreMessage(uint8_t SubCode, const std::string& Body) {
  TPayloadReader in(Body);
  switch (SubCode) {
    case 17:
    case 18:
    case 19:
      for (int32_t n = 0; !in.AtEnd(); ++n) {
        const uint16_t id = in.UInt16(), value = in.UInt16();
        const uint8_t durability = in.Byte();
        if (SubCode == 17) {
          // The pack has seven slots; further entries are read past.
          if (n < kPackSlots) SetWaistSlot(id, value, durability, 0, n);
        } else if (SubCode == 18) {
          ClearWaistPending(id, value, durability);
        } else {
          ClearExchangeState(id, value, durability);
        }
      }
      return;
    case 151:
    case 152:
    case 153:
    case 154:
      while (!in.AtEnd()) {
        const uint16_t id = in.UInt16(), quantity = in.UInt16();
        if (SubCode <= 152) {
          // A count the chest cannot hold is the server's error: the message
          // ends here, that entry unchanged, the later records not applied.
          const int32_t held = StoreQuantity(id);
          // Tested here because AddToStore would drop such a sum silently. An item not yet held
          // gives -1 and cannot overflow.
          if (held >= 0 && held + quantity >= 65536) throw vd::RangeError("medicine chest count past 65535");
          AddToStore(id, quantity);
        } else {
          TakeFromStore(id, quantity);
          // Both 153 and 154 lower the store; only 153 also passes the quantity on to
          // ChangeItemCount.
          if (SubCode == 153) ChangeItemCount(id, quantity, 0);
        }
      }
      // Set only after the whole body has been read, so a message that ends in a range error
      // leaves it as it was. An empty body still sets it.
      if (SubCode == 151) FStoreArrived = 1;
      return;
    default:
      return;
  }
}
