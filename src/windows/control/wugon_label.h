#pragma once
// A selectable line of the martial-art window: one of the arts of the chosen
// kind, in its normal colour or, once chosen, in its selected colour.
//
// Placeholder: the colours and the selected flag with SetSelected, which the
// window calls. TODO(martial-art window): hover colours, the mark picture,
// the click with the line's tag and its own drawing.
#include <cstdint>

#include "ui/label.h"

class Tvr_WugonLabel : public Tvr_Label {
 public:
  explicit Tvr_WugonLabel(Tvr_GrBasic* AParent = nullptr);

  // Stores the flag; the font colour follows it.
  void SetSelected(uint8_t Flag);

  uint8_t Selected = 0;
  uint16_t NormalColor = 2113;
  uint16_t SelectedColor = 0xF800;
};
