#pragma once
// The battle's short on-screen countdown text.
//
// Placeholder: Start stores what the text shows; the one-second display and
// its wording come with the battle timers.
// TODO(battle timers): the timer, IsShowing, Stop and Text.
#include <cstdint>

class TJumpTimeText {
 public:
  void Start(uint8_t Kind, int32_t Value) {
    FActive = 1;
    FKind = Kind;
    FValue = Value;
  }

  uint8_t FActive = 0;
  uint8_t FKind = 0;
  int32_t FValue = 0;
};
