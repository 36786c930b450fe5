#pragma once
// Chat texts as the server sends them: GBK text with embedded item links
// (a zero byte, the item id and value as little-endian 16-bit words, a
// durability byte), the link block that registers them, and an item table
// holding just the named items the links refer to.
//
//   vdtest::ChatText t;
//   t.Text("看看").Link(1001, 7, 3).Text("好吗");
//   std::string raw = t.str();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/item_table.h"

namespace vdtest {

// The 6 raw bytes of a link.
std::string ItemLinkBytes(uint16_t itemId, uint16_t value, uint8_t durability);

class ChatText {
 public:
  // UTF-8 text, converted to GBK.
  ChatText& Text(const std::string& utf8);
  // Bytes as they are (e.g. a lone lead byte or a truncated link).
  ChatText& Raw(const std::string& bytes);
  ChatText& Link(uint16_t itemId, uint16_t value = 0, uint8_t durability = 0);
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

struct LinkSpec {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t durability = 0;
};
// A link block: the count byte (countOverride when >= 0), then 5 bytes per link.
std::string LinkBlock(const std::vector<LinkSpec>& links, int countOverride = -1);

// Puts items (id, UTF-8 name) into slots 1.. of the item table for the
// test's lifetime and restores the whole table afterwards (a table an earlier
// test left smaller, or empty, is grown for the while).
class ScopedItems {
 public:
  explicit ScopedItems(const std::vector<std::pair<uint16_t, std::string>>& items);
  ~ScopedItems();
  ScopedItems(const ScopedItems&) = delete;
  ScopedItems& operator=(const ScopedItems&) = delete;

 private:
  TZeroedTable<Item3Record> saved_;
  uint16_t savedTop_ = 0;
};

}  // namespace vdtest
