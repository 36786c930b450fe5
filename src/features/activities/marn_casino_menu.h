#pragma once
// The game-hall menu: the list of table games the player may enter.
//
// Placeholder: its kind and how often it was shown.
// TODO(skills, activities and transport): the menu window and its choices.
#include <cstdint>

class TMarn_CasinoMenu {
 public:
  explicit TMarn_CasinoMenu(int32_t Kind) : FKind(Kind) {}
  void ShowMenu() { ++FShown; }
  int32_t FKind = 0;
  int32_t FShown = 0;
};

// The game-hall menu; none before the first opening.
inline TMarn_CasinoMenu* vr_CasinoMenu = nullptr;
