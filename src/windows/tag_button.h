#pragma once
// A command tag of the control bar: one of the eight buttons that run a
// command of the command panel.
//
// Placeholder: the command number and the empty mark.
// TODO(control bar): the picture, the resolution through the command panel
// (a number the panel does not know empties the tag), drawing and clicks.
#include <cstdint>

class Tvr_TagButton {
 public:
  // -1 marks the tag empty; otherwise the first decimal digit is the command
  // group (8 is shown as group 6) and the rest the index in that group.
  void SetCommand(int16_t Number) {
    FCommand = Number;
    FEmpty = Number == -1;
  }

  int16_t FCommand = -1;
  bool FEmpty = true;
};
