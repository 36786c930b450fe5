#pragma once
// The headquarters arrangement toolbar and object stock window.
//
// Placeholder: only the page, the placing state and the pick of the held
// object that their lists read and call.
// TODO(headquarters): the toolbar, the stock window and object placing.
#include <cstdint>
#include <map>
#include <vector>

#include "ui/form.h"

class TKeld_ZoneWorkForm : public Tvr_Form {
 public:
  TKeld_ZoneWorkForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The count of object kind Kind in the arrangement data. Placeholder: kept
  // by kind. TODO(headquarters): the toolbar's lists.
  void SetKindCount(uint8_t Kind, uint16_t Count) { FKindCounts[Kind] = Count; }
  std::map<uint8_t, uint16_t> FKindCounts;
  // One piece of the category starting at FirstId back to the stock.
  // Placeholder: the category ids are kept. TODO(headquarters): the stock counts.
  void ReturnStock(uint16_t FirstId) { FReturnedStock.push_back(FirstId); }
  std::vector<uint16_t> FReturnedStock;
  // The two scroll buttons ("Scr001", "Scr002") are hidden.
  uint8_t FScrollButtonsHidden = 0;

  // Makes the placeable object of list entry Index the one held for placing;
  // nothing when it already is.
  void PickObject(int16_t Index) {
    if (Index == FHeldIndex) return;
    FHeldIndex = Index;
    ++FPickCount;
  }

  int32_t FPage = 0;  // 10 entries a page
  // The list selection is applied while this is below 2; a click on the list sets it to 0.
  uint8_t FPlacingState = 0;
  int16_t FHeldIndex = -1;
  int32_t FPickCount = 0;
  // The furnishing mode of a click in the interior: 0 place, 1 remove,
  // 2 lift, 3 place once.
  uint8_t FMode = 0;
};

class TKeld_ZoneStoreForm : public Tvr_Form {
 public:
  TKeld_ZoneStoreForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // One stock row (at most 71; further rows are dropped). Placeholder: the
  // rows and the showings are kept. TODO(headquarters): the stock list.
  struct TStockRow {
    uint8_t Kind = 0;
    uint16_t Total = 0, Used = 0;
  };
  static constexpr size_t kMaxRows = 71;
  void AddStock(uint8_t Kind, uint16_t Total, uint16_t Used) {
    if (FRows.size() < kMaxRows) FRows.push_back(TStockRow{Kind, Total, Used});
  }
  void ShowStock() {
    Visible = 1;
    ++FShowCount;
  }
  std::vector<TStockRow> FRows;
  int32_t FShowCount = 0;

  int32_t FPage = 0;  // 10 rows a page
};

// The toolbar and the stock window; none while closed.
extern TKeld_ZoneWorkForm* vr_ZoneWorkForm;
extern TKeld_ZoneStoreForm* vr_ZoneStoreForm;
