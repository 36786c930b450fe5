#pragma once
// The chat channel dialog: twelve switches telling the server which chat
// channels the player wants to hear. OK stores them in the per-character
// settings and reports all thirteen channels (the rumour channel, which the
// dialog does not show, with its stored state).
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_ChannelForm : public Tvr_Form {
 public:
  Tvr_ChannelForm();

  // Reloads the switches, focuses OK and makes the dialog modal.
  void Show();
  void LoadSwitches();
  void StoreSwitches();
  // OK: stores the switches and sends request 42.
  void Apply();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Hit rectangle of shown item i (1..12), relative to Left and Top.
  static TRect ItemRect(int32_t I);
  // Switch number of shown item i: channel 9 is skipped.
  static int32_t SwitchOfItem(int32_t I) { return I <= 8 ? I : I + 1; }

  std::array<uint8_t, 14> Switches{};  // index 1..13
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
};

// Created on first use by the system menu; nullptr until then.
extern Tvr_ChannelForm* vr_ChannelForm;
