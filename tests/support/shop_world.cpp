/*
 * Sets up the windows and globals that the shop, trade, bank, auction and mail handlers use, and
 * removes what those handlers leave behind. The constructor points the globals at members of the
 * world and registers three dialogs with the window manager. Handlers may then fill further
 * globals with objects of their own, which the destructor frees through FreeEconomyGlobal while
 * the window manager still exists. Give, Count and Notices let a test arrange the bag and read
 * back the outcome.
 */
#include "support/shop_world.h"

#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "features/economy/mail/tolv_fri_list_form.h"
#include "features/economy/mail/tolv_mail_list_form.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/housing/sivo_player_box_handle.h"

namespace vdtest {

namespace {

// A window global the handlers fill: unregistered, freed and cleared.
template <class T>
void FreeEconomyGlobal(T*& Global) {
  // Most of these globals stay null in a given test, so null is the ordinary case and not an
  // error.
  if (!Global) return;
  // Only types derived from Tvr_GrBasic are windows that the manager can hold; the others are just
  // deleted. The check and the delete both need the complete type, so each global's class header
  // must be included above.
  if constexpr (std::is_base_of_v<Tvr_GrBasic, T>) {
    if (MenuHandler) {
      // The modal state is ended before the window is freed, or the manager would keep a pointer
      // to a deleted form.
      if (MenuHandler->FModalForm == Global) MenuHandler->SetModal(false, Global);
      MenuHandler->UnregisterForm(Global);
    }
  }
  delete Global;
  Global = nullptr;
}

}  // namespace

std::vector<Item3Record> ShopItems() {
  std::vector<Item3Record> items;
  for (uint16_t id : {kRice, kTea, kLongName, kTicket, kChest, kPouch, kWorkItem}) {
    // Rice alone has full durability 7; the other goods get 3.
    Item3Record r = MakeKindItem(id, 20, 1, id == kRice ? 7 : 3);
    if (id == kLongName) r.Name.assign("abcdefghijklmnopqrstuvwxy");
    if (id == kRice) r.Description.assign("rice-text");
    items.push_back(r);
  }
  return items;
}

// The item records are the first member declared, so they are built before the windows and
// destroyed after them.
ShopWorld::ShopWorld() : records(ShopItems()) {
  MenuHandler = &menus;
  vr_Cursor = &cursor;
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &prompt;
  vr_ControlForm = &controlBar;
  vr_TalkForm = &talk;
  // Only these three are registered; the cursor and the control bar are reached through their
  // globals. The destructor unregisters the same three, so the two lists must stay alike.
  for (Tvr_GrBasic* form : std::initializer_list<Tvr_GrBasic*>{&confirm, &prompt, &talk}) menus.RegisterForm(form);
  Tvr_Player& self = AddPlayer(kOwnId, "Self");
  PlaceOwn(kOwnId, 100, 100).FPlayer = &self;
  stage.OwnId = kOwnId;
  gameSet.SetSpecial(TSpecialOption::SafeTrade, 1);
}

// The order matters: pending window work and the modal state are settled first, then the trade is
// released, then the leftover objects are freed, and the manager's own global is cleared last
// because FreeEconomyGlobal uses it.
ShopWorld::~ShopWorld() {
  menus.ProcessQueues();
  if (menus.FModalForm) menus.SetModal(false, menus.FModalForm);
  ReleasePlayerTrade();
  FreeEconomyGlobal(vr_PlayerTradeItemForm);
  FreeEconomyGlobal(vr_KeldStore);
  FreeEconomyGlobal(vr_KeldStoreForm);
  FreeEconomyGlobal(vr_MailList);
  FreeEconomyGlobal(vr_MailRead);
  FreeEconomyGlobal(vr_ListMailForm);
  FreeEconomyGlobal(vr_ReadMailForm);
  FreeEconomyGlobal(vr_MailListWindow);
  FreeEconomyGlobal(vr_FriListWindow);
  FreeEconomyGlobal(vr_EditMailForm);
  FreeEconomyGlobal(vr_OrgMailForm);
  FreeEconomyGlobal(vr_SectMailForm);
  FreeEconomyGlobal(vr_ConfessMailForm);
  FreeEconomyGlobal(vr_BodyGaurdHandle);
  FreeEconomyGlobal(vr_BodyGaurdItemForm);
  FreeEconomyGlobal(vr_BodyGaurdReciveObjForm);
  FreeEconomyGlobal(vr_BodyGaurdListCanSendForm);
  FreeEconomyGlobal(vr_PostOfficeHandle);
  FreeEconomyGlobal(vr_PostOfficeWorkForm);
  FreeEconomyGlobal(vr_PlayerBoxHandle);
  FreeEconomyGlobal(vr_PlayerBookHandle);
  FreeEconomyGlobal(vr_PlayerBoxItemForm);
  FreeEconomyGlobal(vr_PlayerBookItemForm);
  // The bank visit's windows go with it.
  if (vr_BankHandle) EndBankVisit();
  // Runs the queues again after the bank visit has ended, while the windows freed below still
  // exist.
  menus.ProcessQueues();
  FreeEconomyGlobal(vr_BankReciveObjForm);
  FreeEconomyGlobal(vr_BankItemForm);
  FreeEconomyGlobal(vr_SellsHandle);
  FreeEconomyGlobal(vr_SellsSelectObjForm);
  FreeEconomyGlobal(vr_SellsMainForm);
  FreeEconomyGlobal(vr_ConfirmFormBig);
  // These are plain values that outlive the world, so they are set back to zero or the next test
  // would start with this one's amounts.
  vr_BankDeposit = vr_BankItemUnits = vr_StorageFee = vr_StorageLimit = 0;
  StorePickByLeft = 0;
  for (Tvr_GrBasic* form : std::initializer_list<Tvr_GrBasic*>{&confirm, &prompt, &talk}) menus.UnregisterForm(form);
  vr_TalkForm = nullptr;
  vr_ControlForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  vr_Cursor = nullptr;
  MenuHandler = nullptr;
}

// Bag numbers start at 1 and the array at 0, so an item of bag 3 is looked up in FBags[2]. The
// search runs backwards from the last used entry, so among identical entries the one with the
// highest index is returned. The result is -1 when no entry matches all four values exactly.
int32_t ShopWorld::Give(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  role.AddBagItem(ItemId, Value, Durability, State);
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  const Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag - 1)];
  for (int32_t k = b.UsedLength - 1; k >= 0; --k) {
    const BagEntry& e = b.Entries[static_cast<size_t>(k)];
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == Durability && e.State == State) return k;
  }
  return -1;
}

// Goes through every bag and counts entries, not amounts: two rice entries with values 1 and 5
// count as 2. The stored state passes through entry_state::Of first, whereas Give compares the raw
// byte.
int32_t ShopWorld::Count(uint16_t ItemId, uint8_t State) const {
  int32_t n = 0;
  for (const auto& bag : role.FBags)
    for (const BagEntry& e : bag.Entries) n += e.ItemId == ItemId && entry_state::Of(e.State) == State ? 1 : 0;
  return n;
}

std::vector<std::string> ShopWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

}  // namespace vdtest
