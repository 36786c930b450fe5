#pragma once
// The portable escort-agency menu "随 身 镖 局" of item 58518: consigning
// goods and asking for consignments from anywhere, under the own
// character's action throttle.
#include <cstdint>

#include "features/professions/tolv_vi_menu.h"

class Ttolv_VIBodyGuard : public Ttolv_VIMenu {
 public:
  Ttolv_VIBodyGuard();
  ~Ttolv_VIBodyGuard() override;
  // Lines 0 and 1 open the escort-agency visit (job kind 1 or 2) when the
  // throttle allows, else nothing happens and the menu stays; line 2 closes.
  void ChooseLine(int32_t Line) override;
  void Close();
};

// The open menu; none while it is closed.
inline Ttolv_VIBodyGuard* vr_VIBodyGuard = nullptr;
