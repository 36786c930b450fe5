#pragma once
// Membership of a battle kind in a listed set of kinds, as the battle rules
// name them.
#include <cstdint>
#include <initializer_list>

inline bool BattleKindAmong(uint8_t Kind, std::initializer_list<int32_t> Kinds) {
  for (int32_t k : Kinds)
    if (k == Kind) return true;
  return false;
}
