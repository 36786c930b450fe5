#pragma once
// Fixtures of the escort agency, the post office and the house storage
// furniture: the item records their rules look at (prices, trade classes,
// job goods, manuals, bank bags, activatable items) and the payloads of
// messages 73, 77 and 187/5..8.
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"

namespace vdtest {

// Items of the third bag (kind 20) unless named otherwise.
inline constexpr uint16_t kPrice1999 = 30220;   // price 1999
inline constexpr uint16_t kPrice4000 = 30221;   // price 4000
inline constexpr uint16_t kPrice10000 = 30222;  // price 10000
inline constexpr uint16_t kKeptOnly = 30223;    // trade class 9: stored, never given
inline constexpr uint16_t kLamp = 11178;        // activatable: (value & 3) x 256 + byte
inline constexpr uint16_t kBankBag = 48012;
inline constexpr uint16_t kManual = 57001;
inline constexpr uint16_t kNotManual = 57000;
inline constexpr uint16_t kJobGoods = 47040;
inline constexpr uint16_t kBothGoods = 47162;  // job goods and a work item
inline constexpr uint16_t kPreciousMark = 50522;
inline constexpr uint16_t kNoPreciousMark = 51321;
inline constexpr uint16_t kFifthBagGoods = 47041;  // kind 40: the fifth bag
inline constexpr uint16_t kFifthBagWork = 47074;   // kind 40: a work item of the fifth bag

// The shop items (ShopItems) and the items above.
std::vector<Item3Record> EscortItems();

struct EscortWaiting {
  std::string sender;  // GBK
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t byte = 0;
};
// Message 73: the waiting items, each sender name (length byte and bytes),
// item id, value and byte.
std::string EscortWaitingPayload(const std::vector<EscortWaiting>& items);
// Message 77: the sub-code (1 post office, 2..6 escort job kinds), then the
// 32-bit rewards.
std::string JobListPayload(uint8_t sub, const std::vector<int32_t>& rewards);

// Message 187/5: the furniture number and result (2 adds the user's man id).
std::string FurnitureUsePayload(uint8_t furnitureNo, uint8_t result, int32_t manId = 0);
// Message 187/6: the furniture number and (item id, value, byte) each.
std::string FurnitureContentsPayload(uint8_t furnitureNo, const std::vector<std::vector<int32_t>>& items);

}  // namespace vdtest
