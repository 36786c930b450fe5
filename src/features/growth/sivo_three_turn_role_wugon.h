#pragma once
// The automatic martial-art practice window of characters after their third rebirth.
//
// Placeholder: counts its openings.
// TODO(character growth): the window and its practice lists.
#include <cstdint>

class TSivo_ThreeTurnRoleWugon {
 public:
  void Open() { ++FOpened; }
  int32_t FOpened = 0;
};

// Created on first use.
inline TSivo_ThreeTurnRoleWugon* vr_ThreeTurnRoleWugon = nullptr;
