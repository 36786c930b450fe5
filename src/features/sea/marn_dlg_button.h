#pragma once
// The talk-channel button of the sea bars (the shipyard's stock bar, the
// ship control panel and the ferry bar): each press steps the channel, which
// the control bar's own channel button follows, and hands the keyboard to
// the owner's chat line. It offers one channel fewer than the control bar's.
#include <cstdint>

#include "ui/dlg_button.h"

class Tvr_Editor;

class TMarn_DlgButton : public Tvr_DlgButton {
 public:
  // Starts with the control bar's channel index and caption.
  TMarn_DlgButton(Tvr_GrBasic* AParent, Tvr_Editor* AChatLine);

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The channel and its caption, copied to the control bar's channel button.
  void SetChannel(int32_t Index);

  Tvr_Editor* FChatLine = nullptr;
};
