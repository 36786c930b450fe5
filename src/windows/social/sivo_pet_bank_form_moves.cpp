// The pet bank's moves between the bags and the pet: the checks of a store
// and of a take, and the requests of OK.
#include <string>

#include "app/game_set.h"
#include "base/message_sink.h"
#include "battle/engine/worn_items.h"
#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "features/economy/items/trade_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace pet_bank_moves {

// An id without an item record weighs 0, so it passes the load check of a take and leaves both
// loads unchanged.
int32_t BankMovesWeight(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Weight : 0;
}

// Manuals belong in the bookcase.
bool IsManual(uint16_t Id) {
  // The ranges leave gaps: 57000 and 57700 lie between them and do not count as manuals.
  return (Id >= 33553 && Id <= 33557) || (Id >= 33624 && Id <= 33635) || (Id >= 56001 && Id <= 56999) ||
         (Id >= 57001 && Id <= 57699) || (Id >= 57701 && Id <= 57999);
}

constexpr uint16_t kBankWaistPack = 40943;

Tqe_Pet* BankMovesPet() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FPet ? own->FPet.get() : nullptr;
}

// Packs the id, the value and the single byte in that order; Flag is left out of the request.
std::string BankMoveText(const Rqe_ItemType& E) {
  return Tvr_MsgSender::PackWord(E.ItemId) + Tvr_MsgSender::PackWord(E.Value) +
         std::string(1, static_cast<char>(E.Byte));
}

}  // namespace pet_bank_moves

// Each refusal returns before AddToPet, so it leaves the pet's load and list as they were. Bag
// counts from 1, while FBags counts from 0.
void Tsivo_PetBankForm::StoreFromBag(int32_t Bag, int32_t Index) {
  using namespace pet_bank_moves;
  if (!vr_Role1 || Bag < 1 || Bag > 4 || Index < 0 || Index >= Tvr_Role::kBagEntries) return;
  // Only an entry the bag shows (and lets drag) can go.
  if (!vr_Role1->IsBagEntryUsable(Bag, Index)) return;
  // The entry is copied so that its values stay fixed while AddToPet and RemoveBagItem run.
  const BagEntry entry = vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  const uint16_t id = entry.ItemId;
  if (id == 0) return;
  const int32_t capacity = vr_Role1->GetCurQPetBagCapacity();
  if (FPetLoad >= capacity) return vd::RaiseNotice(GBK("宠物无足够负重！"), 2);
  if (GetCurQPetState() == 1) return vd::RaiseNotice(GBK("宠物生病了无法帮你背负物品！"), 2);
  if (GetCurQPetFatigue() > 200) return vd::RaiseNotice(GBK("宠物太累了无法帮你背负物品！"), 2);
  if (GetCurQPetMood() == 4) return vd::RaiseNotice(GBK("宠物难过中无法帮你背负物品！"), 2);
  if (Bag == 3) {
    // The backpack has to be the first thing put on the pet, just as TakeFromPet lets it off only
    // as the last.
    if (id == kBackpack && FPetItemCount > 0)
      return vd::RaiseNotice(GBK("放入宠物背包失败,请先清空宠物身上其他物品"), 0);
    if (id == 48012 || id == 48013 || id == 48015) return vd::RaiseNotice(GBK("此物品不可存放"), 0);
    if (id == kBankWaistPack && vr_Role1->WaistPackInUse()) return vd::RaiseNotice(GBK("请先卸下霹雳腰包上的东西"), 0);
  }
  if (!CanTradeItem(id, 0)) return vd::RaiseNotice(GBK("此物品不可存放"), 0);
  if (IsFixedUnstorable(id)) return vd::RaiseNotice(GBK("此物品不可储存"), 0);
  const Item3Record* rec = FindItemRecord(id);
  if (rec && rec->TradeClass == 10) return vd::RaiseNotice(GBK("此物品不可储存"), 0);
  if (FPetItemCount >= kMaxPetItems) return;
  if (IsManual(id)) return vd::RaiseNotice(GBK("秘笈手札只能存放于书柜"), 0);
  const int32_t weight = rec ? rec->Weight : 0;
  // An exact fit passes: with capacity 100 and load 90, a weight of 10 goes in and 11 is refused.
  if (capacity < weight + FPetLoad) return vd::RaiseNotice(GBK("宠物负重量不足"), 2);
  if (Bag == 3 && id == kBackpack && PetPackHoldsBackpack()) return vd::RaiseNotice(GBK("宠物身上已背背包"), 2);
  if (RefuseActivatedItem(id, entry.Value, entry.Durability)) return;
  AddToPet(id, entry.Value, entry.Durability, 0);
  vr_Role1->RemoveBagItem(id, entry.Value, entry.Durability, 0);
}

void Tsivo_PetBankForm::TakeFromPet(int32_t Column, int32_t Row) {
  using namespace pet_bank_moves;
  if (Column < 0 || Column >= kPetColumns || Row < 0 || Row >= kPetRows || !vr_Role1) return;
  Rqe_ItemType& e = FPetStorage[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  if (e.ItemId == 0) return;
  // Unlike the refusals below, this one also calls RevertMoves and closes the window. A lone
  // backpack has a count of 1 and passes.
  if (FPetItemCount > 1 && e.ItemId == kBackpack) {
    vd::RaiseNotice(GBK("取下宠物背包失败,请先清空宠物身上其他物品"), 2);
    RevertMoves();
    CloseWindow();
    return;
  }
  if (vr_Role1->TotalItemCount() >= kMaxOwnItems) return vd::RaiseNotice(GBK("空间不足"), 2);
  const int32_t weight = BankMovesWeight(e.ItemId);
  if (vr_Role1->MaxLoad() < weight + FOwnWeight) return vd::RaiseNotice(GBK("玩家负重量不足"), 2);
  // The count is tested before the loads, the bag or the list change; a count already at 0 is put
  // back to 0 and nothing moves.
  if (--FPetItemCount < 0) {
    FPetItemCount = 0;
    return;
  }
  FPetLoad -= weight;
  FOwnWeight += weight;
  vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
  Rqe_ItemType taken;
  taken.ItemId = e.ItemId;
  taken.Value = e.Value;
  taken.Byte = e.Byte;
  taken.Flag = e.Flag;
  FTakenList.push_back(taken);
  FTakenCount = static_cast<int32_t>(FTakenList.size());
  // e refers to the storage cell itself, so it is emptied only after AddBagItem and the taken
  // record have read it.
  e = Rqe_ItemType{};
}

void Tsivo_PetBankForm::SendMoves() {
  using namespace pet_bank_moves;
  if (FTakenList.empty() && FStoredList.empty()) {
    CloseWindow();
    return;
  }
  // CancelPairs runs before the lists are read, so the requests carry what it leaves. If no entry
  // with an id is left, both texts stay empty and no request goes out.
  CancelPairs();
  Tqe_Pet* pet = BankMovesPet();
  std::string takenText, storedText;
  for (const Rqe_ItemType& t : FTakenList) {
    if (t.ItemId == 0) continue;
    if (t.ItemId == kBackpack && pet) pet->FBackpack = 0;
    takenText += BankMoveText(t);
  }
  for (const Rqe_ItemType& s : FStoredList) {
    if (s.ItemId == 0) continue;
    // This loop runs after the one for taken items, so a backpack in both lists ends with
    // FBackpack at 1.
    if (s.ItemId == kBackpack && pet) pet->FBackpack = 1;
    storedText += BankMoveText(s);
  }
  // The bag stays as it is: the server's answers settle bag and storage.
  if (vr_MsgSender) {
    // Takes go out before stores, each as its own request and only when it has entries.
    if (!takenText.empty()) vr_MsgSender->SendCmd151(29, takenText);
    if (!storedText.empty()) vr_MsgSender->SendCmd151(28, storedText);
  }
  CloseWindow();
}
