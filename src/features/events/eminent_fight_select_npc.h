#pragma once
// The eminent-fight window, in which the player picks the NPC to challenge.
//
// Placeholder: its page byte and the values it was opened with.
// TODO(events, gambling and the arena battleground): the window, its NPC
// lists and requests.
#include <cstdint>

#include "ui/form.h"

class TEminentFight_SelectNpc : public Tvr_Form {
 public:
  TEminentFight_SelectNpc() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Open(int32_t Value, int32_t Value2) {
    FOpenValue = Value;
    FOpenValue2 = Value2;
    ++FOpenCount;
    Visible = 1;
  }
  uint8_t FPage = 0;
  int32_t FOpenValue = 0;
  int32_t FOpenValue2 = 0;
  int32_t FOpenCount = 0;  // 0 until opened
};

// The eminent-fight window; none while it is closed.
inline TEminentFight_SelectNpc* vr_EminentFightSelectNpc = nullptr;
