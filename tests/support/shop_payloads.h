#pragma once
// Payloads of the shop, trade and auction messages, field by field as the
// server writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "support/handler_messages.h"

namespace vdtest {

struct ShopGoodsRow {
  uint16_t id = 0, value = 0;
  int32_t price = 0;
};
// Code 9: the status byte, then 8-byte goods entries.
std::string ShopPricesPayload(uint8_t Status, const std::vector<ShopGoodsRow>& Goods);

struct OwnPriceRow {
  uint16_t id = 0, value = 0;
  uint8_t durability = 0;
  int32_t price = 0;
};
// Code 27: 9-byte entries.
std::string StoreListPayload(const std::vector<OwnPriceRow>& Rows);

struct ShopResultRow {
  uint8_t status = 0;
  uint16_t id = 0, value = 0;
  uint8_t durability = 0;  // code 52 only
  int32_t money = 0;
};
// Code 10 (9-byte entries) and code 52 (10-byte entries).
std::string BuyResultPayload(const std::vector<ShopResultRow>& Rows);
std::string SellResultPayload(const std::vector<ShopResultRow>& Rows);

// Code 32: the two leading bytes, trader, action, the item text (id and
// value in a 16-bit-length text), the item's byte and the unused byte.
std::string TradeItemPayload(int32_t Trader, uint8_t Action, uint16_t Id, uint16_t Value, uint8_t Kind,
                             uint8_t Lead1 = 1, uint8_t Lead2 = 1);

// Codes 9, 10, 26 (texts, escort failures, 14, 58, 79), 27, 31 to 35, 38 to
// 40, 52, 55, 56, 58, 60, 62, 63, 70 to 77, 95 and 136, with a few cut and
// out-of-range payloads.
std::vector<ServerMessage> ShopTradeMessages();

}  // namespace vdtest
