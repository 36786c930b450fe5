// A trade between two players: its start (31), the items (32) and money (33)
// offered, its completion (34) and its statuses (35); and the consent to free
// player fighting that the server asks for.
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/trade/player_trade_handle.h"
#include "handlers/economy_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

using economy_kit::Notice;
using economy_kit::TradeAllowed;

}  // namespace

void Tvr_StageCtrl::HandleTradeRequest(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t first = in.Count32();
  const int32_t second = in.Count32();
  if (TradeAllowed(true)) {
    // A trade still open ends on this side first, its offer given back:
    // otherwise its items and taels would vanish from the own copy.
    if (vr_PlayerTradeHandle) vr_PlayerTradeHandle->EndLocally();
    vr_PlayerTradeHandle = new TVQ_PlayerTradeHandle();
    vr_PlayerTradeHandle->SetTraders(first, second);
    return;
  }
  const int32_t own = OwnManId();
  if (second == own && vr_PlayerManager) {
    if (const Tvr_Player* asker = vr_PlayerManager->PlayerOfId(first))
      Notice(asker->GetName() + GBK("要求进行安全交易"));
  }
  if (first == own) Notice(GBK("对方没空进行安全交易"));
}

void Tvr_StageCtrl::HandleTradeOpen(const std::string& payload) {
  TNetCommon_Read in;
  in.SetMessage(payload, 1);
  const uint8_t lead1 = in.ReadByte();
  const uint8_t lead2 = in.ReadByte();
  if (lead1 == 1 && lead2 == 1) HandleTradeItem(in);
}

void Tvr_StageCtrl::HandleTradeItem(TNetCommon_Read& In) {
  const int32_t trader = static_cast<int32_t>(In.ReadDWord());
  const uint8_t action = In.ReadByte();
  // The item text: its first two words are the item id and the value.
  TNetCommon_Read item;
  item.SetMessage(In.ReadString(), 1);
  const uint16_t id = item.ReadWord();
  const uint16_t value = item.ReadWord();
  const uint8_t kind = In.ReadByte();
  In.ReadByte();
  if (!TradeAllowed(false) || !vr_PlayerTradeHandle) return;
  TVQ_PlayerTradeHandle& trade = *vr_PlayerTradeHandle;
  const bool own = trader == OwnManId();
  if (action == 1) {
    if (own)
      trade.OwnItemAdded(id, value, kind);
    else
      trade.OtherItemAdded(id, value, kind);
  } else if (action == 2) {
    if (own)
      trade.OwnItemWithdrawn(id, value, kind);
    else
      trade.OtherItemWithdrawn(id, value, kind);
  }
}

void Tvr_StageCtrl::HandleTradeOffer(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t trader = in.Count32();
  const int32_t amount = in.Int32();
  if (!TradeAllowed(false) || !vr_PlayerTradeHandle) return;
  TVQ_PlayerTradeHandle& trade = *vr_PlayerTradeHandle;
  if (trader != OwnManId()) {
    trade.FOtherMoney = amount;
    return;
  }
  if (!vr_Role1) return;
  // More than the carried money can not have been offered: the money stays.
  if (static_cast<uint32_t>(amount) > vr_Role1->FMoney) throw vd::RangeError("code 33: offer above the own money");
  vr_Role1->FMoney -= static_cast<uint32_t>(amount);
}

void Tvr_StageCtrl::HandleTradeDone(const std::string& /*payload*/) {
  if (!TradeAllowed(false) || !vr_PlayerTradeHandle) return;
  vr_PlayerTradeHandle->TakeOtherOffer();
  ReleasePlayerTrade();
  Notice(GBK("交易完成"));
}

void Tvr_StageCtrl::HandleTradeStatus(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t status = in.Byte();
  const int32_t trader = status == 4 || status == 5 ? 0 : in.Count32();
  if (!TradeAllowed(false)) return;
  TVQ_PlayerTradeHandle* trade = vr_PlayerTradeHandle;
  const bool own = trader == OwnManId();
  switch (status) {
    case 0:
      Notice(GBK("交易取消"));
      if (!trade) return;
      trade->EndLocally();
      Notice(GBK("交易取消"));
      // The final question goes with the trade, as if its No button was
      // pressed: it sends action 4, and with no trade left ends nothing more.
      if (vr_ConfirmForm && vr_ConfirmForm->Visible && vr_ConfirmForm->TagMode == 1 &&
          vr_ConfirmForm->IntTag == TVQ_PlayerTradeHandle::kConfirmTag) {
        if (MenuHandler) MenuHandler->QueueHide(vr_ConfirmForm);
        vr_ConfirmForm->CancelClick();
      }
      return;
    case 1:
      if (trade && !own) Notice(GBK("对方已经确认交易"));
      return;
    case 2:
      if (!trade) return;
      trade->EndLocally();
      Notice(GBK("Server取消交易"));
      return;
    case 3:
      if (!own) Notice(GBK("对方已经取消确认交易"));
      return;
    case 4:
      if (trade) TVQ_PlayerTradeHandle::AskFinalConfirm();
      return;
    case 5:
      if (trade) trade->FStatusText = GBK("对方已经再度确认了");
      return;
    default:
      return;
  }
}

void Tvr_StageCtrl::AskFreePkConsent() {
  if (!vr_ConfirmFormBig) {
    vr_ConfirmFormBig = new Tvr_OKCancelForm_Big();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ConfirmFormBig);
  }
  vr_ConfirmFormBig->Confirm(
      0, GBK("本游戏为自由PK游戏，在游戏各区域均有被PK危险，若继续游戏，则表示您接受机制；如您不同意，请关闭游戏。"),
      [](bool OK, int32_t Tag) {
        if (vr_CommandForm) vr_CommandForm->FreePkConsentAnswer(OK, Tag);
      });
}
