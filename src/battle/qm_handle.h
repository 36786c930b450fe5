#pragma once
// The battle input relay: the window manager hands every mouse and key event
// here before its own handling; it keeps the last point, button and key and
// passes presses and moves on to the battle pop-ups (TQM_Menu).
// Made and freed with the display surfaces (battle/client/qm_talk_menu.cpp).
#include <cstdint>

class TQM_Handle {
 public:
  // Stores the point and button (0 left), then the pop-ups take the press.
  void MouseDown(int32_t AX, int32_t AY, uint8_t AButton);
  // A point that differs from the stored one is stored and passed on; the
  // same point again does nothing.
  void MouseMove(int32_t AX, int32_t AY);
  // Stores the point and button; the pop-ups have no action on release.
  void MouseUp(int32_t AX, int32_t AY, uint8_t AButton);
  // Stores the key code, the numeric-pad digits 96..105 as the digits 48..57.
  void KeyDown(uint16_t AKey);

  int32_t X = 0, Y = 0;
  uint8_t Button = 0;
  uint16_t Key = 0;
};

// The battle input relay; exists while the display surfaces do.
inline TQM_Handle* vr_QMHandle = nullptr;
