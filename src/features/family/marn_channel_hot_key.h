#pragma once
// The channel hot-key window ("设定切换频道"): which of the eight chat channels
// the control bar's channel switch steps through. The window works on a copy
// of the settings' channel cycle; OK stores the copy, Cancel drops it. Either
// button hides the window, and a hidden window is freed with its global.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_ModalButton;

class TMarn_ChannelHotKey : public Tvr_Form {
 public:
  static constexpr int32_t kChannels = 8;

  TMarn_ChannelHotKey();
  ~TMarn_ChannelHotKey() override;

  // Copies the cycle into the flags, shows the window, focuses OK and makes the window modal.
  void ShowModal();
  void LoadFlags();
  // The OK button: the flags into entries 0..7 of the cycle.
  void SaveFlags();
  // Item i under the window point (x, y) of the click areas; -1 for none.
  static int32_t ItemAt(int32_t X, int32_t Y);
  static bool InHighlight(int32_t Item, int32_t X, int32_t Y);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Hiding ends the window: it is queued for freeing and its global cleared.
  void SetVisible(bool Value) override;

  std::array<uint8_t, kChannels> FChannelFlags{};
  Tvr_ModalButton* FOkButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;
};

// The hot-key window; none while it is closed.
inline TMarn_ChannelHotKey* vr_ChannelHotKey = nullptr;
