#pragma once
// The headquarters material shop.
//
// Placeholder: shown modally (counted); closing it drops the scene effect
// that opened it.
// TODO(economy and NPC services): the materials, prices and purchase requests.
#include <cstdint>

#include "ui/form.h"

class TKeld_ZoneStoreResForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FModalShows; }
  int32_t FModalShows = 0;
};

// The headquarters material shop; none while it was never opened.
inline TKeld_ZoneStoreResForm* vr_ZoneStoreResForm = nullptr;
