#pragma once
// The resource-exploration radar: the signal the own character's search
// picks up and the direction it points to.
//
// Placeholder: its two time stamps, the signal level and resource id, and the
// directions it was asked to show (kept in FDirections).
// TODO(professions): the radar window, its drawing and its sweep.
#include <cstdint>
#include <vector>

#include "ui/form.h"

class Ttolv_Radar : public Tvr_Form {
 public:
  Ttolv_Radar() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Points the radar to direction 1..8.
  void ShowDirection(uint8_t Direction) { FDirections.push_back(Direction); }
  uint32_t FStartTime = 0;
  uint32_t FSignalTime = 0;
  uint8_t FSignalLevel = 0;
  uint16_t FResourceId = 0;
  std::vector<uint8_t> FDirections;
};

// The radar; none before the first exploration result.
inline Ttolv_Radar* vr_Radar = nullptr;
