#pragma once
// The sky-lantern window: a lantern with a wish let rise.
//
// Placeholder: the item it was given, its resets and the mode shown.
// TODO(organisations, social, pets and contests windows): the wish text and the request.
#include <cstdint>

#include "ui/form.h"

class Tqe_AirLightForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Reset() { ++FResets; }
  void ShowMode(int32_t Mode) { FShownMode = Mode; }
  uint16_t FItem = 0;
  int32_t FResets = 0;
  int32_t FShownMode = -1;
};

// The window; none before its first opener made it.
inline Tqe_AirLightForm* vr_AirLightForm = nullptr;
