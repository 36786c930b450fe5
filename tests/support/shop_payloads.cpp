/*
 * Builds message payloads for the shop and trade tests byte by byte. The list builders write their
 * rows back to back without a count, so the number of entries follows only from the payload's
 * length. ShopTradeMessages combines these builders with hand-written payloads into one fixed list
 * of codes and bytes that a test can feed to the handlers.
 */
#include "support/shop_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

// Three goods give 1 + 3 * 8 = 25 bytes; with no goods only the status byte remains.
std::string ShopPricesPayload(uint8_t Status, const std::vector<ShopGoodsRow>& Goods) {
  PayloadBuilder b;
  b.Byte(Status);
  for (const ShopGoodsRow& g : Goods) b.Word(g.id).Word(g.value).Int(g.price);
  return b.Bytes();
}

// Unlike the shop's price list this one has no leading status, so no rows give an empty payload.
std::string StoreListPayload(const std::vector<OwnPriceRow>& Rows) {
  PayloadBuilder b;
  for (const OwnPriceRow& r : Rows) b.Word(r.id).Word(r.value).Byte(r.durability).Int(r.price);
  return b.Bytes();
}

// The row type is shared with SellResultPayload, but the durability is left out here: a value set
// in the row has no effect.
std::string BuyResultPayload(const std::vector<ShopResultRow>& Rows) {
  PayloadBuilder b;
  for (const ShopResultRow& r : Rows) b.Byte(r.status).Word(r.id).Word(r.value).Int(r.money);
  return b.Bytes();
}

// The durability byte sits between value and money, which makes each entry one byte longer than a
// buy result.
std::string SellResultPayload(const std::vector<ShopResultRow>& Rows) {
  PayloadBuilder b;
  for (const ShopResultRow& r : Rows) b.Byte(r.status).Word(r.id).Word(r.value).Byte(r.durability).Int(r.money);
  return b.Bytes();
}

std::string TradeItemPayload(int32_t Trader, uint8_t Action, uint16_t Id, uint16_t Value, uint8_t Kind, uint8_t Lead1,
                             uint8_t Lead2) {
  // The item is built first because String16 needs the finished text to write its length. Id and
  // value take 4 bytes, so the whole payload is 2 + 4 + 1 + (2 + 4) + 1 + 1 = 15 bytes.
  const std::string item = PayloadBuilder().Word(Id).Word(Value).Bytes();
  return PayloadBuilder().Byte(Lead1).Byte(Lead2).Int(Trader).Byte(Action).String16(item).Byte(Kind).Byte(0).Bytes();
}

std::vector<ServerMessage> ShopTradeMessages() {
  // The title is written raw, without a length, so it must be exactly 30 bytes for the bytes after
  // it to keep their place.
  const std::string title(30, 't');
  // Two ids, 600 and then the own man's 500, used unchanged for codes 31 and 33.
  const std::string pair = PayloadBuilder().Int(600).Int(500).Bytes();
  // Codes that branch on their first byte appear several times, such as 26 with 3, 11, 14, 58, 79
  // and 104. The code 27 payload is one whole 9-byte entry followed by two stray bytes, which
  // leaves an incomplete second entry at its end.
  return {
      {9, ShopPricesPayload(0, {{30201, 1, 50}, {30202, 2, 0}, {30203, 3, -1}})},
      {9, ShopPricesPayload(1, {})},
      {27, StoreListPayload({{30201, 1, 7, 30}}) + "\x01\x02"},
      {10, BuyResultPayload({{3, 30201, 1, 0, 9}, {1, 30202, 1, 0, 8}})},
      {52, SellResultPayload({{2, 30201, 1, 7, 9}, {1, 30202, 1, 3, 8}})},
      {95, Bytes({1, 1})},
      {95, PayloadBuilder().Byte(2).Byte(1).Int(40).Bytes()},
      {26, Bytes({3}) + "name"},
      {26, Bytes({11})},
      {26, PayloadBuilder().Byte(14).Byte(2).Word(30201).Word(1).Byte(7).Bytes()},
      {26, Bytes({58})},
      {26, Bytes({79})},
      {26, Bytes({104}) + "ok"},
      {62, PayloadBuilder().LText("Ann").Byte(0).Raw(title).Bytes()},
      {63, PayloadBuilder().Int(100000005).Byte(1).Bytes()},
      {70, PayloadBuilder().LText("Ann").Byte(34).Raw(title).Raw("body").Bytes()},
      {70, PayloadBuilder().LText("Ann").Byte(10).Raw(title).Bytes()},
      {71, PayloadBuilder().Word(30201).Word(1).Byte(7).Bytes()},
      {72, PayloadBuilder().Int(10).Int(20).Int(30).Bytes()},
      {73, PayloadBuilder().LText("Ann").Word(30201).Word(1).Byte(7).Bytes()},
      {74, PayloadBuilder().Int(600).Word(1).Fill(3, 0).Int(90).Bytes()},
      {75, PayloadBuilder().Word(30201).Word(1).Byte(7).Bytes()},
      {76, PayloadBuilder().Word(30201).Word(1).Byte(7).Int(90).Bytes()},
      {77, PayloadBuilder().Byte(1).Int(1000).Int(1001).Bytes()},
      {31, pair},
      {32, TradeItemPayload(500, 1, 30201, 1, 7)},
      {33, pair},
      {35, Bytes({4})},
      {35, PayloadBuilder().Byte(0).Int(600).Bytes()},
      {34, std::string()},
      {38, PayloadBuilder().Byte(2).Int(5).Int(6).Raw("Ann").Bytes()},
      {39, PayloadBuilder().Byte(1).Word(30201).Word(1).Word(2).Bytes()},
      {40, PayloadBuilder().Int(9).Word(9).Word(1).Byte(0).Word(1).Word(10).Word(1).Byte(0).Word(1).Bytes()},
      {136, PayloadBuilder().Word(30201).Word(1).Byte(7).Int(30).Bytes()},
      {55, PayloadBuilder().Byte(2).Word(30201).Word(1).Byte(7).Byte(0).Int(600).Byte(1).Int(90).Bytes()},
      {55, PayloadBuilder().Byte(9).Bytes()},
      {56, PayloadBuilder().Byte(4).Byte(2).Word(30201).Word(1).Byte(7).Byte(1).Int(90).Int(0).Bytes()},
      {58, PayloadBuilder().Int(600).Byte(3).Int(100).Bytes()},
      {60, Bytes({2, 5})},
  };
}

}  // namespace vdtest
