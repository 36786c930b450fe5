/*
 * Sizes the own-goods grid, sends the picks and closes the shop. The goods and picks live in
 * vr_KeldStore, which CloseShop frees along with the window.
 */
#include "features/economy/keld_store_form.h"

#include "features/economy/keld_store.h"
#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

void TKeld_Store_Form::UpdateRowCount() {
  ++FRowUpdates;
  int32_t n = 0;
  if (vr_Role1 && vr_KeldStore && vr_KeldStore->FBagGroup >= 0 && vr_KeldStore->FBagGroup <= 3)
    n = vr_Role1->FBags[static_cast<size_t>(vr_KeldStore->FBagGroup)].FilledCount;
  // Rounds up to full rows of five and adds three: 12 entries give 2 + 3 + 1 = 6 rows, 10 give 5,
  // none give 3.
  FRowCount = n / 5 + 3 + (n % 5 != 0 ? 1 : 0);
}

void TKeld_Store_Form::OkClick() {
  if (!vr_KeldStore) return;
  if (vr_KeldStore->FSellCount > 0)
    vr_KeldStore->SendSale();
  else
    vr_KeldStore->SendPurchase();
}

bool TKeld_Store_Form::CloseShop() {
  if (vr_KeldStore && (vr_KeldStore->FReady == 0 || vr_KeldStore->FListsCurrent == 0)) return false;
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
  // The shop effect that opened the visit waits for this.
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  delete vr_KeldStore;
  vr_KeldStore = nullptr;
  if (vr_KeldStoreForm == this) vr_KeldStoreForm = nullptr;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
    // Queued, not deleted here, so this method can still finish on a live window.
    MenuHandler->QueueFree(this);
  }
  return true;
}
