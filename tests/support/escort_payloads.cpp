/*
 * Makes the item table and message bytes for tests of escort jobs, posted goods and house
 * furniture. EscortItems() extends the shop's records, and the payload functions append their
 * fields in message order. The waiting, job and contents lists carry no count, so only the
 * payload's length shows where they end.
 */
#include "support/escort_payloads.h"

#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"

namespace vdtest {

std::vector<Item3Record> EscortItems() {
  std::vector<Item3Record> items = ShopItems();
  auto add = [&items](uint16_t Id, uint8_t Kind, int32_t Price, uint8_t TradeClass) {
    Item3Record r = MakeKindItem(Id, Kind, 1, 1);
    r.Price = Price;
    r.TradeClass = TradeClass;
    items.push_back(r);
  };
  add(kPrice1999, 20, 1999, 0);
  add(kPrice4000, 20, 4000, 0);
  add(kPrice10000, 20, 10000, 0);
  add(kKeptOnly, 20, 0, 9);
  for (uint16_t id : {kLamp, kBankBag, kManual, kNotManual, kJobGoods, kBothGoods, kPreciousMark, kNoPreciousMark})
    add(id, 20, 0, 0);
  for (uint16_t id : {kFifthBagGoods, kFifthBagWork}) add(id, 40, 0, 0);
  for (uint16_t id = 57002; id < 57010; ++id) add(id, 20, 0, 0);  // more manuals
  return items;
}

std::string EscortWaitingPayload(const std::vector<EscortWaiting>& items) {
  PayloadBuilder p;
  for (const EscortWaiting& e : items) p.LText(e.sender).Word(e.itemId).Word(e.value).Byte(e.byte);
  return p.Bytes();
}

std::string JobListPayload(uint8_t sub, const std::vector<int32_t>& rewards) {
  PayloadBuilder p;
  p.Byte(sub);
  for (int32_t r : rewards) p.Int(r);
  return p.Bytes();
}

std::string FurnitureUsePayload(uint8_t furnitureNo, uint8_t result, int32_t manId) {
  PayloadBuilder p;
  p.Byte(5).Byte(furnitureNo).Byte(result);
  // Only result 2 carries the man id, making seven bytes; for other results manId is dropped and
  // the payload stays at three.
  if (result == 2) p.Int(manId);
  return p.Bytes();
}

std::string FurnitureContentsPayload(uint8_t furnitureNo, const std::vector<std::vector<int32_t>>& items) {
  PayloadBuilder p;
  p.Byte(6).Byte(furnitureNo);
  // Each row needs three values, since at() throws on a shorter one; further values are ignored.
  // The casts keep only the low 16, 16 and 8 bits.
  for (const std::vector<int32_t>& i : items)
    p.Word(static_cast<uint16_t>(i.at(0))).Word(static_cast<uint16_t>(i.at(1))).Byte(static_cast<uint8_t>(i.at(2)));
  return p.Bytes();
}

}  // namespace vdtest
