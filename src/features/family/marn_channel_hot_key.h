#pragma once
// The channel hot-key window: which chat channels 0..7 the channel switch
// steps through (the settings' channel cycle).
//
// Placeholder: ShowModal is counted; the window is not shown, so it can
// never hold the game's input.
// TODO(organisation, faction, marriage and family forms): the eight switches
// and their saving.
#include <cstdint>

#include "ui/form.h"

class TMarn_ChannelHotKey : public Tvr_Form {
 public:
  TMarn_ChannelHotKey() { Visible = 0; }
  // Closing the window frees it; the global empties with it.
  ~TMarn_ChannelHotKey() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShowCount; }

  int32_t FShowCount = 0;
};

// The hot-key window; none while it is closed.
inline TMarn_ChannelHotKey* vr_ChannelHotKey = nullptr;

inline TMarn_ChannelHotKey::~TMarn_ChannelHotKey() {
  if (vr_ChannelHotKey == this) vr_ChannelHotKey = nullptr;
}
