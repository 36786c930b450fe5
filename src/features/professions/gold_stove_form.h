#pragma once
// The alchemy furnace window.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(professions): the furnace window itself.
#include <cstdint>
#include <functional>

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
  // Shown modal (placeholder: the flags), with the product being refined.
  void ShowModal() {
    Visible = 1;
    FModal = 1;
  }
  uint8_t FModal = 0;
  int32_t FProduct = 0;
  // The service messages: when the last refining request left (0: none
  // pending), the next refining of an automatic run (counted) and the flag
  // that a result arrived.
  uint32_t FLastRequestTime = 0;
  void StartRefining() { ++FRefiningStarts; }
  int32_t FRefiningStarts = 0;
  uint8_t FResultFlag = 0;
};

// The recipe number of a furnace product, which the refining request names.
// Placeholder: the synthesis recipe book installs it; unset, no recipe is
// known.
// TODO(professions): the recipe book's lookup by product.
inline std::function<bool(int32_t Product, uint16_t& Recipe)> vr_StoveRecipeOf;

// The furnace window; none while it was never opened.
inline Ttolv_GoldStoveForm* vr_GoldStoveForm = nullptr;
