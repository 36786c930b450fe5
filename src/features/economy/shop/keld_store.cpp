/*
 * Holds the state of one shop visit and turns the player's picks into buy and sell requests. Goods
 * offered by the shop fill FGoods; the buy list keeps 1-based goods numbers and the sell list
 * 1-based entry numbers of the bag FBagGroup, with 0 for an empty slot. Larger amounts go through
 * StartQuantityPick, a number question and a confirmation. Bag entries picked for sale carry a
 * mark in their State, which must be given back when the pick is dropped or the sale answered;
 * FSaleBatches keeps the bulk-sale entries for that in the order of sending.
 */
#include "features/economy/shop/keld_store.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "features/economy/shop/keld_store_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

TKeld_Store* vr_KeldStore = nullptr;

namespace keld_store_detail {

// The scene effect kind of a shop.
constexpr uint8_t kShopEffect = 10;

// Quantities a player may buy in one go count against this many carried
// items (the fifth bag left out).
constexpr int32_t kCarriedItemLimit = 300;

void ShopNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

const std::string& NoRoomText() {
  static const std::string text = GBK("空间或负重不足");
  return text;
}

void PutWord(std::string& Out, uint32_t V) {
  Out.push_back(static_cast<char>(V & 0xFF));
  Out.push_back(static_cast<char>((V >> 8) & 0xFF));
}

void PutDWord(std::string& Out, uint32_t V) {
  PutWord(Out, V & 0xFFFF);
  PutWord(Out, V >> 16);
}

// Eight bytes for each piece: item 2, value 2, price 4. Byte is not sent.
void PutGoods(std::string& Out, const ShopGoods& G) {
  PutWord(Out, G.ItemId);
  PutWord(Out, G.Value);
  PutDWord(Out, static_cast<uint32_t>(G.Price));
}

// Nine bytes for each entry, one more than for goods because the entry's own byte goes along.
void PutBagPick(std::string& Out, const TKeld_Store::TBagPick& P) {
  PutWord(Out, P.ItemId);
  PutWord(Out, P.Value);
  Out.push_back(static_cast<char>(P.Byte));
  PutDWord(Out, static_cast<uint32_t>(P.Price));
}

// The entry of the group's bag, none outside the bags.
BagEntry* ShopEntry(int32_t Group, int32_t Index) {
  // The index is 0-based while the sell list counts from 1, so callers subtract 1; an empty slot 0
  // turns into -1 and gives null.
  if (!vr_Role1 || Group < 0 || Group > 3 || Index < 0 || Index >= Tvr_Role::kBagEntries) return nullptr;
  return &vr_Role1->FBags[static_cast<size_t>(Group)].Entries[static_cast<size_t>(Index)];
}

std::string TradeAmountText(int64_t Amount) {
  return GBK("本次交易金额共") + std::to_string(Amount) + GBK("两，确定吗？");
}

}  // namespace keld_store_detail

using namespace keld_store_detail;

TKeld_Store::TKeld_Store() {
  ClearBuyList();
  ClearSellList();
}

// Fills the line at FGoodsCount but moves on only for a price other than 0. With 3 lines held,
// goods at price 0 go into FGoods[3] and the next call overwrites them. Goods beyond the last line
// are dropped.
void TKeld_Store::AddGoods(uint16_t ItemId, uint16_t Value, int32_t Price, uint8_t Byte) {
  if (FGoodsCount >= kGoodsLines) return;
  ShopGoods& line = FGoods[static_cast<size_t>(FGoodsCount)];
  line.ItemId = ItemId;
  line.Value = Value;
  line.Byte = Byte;
  line.Price = Price;
  if (Price != 0) ++FGoodsCount;
}

// The lists are tested in order and the first match wins; kinds in none of them fall into group 3.
int32_t TKeld_Store::BagGroupOfKind(uint8_t Kind) {
  if (IsItemKindOfList1(Kind)) return 0;
  if (IsItemKindOfList2(Kind)) return 1;
  if (IsItemKindOfList3(Kind)) return 2;
  return 3;
}

int32_t TKeld_Store::BagItemCount(int32_t Group) {
  if (!vr_Role1 || Group < 0 || Group > 3) return 0;
  return vr_Role1->FBags[static_cast<size_t>(Group)].FilledCount;
}

// Returns a copy, so changing the pick does not touch the bag. Outside the bags it is a default
// pick.
TKeld_Store::TBagPick TKeld_Store::GetBagEntry(int32_t Group, int32_t Index) {
  TBagPick p;
  if (const BagEntry* e = ShopEntry(Group, Index)) {
    p.ItemId = e->ItemId;
    p.Value = e->Value;
    p.Byte = e->Durability;
    p.Price = e->Extra;
  }
  return p;
}

bool TKeld_Store::CanPickForSale(int32_t Index) const {
  const BagEntry* e = ShopEntry(FBagGroup, Index);
  // The state must equal the mark exactly. An entry already picked has a second mark added and
  // fails here, which keeps it from entering the sell list twice.
  return e && e->ItemId != 0 && e->Extra != 0 && e->State == kOfferedMark;
}

// -- Buy list ---------------------------------------------------------------------------

void TKeld_Store::AddToBuyList(int32_t GoodsNumber) {
  // Each slot stands for one piece, so the same number may appear several times.
  if (FBuyCount >= kListSlots || GoodsNumber < 1 || GoodsNumber > kGoodsLines) return;
  // BuyListOverLoad shows its own notice, so the refusal needs none here.
  if (FGoods[static_cast<size_t>(GoodsNumber - 1)].ItemId == 0 || BuyListOverLoad(GoodsNumber)) return;
  FBuyList[static_cast<size_t>(FBuyCount++)] = GoodsNumber;
}

void TKeld_Store::RemoveFromBuyList(int32_t Position) {
  if (FBuyCount <= 0 || Position < 0 || Position >= kListSlots || FBuyList[static_cast<size_t>(Position)] == 0) return;
  // Closes the gap, since sums and requests read just the first FBuyCount slots: 4, 7, 2 without
  // position 1 becomes 4, 2, 0. The total stays as it was until SumBuyList runs.
  std::copy(FBuyList.begin() + Position + 1, FBuyList.end(), FBuyList.begin() + Position);
  FBuyList[static_cast<size_t>(kListSlots - 1)] = 0;
  FBuyCount = std::max(FBuyCount - 1, 0);
}

void TKeld_Store::ClearBuyList() {
  FBuyList.fill(0);
  FBuyCount = 0;
  FBuyTotal = 0;
}

void TKeld_Store::SumBuyList() {
  int64_t total = 0;
  for (int32_t k = 0; k < FBuyCount; ++k) {
    const int32_t g = FBuyList[static_cast<size_t>(k)];
    if (g >= 1 && g <= kGoodsLines) total += FGoods[static_cast<size_t>(g - 1)].Price;
  }
  FBuyTotal = total;
}

// Tells whether one more piece would exceed the load, counting the carried weight and the whole
// buy list. Reaching the limit exactly still fits: with a limit of 100, 60 carried and 30 listed,
// a piece of 10 passes and one of 11 is refused with a notice. A missing role or bad number is
// refused without one.
bool TKeld_Store::BuyListOverLoad(int32_t GoodsNumber) {
  if (!vr_Role1 || GoodsNumber < 1 || GoodsNumber > kGoodsLines) return true;
  int64_t weight = ItemRecordOfId(FGoods[static_cast<size_t>(GoodsNumber - 1)].ItemId).Weight;
  for (int32_t g : FBuyList)
    if (g >= 1 && g <= kGoodsLines) weight += ItemRecordOfId(FGoods[static_cast<size_t>(g - 1)].ItemId).Weight;
  if (int64_t{vr_Role1->MaxLoad()} >= weight + vr_Role1->CarriedWeight()) return false;
  ShopNotice(NoRoomText());
  return true;
}

// -- Sell list --------------------------------------------------------------------------

void TKeld_Store::AddToSellList(int32_t EntryNumber) {
  if (FSellCount >= kListSlots || !CanPickForSale(EntryNumber - 1)) return;
  BagEntry* e = ShopEntry(FBagGroup, EntryNumber - 1);
  // CanPickForSale has just found this entry, so the pointer is not null.
  e->State = static_cast<uint8_t>(e->State + kPickedMark);
  FSellList[static_cast<size_t>(FSellCount++)] = EntryNumber;
}

// Drops the slot first, then gives the entry its old state back. The list stores no bag group, so
// FBagGroup must still be the one the entries were picked from.
void TKeld_Store::RemoveFromSellList(int32_t Position) {
  if (FSellCount <= 0 || Position < 0 || Position >= kListSlots) return;
  const int32_t number = FSellList[static_cast<size_t>(Position)];
  if (number == 0) return;
  std::copy(FSellList.begin() + Position + 1, FSellList.end(), FSellList.begin() + Position);
  FSellList[static_cast<size_t>(kListSlots - 1)] = 0;
  FSellCount = std::max(FSellCount - 1, 0);
  BagEntry* e = ShopEntry(FBagGroup, number - 1);
  // The entry may have changed since it was picked; subtracting without this test would corrupt
  // its state.
  if (e && entry_state::Of(e->State) == kPickedMark) e->State = static_cast<uint8_t>(e->State - kPickedMark);
}

void TKeld_Store::ClearSellList() {
  // Removes one by one from the front so that each entry loses its mark; emptying the array alone
  // would leave them marked.
  for (int32_t n = FSellCount; n > 0; --n) RemoveFromSellList(0);
  FSellList.fill(0);
  FSellCount = 0;
  FSellTotal = 0;
}

void TKeld_Store::SumSellList() {
  int64_t total = 0;
  for (int32_t k = 0; k < FSellCount; ++k) total += GetBagEntry(FBagGroup, FSellList[static_cast<size_t>(k)] - 1).Price;
  FSellTotal = total;
}

// -- Requests ---------------------------------------------------------------------------

void TKeld_Store::SendBuyList() {
  if (FReady == 0) return;
  std::string records;
  for (int32_t k = 0; k < FBuyCount; ++k) {
    const int32_t g = FBuyList[static_cast<size_t>(k)];
    if (g >= 1 && g <= kGoodsLines) PutGoods(records, FGoods[static_cast<size_t>(g - 1)]);
  }
  // The buy list itself is not emptied here.
  FListsCurrent = 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd10(records);
}

void TKeld_Store::SendSellList() {
  std::string records;
  for (int32_t k = 0; k < FSellCount; ++k)
    PutBagPick(records, GetBagEntry(FBagGroup, FSellList[static_cast<size_t>(k)] - 1));
  if (vr_MsgSender) vr_MsgSender->SendCmd50(records);
  // An empty batch keeps the queue in step: SaleResultHandled drops one batch per result, and
  // without this entry it would release the marks of a later bulk sale. The listed entries keep
  // their marks until the sell list is cleared.
  FSaleBatches.emplace_back();
  FReady = 0;
}

// -- Quantity picks ---------------------------------------------------------------------

void TKeld_Store::StartQuantityPick(bool Selling, int32_t Index) {
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  // 0-based for goods and bag entries alike, unlike the numbers in the lists.
  FPickIndex = Index;
  uint16_t itemId = 0;
  if (Selling) {
    if (!CanPickForSale(Index)) return;
    itemId = GetBagEntry(FBagGroup, Index).ItemId;
    // Only the entries a quantity sale may take count: free ones, never
    // those on the belt, reserved or in use.
    int32_t n = 0;
    const Tvr_Role::TBag& bag = role.FBags[static_cast<size_t>(FBagGroup)];
    for (const BagEntry& e : bag.Entries) n += e.ItemId == itemId && entry_state::Of(e.State) < 16 ? 1 : 0;
    FPickMax = n;
  } else {
    if (Index < 0 || Index >= kGoodsLines) return;
    const ShopGoods& line = FGoods[static_cast<size_t>(Index)];
    const int32_t weight = ItemRecordOfId(line.ItemId).Weight;
    // Weight is a divisor below, so goods without weight are left out of bulk buying.
    if (line.ItemId == 0 || weight == 0) return;
    itemId = line.ItemId;
    const int64_t byMoney = line.Price > 0 ? int64_t{role.FMoney} / line.Price : 0;
    const int64_t byLoad = (int64_t{role.MaxLoad()} - role.CarriedWeight()) / weight;
    const int64_t byNumber = kCarriedItemLimit - role.CountCarriedItems(true);
    // The tightest limit wins: money 1000 at price 30 allows 33, a free load of 50 at weight 4
    // allows 12, and 280 carried items leave room for 20, so the maximum is 12. A load already
    // exceeded gives a negative value, which the check below catches.
    FPickMax = static_cast<int32_t>(std::min({byMoney, byLoad, byNumber}));
  }
  if (FPickMax < 1) return ShopNotice(NoRoomText());
  const std::string prompt = (Selling ? GBK("请输入要卖掉〈") : GBK("请输入要购买〈")) +
                             ItemRecordOfId(itemId).Name.str() + GBK("〉的数量(1~") + std::to_string(FPickMax) + ")";
  if (!vr_TextInputForm) return;
  // Looks the store up again when the answer comes, because the visit may have ended in the
  // meantime; a captured pointer could dangle.
  vr_TextInputForm->AskNumber(prompt, 0, [Selling](bool OK, int32_t N) {
    if (!vr_KeldStore) return;
    if (Selling)
      vr_KeldStore->BulkSellCountEntered(OK, N);
    else
      vr_KeldStore->BulkBuyCountEntered(OK, N);
  });
}

void TKeld_Store::BulkBuyCountEntered(bool OK, int32_t N) {
  if (!OK || FPickIndex < 0 || FPickIndex >= kGoodsLines) return;
  if (N < 1) return ShopNotice(GBK("请输入大于1的正整数"));
  if (N > FPickMax) return ShopNotice(NoRoomText());
  // Widened before multiplying: 300 pieces at 10000000 make 3000000000, more than 32 signed bits
  // hold.
  const int64_t amount = int64_t{N} * FGoods[static_cast<size_t>(FPickIndex)].Price;
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(N, TradeAmountText(amount), [](bool Yes, int32_t Tag) {
    if (vr_KeldStore) vr_KeldStore->BulkBuyConfirmed(Yes, Tag);
  });
}

void TKeld_Store::BulkBuyConfirmed(bool OK, int32_t N) {
  if (!OK || N < 1 || FPickIndex < 0 || FPickIndex >= kGoodsLines) return;
  std::string records;
  // The request has no quantity field, so the record is repeated: 3 pieces give 24 bytes.
  for (int32_t k = 0; k < N; ++k) PutGoods(records, FGoods[static_cast<size_t>(FPickIndex)]);
  if (vr_MsgSender) vr_MsgSender->SendCmd10(records);
}

void TKeld_Store::BulkSellCountEntered(bool OK, int32_t N) {
  if (!OK || FPickIndex < 0) return;
  if (N < 1) return ShopNotice(GBK("请输入大于1的正整数"));
  if (N > FPickMax) return ShopNotice(GBK("数字已超过上限"));
  const int64_t amount = int64_t{N} * GetBagEntry(FBagGroup, FPickIndex).Price;
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(N, TradeAmountText(amount), [](bool Yes, int32_t Tag) {
    if (vr_KeldStore) vr_KeldStore->BulkSellConfirmed(Yes, Tag);
  });
}

void TKeld_Store::BulkSellConfirmed(bool OK, int32_t N) {
  if (!OK || N < 1 || !vr_Role1) return;
  // Read again after the confirmation, since the entry may have been emptied while the question
  // was open.
  const uint16_t itemId = GetBagEntry(FBagGroup, FPickIndex).ItemId;
  if (itemId == 0) return;
  std::string records;
  std::vector<int32_t> marked;
  // Takes the first N matching entries in bag order, not necessarily the one clicked, and sends
  // fewer if fewer are left by now.
  for (int32_t k = 0; k < Tvr_Role::kBagEntries && static_cast<int32_t>(marked.size()) < N; ++k) {
    BagEntry* e = ShopEntry(FBagGroup, k);
    // Free entries only: one on the belt, reserved or in use would lose its
    // state under the sale mark.
    if (e->ItemId != itemId || entry_state::Of(e->State) >= 16) continue;
    PutBagPick(records, GetBagEntry(FBagGroup, k));
    e->State = static_cast<uint8_t>(e->State + kPickedMark);
    marked.push_back(k);
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd50(records);
  // Remembered so that the answer can release exactly these entries.
  FSaleBatches.push_back(std::move(marked));
}

// Results are matched to requests by order alone, so this must run once per answered sale. Entries
// that were emptied or changed in the meantime are left alone.
void TKeld_Store::SaleResultHandled() {
  if (FSaleBatches.empty()) return;
  for (int32_t k : FSaleBatches.front()) {
    BagEntry* e = ShopEntry(FBagGroup, k);
    if (e && e->ItemId != 0 && entry_state::Of(e->State) == kPickedMark)
      e->State = static_cast<uint8_t>(e->State - kPickedMark);
  }
  FSaleBatches.pop_front();
}

// Ends a visit for which no form was opened; once the form exists this does nothing.
void TKeld_Store::EndRefusedVisit() {
  TKeld_Store* visit = vr_KeldStore;
  if (!visit || vr_KeldStoreForm) return;
  // The global is cleared before the delete so that late callbacks find no store, and the effect
  // flag is copied while the object still exists.
  vr_KeldStore = nullptr;
  const bool effectWaits = visit->FSceneEffectWaits;
  delete visit;
  // Only the shop effect itself: a map change may have emptied the queue and
  // another effect may be waiting at its head by now.
  Tvr_SceneCtrl* scene = vr_SceneCtrl;
  if (effectWaits && scene && scene->FEffectRunning && !scene->FEffects.empty() &&
      scene->FEffects.front()->Kind == kShopEffect)
    scene->PopPendingEffect();
}
