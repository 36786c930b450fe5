#pragma once
// The flower window: flowers given to another player.
//
// Placeholder: the item it was given and its resets (counted).
// TODO(organisations, social, pets and contests windows): the receiver, the message and the request.
#include <cstdint>

#include "ui/form.h"

class Tqe_GiveFlowerForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Reset() { ++FResets; }
  uint16_t FItem = 0;
  int32_t FResets = 0;
};

// The window; none before its first opener made it.
inline Tqe_GiveFlowerForm* vr_GiveFlowerForm = nullptr;
