#pragma once
// The invitation window of the captain before a ship puts to sea: he picks
// players on the map (refused when they may not board), sees who accepted,
// puts them off again, and goes on to the crew post window or straight to
// the departure question. One window at a time, in vr_InvitManGetOnShip.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Man;

class TMarn_InvitManGetOnShip : public Tvr_Form {
 public:
  TMarn_InvitManGetOnShip();
  ~TMarn_InvitManGetOnShip() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Creates, registers and opens the window unless one is open.
  static void OpenOnce();
  // Capacity from the control panel's hull kind; focused and modal.
  void Open();
  // The numbered places of a hull kind.
  static int32_t Capacity(uint8_t HullKind);
  // The refusal notice for inviting Target (empty: he may be invited).
  static std::string Refusal(const Tvr_Man& Own, const Tvr_Man& Target);
  // The player picked with the cursor (the man under the mouse).
  void Picked();
  // The window shown again after a pick.
  void ShowAgain();
  void RemoveName(const std::string& Name);
  void OkClick();
  void CancelClick();
  void Close();

  std::vector<std::string> FNames;  // GBK, in arrival order
  int32_t FCapacity = 0;
};

inline TMarn_InvitManGetOnShip* vr_InvitManGetOnShip = nullptr;
