#pragma once
// The ten mercenary kinds the player can hire, kinds 1..10 in table order.
#include <array>
#include <cstdint>
#include <string>

struct TMercenaryKind {
  std::string Name;   // GBK, at most 10 bytes
  int32_t Id = 0;     // 43001..43010
  int32_t Price = 0;  // in 两
  uint16_t Level = 0;
  int32_t Unread = 0;  // a value of the kind that the game does not read
  int32_t Exp = 0;
  int32_t Qi = 0;
  int32_t QiMax = 0;
};

inline constexpr size_t kMercenaryKinds = 10;

// The table, built once.
const std::array<TMercenaryKind, kMercenaryKinds>& MercenaryKindTable();

// The figure (picture number) of mercenary kind 43001..43010; 0 for any
// other kind. The mercenary window and the mercenary on the map show it.
int32_t MercenaryFigureOf(int32_t KindId);
