#pragma once
// The Q-pet's errand window: the goods of the chosen errand on the left, the
// errand list on the right.
//
// Placeholder: the errand mode, the three lists and both grids' top rows,
// as its item cells read them.
// TODO(organisations, social, pets and contests windows): the errands, the
// drags between the grids, the sums and the start request.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tsivo_PetLifeSkillForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  uint8_t FMode = 0;  // 0..5
  // 3 columns each: the shop catalogue (mode 0), the goods the pet carries
  // (modes 1..4) and the errand list.
  std::array<std::array<Rqe_ItemType, 80>, 3> FCatalogue{};
  std::array<std::array<Rqe_ItemType, 34>, 3> FCarried{};
  std::array<std::array<Rqe_ItemType, 34>, 3> FErrandList{};
  int32_t FLeftTop = 0;
  int32_t FRightTop = 0;
};

// The errand window; none while it is closed.
inline Tsivo_PetLifeSkillForm* vr_PetLifeSkillForm = nullptr;
