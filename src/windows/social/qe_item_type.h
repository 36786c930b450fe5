#pragma once
// One item entry of the Q-pet lists: the pet trade's offers, the item
// picker's choice, the pet bank's storage and moves, and the errand lists.
#include <cstdint>
#include <string>

struct Rqe_ItemType {
  uint16_t ItemId = 0;  // 0 = empty entry
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Number = 0;  // a price or count, by list
  std::string Text;    // GBK
  uint8_t Mark = 0;
  uint8_t Flag = 0;
};

// The Q-pet kinds (their item ids), which the trade lists hold beside goods.
inline bool IsQPetKindItem(int32_t Id) {
  return Id >= 52001 && Id <= 52019;
}
