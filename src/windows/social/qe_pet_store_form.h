#pragma once
// The Q-pet shop.
//
// Placeholder: opened (counted).
// TODO(organisations, social, pets and contests windows): the pets offered
// and the purchase request.
#include <cstdint>

#include "ui/form.h"

class Tqe_PetStoreForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};

// The Q-pet shop; none while it was never opened.
inline Tqe_PetStoreForm* vr_PetStoreForm = nullptr;
