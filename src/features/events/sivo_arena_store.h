#pragma once
// The arena battleground's store, where arena points buy goods.
//
// Placeholder: the mode it was made with and how often it was shown.
// TODO(events, gambling and the arena battleground): the goods and requests.
#include <cstdint>

#include "ui/form.h"

class TSivo_ArenaStore : public Tvr_Form {
 public:
  explicit TSivo_ArenaStore(uint8_t Mode) : FMode(Mode) { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  uint8_t FMode = 0;
  int32_t FShowCount = 0;
};

// The arena store; none before it is first opened.
inline TSivo_ArenaStore* vr_ArenaStore = nullptr;
