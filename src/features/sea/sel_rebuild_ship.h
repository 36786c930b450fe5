#pragma once
// The window that lists the own ships for an action: 1 rebuild, 2 set sail,
// 3 sell, 4 and 7 consign, 5 repair, 6 load thunder shells.
//
// Placeholder: a window that keeps its mode and the ship list it was given.
// TODO(sea): the ship rows and their requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_SelReBuildShip : public Tvr_Form {
 public:
  TMarn_SelReBuildShip() { Visible = 0; }
  ~TMarn_SelReBuildShip() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowShips(uint8_t Mode, const std::string& Ships) {
    FMode = Mode;
    FShips = Ships;
    Visible = 1;
  }
  uint8_t FMode = 0;
  std::string FShips;
};

// The ship choice window; none while it is closed.
inline TMarn_SelReBuildShip* vr_SelReBuildShip = nullptr;

inline TMarn_SelReBuildShip::~TMarn_SelReBuildShip() {
  if (vr_SelReBuildShip == this) vr_SelReBuildShip = nullptr;
}
