#pragma once
// The headquarters arrangement toolbar and object stock window.
//
// Placeholder: only the page, the placing state and the pick of the held
// object that their lists read and call.
// TODO(headquarters): the toolbar, the stock window and object placing.
#include <cstdint>

class TKeld_ZoneWorkForm {
 public:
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

class TKeld_ZoneStoreForm {
 public:
  int32_t FPage = 0;  // 10 rows a page
};

// The toolbar and the stock window; none while closed.
extern TKeld_ZoneWorkForm* vr_ZoneWorkForm;
extern TKeld_ZoneStoreForm* vr_ZoneStoreForm;
