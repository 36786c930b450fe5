#pragma once
// The Q-pet shop.
//
// Placeholder: opened (counted); the list's top row and the entry chosen by
// a left click on one of its item cells.
// TODO(organisations, social, pets and contests windows): the pets offered,
// the figure and price of the chosen one, and the purchase request.
#include <cstdint>

#include "ui/form.h"

class Tqe_PetStoreForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { ++FOpens; }
  // Position: 0-based in the shop's list.
  void SelectEntry(int32_t Position) { FSelection = Position + 1; }
  int32_t FOpens = 0;
  int32_t FTopRow = 0;
  int32_t FSelection = 0;  // 0 none, else position + 1
};

// The Q-pet shop; none while it was never opened.
inline Tqe_PetStoreForm* vr_PetStoreForm = nullptr;
