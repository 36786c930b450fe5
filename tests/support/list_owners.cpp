/*
 * Points the global window pointers at the fixture's own members for its lifetime, and makes
 * numbered row texts. FillRows adds exactly what NumberedRows returns, so a test can compare a
 * list with the same texts.
 */
#include "support/list_owners.h"

#include <cstdio>

#include "ui/list_box.h"

namespace vdtest {

ListOwners::ListOwners() {
  for (size_t i = 0; i < TKeld_ComChooseForm2::kMaxProducts; ++i) {
    // Product 5 gets item id 1005 and attribute byte 5.
    products.FProductIds[i] = static_cast<uint16_t>(kProductItemBase + i);
    products.FProductAttrs[i] = static_cast<uint8_t>(i);
  }
  vr_ComChooseForm2 = &products;
  vr_ZoneWorkForm = &zoneWork;
  vr_ZoneStoreForm = &zoneStore;
  vr_HomeWorkForm = &homeWork;
  vr_HomeStoreForm = &homeStore;
  vr_KDraw = &drawer;
  vr_ItemInfoForm = &tooltip;
}

ListOwners::~ListOwners() {
  // Cleared, not restored: of two overlapping fixtures, the first destroyed would clear the
  // other's pointers.
  vr_ComChooseForm2 = nullptr;
  vr_ZoneWorkForm = nullptr;
  vr_ZoneStoreForm = nullptr;
  vr_HomeWorkForm = nullptr;
  vr_HomeStoreForm = nullptr;
  vr_KDraw = nullptr;
  vr_ItemInfoForm = nullptr;
}

std::vector<std::string> NumberedRows(const std::string& prefix, int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    char number[16];
    // Pads to two digits at least: 7 gives "07", 100 gives "100".
    std::snprintf(number, sizeof number, "%02d", i);
    rows.push_back(prefix + number);
  }
  return rows;
}

void FillRows(Tvr_ListBox& list, const std::string& prefix, int count) {
  for (const std::string& row : NumberedRows(prefix, count)) list.AddItem(row);
}

}  // namespace vdtest
