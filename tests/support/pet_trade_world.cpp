/*
 * Surrounds the Q-pet shop, trade and boarding windows with the records, players and choice form
 * they use. The constructor remembers the globals it replaces and the destructor restores them
 * after freeing the windows. Each Open method makes or reuses a window held in a global, opens it
 * and runs one frame before returning it. OpenPicker works on the trade window, so OpenTrade has
 * to come first.
 */
#include "support/pet_trade_world.h"

#include "support/data_writers.h"
#include "support/item_window_world.h"
#include "windows/items/choice_prizes.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_list_form.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/qe_pet_store_form.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

namespace {

constexpr uint8_t kFirstBagKind = 1;
constexpr uint8_t kPetTradeBagKind = 20;

Item3Record Good(uint16_t Id, uint8_t Kind, int32_t Price, uint8_t TradeClass = 0) {
  Item3Record r = MakeWindowItem(Id, Kind);
  r.Price = Price;
  r.TradeClass = TradeClass;
  return r;
}

// The manager must let go of the form before it is deleted. Nulling the global also lets the next
// world's Open methods make a fresh window.
template <class TWindow>
void FreeKept(UiDriver& Ui, TWindow*& Window) {
  if (!Window) return;
  Ui.menus().UnregisterForm(Window);
  delete Window;
  Window = nullptr;
}

}  // namespace

// Kinds 52001 to 52019 become 101 to 119, which fits the byte and keeps every kind distinct.
uint8_t PetKindByte(uint16_t Kind) {
  return static_cast<uint8_t>(Kind - 52000 + 100);
}

// Each kind gets its own price, so a mixed-up kind shows in a test: 52001 costs 1007, 52019 costs
// 19007.
int32_t PetKindPrice(uint16_t Kind) {
  return (Kind - 52000) * 1000 + 7;
}

std::string PrizeName(uint16_t ItemId) {
  return "prize" + std::to_string(ItemId);
}

// Starts from the Q-pet window's own items, because the base world's windows need them too. The
// price is set after MakeKindItem, which is given only the kind byte.
std::vector<Item3Record> PetTradeItems() {
  std::vector<Item3Record> v = QPetWindowItems();
  for (uint16_t kind = 52001; kind <= 52019; ++kind) {
    Item3Record r = MakeKindItem(kind, kPetTradeBagKind, 0, PetKindByte(kind));
    r.Price = PetKindPrice(kind);
    v.push_back(r);
  }
  v.push_back(Good(kTradeGood, kPetTradeBagKind, 50));
  v.push_back(Good(kTradeWeapon, kFirstBagKind, 80));
  v.push_back(Good(kRefusedGood, kPetTradeBagKind, 60, 9));
  v.push_back(Good(kPricelessGood, kPetTradeBagKind, -1));
  v.push_back(Good(kMerchantScroll, kPetTradeBagKind, 10));
  for (uint16_t id : kPrizeItems) v.push_back(MakeItem(id, PrizeName(id)));
  for (uint16_t id : kPrizeSecondItems) v.push_back(MakeItem(id, PrizeName(id)));
  return v;
}

// A day has 96 counts, a month 30 days (2880) and a year 12 months (34560). Year 1, month 2, day 3
// is 34560 + 2880 + 192 = 37632. Month and day start at 1.
uint32_t GameDate(uint32_t Year, uint8_t Month, uint8_t Day) {
  return Year * 34560 + (Month - 1u) * 2880 + (Day - 1u) * 96;
}

PetTradeWorld::PetTradeWorld() : petRecords(PetTradeItems()) {
  oldPlayers_ = vr_PlayerManager;
  vr_PlayerManager = &players;
  oldChoice_ = vr_MarnForm;
  vr_MarnForm = &choice;
  vr_GameTime = 0;
}

// The windows are freed while the players and the choice form are still installed; only then do
// the earlier globals return. vr_PetStore is merely cleared here, not deleted.
PetTradeWorld::~PetTradeWorld() {
  FreeKept(ui, vr_PetTradeForm);
  FreeKept(ui, vr_PetStoreForm);
  FreeKept(ui, vr_PetListForm);
  vr_PetStore = nullptr;
  vr_GameTime = 0;
  vr_MarnForm = oldChoice_;
  vr_PlayerManager = oldPlayers_;
}

// Creation happens once, but Open runs on every call, so a test can switch from mode 1 to mode 2
// on the same window.
Tqe_PetTradeForm& PetTradeWorld::OpenTrade(uint8_t Mode) {
  if (!vr_PetTradeForm) {
    vr_PetTradeForm = new Tqe_PetTradeForm();
    ui.menus().RegisterForm(vr_PetTradeForm);
  }
  vr_PetTradeForm->Open(Mode);
  ui.Frame();
  return *vr_PetTradeForm;
}

Tqe_ItemSelectForm& PetTradeWorld::OpenPicker() {
  vr_PetTradeForm->OpenItemPicker();
  ui.Frame();
  return *vr_PetTradeForm->FItemPicker;
}

Tqe_PetStoreForm& PetTradeWorld::OpenStore() {
  OpenPetStore();
  ui.Frame();
  return *vr_PetStoreForm;
}

Tqe_PetListForm& PetTradeWorld::OpenPetList() {
  if (!vr_PetListForm) {
    vr_PetListForm = new Tqe_PetListForm();
    ui.menus().RegisterForm(vr_PetListForm);
  }
  vr_PetListForm->Open();
  ui.Frame();
  return *vr_PetListForm;
}

// Slot counts from 1 and Condition is stored as Health. FCurQPet is left alone, so boarding a pet
// does not make it the current one.
QPetEntry& PetTradeWorld::BoardPet(int32_t Slot, int32_t Kind, uint32_t BoardDate, uint8_t Tameness,
                                   uint8_t Condition) {
  QPetEntry& p = role.FQPets[static_cast<size_t>(Slot - 1)];
  p.Kind = Kind;
  p.Name = "pet" + std::to_string(Slot);
  p.Taken = 1;
  p.BoardDate = BoardDate;
  p.Tameness = Tameness;
  p.Health = Condition;
  return p;
}

void PetTradeWorld::SetGameDate(uint32_t Count) {
  vr_GameTime = static_cast<int32_t>(Count);
}

void PetTradeWorld::FollowingPet(int32_t Kind) {
  GivePet(Kind, "follow");
}

// Searches bag by bag and stops at the first match. The bag in the result counts from 1 but the
// entry from 0, so an item at the very start is {1, 0}; {0, -1} means not found.
std::pair<int32_t, int32_t> PetTradeWorld::Find(uint16_t ItemId) const {
  for (int32_t b = 0; b < 5; ++b)
    for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i)
      if (role.FBags[static_cast<size_t>(b)].Entries[static_cast<size_t>(i)].ItemId == ItemId) return {b + 1, i};
  return {0, -1};
}

}  // namespace vdtest
