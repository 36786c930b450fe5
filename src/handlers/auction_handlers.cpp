// The auction house's answers: the offer shown in a channel (55), the results
// of listing, selling and buying (56), a new highest bid (58) and an offer's
// status number (60).
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/items/trade_rules.h"
#include "handlers/economy_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

using economy_kit::Notice;

// A failed sale of this item also makes the item window rearrange its equipment slots, see result
// 5.
constexpr uint16_t kWaistPouch = 40943;

// Channel numbers count from 1, not 0. The check comes before the number is used to reach a
// channel, so 0 or a number above kChannels ends the message with a range error.
uint8_t AuctionChannelNumber(TPayloadReader& In) {
  const uint8_t channel = In.Byte();
  vd::CheckIndex(channel, 1, TVQ_SellsHandle::kChannels);
  return channel;
}

// Empty when the player manager does not know the id; the channel is then stored without a holder
// name.
std::string HolderName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool PopUpShown() {
  return vr_MySellPop && vr_MySellPop->Visible;
}

}  // namespace

void Tvr_StageCtrl::HandleAuctionList(const std::string& payload) {
  if (!vr_SellsHandle || payload.empty()) return;
  TPayloadReader in(payload);
  const uint8_t number = AuctionChannelNumber(in);
  ::AuctionChannel channel;
  // The channel is built in a local record and stored only once the whole message has been read; a
  // short or overlong message leaves the old channel in place.
  channel.ItemId = in.UInt16();
  channel.Value = in.UInt16();
  channel.Byte = in.Byte();
  channel.Count = in.Byte();
  const int32_t holder = in.Count32();
  channel.State = in.Byte();
  channel.Price = in.Count32();
  channel.ItemName = economy_kit::ItemName(channel.ItemId);
  channel.HolderName = HolderName(holder);
  // Up to five queued items; a sixth ends the message.
  for (size_t k = 0, n = in.EntriesLeft(6); k < n; ++k) {
    // An entry is 2 + 2 + 1 + 1 = 6 bytes, so 30 bytes fill the queue. With 36, k reaches 5 and
    // this throws before Queue is indexed out of range.
    if (k >= static_cast<size_t>(::AuctionChannel::kQueue)) throw vd::RangeError("code 55: a sixth queued item");
    AuctionQueueEntry& q = channel.Queue[k];
    q.ItemId = in.UInt16();
    q.Value = in.UInt16();
    q.Byte = in.Byte();
    q.Extra = in.Byte();
    q.Name = economy_kit::ItemName(q.ItemId);
  }
  // Replaces the complete record, queue included. The local one is moved from here on, which is
  // why the test below reads the stored channel again.
  vr_SellsHandle->Channel(number) = std::move(channel);
  // The channel moved on: the own items' ranks follow.
  if (PopUpShown() && vr_SellsHandle->Channel(number).Count == 0 && vr_SellsMainForm)
    vr_SellsMainForm->UpdateRanks(number, std::string());
}

void Tvr_StageCtrl::HandleAuctionResult(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t result = in.Byte();
  const uint8_t channel = in.Byte();
  const uint16_t id = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t itemByte = in.Byte();
  const uint8_t count = in.Byte();
  const int32_t money = in.Count32();
  // Result 1 carries one more 32-bit value; it is read and dropped, so a message without it is
  // refused.
  if (result == 1) in.Count32();
  // Leaves results 1 to 11, so the default case of the switch below stands for 11 alone.
  if (result == 0 || result > 11) return;
  const std::string name = economy_kit::ItemName(id);
  const std::string channelText = std::to_string(channel);
  // Puts the items reserved for the sale back at the player's disposal, one call for each unit: a
  // count of 3 frees three slots. Results 2, 3 and 5 use it, where the player keeps the item.
  auto freeReserved = [&] {
    for (uint8_t k = 0; k < count; ++k) FreeReservedBagSlot(id, value, itemByte);
  };
  // The counterpart of freeReserved: the reserved units leave the bag for good. Results 4, 6 and 7
  // use it. The entry state restricts the removal to reserved entries, so equal items lying free
  // in the bag stay.
  auto removeReserved = [&] {
    if (vr_Role1)
      for (uint8_t k = 0; k < count; ++k) vr_Role1->RemoveBagItem(id, value, itemByte, entry_state::kCarried21);
  };
  auto setMoney = [&] {
    // The message carries the new balance, not the price: it replaces the old amount.
    if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(money);
  };
  // A map change or a battle closed the auction meanwhile: the sale's end
  // clears the mark and lets go of a handle that no window shows any more.
  auto endInterruption = [this] {
    if (FAuctionClosedByBattle == 0) return;
    FAuctionClosedByBattle = 0;
    // A main window still open goes on using the handle, so only the mark is cleared then.
    if (vr_SellsMainForm) return;
    delete vr_SellsHandle;
    // Must become null after the delete, since the other auction handlers test this pointer before
    // using it.
    vr_SellsHandle = nullptr;
  };
  switch (result) {
    case 1:
      Notice(GBK("您的") + name + GBK("已经列入") + GBK("第") + channelText + GBK("拍卖") + GBK("频道"));
      return;
    case 2:
      freeReserved();
      Notice(GBK("该频道的拍卖物品已满"));
      return;
    case 3:
      freeReserved();
      Notice(GBK("您的钱不够喔"));
      return;
    case 4:
      Notice(GBK("您的") + name + GBK("已经") + GBK("拍卖成功"));
      setMoney();
      removeReserved();
      endInterruption();
      return;
    case 5:
      Notice(GBK("拍卖失败"));
      // The slot is freed first, so the item window arranges its slots with the pouch no longer
      // reserved.
      freeReserved();
      // The pouch is worn again: the item window takes its layout.
      if (id == kWaistPouch && vr_ItemForm) vr_ItemForm->ArrangeEquipSlots(1);
      endInterruption();
      return;
    case 6:
      Notice(GBK("拍卖失败您的物品将存放于镖局"));
      // The item goes to the escort office rather than back to the bag, so its reserved entries
      // are removed and not freed.
      removeReserved();
      endInterruption();
      return;
    case 7:
      Notice(GBK("拍卖失败"));
      removeReserved();
      endInterruption();
      return;
    case 8:
      Notice(GBK("您的") + name + GBK("将在") + GBK("第") + channelText + GBK("频道") + GBK("拍卖"));
      if (vr_SellsMainForm && PopUpShown()) vr_SellsMainForm->UpdateRanks(channel, name);
      return;
    case 9:
      Notice(GBK("您已经成功买到") + name);
      setMoney();
      if (vr_Role1)
        for (uint8_t k = 0; k < count; ++k) vr_Role1->AddBagItem(id, value, itemByte, 0);
      return;
    case 10:
      Notice(GBK("您已经成功买到") + name + GBK("您的物品将存放于镖局"));
      // Unlike result 9, nothing is added to the bag, because the goods wait at the escort office;
      // only the balance changes.
      setMoney();
      return;
    default:
      Notice(GBK("您已经成功买到"));
      setMoney();
      return;
  }
}

void Tvr_StageCtrl::HandleAuctionBid(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t bidder = in.Count32();
  const uint8_t number = AuctionChannelNumber(in);
  const int32_t price = in.Count32();
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(bidder) : nullptr;
  // A bid by a player the manager does not know changes nothing at all, not even the price.
  if (!p || !vr_SellsHandle) return;
  ::AuctionChannel& channel = vr_SellsHandle->Channel(number);
  channel.HolderName = p->GetName();
  channel.Price = price;
  // A new highest bid resets the status number that code 60 may have set for the previous one.
  channel.State = 0;
}

void Tvr_StageCtrl::HandleAuctionLotState(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t channel = AuctionChannelNumber(in);
  const uint8_t status = in.Byte();
  // The mark means a map change or battle closed the auction; until the sale's end clears it,
  // status numbers are read and checked but not stored.
  if (FAuctionClosedByBattle != 0 || !vr_SellsHandle) return;
  vr_SellsHandle->Channel(channel).State = status;
}
