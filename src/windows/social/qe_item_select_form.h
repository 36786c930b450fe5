#pragma once
// The item picker of the pet trade: the first four bags on the left, the up
// to 24 items chosen for the offer on the right.
//
// Placeholder: the current bag (its Id, 1..4), the scroll row of each bag
// and the chosen items, as its item cells read them.
// TODO(organisations, social, pets and contests windows): the tabs, the
// drops that choose and release items, OK and Cancel.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tqe_ItemSelectForm : public Tvr_Form {
 public:
  Tqe_ItemSelectForm() { Id = 1; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // First shown row (of 5 entries) of bags 1..4.
  std::array<int32_t, 4> FScrollRows{};
  // The chosen items: 4 groups of 6.
  std::array<std::array<Rqe_ItemType, 6>, 4> FChosen{};
};
