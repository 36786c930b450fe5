#pragma once
// The information window of the Pell windows: up to ten lines of yellow
// text on the "add014" background, centred on the mouse, modal until its
// close button is pressed. One instance exists, made on first use.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "ui/form.h"

class Tvr_Button;

class TPell_ShowHint : public Tvr_Form {
 public:
  static constexpr int32_t kSlotCount = 10;
  static constexpr size_t kSlotBytes = 128;

  // At (242, 112), 316 x 288, with its close button.
  TPell_ShowHint();

  // Shows texts 0..High (at most the ten slots and the texts given; each cut
  // to 128 bytes at a character boundary) in the one window, made and
  // registered the first time.
  static void Show(std::span<const std::string> Texts, int32_t High);

  void Draw() override;
  // Nothing while not shown (the window then takes no mouse either).
  void Paint(Tvr_MenuHandler& Manager) override;
  // The close button: not shown any more, modality ends.
  void CloseClick();

  std::array<std::string, kSlotCount> Slots;  // GBK
  uint8_t LastText = 0;
  bool Shown = false;
  Tvr_Button* CloseButton = nullptr;
};

// The information window; none before its first use.
extern TPell_ShowHint* vr_PellShowHint;
