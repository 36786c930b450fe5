#pragma once
// The channel pop-up of the sea bars: a press on a row passes the channel to
// the bar that owns the pop-up (1 the shipyard's stock bar, 2 the ship
// control panel, 3 the ferry bar).
#include <cstdint>

#include "windows/control/channel_pop.h"

class TMarn_ChannelPop : public Tvr_ChannelPop {
 public:
  explicit TMarn_ChannelPop(int32_t AOwnerKind);

  // Three rows on the second server outside the lobby maps, else eight.
  static int32_t RowCount();
  // The row 0..RowCount()-1 under the screen point; -1 none.
  int32_t SeaRowAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FOwnerKind = 1;
};
