#pragma once
// The fish-fight arena window.
//
// Placeholder: the two visible flags that the bar's tags and shortcut drops
// and the system buttons test (while either is set they do nothing).
// TODO(economy): the arena window and its menu.
#include <cstdint>

class TPell_SharkRaceMenu {
 public:
  uint8_t Visible = 0;
  // The small menu of the window.
  uint8_t FMenuVisible = 0;
  bool Blocks() const { return Visible != 0 || FMenuVisible != 0; }
  // Closes the window's dialogs (leaving the fish-fight map); counted.
  void CloseDialogs() { ++FDialogCloses; }
  int32_t FDialogCloses = 0;
};

// The arena window; none while it is closed.
inline TPell_SharkRaceMenu* vr_SharkRaceMenu = nullptr;
