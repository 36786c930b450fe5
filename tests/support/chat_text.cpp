/*
 * Builds chat messages byte by byte and swaps the item table for the one a test needs. ChatText
 * appends to one buffer and returns itself, so chained calls follow the order of the message.
 * ItemLinkBytes serves both the links inside a text and the entries of a link block.
 */
#include "support/chat_text.h"

#include "platform/code_page.h"

namespace vdtest {

// Item 1001 (0x03E9) with value 7 and durability 3 gives 00 E9 03 07 00 03.
std::string ItemLinkBytes(uint16_t itemId, uint16_t value, uint8_t durability) {
  std::string s(1, '\0');
  s += static_cast<char>(itemId & 0xFF);
  s += static_cast<char>(itemId >> 8);
  s += static_cast<char>(value & 0xFF);
  s += static_cast<char>(value >> 8);
  s += static_cast<char>(durability);
  return s;
}

ChatText& ChatText::Text(const std::string& utf8) {
  bytes_ += platform::Utf8ToGbk(utf8);
  return *this;
}

ChatText& ChatText::Raw(const std::string& bytes) {
  bytes_ += bytes;
  return *this;
}

ChatText& ChatText::Link(uint16_t itemId, uint16_t value, uint8_t durability) {
  bytes_ += ItemLinkBytes(itemId, value, durability);
  return *this;
}

std::string LinkBlock(const std::vector<LinkSpec>& links, int countOverride) {
  std::string s(1, static_cast<char>(countOverride >= 0 ? countOverride : static_cast<int>(links.size())));
  // An entry of the block has no leading zero byte, so 5 of the 6 link bytes remain.
  for (const LinkSpec& l : links) s += ItemLinkBytes(l.itemId, l.value, l.durability).substr(1);
  return s;
}

ScopedItems::ScopedItems(const std::vector<std::pair<uint16_t, std::string>>& items) {
  saved_ = ItemTable;
  savedTop_ = ItemTopSlot;
  if (ItemTable.size() < items.size() + 1) ItemTable.Reset(items.size() + 1);
  for (size_t i = 0; i < items.size(); ++i) {
    Item3Record r{};
    r.ItemId = items[i].first;
    r.Name.assign(platform::Utf8ToGbk(items[i].second));
    ItemTable[i + 1] = r;
  }
  ItemTopSlot = static_cast<uint16_t>(items.size());
  BuildItemIdMap();
}

ScopedItems::~ScopedItems() {
  ItemTable = std::move(saved_);
  ItemTopSlot = savedTop_;
  // Rebuilt last, so that the id map matches the restored records and not the test's.
  BuildItemIdMap();
}

}  // namespace vdtest
