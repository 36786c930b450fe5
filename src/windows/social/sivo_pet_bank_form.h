#pragma once
// The Q-pet bank: the own bags on the left, the Q-pet's storage on the right.
//
// Placeholder: the selected bag (its Id, 1..4), the first shown row of each
// bag and of the storage, and the storage copy, as its item cells read them;
// shown (counted).
// TODO(organisations, social, pets and contests windows): the moves between
// bag and pet, the money input, OK, Cancel and the figure.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tsivo_PetBankForm : public Tvr_Form {
 public:
  Tsivo_PetBankForm() { Id = 1; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  std::array<int32_t, 4> FBagTops{};
  int32_t FPetTop = 0;  // 0..19
  // 4 columns (pages) x 25 rows.
  std::array<std::array<Rqe_ItemType, 25>, 4> FPetStorage{};
};

// The pet bank; none while it is closed.
inline Tsivo_PetBankForm* vr_PetBankForm = nullptr;
