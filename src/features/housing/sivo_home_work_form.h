#pragma once
// The house arrangement toolbar and furniture stock window.
//
// Placeholder: only the page, the placing state and the pick of the held
// furniture that their lists read and call.
// TODO(houses): the toolbar, the stock window and furniture placing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/range_error.h"
#include "ui/form.h"

class TSIVO_HomeWorkForm : public Tvr_Form {
 public:
  TSIVO_HomeWorkForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The arrangement's stock per category (1..22) and the furniture entries of
  // the toolbar's list (template, two bytes; at most 120, further ones are
  // dropped). Placeholder: kept as values. TODO(houses): the toolbar's list.
  struct TEntry {
    int32_t Template = 0;
    uint8_t A = 0, B = 0;
  };
  static constexpr size_t kMaxEntries = 120;
  void AddCategoryStock(uint8_t Category, uint16_t Count) {
    vd::CheckIndex(Category, 1, kCategoryCount);
    FCategoryStock[Category - 1] += Count;
  }
  void AddEntry(int32_t Template, uint8_t A, uint8_t B) {
    if (FEntries.size() < kMaxEntries) FEntries.push_back(TEntry{Template, A, B});
  }
  std::array<int32_t, 22> FCategoryStock{};
  std::vector<TEntry> FEntries;

  // The toolbar's list always holds this many furniture categories.
  static constexpr int32_t kCategoryCount = 22;

  // Makes the furniture of category Index the held template; nothing when it
  // already is or for an index past the categories.
  void PickFurniture(int16_t Index) {
    if (Index == FHeldIndex || Index < 0 || Index >= kCategoryCount) return;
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

class TSIVO_HomeStoreForm : public Tvr_Form {
 public:
  TSIVO_HomeStoreForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The 77 stock rows (category, count owned), each row into the first free
  // one (further rows are dropped), and the list filled from them.
  // Placeholder: the rows and the fillings are kept. TODO(houses): the list.
  struct TRow {
    uint8_t Category = 0;
    uint16_t Count = 0;
    bool Used = false;
  };
  static constexpr size_t kRows = 77;
  void AddRow(uint8_t Category, uint16_t Count) {
    for (TRow& r : FRows)
      if (!r.Used) {
        r = TRow{Category, Count, true};
        return;
      }
  }
  void FillList() {
    Visible = 1;
    ++FFillCount;
  }
  std::array<TRow, kRows> FRows{};
  int32_t FFillCount = 0;

  int32_t FPage = 0;  // 10 rows a page
};

// The toolbar and the stock window; none while closed.
extern TSIVO_HomeWorkForm* vr_HomeWorkForm;
extern TSIVO_HomeStoreForm* vr_HomeStoreForm;
