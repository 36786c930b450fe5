// The NPC shop's answers (prices of the goods 9, prices of the own goods 27,
// purchase 10 and sale 52 results) and the inn's overnight rest (95).
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "handlers/economy_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

using economy_kit::Notice;

// One entry of a purchase (10) or sale (52) result.
struct TShopResult {
  uint8_t Status = 0;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint32_t Money = 0;
};

const std::string& PricesChanging() {
  static const std::string text = GBK("物价更改中,无法交易");
  return text;
}

}  // namespace

void Tvr_StageCtrl::HandleShopPrices(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t status = in.Byte();
  if (status == 1 || status == 2) {
    Notice(status == 1 ? PricesChanging() : GBK("善恶度不符,无法交易"));
    // The shop stays shut: its window never comes to end the visit.
    TKeld_Store::EndRefusedVisit();
    return;
  }
  if (!vr_KeldStore) return;
  // Whole 8-byte entries only; a cut entry at the end is not read.
  const size_t count = (payload.size() - 1) / 8;
  for (size_t k = 0; k < count; ++k) {
    const uint16_t id = in.UInt16();
    const uint16_t value = in.UInt16();
    const int32_t price = in.Count32();  // a negative price ends the list here
    vr_KeldStore->AddGoods(id, value, price, 0);
  }
}

void Tvr_StageCtrl::HandleStoreList(const std::string& payload) {
  struct TOwnPrice {
    uint16_t ItemId, Value;
    uint8_t Durability;
    int32_t Price;
  };
  TPayloadReader in(payload);
  std::vector<TOwnPrice> prices;
  for (size_t k = 0, n = in.EntriesLeft(9); k < n; ++k) {
    TOwnPrice p{};
    p.ItemId = in.UInt16();
    p.Value = in.UInt16();
    p.Durability = in.Byte();
    p.Price = in.Int32();
    prices.push_back(p);
  }
  if (vr_Role1) {
    // The marks of the previous shop go first; then every entry of exactly
    // that item, value and durability is bought at the price.
    vr_Role1->ClearExtraMarks();
    for (const TOwnPrice& p : prices) vr_Role1->SetEntryExtraValue(p.ItemId, p.Value, p.Durability, p.Price);
  }
  // The window belongs to a visit: without one there is nothing to show.
  if (vr_KeldStore && !vr_KeldStoreForm) {
    vr_KeldStoreForm = new TKeld_Store_Form();
    if (MenuHandler) {
      MenuHandler->RegisterForm(vr_KeldStoreForm);
      MenuHandler->SetFormVisible(vr_KeldStoreForm, true);
      MenuHandler->SetFocus(vr_KeldStoreForm);
      MenuHandler->SetModal(true, vr_KeldStoreForm);
    }
  }
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 2);
  if (vr_KeldStore) vr_KeldStore->FListsCurrent = 1;
}

void Tvr_StageCtrl::HandleBuyResult(const std::string& payload) {
  TPayloadReader in(payload);
  std::vector<TShopResult> results;
  for (size_t k = 0, n = in.EntriesLeft(9); k < n; ++k) {
    TShopResult r;
    r.Status = in.Byte();
    r.ItemId = in.UInt16();
    r.Value = in.UInt16();
    r.Money = static_cast<uint32_t>(in.Count32());
    results.push_back(r);
  }
  for (const TShopResult& r : results) {
    if (r.Status == 2) {
      Notice(PricesChanging());
    } else if (r.Status == 3) {
      Notice(GBK("钱不够"));
    } else if (vr_Role1) {
      // A full bag refuses the item; the server's money stands all the same.
      vr_Role1->AddBagItem(r.ItemId, r.Value, ItemRecordOfId(r.ItemId).FullDurability, 0);
      vr_Role1->FMoney = r.Money;
    }
  }
  if (vr_KeldStore) {
    vr_KeldStore->FReady = 1;
    vr_KeldStore->ClearBuyList();
    if (vr_MsgSender) vr_MsgSender->SendCmd43();
  }
  if (vr_KeldStoreForm) vr_KeldStoreForm->RecountBagRows();
}

void Tvr_StageCtrl::HandleSellResult(const std::string& payload) {
  TPayloadReader in(payload);
  std::vector<TShopResult> results;
  for (size_t k = 0, n = in.EntriesLeft(10); k < n; ++k) {
    TShopResult r;
    r.Status = in.Byte();
    r.ItemId = in.UInt16();
    r.Value = in.UInt16();
    r.Durability = in.Byte();
    r.Money = static_cast<uint32_t>(in.Count32());
    results.push_back(r);
  }
  bool pricesChanged = false;
  for (const TShopResult& r : results) {
    if (r.Status == 2) {
      Notice(PricesChanging());
      pricesChanged = true;
    } else if (r.Status == 3) {
      Notice(GBK("东西不足,无法交易"));
    } else if (vr_Role1 && vr_Role1->RemoveBagItem(r.ItemId, r.Value, r.Durability, entry_state::kCarried16) == 1) {
      // Money only for an entry that really was up for sale.
      vr_Role1->FMoney = r.Money;
    }
  }
  if (pricesChanged && vr_MsgSender) vr_MsgSender->SendCmd43();
  if (!vr_KeldStore) return;
  // Entries of a quantity sale that the result left in the bag are usable
  // again.
  vr_KeldStore->SaleResultHandled();
  vr_KeldStore->FReady = 1;
  vr_KeldStore->ClearSellList();
  // The sale went first; the purchase picked with it goes now.
  vr_KeldStore->SendBuyList();
}

void Tvr_StageCtrl::HandleOvernightRest(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t phase = in.Byte();
  const uint8_t result = in.Byte();
  // Phase 2 carries the money after paying; a payload ending before it
  // counts as 0.
  uint32_t money = 0;
  if (phase == 2 && !in.AtEnd()) money = static_cast<uint32_t>(in.Count32());
  if (phase == 1) {
    if (result == 2) {
      Notice(GBK("休息失败"));
      if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
      return;
    }
    Notice(GBK("过夜休息..."));
    if (vr_SceneCtrl) vr_SceneCtrl->FRestTime = vr_NowTime;
    vr_Resting = 1;
    vr_RestFilling = 1;
    if (vr_Cursor) {
      vr_Cursor->LoadSlotFile(15, "cursor\\cur40_02.ani");
      vr_Cursor->SetKind(15);
      vr_Cursor->SetActionMode(true);
    }
    if (vr_ControlForm && vr_ControlForm->Visible && MenuHandler) MenuHandler->SetFocus(&vr_ControlForm->ChatEdit);
    return;
  }
  if (phase != 2) return;
  if (vr_Role1) vr_Role1->FMoney = money;
  if (result == 2) {
    Notice(GBK("休息失败"));
    if (vr_Cursor) vr_Cursor->SetActionMode(false);
    if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
    return;
  }
  if (vr_Role1) {
    Tvr_Role& r = *vr_Role1;
    r.FSatiety = 100;
    r.FThirst = 100;
    r.FEssence = r.FMaxEssence;
    r.FQi = r.FMaxQi;
    r.FSpirit = r.FMaxSpirit;
    r.FInnerForce = r.FMaxInnerForce;
  }
  if (vr_Cursor) vr_Cursor->SetActionMode(false);
  Notice(GBK("结束休息,你感到精神饱满."));
  // After a start this ends the scene's gradual restoring.
  vr_Resting = vr_Resting ? 0 : 1;
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}
