#pragma once
// The list from which an organisation officer picks a member to expel.
//
// Placeholder: counts its openings.
// TODO(character growth): the member list and the expel request.
#include <cstdint>

class TSivo_ExpelGang {
 public:
  void Open() { ++FOpened; }
  int32_t FOpened = 0;
};

// Created on first use.
inline TSivo_ExpelGang* vr_ExpelGang = nullptr;
