#pragma once
// The bank's flat item list, from which the bank windows take the items:
// the stored entries, each repeated as many times as its count.
//
// Placeholder: the records as the headquarters cabinet list builds them.
// TODO(economy and NPC services): the bank windows reading it.
#include <cstdint>
#include <vector>

struct TBankFlatItem {
  int16_t ItemId = 0;
  int16_t Value = 0;
  uint8_t Byte = 0;
  uint16_t Count = 0;
};

inline std::vector<TBankFlatItem> BankFlatItemList;
