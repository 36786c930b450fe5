#pragma once
// The inlay window, where gems are set into equipment.
//
// Placeholder: the mode it was made with, how often it was shown, the
// strengthening results it was given, and
// CloseWindow, which takes it off the screen and frees it.
// TODO(economy and NPC services): the item slots, the gems and the requests.
#include <cstdint>

#include "ui/form.h"

class TPell_Inlay : public Tvr_Form {
 public:
  explicit TPell_Inlay(uint8_t Mode) : FMode(Mode) { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowWindow() {
    ++FShowCount;
    Visible = 1;
  }
  // Hides the window, takes it from the window manager and queues it to be
  // freed; the global no longer names it.
  void CloseWindow();
  // The strengthening result and the item's new value (recorded).
  void ShowStrengthenResult(uint8_t Result, uint8_t NewValue) {
    FStrengthenResult = Result;
    FStrengthenValue = NewValue;
    ++FStrengthenShows;
  }
  uint8_t FMode = 0;
  int32_t FShowCount = 0;
  uint8_t FStrengthenResult = 0;
  uint8_t FStrengthenValue = 0;
  int32_t FStrengthenShows = 0;
};

// The inlay window; none while it is closed.
inline TPell_Inlay* vr_PellInlay = nullptr;
