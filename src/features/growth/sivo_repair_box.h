#pragma once
// The ice repair box: the equipment an ice item can repair.
//
// Placeholder: the item it was given and the fills (counted).
// TODO(character growth dialogs and event receiver): the list of repairable equipment and the repair request.
#include <cstdint>

#include "ui/form.h"

class Tsivo_RepairBox : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void SetItem(uint16_t ItemId, uint8_t Byte) {
    FItemId = ItemId;
    FByte = Byte;
  }
  void FillList() { ++FFills; }
  uint16_t FItemId = 0;
  uint8_t FByte = 0;
  int32_t FFills = 0;
};

// The window; none before its first opener made it.
inline Tsivo_RepairBox* vr_RepairBox = nullptr;
