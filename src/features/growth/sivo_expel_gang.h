#pragma once
// The organisation officer's expel window: a member's name typed (yes or
// Enter sends the expel request), or a link that asks the server for the
// member list, from which the list menu of kind 14 expels.
#include <cstdint>

#include "ui/form.h"

class Tvr_Editor;

class TSivo_ExpelGang : public Tvr_Form {
 public:
  // At (300, 200), 238 x 200 on "add003"; clears the scene controller's
  // expel-list flag.
  TSivo_ExpelGang();
  ~TSivo_ExpelGang() override;

  // Focus and modality.
  void ShowWindow();
  // No button: the window goes, nothing is sent.
  void Close();
  // Yes button and Enter: the typed name checked and expelled.
  void Expel();

  // The list link on the screen.
  static TRect LinkRect();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Tvr_Editor* FName = nullptr;
};

// Created on first use.
inline TSivo_ExpelGang* vr_ExpelGang = nullptr;

// The command panel's expel command: made and registered when none is open,
// then shown.
void OpenExpelGang();
