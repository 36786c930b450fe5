/*
 * Sets up a test world in which the stall windows can run, and builds the byte strings of the
 * server's stall messages. The constructor points the global form pointers at this object's own
 * members, so the windows under test reach them, and the destructor undoes that. Items has to run
 * before GiveBag and Stock, because both look up an item's full durability in the table it fills.
 * The free functions keep no state: each writes the sub-code first and then the fields in wire
 * order.
 */
#include "support/stall_world.h"

#include "data/item_table.h"
#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"

namespace vdtest {

namespace {

// A mask, not a bit number: 8 selects bit 3 of FMarks.
constexpr uint8_t kStallMarkBit = 8;

}  // namespace

StallWorld::StallWorld() {
  vr_TextInputForm = &input;
  vr_ConfirmForm = &confirm;
  vr_ItemInfoForm = &tooltip;
  ui.menus().RegisterForm(&input);
  ui.menus().RegisterForm(&confirm);
  w.PlaceOwn(500, 400, 400);
  w.role.FMoney = 0;
  w.controlBar.FItemTimers[0].Seconds = 86400;
  // One frame runs and the requests are read with the result dropped, so that a test starts from
  // its own requests and not those of the setup.
  ui.Frames(1);
  w.Requests();
}

StallWorld::~StallWorld() {
  // The stall windows go first and the queues run next, while the shared prompt and confirmation
  // are still registered and their globals still set.
  FreeStallWindows();
  ui.menus().ProcessQueues();
  ui.menus().UnregisterForm(&input);
  ui.menus().UnregisterForm(&confirm);
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  vr_ItemInfoForm = nullptr;
  // The item table is global, so it is blanked and its id map rebuilt; otherwise the next test
  // would still find these items.
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemTopSlot = 0;
  BuildItemIdMap();
}

void StallWorld::Items(const std::vector<StallItem>& items) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  uint16_t slot = 1;
  for (const StallItem& i : items) {
    Item3Record r;
    r.ItemId = i.Id;
    r.Name.assign(platform::Utf8ToGbk(i.Name));
    r.FullDurability = i.FullDurability;
    r.TradeClass = i.TradeClass;
    r.Weight = i.Weight;
    r.Kind = i.Kind;
    r.Price = i.Price;
    ItemTable[slot++] = r;
  }
  // Slot 0 stays blank. Three items fill slots 1 to 3, slot ends at 4 and the top slot becomes 3;
  // an empty list gives 0.
  ItemTopSlot = static_cast<uint16_t>(slot - 1);
  BuildItemIdMap();
}

void StallWorld::GiveBag(uint16_t id, uint16_t value, int32_t count) {
  const uint8_t full = ItemRecordOfId(id).FullDurability;
  for (int32_t k = 0; k < count; ++k) w.role.AddBagItem(id, value, full, 0);
}

void StallWorld::Stock(uint16_t id, uint16_t value, uint16_t count, uint16_t priceItem, uint16_t priceCount,
                       int32_t money) {
  StallEntry e;
  e.ItemId = id;
  e.Value = value;
  e.Durability = ItemRecordOfId(id).FullDurability;
  e.Count = count;
  // The goods are added before the price fields are filled; the price then goes in through
  // SetStallPrice with the same entry.
  w.role.AddStallEntry(e);
  e.Price1 = priceItem;
  e.Price2 = priceCount;
  e.Price3 = money;
  w.role.SetStallPrice(e);
}

void StallWorld::MarkOwnStall(bool on) {
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return;
  // Only the stall bit changes: marks 0x05 become 0x0D when on and return to 0x05 when off.
  own->FMarks = static_cast<uint8_t>(on ? own->FMarks | kStallMarkBit : own->FMarks & ~kStallMarkBit);
}

std::vector<std::string> StallWorld::Notices() {
  std::vector<std::string> n = w.Notices();
  w.ClearNotices();
  return n;
}

std::string StallGoodsList(uint8_t sub, const std::vector<StallGoodsLine>& goods) {
  PayloadBuilder b;
  b.Byte(sub);
  // Two goods give 1 + 2 * 7 = 15 bytes.
  for (const StallGoodsLine& g : goods) b.Word(g.Id).Word(g.Value).Word(g.Count).Byte(0);
  return b;
}

std::string StallGoodsMoved(uint8_t sub, uint16_t id, uint16_t value, uint8_t durability, uint16_t count) {
  return PayloadBuilder().Byte(sub).Word(id).Word(value).Byte(durability).Word(count);
}

std::string StallPriceAnswer(uint8_t sub, uint16_t id, uint16_t value, uint8_t result) {
  return PayloadBuilder().Byte(sub).Word(id).Word(value).Byte(result);
}

std::string StallLineAnswer(uint8_t sub, uint8_t line, uint8_t result) {
  return PayloadBuilder().Byte(sub).Byte(line).Byte(result);
}

// Four bytes for each man; an empty list leaves just the sub-code.
std::string StallsRemoved(uint8_t sub, const std::vector<int32_t>& men) {
  PayloadBuilder b;
  b.Byte(sub);
  for (int32_t m : men) b.Int(m);
  return b;
}

std::string StallGoodOffer(uint8_t sub, const StallEntry& good) {
  return PayloadBuilder()
      .Byte(sub)
      .Word(good.ItemId)
      .Word(good.Value)
      .Word(good.Count)
      .Word(good.Price1)
      .Word(good.Price2)
      .Int(good.Price3);
}

std::string StallSale(uint8_t sub, uint8_t side, uint16_t id, uint16_t value, uint16_t count) {
  return PayloadBuilder().Byte(sub).Byte(side).Word(id).Word(value).Word(count);
}

std::string StallGoodGone(uint8_t sub, int32_t man, uint8_t index) {
  return PayloadBuilder().Byte(sub).Int(man).Byte(index);
}

std::string StallHawkLines(uint8_t sub, const std::vector<std::pair<uint8_t, std::string>>& lines) {
  PayloadBuilder b;
  b.Byte(sub);
  for (const auto& [n, text] : lines) b.Byte(n).LText(text);
  return b;
}

// Unlike StallGoodOffer, the record leaves out Count, which makes it 12 bytes and not 14.
std::string StallPrices(uint8_t sub, const std::vector<StallEntry>& prices) {
  PayloadBuilder b;
  b.Byte(sub);
  for (const StallEntry& p : prices) b.Word(p.ItemId).Word(p.Value).Word(p.Price1).Word(p.Price2).Int(p.Price3);
  return b;
}

std::string StallTradeWay(uint16_t level, int32_t value) {
  return PayloadBuilder().Byte(33).Word(level).Int(value);
}

std::string TimedStallMoney(int32_t money) {
  return PayloadBuilder().Byte(53).Int(money);
}

std::string TimedStallTerm(double days) {
  return PayloadBuilder().Byte(54).Double(days);
}

std::string TimedStallOpen() {
  return PayloadBuilder().Byte(56);
}

}  // namespace vdtest
