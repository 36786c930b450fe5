#pragma once
// The windows that own the window lists (product window, headquarters and
// house toolbars and stock windows, the headquarters drawer) and the item
// tooltip, installed in their globals while the fixture lives, so a list can
// be tested on its own window.
//
//   vdtest::ListOwners owners;
//   owners.products.FPage = 1;
//   auto* list = new TKeld_ListBox3(window);
//   vdtest::FillRows(*list, "prod", 30);   // "prod00" .. "prod29"
#include <string>
#include <vector>

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/housing/sivo_home_work_form.h"
#include "windows/items/item_info_form.h"

class Tvr_ListBox;

namespace vdtest {

struct ListOwners {
  // Product i gets item id ProductItemBase + i and tooltip byte i.
  static constexpr uint16_t kProductItemBase = 1000;

  ListOwners();
  ~ListOwners();
  ListOwners(const ListOwners&) = delete;
  ListOwners& operator=(const ListOwners&) = delete;

  TKeld_ComChooseForm2 products;
  TKeld_ZoneWorkForm zoneWork;
  TKeld_ZoneStoreForm zoneStore;
  TSIVO_HomeWorkForm homeWork;
  TSIVO_HomeStoreForm homeStore;
  TKeld_KDraw drawer;
  Tvr_ItemInfoForm tooltip;
};

// Count texts Prefix + a two-digit number ("row00", "row01", ...).
std::vector<std::string> NumberedRows(const std::string& prefix, int count);
// Adds NumberedRows (prefix, count) to the list.
void FillRows(Tvr_ListBox& list, const std::string& prefix, int count);

}  // namespace vdtest
