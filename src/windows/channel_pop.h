#pragma once
// The chat-channel pop-up of the control bar.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(channel pop-up): the window itself.
#include "ui/form.h"

class Tvr_ChannelPop : public Tvr_Form {
 public:
  Tvr_ChannelPop() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The channel picker; none outside the game stage.
inline Tvr_ChannelPop* vr_ChannelPop = nullptr;
