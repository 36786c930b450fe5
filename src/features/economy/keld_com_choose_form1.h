#pragma once
// The synthesis tool window (the stations of the crafting tools).
//
// Placeholder: the station it was filled for and whether it is shown.
// TODO(synthesis): the window and its categories.
#include <cstdint>

class TKeld_ComChooseForm1 {
 public:
  // Fills the categories of a station code.
  void FillCategories(int32_t StationCode) { FStation = StationCode; }
  void Show() { FShown = 1; }
  int32_t FStation = 0;
  uint8_t FShown = 0;
};

// The synthesis tool window; none before its first use.
inline TKeld_ComChooseForm1* vr_ComChooseForm1 = nullptr;
