// Message 189, the personal stalls: sub-codes 21..33 of the first variant and
// 41..60 of the second, timed variant, read by one twin table (a timed
// sub-code is its first-variant twin + 20). The goods of the own stall, the
// pending price lists, other men's stalls and the timed stall's terms.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "features/economy/stall/stall_variant.h"
#include "features/professions/item_npc.h"
#include "handlers/handler_kit.h"
#include "handlers/service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man_manager.h"

namespace stall_handlers_detail {

// Applies the server's stall messages to the own role's stall and bag, the stall objects on the
// map, the pending price lists and the timed stall's timers. HandleStallMessage and
// HandleTimedStallMessage open a reader behind the sub-code and pass it to StallMessage, the timed
// one after taking 20 off; sub-codes 33 and 53 upwards have no twin and are handled apart. The
// state lives in globals such as vr_Role1, vr_ItemNpcManager and vr_ControlForm, which may be null
// and are tested before use. A range error ends the message, but what earlier steps already stored
// stays.
constexpr uint8_t kInBag = 0;
// Sub-codes of the timed variant are their twin's + 20.
constexpr uint8_t kTimedOffset = 20;
// The object kind and pictures of stalls on the map.
constexpr int32_t kStallObjectKind = 22;
// The item table's highest slot.
constexpr uint16_t kTopItemSlot = 30000;
// Chat lines of a stall: five, of at most 20 bytes (50 for a timed stall).
constexpr size_t kStallLines = 5;
constexpr size_t kStallLineBytes = 20;
constexpr size_t kTimedLineBytes = 50;
// Holding this item freezes the timed stall's term.
constexpr uint16_t kFreezingItem = 23062;
constexpr double kSecondsPerDay = 86400;

// The item byte of an item whose message carries none: the item table's.
uint8_t TableItemByte(uint16_t ItemId) {
  // Tested before the record is looked up; slot 30000 itself still passes.
  if (ItemSlotOfId(ItemId) > kTopItemSlot) throw vd::RangeError("code 189: item slot above the table");
  return ItemRecordOfId(ItemId).FullDurability;
}

std::string StallItemName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

// The limit is in bytes, but a GBK character can take two of them, so the cut comes from
// GbkCutPoint and not from the plain byte limit.
std::string CutText(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

// Timer 0 takes sub-codes 54 and 57, timer 1 takes 55 and 58. Null without the control form, so
// callers test the result; N itself is not checked.
Tvr_ControlForm::ItemTimer* StallTimer(size_t N) {
  return vr_ControlForm ? &vr_ControlForm->FItemTimers[N] : nullptr;
}

// Whole seconds of a number of days (the fraction dropped); days beyond 32
// bits of seconds, or not a number, are a range error.
int32_t SecondsOfDays(double Days) {
  // 1.5 days give 129600 seconds. 24855 days still fit an int32, 24856 days (2147558400 seconds)
  // do not and raise the error.
  return vd::NarrowFloat<int32_t>(std::trunc(Days * kSecondsPerDay));
}

const StallVariant& VariantOf(bool Timed) {
  return Timed ? kTimedStall : kFirstStall;
}

// Without an own role the goods are dropped silently.
void AddOwnGoods(const StallEntry& Entry) {
  if (vr_Role1) vr_Role1->AddStallEntry(Entry);
}

// Must run before vr_ItemNpcManager is used to add a stall: the manager is created by the first
// stall that needs it and then kept in the global.
void MakeStallObjects() {
  if (!vr_ItemNpcManager) vr_ItemNpcManager = new TMarn_ItemNpcManager();
  vr_ItemNpcManager->LoadPictures(kStallObjectKind);
}

// -- Stalls of other men ------------------------------------------------------------------

struct TStallRecord {
  // One stall as read from the message, held until the whole record is in. X, Y, B and Text are
  // filled by the timed variant only; the first variant places the stall where its man stands.
  int32_t ManId = 0;
  int32_t X = 0, Y = 0;
  uint8_t Style = 0;
  uint8_t B = 0;
  std::string Goods;
  std::vector<std::string> Lines;
  std::string Text;
};

// Reads a count byte with three bytes per article (4 articles are 12 bytes, kept raw in Goods),
// then a count byte with that many lines, each cut to LineBytes. The number of lines is not
// limited here: each caller applies the limit of five in its own way.
void ReadStallGoodsAndLines(TPayloadReader& In, TStallRecord& R, size_t LineBytes) {
  const uint8_t n = In.Byte();
  R.Goods = In.Text(size_t{n} * 3);
  const uint8_t c = In.Byte();
  for (uint8_t k = 0; k < c; ++k) R.Lines.push_back(CutText(In.LText(), LineBytes));
}

// The record is read to its end before the man is looked up, so that skipping an unknown man
// leaves the reader at the next record.
void FirstVariantStalls(TPayloadReader& In) {
  while (In.Left() > 9) {
    TStallRecord r;
    r.ManId = In.Int32();
    r.Style = In.Byte();
    In.Byte();
    ReadStallGoodsAndLines(In, r, kStallLineBytes);
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(r.ManId)) : nullptr;
    // A man not on the map: his record is read past whole.
    if (!man) continue;
    const uint16_t colour = StallStyleColour(r.Style);
    // Raised before this record changes anything, and it keeps the copy below within five lines.
    // Stalls from earlier records in the same message stay.
    if (r.Lines.size() > kStallLines) throw vd::RangeError("code 189/26: more than five stall lines");
    MakeStallObjects();
    vr_ItemNpcManager->AddStall(r.ManId, man->FX, man->FY, r.Style, 0, r.Goods);
    man->FStallX = man->FX;
    man->FStallY = man->FY;
    man->FStallColour = colour;
    man->FStallLineCount = static_cast<uint8_t>(r.Lines.size());
    // With no lines the old texts remain in place and only the count of 0 marks them as unused.
    if (!r.Lines.empty()) {
      man->FStallLines.fill(std::string());
      for (size_t k = 0; k < r.Lines.size(); ++k) man->FStallLines[k] = r.Lines[k];
    }
  }
}

// Unlike the first variant, the position comes with the message, so a stall is added even when its
// man is not on the map.
void TimedStalls(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  while (In.Left() > 9) {
    TStallRecord r;
    r.ManId = In.Int32();
    r.X = In.Int32();
    r.Y = In.Int32();
    r.Style = In.Byte();
    r.B = In.Byte();
    ReadStallGoodsAndLines(In, r, kTimedLineBytes);
    r.Text = In.LText();
    MakeStallObjects();
    TMarn_ItemNpcManager& stalls = *vr_ItemNpcManager;
    // The sign of the stall comes in the manager's pending fields: at most
    // five lines are kept.
    stalls.FPendingColor = StallStyleColour(r.Style);
    // Limited before the cast and the copy: a record with 8 lines keeps the first 5 and drops the
    // rest without an error.
    stalls.FPendingLineCount = static_cast<uint8_t>(std::min(r.Lines.size(), kStallLines));
    stalls.FPendingLines.fill(std::string());
    for (size_t k = 0; k < stalls.FPendingLineCount; ++k) stalls.FPendingLines[k] = r.Lines[k];
    stalls.FPendingOwner = r.Text;
    // Comes after the pending fields are filled, because the sign is handed over through them and
    // not as arguments.
    stalls.AddSignStall(r.ManId, r.X, r.Y, r.Style, r.B, r.Goods);
    // The own stall among those listed means that it is open.
    if (r.ManId == Controller.OwnManId() && vr_ControlForm) vr_ControlForm->FStallOpen = 1;
  }
}

// -- The own stall ----------------------------------------------------------------------------

void GoodsSold(TPayloadReader& In) {
  const uint8_t kind = In.Byte();
  const uint16_t id = In.UInt16();
  const uint16_t value = In.UInt16();
  const uint16_t n = In.UInt16();
  if (kind == 1) {
    if (n == 0 || !vr_Role1) return;
    const int32_t slot = vr_Role1->FindStallEntry(id, value);
    if (slot < 0) return;
    // A copy, since the prices are still needed after RemoveStallCount has changed the stall.
    const StallEntry sold = *vr_Role1->FStall[static_cast<size_t>(slot)];
    // Price1 is the id of the item asked in exchange and Price2 how many of it per piece; both
    // must be nonzero for a barter. The table lookup comes before the removal, so a bad id raises
    // its error while the stall is still unchanged.
    const uint8_t barterByte = sold.Price1 != 0 && sold.Price2 != 0 ? TableItemByte(sold.Price1) : 0;
    vr_Role1->RemoveStallCount(id, value, 0, n);
    if (sold.Price1 == 0 || sold.Price2 == 0) return;
    // What the buyer paid in barter items; one entry holds at most 1000.
    StallEntry barter;
    barter.ItemId = sold.Price1;
    barter.Durability = barterByte;
    // 3 pieces sold at 400 barter items each make 1200, stored as 1000. The product is taken in 64
    // bits because two 16-bit values can multiply past an int32.
    barter.Count = static_cast<uint16_t>(std::min<int64_t>(int64_t{n} * sold.Price2, Tvr_Role::kStallMaxCount));
    AddOwnGoods(barter);
  } else if (kind == 2) {
    // A count of 0 is how the server reports a failed purchase.
    if (n == 0) {
      handler_kit::Notice(GBK("购买失败"));
      return;
    }
    // Looked up before the loop, so an id above the table fails before the bag has received
    // anything.
    const uint8_t byte = TableItemByte(id);
    if (vr_Role1)
      for (uint16_t k = 0; k < n; ++k) vr_Role1->AddBagItem(id, value, byte, kInBag);
    handler_kit::Notice(GBK("购买") + std::to_string(n) + GBK("个") + StallItemName(id) + GBK("成功"));
  }
}

// All lines are read and checked before the first is stored, so a bad line number leaves the old
// chat lines untouched. If a number comes twice, the later text wins.
void StallChatLines(TPayloadReader& In) {
  struct TLine {
    uint8_t Number = 0;
    std::string Text;
  };
  std::vector<TLine> lines;
  while (In.Left() > 2) {
    TLine l;
    l.Number = In.Byte();
    l.Text = CutText(In.LText(), kStallLineBytes);
    if (l.Number < 1 || l.Number > kStallLines) throw vd::RangeError("code 189: stall line outside 1..5");
    lines.push_back(l);
  }
  if (!vr_Role1) return;
  for (const TLine& l : lines) vr_Role1->FStallChat[l.Number - 1u] = l.Text;
  vr_Role1->FStallChatCount = static_cast<uint8_t>(lines.size());
}

void StallPrices(TPayloadReader& In) {
  // An entry is 12 bytes (four 16-bit values and one of 32 bits); a shorter rest is left unread.
  while (In.Left() > 11) {
    StallEntry e;
    e.ItemId = In.UInt16();
    e.Value = In.UInt16();
    e.Price1 = In.UInt16();
    e.Price2 = In.UInt16();
    e.Price3 = In.Int32();
    if (vr_Role1) vr_Role1->SetStallPrice(e);
  }
}

// Twin is always a number of the first variant; Timed picks the price list and windows of the
// right variant and the record layout of 26. Numbers without a case are ignored.
void StallMessage(Tvr_StageCtrl& Controller, uint8_t Twin, bool Timed, TPayloadReader& In) {
  switch (Twin) {
    case 21:
      // Entries of 7 bytes: three 16-bit values and a byte that is skipped. The durability is not
      // sent and is filled from the item table.
      while (In.Left() > 6) {
        StallEntry e;
        e.ItemId = In.UInt16();
        e.Value = In.UInt16();
        e.Count = In.UInt16();
        In.Skip(1);
        e.Durability = TableItemByte(e.ItemId);
        AddOwnGoods(e);
      }
      return;
    case 22:
    case 23: {
      StallEntry e;
      e.ItemId = In.UInt16();
      e.Value = In.UInt16();
      e.Durability = In.Byte();
      e.Count = In.UInt16();
      const std::string count = std::to_string(e.Count);
      // Both sub-codes share one layout and move goods in opposite directions: 22 from the bag to
      // the stall, 23 from the stall back to the bag.
      if (Twin == 22) {
        AddOwnGoods(e);
        if (vr_Role1) vr_Role1->RemoveBagItems(e.ItemId, e.Value, e.Durability, kInBag, e.Count);
        handler_kit::Notice(GBK("已将") + count + GBK("个") + StallItemName(e.ItemId) + GBK("放入随身摊"));
      } else {
        if (vr_Role1)
          for (uint16_t k = 0; k < e.Count; ++k) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Durability, kInBag);
        handler_kit::Notice(GBK("已将") + count + GBK("个") + StallItemName(e.ItemId) + GBK("放入身上"));
        if (vr_Role1) vr_Role1->RemoveStallCount(e.ItemId, e.Value, 1, e.Count);
      }
      return;
    }
    case 24: {
      const uint16_t id = In.UInt16();
      const uint16_t value = In.UInt16();
      const uint8_t result = In.Byte();
      const StallVariant& variant = VariantOf(Timed);
      std::vector<StallPriceRecord>& pending = StallPendingPrices(variant);
      if (result == 1) {
        handler_kit::Notice(GBK("变更价格成功"));
        // The message names only the item and its value; the new price is taken from the pending
        // list.
        if (vr_Role1) vr_Role1->SetStallPriceFromList(pending, id, value);
        if (TStallInOutItemForm* owner = StallOwnerWindow(variant)) owner->ApplyPrice(id, value);
        if (TSetItemPriceForm* prices = StallPriceWindow(variant)) prices->ApplyPrice(id, value);
      } else if (result == 2) {
        handler_kit::Notice(GBK("变更价格失败"));
      } else {
        return;
      }
      // Last, because the accepted price is still read from the list above. A refused change (2)
      // drops its entry too, while an unknown result returned earlier and keeps it.
      DeletePendingPrice(pending, id, value);
      return;
    }
    case 25: {
      const uint8_t number = In.Byte();
      const uint8_t result = In.Byte();
      std::string text = GBK("设定第") + std::to_string(number) + GBK("句对话");
      if (result == 1) text += GBK("成功");
      if (result == 2) text += GBK("失败");
      handler_kit::Notice(text);
      return;
    }
    case 26:
      if (Timed)
        TimedStalls(Controller, In);
      else
        FirstVariantStalls(In);
      return;
    case 27:
      while (!In.AtEnd()) {
        const int32_t id = In.Int32();
        if (vr_ItemNpcManager)
          vr_ItemNpcManager->RemoveStall(id);
        else if (Timed && id == Controller.OwnManId() && vr_ControlForm)
          vr_ControlForm->FStallOpen = 0;
      }
      return;
    case 28: {
      StallEntry g;
      g.ItemId = In.UInt16();
      g.Value = In.UInt16();
      g.Count = In.UInt16();
      g.Price1 = In.UInt16();
      g.Price2 = In.UInt16();
      g.Price3 = In.Int32();
      g.Durability = TableItemByte(g.ItemId);
      EnsureStallBuyerWindow(VariantOf(Timed)).ShowGoods(g);
      return;
    }
    case 29:
      GoodsSold(In);
      return;
    case 30: {
      const int32_t owner = In.Int32();
      const uint8_t index = In.Byte();
      if (vr_GdItemManager) vr_GdItemManager->RemoveByOwner(owner, index);
      return;
    }
    case 31:
      StallChatLines(In);
      return;
    case 32:
      StallPrices(In);
      return;
    default:
      return;
  }
}

void TimedStallOnly(uint8_t Sub, TPayloadReader& In) {
  switch (Sub) {
    case 53: {
      const int32_t money = In.Int32();
      if (vr_ControlForm) vr_ControlForm->FStallMoney = money;
      return;
    }
    case 54:
    case 55: {
      // Read before the timer is looked up, so days out of range are an error even without the
      // control form.
      const int32_t seconds = SecondsOfDays(In.Double());
      Tvr_ControlForm::ItemTimer* t = StallTimer(Sub == 54 ? 0 : 1);
      if (!t) return;
      t->Seconds = seconds;
      t->Tick = vr_NowTime;
      // 55 always sets state 2. 54 leaves the state as it was, unless the freezing item is held,
      // which sets it to 1.
      if (Sub == 55)
        t->State = 2;
      else if (vr_Role1 && vr_Role1->CountItemEntries(kFreezingItem) > 0)
        t->State = 1;
      return;
    }
    case 56:
      if (vr_ControlForm) vr_ControlForm->FStallOpen = 1;
      return;
    case 57: {
      const uint8_t state = In.Byte();
      Tvr_ControlForm::ItemTimer* t = StallTimer(0);
      if (!t) return;
      t->State = state;
      // Only state 2 takes a new starting tick; any other state keeps the old one.
      if (state == 2) t->Tick = vr_NowTime;
      return;
    }
    case 58:
      if (Tvr_ControlForm::ItemTimer* t = StallTimer(1)) t->State = 1;
      return;
    default:
      // 59 and 60 carry nothing for the client.
      return;
  }
}

}  // namespace stall_handlers_detail

// An unknown style is logged and not raised as an error, so one bad stall does not stop the rest
// of the list.
uint16_t StallStyleColour(uint8_t Style) {
  static constexpr std::array<uint16_t, 10> kColours = {0xF800, 0x0540, 0x001F, 0xAD60, 0xFC00,
                                                        0xF81F, 0xA815, 0x0015, 0xAAA0, 0xA800};
  // A style without a table row keeps the stall's first colour.
  if (Style < 1 || Style > kColours.size()) {
    WriteInfoLog("code 189: stall style " + std::to_string(Style) + " has no sign colour");
    return 0xF800;
  }
  // Styles count from 1: style 1 takes the first entry and style 10 the last, while 0 and 11 have
  // already left above.
  return kColours[Style - 1u];
}

void HandleStallMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload) {
  using namespace stall_handlers_detail;
  TPayloadReader in(Payload, 1);
  // Handled here because StallMessage has no case 33. Both values are read before the role is
  // tested.
  if (SubCode == 33) {
    const uint16_t level = in.UInt16();
    const int32_t experience = in.Int32();
    if (!vr_Role1) return;
    vr_Role1->FStallSkillLevel = level;
    vr_Role1->FStallSkillExp = experience;
    return;
  }
  StallMessage(Controller, SubCode, false, in);
}

void HandleTimedStallMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload) {
  using namespace stall_handlers_detail;
  TPayloadReader in(Payload, 1);
  // Must come before the subtraction: 53 is not the twin of 33, and its payload is a single sum of
  // money.
  if (SubCode >= 53) {
    TimedStallOnly(SubCode, in);
    return;
  }
  // 41 becomes 21 and 52 becomes 32. A sub-code below 41 lands outside the cases, even when the
  // subtraction wraps (19 becomes 255), and is ignored.
  StallMessage(Controller, static_cast<uint8_t>(SubCode - kTimedOffset), true, in);
}
