/*
 * Tests item ids against the school item table.
 */
#include "data/school_items.h"

#include <algorithm>

bool IsSchoolItemId(uint16_t ItemId) {
  return std::find(kSchoolItems.begin(), kSchoolItems.end(), ItemId) != kSchoolItems.end();
}

bool IsOldSchoolItem(uint16_t ItemId) {
  // The search stops after six entries, so 20047 is not matched here.
  const auto last = kSchoolItems.begin() + kOldSchoolItems;
  return std::find(kSchoolItems.begin(), last, ItemId) != last;
}
