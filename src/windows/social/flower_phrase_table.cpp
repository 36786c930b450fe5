#include "windows/social/flower_phrase_table.h"

#include "platform/code_page.h"

const std::array<std::string, kFlowerPhraseCount>& FlowerPhraseTable() {
  // STAND-INS: numbered placeholders until the game's own phrases are
  // supplied; every entry keeps the table's form (one line of GBK text, at
  // least 12 bytes).
  static const std::array<std::string, kFlowerPhraseCount> table = [] {
    std::array<std::string, kFlowerPhraseCount> t;
    for (int i = 0; i < kFlowerPhraseCount; ++i)
      t[static_cast<size_t>(i)] = GBK("经典情话范例") + std::to_string(i + 1);
    return t;
  }();
  return table;
}
