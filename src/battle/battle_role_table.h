#pragma once
// The role kinds of the special battles: each fighter's role kind (1..23,
// kept by man in the scene's role-kind slots) gives its move points and its
// signature martial art.
#include <array>
#include <cstdint>
#include <string>

struct TBattleRole {
  std::string Name;  // GBK
  int32_t Value = 0;
  std::string ArtName;  // GBK
  int32_t ArtId = 0;
  uint8_t Class1 = 0;
  uint8_t Class2 = 0;
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
  uint8_t MovePoints = 0;
  // The figure the role's fighter is drawn with. (Its life and inner force
  // are those of the sect's hero, Hero13.)
  uint16_t Appearance = 0;
};
inline constexpr int32_t kBattleRoleCount = 23;
// Role kind n (1..23) at [n - 1]: the story duels' master n (DuelFighters),
// his name, signature art, move points and figure.
const std::array<TBattleRole, kBattleRoleCount>& BattleRoleTable();
