#pragma once
// The value-card market: the cards players offer, as ten parallel lists in
// the server's order.
//
// Placeholder: the lists, the row count and scroll step, and how often the
// window was emptied.
// TODO(character growth dialogs): drawing, buying, withdrawing and offering.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tsivo_MonthCard_info_type : public Tvr_Form {
 public:
  static constexpr int32_t kVisibleRows = 14;
  static constexpr int32_t kScrollRange = 222;

  Tsivo_MonthCard_info_type() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Empties the ten lists and takes the focus.
  void ClearList() {
    FSellerNames.clear();
    FSellerIds.clear();
    FPoints.clear();
    FDays.clear();
    FPrices.clear();
    FItemCounts.clear();
    FItemIds.clear();
    FItemValues.clear();
    FItemBytes.clear();
    FMarketKinds.clear();
    FRowCount = 0;
    ++FClears;
    Visible = 1;
  }
  // The shown rows (at most 14) and the scroll step for the offers listed.
  void UpdateRows() {
    const auto count = static_cast<int32_t>(FSellerNames.size());
    FRowCount = std::min(count, kVisibleRows);
    FScrollStep = count > kVisibleRows ? kScrollRange / (count - kVisibleRows) : kScrollRange;
  }

  std::vector<std::string> FSellerNames;  // GBK
  std::vector<int32_t> FSellerIds, FPoints, FDays, FPrices, FItemCounts, FItemIds, FItemValues, FItemBytes,
      FMarketKinds;
  int32_t FRowCount = 0;
  int32_t FScrollStep = kScrollRange;
  int32_t FClears = 0;
};

// The market window; none before the first list.
inline Tsivo_MonthCard_info_type* vr_MonthCardInfo = nullptr;
