#pragma once
// The fixed tables of the faction battle and the story duels: the fighters
// for hire, the battle shop's items, the duel masters and their fighter
// types.
//
// The fighters' and masters' names and signature techniques, the duel
// sides' names and the duel titles belong to the game's story, which the
// client does not carry: numbered stand-ins; the numbers (hit points, costs,
// look codes, types, speeds, distances) are the game's own.
#include <array>
#include <cstdint>
#include <string>

// A fighter of the faction battle, hired as NPC 57999 + his number.
struct THireFighter {
  const char* Name;       // UTF-8 stand-in
  const char* Technique;  // UTF-8 stand-in
  int32_t Hp;
  uint8_t Cost;  // spoils money
  uint16_t Look;
};
inline constexpr int32_t kHireFighterCount = 20;
inline constexpr int32_t kHireFighterNpcBase = 57999;
// Fighter f (1..20) is entry f - 1.
extern const std::array<THireFighter, kHireFighterCount> HireFighters;

// An item of the faction battle's shop and its cost in spoils money.
struct TBattleShopItem {
  uint32_t ItemId;
  uint16_t Cost;
};
inline constexpr std::array<TBattleShopItem, 8> BattleShopItems = {{
    {28055, 50},
    {28056, 50},
    {28168, 150},
    {28173, 150},
    {28170, 200},
    {28202, 300},
    {28171, 150},
    {28172, 100},
}};

// A master of the story duels: 1..21 play the two sides, 22 and 23 are the
// two heroes.
struct TDuelFighter {
  const char* Name;       // UTF-8 stand-in
  const char* Technique;  // UTF-8 stand-in
  uint16_t Look;
  uint8_t Type;  // 1..6, FighterTypeName
  uint8_t Speed;
  int32_t Hp;
  uint8_t Distance;
};
inline constexpr int32_t kDuelFighterCount = 23;
inline constexpr int32_t kFirstDuelHero = 22;
// Master m (1..23) is entry m - 1.
extern const std::array<TDuelFighter, kDuelFighterCount> DuelFighters;

// The duel's two sides (1, 2), the hero contest's title and the side-mode
// title: stand-ins (UTF-8).
extern const std::array<const char*, 2> DuelSideNames;
extern const char* const DuelHeroContestTitle;

// "攻击型" .. "医疗型" for types 1..6 (GBK); empty for any other type.
const std::string& FighterTypeName(uint8_t Type);
// A text of these tables in GBK, converted once.
const std::string& FightTableText(const char* Utf8);
