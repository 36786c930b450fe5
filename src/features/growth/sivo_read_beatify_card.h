#pragma once
// The greeting-card window: a card written to another player.
//
// Placeholder: its showing (counted).
// TODO(character growth dialogs and event receiver): the card, its text and its request.
#include <cstdint>

#include "ui/form.h"

class TSivo_ReadBeatifyCard : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowWindow() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline TSivo_ReadBeatifyCard* vr_ReadBeatifyCard = nullptr;
