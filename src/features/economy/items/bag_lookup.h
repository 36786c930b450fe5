#pragma once
// Where an item lies in the own character's third bag (the bag of usable
// goods such as the mall coupon and the practice token).
#include <cstdint>

class Tvr_Role;

// Index (0..514) of the first entry of the third bag holding ItemId; -1 when none.
int32_t ThirdBagIndexOf(const Tvr_Role& Role, uint16_t ItemId);
