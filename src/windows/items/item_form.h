#pragma once
// The inventory: bags, equipment and pouch slots.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(inventory): the window itself.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_ItemForm : public Tvr_Form {
 public:
  Tvr_ItemForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The equipment layout: 1 with the waist pouch worn (picture "Nfrm004"),
  // 2 without (picture "frm004"); the slots themselves come with the window.
  void ArrangeEquipSlots(int32_t Layout) {
    FEquipLayout = Layout;
    FEquipPicture = Layout == 1 ? "Nfrm004" : "frm004";
  }
  int32_t FEquipLayout = 0;
  std::string FEquipPicture;
  // The item selected in the window.
  uint16_t FSelectedId = 0;
  uint16_t FSelectedValue = 0;
  uint8_t FSelectedDurability = 0;
};

// The inventory; none outside the game stage.
inline Tvr_ItemForm* vr_ItemForm = nullptr;
