/*
 * Holds the values in which the two stalls differ and the helpers that the stall windows share.
 * Callers pass a StallVariant, and its Timed flag selects the pending price list and the window
 * globals. SendStallPrice sends a price and queues it; TakePendingPrice later copies it into a
 * goods row, and DeletePendingPrice removes it. The open-state helpers read the own man's marks
 * and the control bar, and give a closed or expired result when those are absent.
 */
#include "features/economy/stall/stall_variant.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"

namespace stall_variant_detail {

// The man-record mark of a standing stall.
constexpr uint8_t kStallMarkBit = 8;
constexpr int32_t kMostSellableKinds = 10;
constexpr uint16_t kHighestTradeWayLevel = 100;

}  // namespace stall_variant_detail

// The Chinese texts are converted where they are used (GBK at the call).
const StallVariant kFirstStall = {
    false, 20, 21, 22, 23, 24, 25, 27, 30, 10, ".. X ", "请输入要从随身摊收回「", "」", "？", 125, 150, true,
};
// The values are positional, so a new field in StallVariant needs its value at the same place in
// both lists. Here 41 to 46 run from PutInSub to CloseSub, and 48 is BuySub.
const StallVariant kTimedStall = {
    true, 41, 42, 43, 44, 45, 46, 48, 26, 20, ".. x ", "请输入要从随身摊收回_", "_", "_", 140, 140, false,
};

// Level 9 gives 1 kind, level 10 already 2. Level 100 would give 11 and is the one level the cap
// of 10 cuts.
int32_t SellableKindLimit(uint16_t TradeWayLevel) {
  using namespace stall_variant_detail;
  if (TradeWayLevel == 0 || TradeWayLevel > kHighestTradeWayLevel) return 0;
  return std::min(kMostSellableKinds, TradeWayLevel / 10 + 1);
}

std::vector<StallPriceRecord>& StallPendingPrices(const StallVariant& V) {
  return V.Timed ? vr_KStallPriceList : vr_StallPriceList;
}

// Money comes before the item count in the parameters but after it in the record; swapped
// arguments would still compile.
void AddPendingPrice(std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value, uint16_t PriceItemId,
                     int32_t Money, uint16_t PriceItemCount) {
  List.push_back(StallPriceRecord{ItemId, Value, PriceItemId, PriceItemCount, Money});
}

// New prices are appended, so the first match is also the oldest of its kind.
int32_t FindPendingPrice(const std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value) {
  for (size_t k = 0; k < List.size(); ++k)
    if (List[k].ItemId == ItemId && List[k].Value == Value) return static_cast<int32_t>(k);
  return -1;
}

void DeletePendingPrice(std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value) {
  const int32_t k = FindPendingPrice(List, ItemId, Value);
  if (k >= 0) List.erase(List.begin() + k);
}

// The record stays in the list after the copy; a price that is finished with must be removed
// through DeletePendingPrice.
bool TakePendingPrice(const StallVariant& V, StallEntry& Row) {
  const std::vector<StallPriceRecord>& pending = StallPendingPrices(V);
  const int32_t k = FindPendingPrice(pending, Row.ItemId, Row.Value);
  if (k < 0) return false;
  const StallPriceRecord& p = pending[static_cast<size_t>(k)];
  Row.Price1 = p.Price1;
  Row.Price2 = p.Price2;
  Row.Price3 = p.Price3;
  return true;
}

// The price is recorded as pending even when there is no sender to carry the request.
void SendStallPrice(const StallVariant& V, uint16_t ItemId, uint16_t Value, uint16_t PriceItemId,
                    uint16_t PriceItemCount, int32_t Money) {
  if (vr_MsgSender)
    vr_MsgSender->SendStallCommand(V.PriceSub, Tvr_MsgSender::PackWord(ItemId) + Tvr_MsgSender::PackWord(Value) +
                                                   Tvr_MsgSender::PackWord(PriceItemId) +
                                                   Tvr_MsgSender::PackWord(PriceItemCount) +
                                                   Tvr_MsgSender::PackDWord(Money));
  std::vector<StallPriceRecord>& list = StallPendingPrices(V);
  // The first stall keeps one pending price per kind, the timed stall queues them.
  if (!V.Timed) DeletePendingPrice(list, ItemId, Value);
  AddPendingPrice(list, ItemId, Value, PriceItemId, Money, PriceItemCount);
}

bool OwnStallMarkSet() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && (own->FMarks & stall_variant_detail::kStallMarkBit) != 0;
}

// Without a control bar the term reads 0, which callers treat as expired.
int32_t TimedStallTerm() {
  return vr_ControlForm ? vr_ControlForm->FItemTimers[0].Seconds : 0;
}

bool TimedStallOpenFlag() {
  return vr_ControlForm && vr_ControlForm->FStallOpen != 0;
}

bool OwnStallCountsOpen(const StallVariant& V) {
  return OwnStallMarkSet() || (V.Timed && TimedStallOpenFlag());
}

void StallNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Item and money give "name X 3 金钱 500", money alone "金钱 500". A price item whose record has no
// name is left out.
std::string StallHoverPrice(const StallEntry& Record) {
  std::string text;
  const std::string name = Record.Price1 != 0 ? StallItemNameOf(Record.Price1) : std::string();
  if (!name.empty()) text = name + " X " + std::to_string(Record.Price2);
  if (Record.Price3 == 0) return text;
  const std::string money = std::to_string(Record.Price3);
  return text.empty() ? GBK("金钱 ") + money : text + " " + GBK("金钱") + " " + money;
}

std::string StallItemNameOf(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

// Like the four selectors below, this returns a reference to the global pointer itself, so that a
// closing window can empty it through the result.
TStallInOutItemForm*& StallOwnerWindow(const StallVariant& V) {
  return V.Timed ? vr_KStallInOutItemForm : vr_StallInOutItemForm;
}

TSetItemPriceForm*& StallPriceWindow(const StallVariant& V) {
  return V.Timed ? vr_KSetItemPriceForm : vr_SetItemPriceForm;
}

TInputPriceForm*& StallPriceInput(const StallVariant& V) {
  return V.Timed ? vr_KInputPriceForm : vr_InputPriceForm;
}

TStallTradeForm*& StallBuyerWindow(const StallVariant& V) {
  return V.Timed ? vr_KStallTradeForm : vr_StallTradeForm;
}

TSetHawkString*& StallHawkWindow(const StallVariant& V) {
  return V.Timed ? vr_KSetHawkString : vr_SetHawkString;
}

// The request goes out whether or not a window is open. The owner's window closes before the
// hawking window, whose Close then finds that global empty and does not hand modality back to it.
void CloseFirstStallFromOutside() {
  if (vr_MsgSender) vr_MsgSender->SendStallCommand(kFirstStall.CloseSub, std::string());
  if (TStallInOutItemForm* f = StallOwnerWindow(kFirstStall)) f->Close();
  if (TSetItemPriceForm* f = StallPriceWindow(kFirstStall)) f->Close();
  if (TInputPriceForm* f = StallPriceInput(kFirstStall)) f->Close();
  if (TStallTradeForm* f = StallBuyerWindow(kFirstStall)) f->Close();
  if (TSetHawkString* f = StallHawkWindow(kFirstStall)) f->Close();
}
