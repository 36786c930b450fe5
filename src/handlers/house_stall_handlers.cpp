// Server message 188, the stalls of a house: the purchase stall "收购摊"
// (rows of goods the owner buys up) and the selling stall "贩卖摊" (rows of
// goods for sale, in the owner's or the buyer's view), their rows, the
// owner's changes and the sales on both sides.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace land_house {

namespace {

// Slot 1, item id 2, quantity 2 and amount 4 bytes. A change to the reads in HandlePurchaseRows
// has to change this size too.
constexpr size_t kPurchaseEntry = 9;
// Item id 2, value 2, one single byte and price 4 bytes, as HandleSaleRows reads them.
constexpr size_t kSaleEntry = 9;
constexpr size_t kFailedPickEntry = 6;
constexpr size_t kSoldEntry = 5;
constexpr size_t kMostSoldNames = 12;
constexpr uint16_t kTopItemSlot = 30000;

// A GBK character may take two bytes, so a plain substr(0, 10) could keep half of one; the cut
// position is therefore taken from GbkCutPoint with 10 as its limit.
std::string CutName(const std::string& Name) {
  return Name.substr(0, vd::GbkCutPoint(Name, 10));
}

// The item's name from the item table (slot 0's for an unknown id).
std::string ItemNameOf(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

}  // namespace

// -- Purchase stall -------------------------------------------------------------------

void HandlePurchaseRows(Tvr_StageCtrl&, const std::string& Sub) {
  struct TEntry {
    uint8_t Slot;
    uint16_t ItemId, Quantity;
    uint32_t Amount;
  };
  TPayloadReader in(Sub);
  // Checked over the whole message before the first read: 18 bytes are two rows, 20 throw. An
  // empty message passes and shows the stall with no row added.
  if (in.Size() % kPurchaseEntry != 0) throw vd::RangeError("code 188/17: entry cut short");
  std::vector<TEntry> entries;
  while (!in.AtEnd()) {
    TEntry e{};
    e.Slot = in.Byte();
    e.ItemId = in.UInt16();
    e.Quantity = in.UInt16();
    // The money set aside for a row is never negative: such a list is
    // malformed and taken in no part.
    e.Amount = static_cast<uint32_t>(in.Count32());
    entries.push_back(e);
  }
  // The form is fetched only after the last entry has been read, so a malformed list neither
  // creates it nor adds some of its rows.
  Ttolv_RegraterForm& stall = handler_kit::FormOnFirstUse(vr_RegraterForm);
  for (const TEntry& e : entries) stall.AddStallRow(e.Slot, e.ItemId, e.Quantity, e.Amount);
  stall.ShowStall();
}

void HandlePurchaseRowSet(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t result = in.Byte();
  const uint8_t slot = in.Byte();
  const uint16_t itemId = in.UInt16();
  const uint16_t quantity = in.UInt16();
  const uint32_t money = static_cast<uint32_t>(in.Count32());
  Ttolv_RegraterForm* stall = vr_RegraterForm;
  // The money belongs to the player, not to the form, so it is taken over even when there is no
  // form to show the row.
  if (!stall) return SetOwnMoney(static_cast<int32_t>(money));
  // Any result but 1 counts as a refusal. Both calls pass the money on, so a refusal updates it
  // too.
  if (result == 1)
    stall->RowAccepted(slot, itemId, quantity, money);
  else
    stall->RowRefused(slot, money);
}

void HandlePurchaseRowRemoved(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t slot = in.Byte();
  const uint32_t money = static_cast<uint32_t>(in.Count32());
  Ttolv_RegraterForm* stall = vr_RegraterForm;
  if (!stall) return SetOwnMoney(static_cast<int32_t>(money));
  stall->RemoveStallRow(slot, money);
}

void HandleStallBusy(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t playerId = in.Int32();
  handler_kit::Notice(PlayerName(playerId) + GBK("正在使用此摊位, 其他人不能使用"));
}

void HandleSoldToStall(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t money = in.Count32();
  SetOwnMoney(money);
  handler_kit::Notice(GBK("被收购成功 收购总额已付款给你"));
}

// A reason other than 1 or 2 shows nothing at all, not even an empty notice.
void HandleSaleToStallFailed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t reason = in.Byte();
  if (reason == 1) handler_kit::Notice(GBK("你的物品数量不足 交易失败"));
  if (reason == 2) handler_kit::Notice(GBK("主人身上物品超过负重 交易失败"));
}

// Seller 4, item id 2, quantity 2, two spare bytes and amount 4 make 14.
constexpr size_t kPaddedBoughtBytes = 14;

// Only tells the owner of the purchase; his money is not changed here.
void HandleOwnStallBought(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t sellerId = in.Int32();
  const uint16_t itemId = in.UInt16();
  const uint16_t quantity = in.UInt16();
  // The amount follows the quantity (12 bytes). A 14-byte message carries two
  // more bytes before it: it is read past them and noted, so its notice still
  // shows the right amount.
  if (Sub.size() == kPaddedBoughtBytes) {
    WriteInfoLog("code 188/23: 14-byte message, the amount read after two spare bytes");
    in.Skip(2);
  }
  const int32_t amount = in.Count32();
  handler_kit::Notice(GBK("你要收购数量") + std::to_string(quantity) + GBK("金额") + std::to_string(amount) +
                      GBK("两的") + ItemNameOf(itemId) + GBK("已成功向") + PlayerName(sellerId) + GBK("收购"));
}

// -- Selling stall --------------------------------------------------------------------

void HandleSaleRows(Tvr_StageCtrl&, const std::string& Sub) {
  struct TEntry {
    uint16_t ItemId, Value;
    uint8_t Byte;
    int32_t Price;
  };
  TPayloadReader in(Sub);
  if (in.Size() % kSaleEntry != 0) throw vd::RangeError("code 188/24: entry cut short");
  std::vector<TEntry> entries;
  while (!in.AtEnd()) {
    TEntry e{};
    e.ItemId = in.UInt16();
    e.Value = in.UInt16();
    e.Byte = in.Byte();
    e.Price = in.Count32();
    entries.push_back(e);
  }
  Ttolv_homeHandle& home = HomeState();
  const bool holder = home.OwnHoldsHouse();
  // A reference into the chosen form's own table: the loop below writes straight into the form,
  // and the other view stays untouched. FormOnFirstUse has run for that form, which is why
  // ShowStall can be called on its pointer without a test.
  TChandleryRows& rows = holder ? handler_kit::FormOnFirstUse(vr_ChandleryForm).FRows
                                : handler_kit::FormOnFirstUse(vr_ChandleryBuyerForm).FRows;
  // Starts at 0 and grows by one with each row, so during the loop it is both the number of rows
  // filled and the index of the next one.
  home.FStallRowCount = 0;
  // Rows past the thirtieth have no place: they are dropped.
  if (entries.size() > rows.size()) WriteErrorLog("code 188/24: goods past the thirtieth row dropped");
  const size_t kept = std::min(entries.size(), rows.size());
  for (size_t k = 0; k < kept; ++k) {
    Rtolv_ChandleryRow& row = rows[home.FStallRowCount];
    // Clears the row first, so that fields not set below, such as the Chosen mark, do not survive
    // from an earlier list.
    row = Rtolv_ChandleryRow{};
    row.Name = CutName(ItemNameOf(entries[k].ItemId));
    // Counts from 1: the row at index 0 gets 1. HandleBuyFromStallFailed also takes row numbers
    // from 1 and subtracts one for the index.
    row.Ordinal = static_cast<uint8_t>(k + 1);
    row.ItemId = entries[k].ItemId;
    row.Value = entries[k].Value;
    row.Byte = entries[k].Byte;
    row.Price = entries[k].Price;
    row.InUse = 1;
    ++home.FStallRowCount;
  }
  if (holder)
    vr_ChandleryForm->ShowStall();
  else
    vr_ChandleryBuyerForm->ShowStall();
}

void HandleSaleRowSet(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t result = in.Byte();
  // On failure nothing past the result is read, so the message may end there.
  if (result != 1) {
    handler_kit::Notice(GBK("设置贩卖物品失败"));
    return;
  }
  in.Skip(1);
  const uint16_t itemId = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t byte = in.Byte();
  const int32_t price = in.Count32();
  Ttolv_ChandleryForm* view = vr_ChandleryForm;
  if (!view) return;
  const Item3Record& item = ItemRecordOfId(itemId);
  // Two prices go in: first the item table's, then the one from the message. Keep their order.
  view->AddGoodsRow(item.Name.str(), itemId, value, byte, item.Price, price);
  view->Recount();
}

void HandleSaleRowRemoved(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // Asks for six bytes but uses none of them. RemoveGoodsRow takes no row number, so the form
  // itself settles which row goes.
  in.Need(6);
  if (Ttolv_ChandleryForm* view = vr_ChandleryForm) view->RemoveGoodsRow();
}

void HandleBoughtFromStall(Tvr_StageCtrl&, const std::string&) {
  if (!vr_ChandleryBuyerForm) return;
  vr_ChandleryBuyerForm->CloseClicked();
  handler_kit::Notice(GBK("你已成功买入点选物品"));
}

void HandleBuyFromStallFailed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t result = in.Byte();
  // Tested after the result byte, so Left is used and not Size: a 13-byte message is the result
  // and two entries of 6.
  if (in.Left() % kFailedPickEntry != 0) throw vd::RangeError("code 188/29: entry cut short");
  std::vector<uint8_t> numbers;
  while (!in.AtEnd()) {
    numbers.push_back(in.Byte());
    in.Skip(kFailedPickEntry - 1);
  }
  Ttolv_Chandlery_BuyerForm* view = vr_ChandleryBuyerForm;
  if (!view) return;
  for (uint8_t n : numbers) {
    // The rows before a number outside 1..30 keep their cleared marks.
    vd::CheckIndex(n, 1, Ttolv_Chandlery_BuyerForm::kRows);
    view->FRows[n - 1].Chosen = 0;
  }
  if (result == 1) handler_kit::Notice(GBK("你的金钱不足, 购买失败"));
  if (result == 2) handler_kit::Notice(GBK("你的物品太多放不下 交易失败"));
  // Runs for any result value, but not when a bad row number has thrown above.
  view->ClearCart();
}

void HandleOwnStallSold(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t buyerId = in.Int32();
  const int32_t money = in.Count32();
  if (in.Left() % kSoldEntry != 0) throw vd::RangeError("code 188/30: entry cut short");
  std::string names;
  size_t count = 0;
  while (!in.AtEnd()) {
    const uint16_t itemId = in.UInt16();
    in.Skip(kSoldEntry - 2);
    // Counted before the test: the twelfth item passes, the thirteenth throws.
    if (++count > kMostSoldNames) throw vd::RangeError("code 188/30: more than 12 items");
    if (ItemSlotOfId(itemId) > kTopItemSlot) throw vd::RangeError("code 188/30: item slot out of range");
    names += ItemNameOf(itemId) + " ";
  }
  handler_kit::Notice(PlayerName(buyerId) + GBK("已成功向你买入") + names);
  // Set last, so a message that throws in the loop changes no money and shows no notice.
  SetOwnMoney(money);
}

}  // namespace land_house
