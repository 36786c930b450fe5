#pragma once
// The merchant characters: their face and figure codes are 11..18 and
// 138..145 (bit 7 marks the female codes). Each rule passes the code it
// reads, the portrait (face) code or the figure code of the man's record.
#include <cstdint>

inline bool IsMerchantCode(uint8_t Code) {
  return (Code >= 11 && Code <= 18) || (Code >= 138 && Code <= 145);
}
