#pragma once
// The house arrangement toolbar and furniture stock window.
//
// Placeholder: only the page, the placing state and the pick of the held
// furniture that their lists read and call.
// TODO(houses): the toolbar, the stock window and furniture placing.
#include <cstdint>

class TSIVO_HomeWorkForm {
 public:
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

class TSIVO_HomeStoreForm {
 public:
  int32_t FPage = 0;  // 10 rows a page
};

// The toolbar and the stock window; none while closed.
extern TSIVO_HomeWorkForm* vr_HomeWorkForm;
extern TSIVO_HomeStoreForm* vr_HomeStoreForm;
