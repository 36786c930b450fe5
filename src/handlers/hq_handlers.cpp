// Server message 180, the organisation headquarters: the bids for a
// headquarters, the donations of building materials, the arrangement of a
// headquarters interior with its object stock and placed objects, and the
// headquarters cabinets that store items.
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/headquarters_names.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_org_compete_price.h"
#include "features/housing/keld_box_select_menu.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace hq_handlers_detail {

constexpr size_t kStockEntry = 5;
constexpr size_t kCabinetEntry = 6;

uint16_t HqOwnMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->NowMap : 0;
}

// The maps whose stock window leaves some kinds out and whose arrangement
// window has no scroll buttons.
bool IsSpecialHqMap(int32_t Map) {
  return Map >= 9606 && Map <= 9613;
}

// The stock kinds not listed on those maps.
bool IsSkippedStockKind(uint8_t Kind) {
  switch (Kind) {
    case 2:
    case 12:
    case 13:
    case 42:
    case 75:
    case 76:
    case 79:
      return true;
    default:
      return Kind >= 81 && Kind <= 90;
  }
}

void SetHqSceneKind(uint8_t Kind) {
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = Kind;
}

void HqArrangement(TPayloadReader& In) {
  const uint8_t mode = In.Byte();
  // The answer ends the own ask: its cursor, in action mode, would otherwise
  // hold every click once somebody else arranges.
  const bool asked = vr_CommandForm && vr_CommandForm->FHqArrangeAsked != 0;
  if (vr_CommandForm) vr_CommandForm->FHqArrangeAsked = 0;
  if (mode == 2 && asked && vr_Cursor) vr_Cursor->SetActionMode(false);
  if (mode == 1) {
    struct TEntry {
      uint8_t Kind;
      uint16_t Count;
    };
    if (In.Left() % 3 != 0) throw vd::RangeError("code 180/5: entry cut short");
    std::vector<TEntry> entries;
    while (!In.AtEnd()) {
      const uint8_t kind = In.Byte();
      entries.push_back(TEntry{kind, In.UInt16()});
    }
    TKeld_ZoneWorkForm& bar = handler_kit::FormOnFirstUse(vr_ZoneWorkForm);
    if (IsSpecialHqMap(HqOwnMap())) bar.HidePageButtons();
    for (const TEntry& e : entries) bar.SetStock(e.Kind, e.Count);
    if (vr_KBuildingNPC) {
      vr_KBuildingNPC->CopyMapToEditLayout();
      // The undo copy starts as the stored layout: an undo before the first
      // press would otherwise bring back what an earlier arrangement (of
      // this map or another) left in it, and the finish would send that.
      vr_KBuildingNPC->BackupEditLayout();
    }
    if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 6) vr_SceneCtrl->FSceneKind = 7;
    if (vr_KDraw) vr_KDraw->SelectTemplate(0);
    if (vr_Cursor) vr_Cursor->Reset();
  } else if (mode == 2) {
    const int32_t playerId = In.Int32();
    if (playerId < 0 || !vr_PlayerManager) return;
    const Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(playerId));
    if (!player) return;
    handler_kit::Notice(player->GetName() + GBK("正在布置总坛"));
    SetHqSceneKind(6);
  }
}

void HqStock(TPayloadReader& In) {
  struct TEntry {
    uint8_t Kind;
    uint16_t Total, Used;
  };
  const uint16_t map = In.UInt16();
  In.Skip(4);
  if (In.Left() % kStockEntry != 0) throw vd::RangeError("code 180/7: entry cut short");
  std::vector<TEntry> entries;
  while (!In.AtEnd()) {
    TEntry e{};
    e.Kind = In.Byte();
    e.Total = In.UInt16();
    e.Used = In.UInt16();
    entries.push_back(e);
  }
  if (map != HqOwnMap()) return;
  // The rows are filled only when the window is made.
  if (!vr_ZoneStoreForm) {
    auto* store = new TKeld_ZoneStoreForm();
    for (const TEntry& e : entries)
      if (!IsSpecialHqMap(map) || !IsSkippedStockKind(e.Kind)) store->AddStock(e.Kind, e.Total, e.Used);
    vr_ZoneStoreForm = store;
    if (MenuHandler) MenuHandler->RegisterForm(store);
  }
  vr_ZoneStoreForm->ShowStock();
}

void HqPlacedObjects(TPayloadReader& In) {
  struct TEntry {
    uint8_t Template, A, B;
  };
  if (In.Left() % 3 != 0) throw vd::RangeError("code 180/8: entry cut short");
  std::vector<TEntry> entries;
  while (!In.AtEnd()) {
    TEntry e{};
    e.Template = In.Byte();
    e.A = In.Byte();
    e.B = In.Byte();
    entries.push_back(e);
  }
  if (vr_KBuildingNPC) {
    vr_KBuildingNPC->ClearMapLayout();
    for (const TEntry& e : entries) vr_KBuildingNPC->PlaceTemplate(e.Template, e.A, e.B);
    vr_KBuildingNPC->PlaceFixedObjects();
  }
  if (vr_KDraw) vr_KDraw->RebuildBlockMap();
}

void HqCabinetMenu(TPayloadReader& In) {
  In.Skip(1);
  if (In.Byte() == 1) {
    handler_kit::Notice(GBK("你无权使用此柜"));
    return;
  }
  // A new menu also while one is open: the global names the newest, the
  // window manager keeps the older one.
  auto* menu = vr_KDraw ? new TKeld_BoxSelectMenu(vr_KDraw->FMouseX, vr_KDraw->FMouseY) : new TKeld_BoxSelectMenu();
  // Shown with its list: the list is the menu's only control and takes the clicks.
  menu->SetVisible(true);
  vr_BoxSelectMenu = menu;
  if (MenuHandler) MenuHandler->RegisterForm(menu);
}

void HqCabinetItems(TPayloadReader& In) {
  struct TEntry {
    uint16_t ItemId, Value;
    uint8_t Byte, Count;
  };
  In.Skip(1);
  const uint8_t refused = In.Byte();
  if (In.Left() % kCabinetEntry != 0) throw vd::RangeError("code 180/10: entry cut short");
  std::vector<TEntry> entries;
  while (!In.AtEnd()) {
    TEntry e{};
    e.ItemId = In.UInt16();
    e.Value = In.UInt16();
    e.Byte = In.Byte();
    e.Count = In.Byte();
    entries.push_back(e);
  }
  // Only a bank visit shows a storage's contents.
  if (!vr_BankHandle) return;
  if (refused == 1) handler_kit::Notice(GBK("你无权使用此柜"));
  TVQ_BankHandle& bank = *vr_BankHandle;
  if (vr_BankReciveObjForm) {
    vr_BankReciveObjForm->FList->FCount = 0;
    vr_BankReciveObjForm->FList->Clear();
  }
  std::vector<BankEntry> items;
  vr_BankItemUnits = 0;
  for (const TEntry& e : entries) {
    if (items.size() >= static_cast<size_t>(TVQ_BankHandle::kItemSlots)) break;
    items.push_back(BankEntry{e.ItemId, e.Count, e.Value, e.Byte});
    vr_BankItemUnits += e.Count;
  }
  bank.SetItems(items);
  if (vr_BankItemUnits <= 0) {
    handler_kit::Notice(GBK("您没有任何物品"));
    if (TVQ_BankReciveObjForm* list = vr_BankReciveObjForm) {
      if (MenuHandler) {
        MenuHandler->UnregisterForm(list);
        MenuHandler->SetFormVisible(list, false);
      }
      list->Visible = 0;
      list->FList->Clear();
    }
    return;
  }
  bank.ShowStoredItems();
}

}  // namespace hq_handlers_detail

void Tvr_StageCtrl::HandleBidAndHqMessage(const std::string& payload) {
  using namespace hq_handlers_detail;
  if (payload.empty()) return;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  switch (sub) {
    case 1: {
      const uint8_t hq = in.Byte();
      const std::string bids = in.Rest();
      if (vr_OrgCompetePrice) break;
      handler_kit::FormOnFirstUse(vr_OrgCompetePrice).ShowBids(hq, bids);
      break;
    }
    case 2: {
      const uint8_t hq = in.Byte();
      const uint8_t result = in.Byte();
      const int64_t bid = in.Int64();
      if (hq < 1 || hq > kHeadquartersCount) break;
      handler_kit::Notice(GBK("竞标「") + HeadquartersNames(hq) + GBK("」") +
                          (result == 1 ? GBK("成功") : GBK("失败")) + GBK("，目前最高标价：") + std::to_string(bid));
      break;
    }
    case 3: {
      const uint8_t hq = in.Byte();
      const int64_t refund = in.Int64();
      vd::CheckIndex(hq, 1, kHeadquartersCount);
      handler_kit::Notice(GBK("组织竞标「") + HeadquartersNames(hq) + GBK("」") + GBK("被取代，退回标价钱：") +
                          std::to_string(refund));
      break;
    }
    case 4: {
      const std::string totals = in.Rest();
      if (vr_MarnItemForm) {
        vr_MarnItemForm->SetTotals(totals);
        break;
      }
      vr_MarnItemForm = new TMarn_ItemForm(TMarn_ItemForm::kHqDonationMode);
      if (MenuHandler) MenuHandler->RegisterForm(vr_MarnItemForm);
      vr_MarnItemForm->ShowTotals(totals);
      break;
    }
    case 5:
      HqArrangement(in);
      break;
    case 6: {
      const uint8_t result = in.Byte();
      if (result == 1) handler_kit::Notice(GBK("布置总坛成功"));
      if (result == 2) {
        handler_kit::Notice(GBK("布置总坛失败"));
        RequestHQArrangeMode();
      }
      break;
    }
    case 7:
      HqStock(in);
      break;
    case 8:
      HqPlacedObjects(in);
      break;
    case 9:
      HqCabinetMenu(in);
      break;
    case 10:
      HqCabinetItems(in);
      break;
    case 11: {
      // The stored item is the one last quoted to the visit.
      if (!vr_BankHandle) {
        WriteInfoLog("code 180/11: a deposit done without a bank visit; the bag is left as it is");
        break;
      }
      const TVQ_BankHandle& bank = *vr_BankHandle;
      handler_kit::Notice(GBK("您已经成功存入") + ItemRecordOfId(bank.FPendingId).Name.str());
      if (vr_Role1) vr_Role1->RemoveBagItem(bank.FPendingId, bank.FPendingValue, bank.FPendingByte, 0);
      break;
    }
    case 12:
      handler_kit::Notice(GBK("您已经成功提出"));
      break;
    default:
      break;
  }
}
