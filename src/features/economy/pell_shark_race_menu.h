#pragma once
// The fish-fight arena window.
//
// Placeholder: the visibility that the bar's tags and shortcut drops and the
// system buttons test (while the window or its small menu is shown they do
// nothing), and the shows and dialog closings it was asked for (counted).
// TODO(economy): the arena window and its menu.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

class TPell_SharkRaceMenu : public Tvr_Form {
 public:
  TPell_SharkRaceMenu() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the window with Text (none: the arena's own start page).
  void Show(const std::string& Text) {
    FShowText = Text;
    ++FShowCount;
    Visible = 1;
  }
  // The small menu of the window.
  uint8_t FMenuVisible = 0;
  bool Blocks() const { return Visible != 0 || FMenuVisible != 0; }
  // Closes the window's dialogs (leaving the fish-fight map unless the server
  // closed the window); counted.
  void CloseDialogs() { ++FDialogCloses; }
  // The arena messages 23..35: the table list, table updates, the table menu.
  // Placeholder: kept as (sub-code, data).
  void HandleArenaMessage(uint8_t SubCode, const std::string& Data) { FArenaMessages.push_back({SubCode, Data}); }
  std::vector<std::pair<uint8_t, std::string>> FArenaMessages;
  uint8_t FMenuClosed = 0;      // the table menu's closed flag
  uint8_t FClosedByServer = 0;  // keeps CloseDialogs from asking to leave
  int32_t FDialogCloses = 0;
  std::string FShowText;  // GBK
  int32_t FShowCount = 0;
};

// The arena window; none while it is closed.
inline TPell_SharkRaceMenu* vr_SharkRaceMenu = nullptr;
