#pragma once
// The slot machine window: one window for the slot-machine events, opened for
// one event kind at a time.
//
// Placeholder: the event kind it was opened for and how often.
// TODO(skills, activities and transport): the reels, prizes and requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_Laba : public Tvr_Form {
 public:
  TMarn_Laba() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the machine of event kind Kind (1..9).
  void OpenEvent(int32_t Kind) {
    FEventKind = Kind;
    ++FOpenCount;
    Visible = 1;
  }
  int32_t FEventKind = 0;  // 0 until opened
  int32_t FOpenCount = 0;
  // The server's bonus value and a prize (placeholder: kept).
  void SetServerValue(uint16_t Value) { FServerValue = Value; }
  void SetPrize(uint16_t Prize) { FPrize = Prize; }
  uint16_t FServerValue = 0;
  uint16_t FPrize = 0;
};

// The slot machine window; none while it is closed.
inline TMarn_Laba* vr_MarnLaba = nullptr;
