#pragma once
// The chat channel button of the chat bars (the control bar and the arena
// battleground HUD): it shows the name of the channel the chat line speaks
// on, and each click steps to the next channel and hands the keyboard back
// to the bar's chat line.
//
// The channels offered depend on the connection: the normal set of eight
// (nine when the own character may use "天外飞仙"), only three on the second
// server unless the server opened the full set there, and none past index 6
// while one of the main form's server modes is on.
#include <array>
#include <cstdint>
#include <string>

#include "ui/button.h"

class Tvr_DlgButton : public Tvr_Button {
 public:
  static constexpr size_t kMaxChannels = 9;

  // At (182, -20) of Parent, 76 x 20, yellow caption; the names of the
  // current connection, showing the first.
  explicit Tvr_DlgButton(Tvr_GrBasic* AParent);

  // The next channel: its name becomes the caption and the bar's chat line
  // takes the focus.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Draws itself; the hover when the mouse lies on its rectangle.
  void Paint(Tvr_MenuHandler& Manager) override;

  // GBK names; unused entries stay empty.
  std::array<std::string, kMaxChannels> ChannelNames;
  int32_t ChannelIndex = 0;
};
