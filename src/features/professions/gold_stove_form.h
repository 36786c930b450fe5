#pragma once
// The alchemy furnace window.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(professions): the furnace window itself.
#include <cstdint>

class Ttolv_GoldStoveForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
  // Once per frame: the automatic refining's repeat request when it is due.
  // Placeholder: counted.
  void AutoRepeat() { ++FAutoRepeats; }
  int32_t FAutoRepeats = 0;
};

// The furnace window; none while it was never opened.
inline Ttolv_GoldStoveForm* vr_GoldStoveForm = nullptr;
